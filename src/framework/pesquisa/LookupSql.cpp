/*
 * Builds and edits the lookup statements as text. wrapped lays down two marker lines, and
 * withCondition and withOrder later find them again to replace what follows, so a statement can be
 * searched and sorted repeatedly without growing. reordered serves statements without markers and
 * works from the first "where" and "order by" it finds.
 */
#include "LookupSql.h"

#include <algorithm>

namespace LookupSql {

namespace {

// Searches from the end because the caller's own SQL, which stands earlier, may contain the same
// marker; gives -1 when there is none.
int lastLineContaining(const QStringList& lines, const QString& marker)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

// Doubling comes before the outer quotes are added, so those stay single: D'água becomes
// 'D''água'.
QString enclosed(const QString& text, QChar quote)
{
    QString doubled = text;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

} // namespace

QStringList operators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QString literal(const QString& text) { return enclosed(text, u'\''); }

QString quotedName(const QString& name) { return enclosed(name, u'"'); }

// The word " ana " gives LIKE '%ana%' for "Contendo", LIKE 'ana%' for "Iniciado" and LIKE '%ana'
// for "Finalizado". Any other operator is copied unquoted into the SQL, so it must come from
// operators().
QString predicado(const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + literal(u'%' + v + u'%') + u' ';
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + literal(v + u'%') + u' ';
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + literal(u'%' + v) + u' ';
    return operador + u' ' + literal(v) + u' ';
}

QStringList wrapped(const QString& sql, const QString& orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), whereMarker, orderMarker};
    // A blank order field would make an empty name; it means no order.
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedName(orderField.trimmed());
    return lines;
}

QStringList withCondition(QStringList lines, const QString& condition)
{
    const int where = lastLineContaining(lines, whereMarker);
    const int order = lastLineContaining(lines, orderMarker);
    if (order > where)
        lines.erase(lines.begin() + where, lines.begin() + order);
    lines.insert(where, whereMarker);
    lines.insert(where + 1, condition);
    return lines;
}

QStringList withOrder(QStringList lines, const QString& fieldName)
{
    lines.erase(lines.begin() + lastLineContaining(lines, orderMarker), lines.end());
    lines << orderMarker << QStringLiteral("ORDER BY ") + quotedName(fieldName);
    return lines;
}

QString reordered(const QString& statement, const QString& fieldName)
{
    static const QString whereWord = QStringLiteral("where");
    static const QString orderWords = QStringLiteral("order by");
    // The lower-cased copy serves only to find the keywords; the pieces are cut from the original,
    // so names and literals keep their case.
    const QString lower = statement.toLower();
    const int where = int(lower.indexOf(whereWord));
    const int order = int(lower.indexOf(orderWords));
    const int end = int(statement.size()) - (statement.endsWith(u'\n') ? 1 : 0);

    const int headEnd = where >= 0 ? where : order >= 0 ? order : int(statement.size());
    QString result = statement.left(headEnd);
    if (where >= 0) {
        const int from = where + int(whereWord.size()) + 1;
        // An ordering before the condition lies in a sub-query: the condition runs to the end.
        const int to = order > where ? order : end;
        const QString condition = statement.mid(from, std::max(0, to - from)).trimmed();
        if (!condition.isEmpty())
            result += QStringLiteral(" where ") + condition;
    }
    const QString q = quotedName(fieldName);
    const int orderFrom = order + int(orderWords.size()) + 1;
    const QString orderText = order >= 0 ? statement.mid(orderFrom, std::max(0, end - orderFrom)) : QString();
    // The statement itself remembers the direction: only the exact text written here, tag
    // included, turns the next call to DESC. A changed spelling must be changed in both places, or
    // the order stops alternating.
    const QString direction = statement.contains(QStringLiteral(" order by ") + q + QStringLiteral(" ASC /* ORDER ASC */"))
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : QStringLiteral(" ASC /* ORDER ASC */");
    if (orderText != q)
        result += QStringLiteral(" order by ") + q + direction;
    return result;
}

} // namespace LookupSql
