/*
 * Checks that parameterNames() lists the bind names of an Oracle statement once each, in order of
 * first appearance, and passes over colons in strings, quoted names and comments. A table of cases
 * feeds one parameterized test that compares the whole list. A separate test ties the list to the
 * Translator, whose placeholders for the module's long insert must carry the same names in the
 * same order.
 */
#include <gtest/gtest.h>

#include "ModuleStatements.h"
#include "sql/Translator.h"

using platform::db::sql::parameterNames;

namespace {

struct NamesCase {
    const char* name;
    const char* why;
    std::string oracle;
    std::vector<std::string> expected;
};

void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.name; }


const std::vector<NamesCase> namesCases = {
    {"FirstSpellingInFirstOrder", "a name repeated in another case is the same parameter, listed once as first written",
     "SELECT * FROM T WHERE A = :Empresa AND B = :codigo OR C = :EMPRESA", {"Empresa", "codigo"}},
    {"NumberedName", "BuscaValor and the error dialog name their parameter 1",
     "SELECT NOME FROM VELKO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1", {"1"}},
    {"QuotedNamesWithBlanks", "fields such as \"Unidade Compra\" are bound by their quoted name",
     module_sql::updMainTableModifyStart,
     {"Código", "Unidade Compra", "Visualiza Compra/Transferência", "OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO"}},
    {"ColonInsideStringIsText", "':' inside a string literal is not a parameter",
     "SELECT 'hora: 10:30' A FROM DUAL WHERE B = :b", {"b"}},
    {"ColonInsideQuotedNameIsText", "':' inside a quoted name is part of the name",
     "SELECT \"A:B\" FROM T WHERE C = :c", {"c"}},
    {"ColonInsideCommentsIsText", "comments may hold anything",
     "SELECT A /* :x */ FROM T -- :y\nWHERE B = :b", {"b"}},
    {"UnterminatedTextStillListsEarlierNames", "a statement typed line by line may be incomplete",
     "SELECT A FROM T WHERE B = :b AND C = 'aberto", {"b"}},
    {"NoParameters", "a statement without parameters", "SELECT SYSDATE FROM DUAL", {}},
};

class ParameterNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(ParameterNamesTest, ListsDistinctNamesInOrder)
{
    const NamesCase& c = GetParam();
    // Vector equality checks spelling, order and number together: in the first case :EMPRESA must
    // add nothing after Empresa and codigo.
    EXPECT_EQ(parameterNames(c.oracle), c.expected) << c.why;
}

// GoogleTest appends the case name to the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Statements, ParameterNamesTest, ::testing::ValuesIn(namesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The database layer lists parameters by parameterNames() and binds by the translation's
// names; for the 39-column insert (one field used twice) both must agree.
TEST(ParameterNames, MatchThePlaceholdersOfTheTranslation)
{
    const platform::db::sql::Translator translator(platform::db::sql::Dialect::PostgreSQL, {"VELKO_PEC"});
    const auto names = parameterNames(module_sql::updMainTableInsert);
    EXPECT_EQ(names.size(), 39u);
    // The position in this list is the placeholder number, so an equal set in another order would
    // still be wrong.
    EXPECT_EQ(translator.translate(module_sql::updMainTableInsert)->statements.at(0).parameters, names);
}

} // namespace
