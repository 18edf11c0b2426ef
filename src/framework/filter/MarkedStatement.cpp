#include "MarkedStatement.h"

namespace {

const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString orderByMarker = QStringLiteral("/* Clausula ORDER BY */");

/// The last line holding `marker`, the first line excepted; -1 when there is none.
qsizetype lastMarkerLine(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i > 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

} // namespace

MarkedStatement::MarkedStatement(QStringList lines) : base_(std::move(lines))
{
    if (const qsizetype orderBy = lastMarkerLine(base_, orderByMarker); orderBy >= 0) {
        ordering_ = base_.mid(orderBy);
        base_ = base_.first(orderBy);
    }
    // The old WHERE marker and the old criteria go; the rest is the statement proper.
    if (const qsizetype where = lastMarkerLine(base_, whereMarker); where >= 0)
        base_ = base_.first(where);
}

QStringList MarkedStatement::withConditions(const QStringList& conditions) const
{
    if (conditions.isEmpty())
        return base_;
    return base_ + QStringList{whereMarker, QStringLiteral("WHERE ")} + conditions;
}

QStringList MarkedStatement::filtered(const QStringList& conditions) const
{
    return withConditions(conditions) + ordering_;
}

QStringList MarkedStatement::probe(const QStringList& conditions) const
{
    return withConditions(conditions)
           << (conditions.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
}
