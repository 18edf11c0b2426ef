/*
 * Keeps a text as a list of name=value lines and finds a value by scanning them from the top.
 */
#include "ParamList.h"

#include <QRegularExpression>

namespace platform::db {

void ParamList::setText(const QString& text)
{
    // CR LF comes first among the alternatives, so that it counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    lines_ = text.split(lineBreak);
    // A trailing line break ends the last line; it does not start an empty one.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

QString ParamList::text() const
{
    QString result;
    for (const QString& line : lines_)
        result += line + QStringLiteral("\r\n");
    return result;
}

QString ParamList::value(const QString& name) const
{
    const int i = indexOf(name);
    // Without a '=' the search gives -1, and mid(0) returns the whole line.
    return i < 0 ? QString() : lines_[i].mid(lines_[i].indexOf('=') + 1);
}

int ParamList::indexOf(const QString& name) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const int eq = lines_[i].indexOf('=');
        const QString lineName = eq < 0 ? lines_[i] : lines_[i].left(eq);
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace platform::db
