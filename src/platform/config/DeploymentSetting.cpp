/*
 * Looks up a named value in the process environment, then in the file that a companion variable
 * points to. Both public lookups go through one helper and differ solely in whether an unreadable
 * file throws or yields an empty string.
 */
#include "DeploymentSetting.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <stdexcept>

namespace platform::config {

namespace {

QString setting(const QString& name, bool fileRequired)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A variable that is set but empty still counts as set, so the file is not consulted.
    if (environment.contains(name))
        return environment.value(name);
    const QString fileVariable = name + QStringLiteral("_FILE");
    const QString file = environment.value(fileVariable);
    if (file.isEmpty())
        return {};
    QFile f(file);
    // Trimming drops the line end, so a file holding "abc" and a newline gives "abc".
    if (f.open(QIODevice::ReadOnly))
        return QString::fromUtf8(f.readLine()).trimmed();
    if (fileRequired)
        throw std::runtime_error("The file " + file.toStdString() + " named by " + fileVariable.toStdString()
                                 + " cannot be read: " + f.errorString().toStdString());
    return {};
}

} // namespace

QString deploymentSetting(const QString& name) { return setting(name, false); }

QString requiredFileSetting(const QString& name) { return setting(name, true); }

QString requireLettersAndDigits(const QString& value, const QString& settingName)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    // The pattern needs at least one character, so an empty value, which is what an unset variable
    // yields, throws too.
    if (!plain.match(value).hasMatch())
        throw std::runtime_error("The setting " + settingName.toStdString() + " is missing or not made of letters and digits");
    return value;
}

} // namespace platform::config
