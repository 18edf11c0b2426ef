// The company right in a WHERE clause is answered from the user's set of companies; the answers
// must stay those of the function called row by row.
#include <gtest/gtest.h>

#include "Connection.h"
#include "Field.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

/// The first column of every row, as text.
QStringList firstColumn(Connection& connection, const QString& sql)
{
    auto rows = connection.query(sql, {});
    std::vector<Value> row;
    QStringList values;
    // Codes pass through the same Float conversion here and in companiesAnswered, so the two lists
    // compare as text. Their order comes from the SQL, which is why both sides sort by the code.
    while (rows->fetch(row))
        values << Field::toVariant(row[0], FieldType::Float).toString();
    return values;
}

/// Companies for which the function, called row by row (in the select list), answers `answer`.
QStringList companiesAnswered(Connection& connection, int answer)
{
    QStringList companies;
    auto rows = connection.query(QStringLiteral("select codigo_empresa, velko.permissao_empresa(codigo_empresa) "
                                                "from velko_fis.empresa order by 1"),
                                 {});
    std::vector<Value> row;
    while (rows->fetch(row)) {
        // The filter is applied here and not in SQL, since a WHERE condition on the function is
        // the very thing being tested.
        if (Field::toVariant(row[1], FieldType::Float).toInt() == answer)
            companies << Field::toVariant(row[0], FieldType::Float).toString();
    }
    return companies;
}

class CompanyPermissionTest : public DatabaseTest {};

// For each user the calls per row give the reference, and every condition must return the same
// companies in the same order. The spellings differ on purpose: swapped operands in upper case
// with a qualified column, a negation, and an OR with a second test.
TEST_P(CompanyPermissionTest, ConditionsGiveTheAnswersOfTheCallPerRowForEveryUser)
{
    struct Condition {
        const char* where;
        int answer; // rows kept are those the function answers this for
    };
    const Condition conditions[] = {
        {"velko.permissao_empresa(codigo_empresa) = 1", 1},
        {"1 = VELKO.PERMISSAO_EMPRESA(empresa.codigo_empresa)", 1},
        {"not (velko.permissao_empresa(codigo_empresa) = 1)", 0},
        {"velko.permissao_empresa(codigo_empresa) = 1 or codigo_empresa is null", 1},
    };
    for (const QString& user : {QStringLiteral("DEMO"), QStringLiteral("CONSULTA")}) {
        auto connection = db->connect(user);
        const QStringList expectedAllowed = companiesAnswered(*connection, 1);
        // Each user needs at least one permitted and one refused company. Otherwise a condition
        // that keeps every row, or none, could pass unnoticed.
        ASSERT_FALSE(expectedAllowed.isEmpty()) << user.toStdString();
        ASSERT_FALSE(companiesAnswered(*connection, 0).isEmpty()) << user.toStdString();
        for (const Condition& condition : conditions) {
            const QString sql = QStringLiteral("select codigo_empresa from velko_fis.empresa where %1 order by 1")
                                    .arg(QLatin1String(condition.where));
            EXPECT_EQ(firstColumn(*connection, sql), companiesAnswered(*connection, condition.answer))
                << user.toStdString() << ": " << condition.where;
        }
    }
}

// The comparison must come out false for a null company, not unknown. In SQL a null tested against
// a set gives unknown, and NOT leaves unknown as it is, so the second count would then be 0
// instead of 1.
TEST_P(CompanyPermissionTest, NullCompanyIsNeverPermittedAlsoUnderNot)
{
    auto connection = db->connect();
    EXPECT_EQ(countOf(*connection, "select count(*) from dual where velko.permissao_empresa(null) = 1"), 0);
    EXPECT_EQ(countOf(*connection, "select count(*) from dual where not (velko.permissao_empresa(null) = 1)"), 1);
}

// Looks at the translated text, because the rows returned would be the same whether the answer
// came from the set or from a call per row.
TEST_P(CompanyPermissionTest, ComparisonIsAnsweredFromTheSetNotByACallPerRow)
{
    auto connection = db->connect();
    const auto translation
        = connection->translate(QStringLiteral("select 1 from velko_fis.empresa e where velko.permissao_empresa(e.codigo_empresa) = 1"));
    const std::string& text = translation->statements.front().text;
    EXPECT_NE(text.find("PERMISSAO_EMPRESA_CONJUNTO"), std::string::npos) << text;
    // The closing quote and the parenthesis are part of the search: PERMISSAO_EMPRESA alone is
    // also the beginning of PERMISSAO_EMPRESA_CONJUNTO and would be found there.
    EXPECT_EQ(text.find("PERMISSAO_EMPRESA\"("), std::string::npos) << text;
}

VELKO_DATABASE_TEST_SUITE(CompanyPermissionTest);

} // namespace
