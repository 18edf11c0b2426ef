#pragma once

#include <QString>

/// Finds the files a program loads at run time from the program's own folder, so that neither
/// the installed tree nor the build tree needs a path compiled in: installed, they lie beside
/// the program; in the build tree, in a folder given relative to the program's.
class ProgramFiles {
public:
    /// `fileName` beside the program, else in `buildDir` (relative to the program's folder);
    /// throws naming both places when neither holds it.
    static QString find(const QString& fileName, const QString& buildDir);
};
