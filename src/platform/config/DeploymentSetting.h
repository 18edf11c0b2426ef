#pragma once

#include <QString>

namespace platform::config {

/// A setting of the deployment, never a constant of the code: the environment variable
/// `name`, or the first line of the file that the variable `name`_FILE names. Empty when
/// neither is set.
QString deploymentSetting(const QString& name);

/// Like deploymentSetting, but a file that `name`_FILE names and that cannot be read is an
/// error naming the variable and the file, never an empty setting.
QString requiredFileSetting(const QString& name);

/// `value` when it is made of letters and digits only, so that it can stand as a word of a
/// statement; otherwise throws naming the setting (never its value).
QString requireLettersAndDigits(const QString& value, const QString& settingName);

/// The password of the database role VELKO_USER (VELKO_ROLE_PASSWORD / VELKO_ROLE_PASSWORD_FILE).
inline QString rolePassword() { return requiredFileSetting(QStringLiteral("VELKO_ROLE_PASSWORD")); }

} // namespace platform::config
