/*
 * Looks for a file in the folder of the running program and then in a build folder relative to it,
 * and returns the first path that exists.
 */
#include "ProgramFiles.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

QString ProgramFiles::find(const QString& fileName, const QString& buildDir)
{
    // The running file itself, links followed (also before an application object exists).
    const QDir program(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    for (const QString& dir : {program.path(), program.filePath(buildDir)}) {
        // cleanPath resolves the ".." of a relative build folder: "/opt/app/bin" with "../lib"
        // gives "/opt/app/lib/" and the file name.
        const QString path = QDir::cleanPath(QDir(dir).filePath(fileName));
        if (QFileInfo::exists(path))
            return path;
    }
    throw std::runtime_error(QStringLiteral("%1 is neither in %2 nor in %3")
                                 .arg(fileName, program.path(), QDir::cleanPath(program.filePath(buildDir)))
                                 .toStdString());
}
