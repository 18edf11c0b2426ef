#include "DeploymentSetting.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <stdexcept>

namespace platform::config {

QString deploymentSetting(const QString& name)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(name))
        return environment.value(name);
    const QString file = environment.value(name + QStringLiteral("_FILE"));
    if (file.isEmpty())
        return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

QString requireLettersAndDigits(const QString& value, const QString& settingName)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plain.match(value).hasMatch())
        throw std::runtime_error("The setting " + settingName.toStdString() + " is missing or not made of letters and digits");
    return value;
}

} // namespace platform::config
