// How a criterion becomes a condition line over fields of each kind, on both databases
// (the field kinds come from the database's column types).
#include <gtest/gtest.h>

#include "Connection.h"
#include "Database.h"
#include "FilterClause.h"
#include "Query.h"
#include "QtPrinters.h"
#include "TestDatabase.h"

namespace {

using Criterion = FilterClause::Criterion;

// Fixture whose query returns one column of each kind the cases need: CODIGO_EMPRESA as a number,
// DATA as a date and DOCUMENTO as text. The cases use no rows of it, only its fields.
class FilterClauseTest : public BoundDatabaseTest {
protected:
    void SetUp() override
    {
        BoundDatabaseTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the database is used.
        if (IsSkipped())
            return;
        mainTable.setSqlText(
            QStringLiteral("select CODIGO_EMPRESA, DATA, DOCUMENTO from VELKO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE"));
        // The query is opened before a test body builds its FilterClause, because the fields and
        // their kinds come with the result.
        mainTable.open();
    }

    platform::db::Query mainTable{QStringLiteral("Data_Base")};
};

// Line means the criterion yields exactly one condition line; the other two name the exception
// that must be thrown instead.
enum class Outcome { Line, InvalidCriterion, InvalidDate };

struct Case {
    const char* name;
    Criterion criterion;
    Outcome outcome;
    // Stays empty for the cases that expect an exception, where it is not read.
    QString line{};
};

TEST_P(FilterClauseTest, ValuesBecomeLiteralsOfTheFieldsKind)
{
    // Each criterion is written as connector, field, operator and value. The connector "E" shows
    // up in no expected line, because a lone criterion is also the first one and has nothing to be
    // joined to.
    const Case cases[] = {
        {"a signed decimal is a plain SQL number", {"E", "CODIGO_EMPRESA", "IGUAL", "-7.25"}, Outcome::Line,
         R"(  "CODIGO_EMPRESA" = -7.25)"},
        {"blanks around a value are dropped", {"E", "CODIGO_EMPRESA", "MAIOR", "  +7  "}, Outcome::Line,
         R"(  "CODIGO_EMPRESA" > +7)"},
        {"an exponent is not a plain number", {"E", "CODIGO_EMPRESA", "IGUAL", "1e3"}, Outcome::InvalidCriterion},
        {"a point needs digits after it", {"E", "CODIGO_EMPRESA", "IGUAL", "7."}, Outcome::InvalidCriterion},
        {"and before it", {"E", "CODIGO_EMPRESA", "IGUAL", ".5"}, Outcome::InvalidCriterion},
        {"SQL after a number", {"E", "CODIGO_EMPRESA", "IGUAL", "7 OR 1=1"}, Outcome::InvalidCriterion},
        {"a comment after a number", {"E", "CODIGO_EMPRESA", "IGUAL", "7--"}, Outcome::InvalidCriterion},
        {"a digit of another script", {"E", "CODIGO_EMPRESA", "IGUAL", "\u0663"}, Outcome::InvalidCriterion},
        {"every item of a list is checked", {"E", "CODIGO_EMPRESA", "DENTRO", "1, 2); DROP TABLE X; --"},
         Outcome::InvalidCriterion},
        {"a text is quoted, its quotes doubled", {"E", "DOCUMENTO", "IGUAL", "it's"}, Outcome::Line,
         R"(  "DOCUMENTO" = 'it''s')"},
        {"the field is written as the table names it", {"E", "documento", "CONTENDO", "x"}, Outcome::Line,
         R"(  "DOCUMENTO" LIKE '%x%')"},
        {"a short date", {"E", "DATA", "MENOR IGUAL", "05/01/2024"}, Outcome::Line,
         R"(  "DATA" <= TO_DATE('05/01/2024', 'DD-MM-YYYY'))"},
        {"one-digit day and month", {"E", "DATA", "IGUAL", "5/1/2024"}, Outcome::Line,
         R"(  "DATA" = TO_DATE('05/01/2024', 'DD-MM-YYYY'))"},
        {"a two-digit year of this century", {"E", "DATA", "IGUAL", "5/1/24"}, Outcome::Line,
         R"(  "DATA" = TO_DATE('05/01/2024', 'DD-MM-YYYY'))"},
        {"a two-digit year of the last century", {"E", "DATA", "IGUAL", "31/12/99"}, Outcome::Line,
         R"(  "DATA" = TO_DATE('31/12/1999', 'DD-MM-YYYY'))"},
        {"an impossible day", {"E", "DATA", "IGUAL", "31/2/2024"}, Outcome::InvalidDate},
        {"a thirteenth month", {"E", "DATA", "IGUAL", "1/13/2024"}, Outcome::InvalidDate},
        {"a three-digit year", {"E", "DATA", "IGUAL", "1/1/202"}, Outcome::InvalidDate},
        {"a wildcard makes no date", {"E", "DATA", "INICIADO", "05/01/2024"}, Outcome::InvalidDate},
        {"an unknown operator", {"E", "DOCUMENTO", "PARECIDO", "x"}, Outcome::InvalidCriterion},
        {"an unknown field", {"E", "NAO_EXISTE", "IGUAL", "1"}, Outcome::InvalidCriterion},
    };
    // One clause serves all the cases, so a criterion that throws must not affect those after it.
    const FilterClause clause(mainTable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.outcome) {
        // The whole list is compared, so a surplus line would fail the case as well.
        case Outcome::Line: EXPECT_EQ(clause.lines({c.criterion}), QStringList{c.line}); break;
        case Outcome::InvalidCriterion:
            EXPECT_THROW(clause.lines({c.criterion}), FilterClause::InvalidCriterion);
            break;
        case Outcome::InvalidDate: EXPECT_THROW(clause.lines({c.criterion}), FilterClause::InvalidDate); break;
        }
    }
}

TEST_P(FilterClauseTest, AWrongDateIsReportedEvenAfterAnUnsoundCriterion)
{
    const FilterClause clause(mainTable);
    // The number "abc" alone would give InvalidCriterion, but the day 32 in the second criterion
    // must win. Checking therefore cannot simply end at the first bad criterion.
    EXPECT_THROW(clause.lines({{"E", "CODIGO_EMPRESA", "IGUAL", "abc"}, {"E", "DATA", "IGUAL", "32/01/2024"}}),
                 FilterClause::InvalidDate);
}

VELKO_DATABASE_TEST_SUITE(FilterClauseTest);

} // namespace
