/*
 * Overloads of PrintTo, which GoogleTest looks up by argument to print a value, so failed
 * comparisons show Qt text readably.
 */
#pragma once

#include <QStringList>

#include <ostream>

// Readable failure messages for Qt's text types.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Each line goes on its own row in quotes, so blanks at its ends and empty entries stay visible.
inline void PrintTo(const QStringList& lines, std::ostream* out)
{
    *out << "{\n";
    for (const QString& line : lines)
        *out << "  \"" << line.toStdString() << "\"\n";
    *out << "}";
}
