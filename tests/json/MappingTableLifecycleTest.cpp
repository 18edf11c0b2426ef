// The mapping record, and building and releasing the tables: one new record per line at
// build, each released exactly once, tables reading null outside build and release.
#include <gtest/gtest.h>

#include <vector>

#include "MappingTables.h"
#include "TDeDadosParaJSON.h"
#include "UCamposEcoTrace.h"
#include "UDeDadosParaJSON.h"

using namespace data::json;

namespace {

// The record is a plain holder: the constructor and the setters must not trim or convert. The
// constructor gets a blank and an empty name on purpose, since both occur in real table lines.
TEST(TDeDadosParaJSONRecord, StoresWhatItIsGivenUnchangedAndTakesNewValues)
{
    TDeDadosParaJSON record(QStringLiteral(" "), QString(), tpDateTime);
    EXPECT_EQ(record.NomeColunaDataSet(), QStringLiteral(" ")); // a blank is not trimmed away
    EXPECT_TRUE(record.NomeColunaAPI().isEmpty());
    EXPECT_EQ(record.TipoDoCampoJSON(), tpDateTime);

    // Each of the three values is replaced, so a setter that wrote to the wrong member would show
    // in the checks below.
    record.setNomeColunaDataSet(QStringLiteral("VALOR"));
    record.setNomeColunaAPI(QStringLiteral("TituloValor"));
    record.setTipoDoCampoJSON(tpMoney);
    EXPECT_EQ(record.NomeColunaDataSet(), QStringLiteral("VALOR"));
    EXPECT_EQ(record.NomeColunaAPI(), QStringLiteral("TituloValor"));
    EXPECT_EQ(record.TipoDoCampoJSON(), tpMoney);
}

// Pins the numeric values and the size, so inserting or reordering a type fails here.
TEST(TJSONTipoCampoOrdinals, RunFromZeroToSixInOneByte)
{
    // Checked while compiling, so a wider enum stops the build before any test can run.
    static_assert(sizeof(TJSONTipoCampo) == 1);
    // The list initialisation compiles only while the enumerators convert to int implicitly; a
    // scoped enum would need casts here.
    const std::vector<int> ordinals{tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney};
    EXPECT_EQ(ordinals, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

using Accessor = const MappingTable* (*)();

// Functions and not tables, so that builtTables() can ask again after each build or release.
const std::vector<Accessor> boletoTables{ListaCamposTitulo, ListaCamposImpressao, ListaCamposCedente,
                                         ListaCamposConta, ListaCamposConvenio};
const std::vector<Accessor> ecoTraceTables{ListaCamposEscalaAbate, ListaCamposNotaProdutor, ListaCamposCarcaca,
                                           ListaCamposPesagemLote, ListaCamposPesagem, ListaCamposCarcacaLote,
                                           ListaCamposLoteFornecedor, ListaCamposLadoCarcaca};

// Line counts of the five boleto tables (59 + 1 + 11 + 10 + 15) and of the eight
// traceability tables (36 + 3 + 23 + 5 + 4 + 4 + 8 + 4).
constexpr long long boletoLines = 96;
constexpr long long ecoTraceLines = 87;

// Counts the accessors that currently return a table; the bool comparison adds 1 or 0. A partial
// release would therefore give a number between zero and the list's size.
int builtTables(const std::vector<Accessor>& tables)
{
    int built = 0;
    for (Accessor table : tables)
        built += table() != nullptr;
    return built;
}

// Builds nothing itself: each test starts without tables and decides when they are built.
class TableLifecycle : public testing::Test {
protected:
    // Remembers how many records are alive already, so the tests count only the difference and do
    // not depend on records held elsewhere.
    void SetUp() override { before = TDeDadosParaJSON::liveInstances(); }
    // Runs even after a failed assertion, so the next test starts without tables. Releasing twice
    // is allowed, as the tests below check.
    void TearDown() override { releaseMappingTables(); }

    long long recordsSinceStart() const { return TDeDadosParaJSON::liveInstances() - before; }

    long long before = 0;
};

TEST_F(TableLifecycle, BuildMakesOneRecordPerLineAndReleaseDestroysEachOnce)
{
    // Relies on whatever ran before having released its tables.
    EXPECT_EQ(builtTables(boletoTables) + builtTables(ecoTraceTables), 0);

    buildMappingTables();
    EXPECT_EQ(builtTables(boletoTables), 5);
    EXPECT_EQ(builtTables(ecoTraceTables), 8);
    // 96 + 87 = 183 records, one for each line of the thirteen tables.
    EXPECT_EQ(recordsSinceStart(), boletoLines + ecoTraceLines);

    releaseMappingTables();
    EXPECT_EQ(builtTables(boletoTables) + builtTables(ecoTraceTables), 0);
    EXPECT_EQ(recordsSinceStart(), 0); // below 0 would mean a record destroyed twice
}

// Releases part first, then everything, then nothing: at each step only what still exists may be
// destroyed, or the count would drop below the expected value.
TEST_F(TableLifecycle, ReleasingAgainSkipsTablesThatAreAlreadyGone)
{
    buildMappingTables();
    releaseBoletoTables();
    EXPECT_EQ(recordsSinceStart(), ecoTraceLines);

    releaseMappingTables(); // the boleto tables are none by now and are passed over
    EXPECT_EQ(recordsSinceStart(), 0);
    releaseMappingTables();
    EXPECT_EQ(recordsSinceStart(), 0);
}

// The second build has to let go of the first set. If it merely replaced the pointers, 366 records
// would be alive instead of 183.
TEST_F(TableLifecycle, BuildingTwiceDoesNotLeaveTheFirstRecordsBehind)
{
    buildMappingTables();
    buildMappingTables();
    EXPECT_EQ(recordsSinceStart(), boletoLines + ecoTraceLines);
    releaseMappingTables();
    EXPECT_EQ(recordsSinceStart(), 0);
}

} // namespace
