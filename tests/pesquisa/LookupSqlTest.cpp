// The statement texts of the lookups: literals, comparisons and the whole-statement re-ordering.
#include <gtest/gtest.h>

#include "LookupSql.h"

namespace {

// `name` becomes part of the test's name, so it must be unique in the table and hold only letters,
// digits or underscores. `expected` includes the blank that ends each predicate.
struct PredicadoCase {
    const char* name;
    const char* operador;
    const char* valor;
    const char* expected;
    const char* why;
};

// clang-format off
const PredicadoCase predicadoCases[] = {
    {"ContendoTrims", "Contendo", "  30  ", "LIKE '%30%' ", "blanks around the word are not searched for"},
    {"Iniciado", "Iniciado", "30", "LIKE '30%' ", "the wildcard goes after the word"},
    {"Finalizado", "Finalizado", "Dias", "LIKE '%Dias' ", "the wildcard goes before the word"},
    {"EmptyWordMatchesAnyText", "Contendo", "", "LIKE '%%' ", "an empty search still runs and matches every non-null value"},
    {"QuoteDoubled", "=", "D'Ávila", "= 'D''Ávila' ", "a quote in the word is searched for, it does not end the literal"},
    {"InjectionStaysInsideTheLiteral", "Contendo", "' or 'a' like '", "LIKE '%'' or ''a'' like ''%' ",
     "every quote doubled: the word cannot add a condition"},
    {"WildcardsKeepTheirMeaning", "Iniciado", "3_%", "LIKE '3_%%' ", "the user's % and _ are LIKE wildcards"},
    {"OtherOperator", "<>", "7", "<> '7' ", "comparison operators compare with the literal"},
};
// clang-format on

class PredicadoTest : public testing::TestWithParam<PredicadoCase> {};

// The word `' or 'a' like '` holds four quotes. They come out as eight inside the literal, with
// one more at each end to enclose it, so the whole word remains a single value.
TEST_P(PredicadoTest, QuotesTheWordAndAddsTheWildcards)
{
    const PredicadoCase& c = GetParam();
    // toStdString gives UTF-8, which is what the table's texts are read as, so "Á" compares equal.
    // It also makes this a comparison of contents; two `const char*` would be compared by address.
    EXPECT_EQ(LookupSql::predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor)).toStdString(), c.expected)
        << c.why;
}

// Names each case after its `name` field instead of its index, so a failure tells which row of the
// table it came from.
INSTANTIATE_TEST_SUITE_P(Cases, PredicadoTest, testing::ValuesIn(predicadoCases),
                         [](const testing::TestParamInfo<PredicadoCase>& info) { return info.param.name; });

// `field` is the bare column name; the quotes around it, and the doubling of quotes within it,
// belong to the result. Blanks and line breaks in `expected` count, since the texts are compared
// exactly.
struct ReorderCase {
    const char* name;
    const char* statement;
    const char* field;
    const char* expected;
    const char* why;
};

// clang-format off
const ReorderCase reorderCases[] = {
    {"FirstClickAscending", "select A, B from T\n", "B",
     "select A, B from T\n order by \"B\" ASC /* ORDER ASC */", "no ordering yet: ascending"},
    {"SecondClickDescending", "select A, B from T\n order by \"B\" ASC /* ORDER ASC */\n", "B",
     "select A, B from T\n  order by \"B\" DESC /* ORDER DESC */", "the same column again turns the order round"},
    {"ThirdClickAscendingAgain", "select A, B from T  order by \"B\" DESC /* ORDER DESC */\n", "B",
     "select A, B from T   order by \"B\" ASC /* ORDER ASC */", "descending turns back to ascending"},
    {"OtherColumnStartsAscending", "select A from T where X = 1 order by \"A\" ASC /* ORDER ASC */\n", "B",
     "select A from T  where X = 1 order by \"B\" ASC /* ORDER ASC */", "the condition is kept, the new column ascends"},
    {"ConditionKept", "select A from T where upper(A) like :WordSearch\n", "A",
     "select A from T  where upper(A) like :WordSearch order by \"A\" ASC /* ORDER ASC */",
     "the bound search condition survives the rewrite"},
    {"OrderingInsideSubQueryKeepsTheCondition", "select * from (select A from T order by A) X where A > 1\n", "A",
     "select * from (select A from T order by A) X  where A > 1 order by \"A\" ASC /* ORDER ASC */",
     "an ordering before the condition belongs to a sub-query; the condition must not be lost"},
    {"OrderedByTheClickedColumnLosesItsOrder", "select A from T order by \"A\"\n", "A", "select A from T ",
     "a statement ending in exactly that ordering loses it"},
    {"NameWithADoubleQuote", "select 1 \"a\"\"b\" from T\n", "a\"b",
     "select 1 \"a\"\"b\" from T\n order by \"a\"\"b\" ASC /* ORDER ASC */", "a double quote in the name is doubled"},
};
// clang-format on

class ReorderedTest : public testing::TestWithParam<ReorderCase> {};

TEST_P(ReorderedTest, RewritesTheOrderingOfTheWholeStatement)
{
    const ReorderCase& c = GetParam();
    EXPECT_EQ(LookupSql::reordered(QString::fromUtf8(c.statement), QString::fromUtf8(c.field)).toStdString(),
              c.expected)
        << c.why;
}

// As above, the row's name identifies the case, so two rows with the same name would clash.
INSTANTIATE_TEST_SUITE_P(Cases, ReorderedTest, testing::ValuesIn(reorderCases),
                         [](const testing::TestParamInfo<ReorderCase>& info) { return info.param.name; });

} // namespace
