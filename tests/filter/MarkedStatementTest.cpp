// Where a filter goes in a statement with the framework's markers.
#include <gtest/gtest.h>

#include "MarkedStatement.h"
#include "QtPrinters.h"

namespace {

const QString where = QStringLiteral("/* Clausula WHERE */");
const QString orderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString select = QStringLiteral("select * from (");
const QString inner = QStringLiteral("select 1 X from DUAL)");
// The new and the old condition differ only in their number, so the result shows which of them
// survived.
const QString condition = QStringLiteral(R"(  "X" = 1)");
const QString oldCondition = QStringLiteral(R"(  "X" = 2)");
const QString ordering = QStringLiteral(R"(ORDER BY "X")");

TEST(MarkedStatementTest, TheFilterReplacesTheOldOneBeforeTheOrdering)
{
    // Each case gives a statement and its conditions, then the two texts derived from them. The
    // filtered one is for use. The probe has the same conditions but no ordering, and ends in 1 =
    // 0, so it can return no rows.
    struct Case {
        const char* name;
        QStringList statement;
        QStringList conditions;
        QStringList filtered;
        QStringList probe;
    };
    // The probe joins its 1 = 0 with AND after a condition, but opens the clause with WHERE when
    // there is none. In the last case the marker text inside the second line is left alone, and
    // the cut is made at the third line, which consists of the marker only.
    const Case cases[] = {
        {"without markers the clause goes at the end", {select, inner}, {condition},
         {select, inner, where, "WHERE ", condition}, {select, inner, where, "WHERE ", condition, "AND 1 = 0"}},
        {"an earlier filter is replaced, the ordering kept",
         {select, inner, where, "WHERE ", oldCondition, orderBy, ordering}, {condition},
         {select, inner, where, "WHERE ", condition, orderBy, ordering},
         {select, inner, where, "WHERE ", condition, "AND 1 = 0"}},
        {"no condition removes the filter, not the ordering",
         {select, inner, where, "WHERE ", oldCondition, orderBy, ordering}, {},
         {select, inner, orderBy, ordering}, {select, inner, "WHERE 1 = 0"}},
        {"an ordering without WHERE marker stays after the new clause", {select, inner, orderBy, ordering},
         {condition}, {select, inner, where, "WHERE ", condition, orderBy, ordering},
         {select, inner, where, "WHERE ", condition, "AND 1 = 0"}},
        {"the first line is never a marker", {where + " " + select, inner}, {condition},
         {where + " " + select, inner, where, "WHERE ", condition},
         {where + " " + select, inner, where, "WHERE ", condition, "AND 1 = 0"}},
        {"only the last marker line counts", {select, inner + " " + where, where, "WHERE ", oldCondition}, {},
         {select, inner + " " + where}, {select, inner + " " + where, "WHERE 1 = 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both texts are asked of one statement object, so producing the first must not change the
        // second.
        const MarkedStatement statement(c.statement);
        EXPECT_EQ(statement.filtered(c.conditions), c.filtered);
        EXPECT_EQ(statement.probe(c.conditions), c.probe);
    }
}

} // namespace
