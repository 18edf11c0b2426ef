// The statement rewrite of a title click, for list and detail windows.
#include <gtest/gtest.h>

#include "TitleClickOrder.h"

namespace {

using Rule = TitleClickOrder::WhereMarker;

const QString select = QStringLiteral("SELECT * FROM (SELECT A, B FROM T)");
const QString where = QStringLiteral("/* Clausula WHERE */");
const QString orderBy = QStringLiteral("/* Clausula ORDER BY */");

// Compares the whole list of lines, so the lines that must stay untouched are checked along with
// the new ordering.
TEST(TitleClickOrder, RewritesOnlyFromTheOrderByMarkerOn)
{
    const struct {
        const char* why;
        QStringList sql;
        const char* field;
        Rule rule;
        QStringList expected;
    } cases[] = {
        {"no markers: the three lines are appended", {select}, "B", Rule::WhenAbsent,
         {select, where, orderBy, "ORDER BY \"B\""}},
        {"an earlier ordering is replaced, the filter between the markers kept",
         {select, where, "WHERE A > 1", orderBy, "ORDER BY \"A\""}, "B", Rule::WhenAbsent,
         {select, where, "WHERE A > 1", orderBy, "ORDER BY \"B\""}},
        {"list: a WHERE marker without ordering is not repeated", {select, where, "WHERE A > 1"}, "A", Rule::WhenAbsent,
         {select, where, "WHERE A > 1", orderBy, "ORDER BY \"A\""}},
        {"detail: without an ORDER BY marker a WHERE marker is appended even when one exists",
         {select, where, "WHERE A > 1"}, "A", Rule::WhenNoOrderByYet,
         {select, where, "WHERE A > 1", where, orderBy, "ORDER BY \"A\""}},
        {"detail: with an ORDER BY marker only the ordering changes", {select, where, orderBy, "ORDER BY \"A\""}, "B",
         Rule::WhenNoOrderByYet, {select, where, orderBy, "ORDER BY \"B\""}},
        {"the last ORDER BY marker counts", {select, orderBy + " first", "x", orderBy, "ORDER BY \"A\""}, "B", Rule::WhenAbsent,
         {select, orderBy + " first", "x", where, orderBy, "ORDER BY \"B\""}},
        {"a double quote in the field name is doubled", {select}, "Unidade \"Compra\"", Rule::WhenAbsent,
         {select, where, orderBy, "ORDER BY \"Unidade \"\"Compra\"\"\""}},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the text of the case names the one
    // that failed.
    for (const auto& c : cases)
        EXPECT_EQ(TitleClickOrder::rewrite(c.sql, QString::fromUtf8(c.field), c.rule), c.expected) << c.why;
}

} // namespace
