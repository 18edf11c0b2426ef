// The thirteen tables against an independent transcription: names, kinds, line counts, the
// per-table type rule, the lines without dataset column, and every key of every line.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MappingTables.h"
#include "TDeDadosParaJSON.h"
#include "UCamposEcoTrace.h"
#include "UDeDadosParaJSON.h"

using namespace data::json;

namespace {

using Kind = MappingTable::Kind;

/// A table's shape: most lines share one type, a few listed lines (numbered from 1) differ.
struct Shape {
    // It serves twice: as the text name() must return and as the suffix of the generated test
    // name, so it has to be unique in the array and made of letters, digits and underscores.
    const char* name;
    // The accessor itself is stored, not its result. The array is filled during static
    // initialisation, before buildMappingTables() has run, when a call would still return null;
    // the test body makes the call.
    const MappingTable* (*table)();
    // Decides which of the two rule sets in the loop applies to the record's column names.
    Kind kind;
    // Written out by hand rather than taken from the table, so a dropped or added line shows as a
    // difference.
    int lines;
    // The type expected of a line that otherTypes does not list.
    TJSONTipoCampo usualType;
    // Keys count from 1 while MappingTable::line() counts from 0, so key 23 describes line(22). A
    // key outside 1 to `lines` is never looked up and therefore checks nothing.
    std::map<int, TJSONTipoCampo> otherTypes;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// Shape. Without it a failing case would print the struct as raw bytes.
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

const Shape shapes[] = {
    {"ListaCamposTitulo", ListaCamposTitulo, Kind::ColumnMapping, 59, tpString, {{23, tpMoney}, {59, tpBoolean}}},
    {"ListaCamposImpressao", ListaCamposImpressao, Kind::ColumnMapping, 1, tpInteger, {}},
    {"ListaCamposCedente", ListaCamposCedente, Kind::KeyOnly, 11, tpString, {}},
    {"ListaCamposConta", ListaCamposConta, Kind::KeyOnly, 10, tpString, {{9, tpBoolean}, {10, tpBoolean}}},
    {"ListaCamposConvenio", ListaCamposConvenio, Kind::KeyOnly, 15, tpString,
     {{6, tpBoolean}, {8, tpBoolean}, {9, tpInteger}, {10, tpInteger}, {15, tpBoolean}}},
    {"ListaCamposEscalaAbate", ListaCamposEscalaAbate, Kind::ColumnMapping, 36, tpString,
     {{2, tpDate}, {21, tpInteger}, {29, tpDate}, {35, tpDate}}},
    {"ListaCamposNotaProdutor", ListaCamposNotaProdutor, Kind::ColumnMapping, 3, tpString, {}},
    {"ListaCamposCarcaca", ListaCamposCarcaca, Kind::ColumnMapping, 23, tpInteger,
     {{4, tpDate}, {6, tpNumeric}, {7, tpString}, {8, tpString}, {10, tpString}, {11, tpString},
      {15, tpString}, {19, tpString}, {20, tpString}, {21, tpNumeric}, {22, tpString}, {23, tpString}}},
    {"ListaCamposPesagemLote", ListaCamposPesagemLote, Kind::ColumnMapping, 5, tpInteger,
     {{1, tpDate}, {4, tpNumeric}, {5, tpString}}},
    {"ListaCamposPesagem", ListaCamposPesagem, Kind::ColumnMapping, 4, tpInteger, {{1, tpDate}, {4, tpNumeric}}},
    {"ListaCamposCarcacaLote", ListaCamposCarcacaLote, Kind::ColumnMapping, 4, tpInteger,
     {{1, tpDate}, {4, tpString}}},
    {"ListaCamposLoteFornecedor", ListaCamposLoteFornecedor, Kind::ColumnMapping, 8, tpString,
     {{1, tpDate}, {6, tpInteger}, {7, tpInteger}, {8, tpInteger}}},
    {"ListaCamposLadoCarcaca", ListaCamposLadoCarcaca, Kind::ColumnMapping, 4, tpInteger,
     {{1, tpDate}, {3, tpString}}},
};

// The tables are global state behind the accessors, and the tests on this fixture only read them,
// so one build serves a whole suite. A test that releases or rebuilds them belongs on a fixture
// that does so per test; here it would pull the tables away from the tests after it.
class MappingTableContent : public testing::Test {
protected:
    // Runs once before the first test of each suite that uses this fixture, derived ones included,
    // and not once per parameter.
    static void SetUpTestSuite() { buildMappingTables(); }
    // Leaves the accessors returning null again, so a later suite in the same program starts from
    // the unbuilt state.
    static void TearDownTestSuite() { releaseMappingTables(); }
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second testing::Test
// base beside the one MappingTableContent already has.
class TableShape : public MappingTableContent, public testing::WithParamInterface<Shape> {};

// Walks one table by index and checks each line's record against the shape. The key texts
// themselves are left to the tests further down, so a failure here points at structure or type and
// not at spelling.
TEST_P(TableShape, HasItsNameKindCountAndTypesAndOneRecordPerLine)
{
    const Shape& shape = GetParam();
    // The first moment the accessor is called; the suite's set-up has built the tables by now.
    const MappingTable* table = shape.table();
    // Stops the test here, because the next checks dereference the pointer.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name().toStdString(), shape.name);
    EXPECT_EQ(table->kind(), shape.kind);
    // Fatal, because with a different count the types would be compared against shifted line
    // numbers and one missing line would bury the report in false differences.
    ASSERT_EQ(table->count(), shape.lines);
    // Holds addresses, not contents: two lines may well carry equal values, but each must own a
    // record of its own.
    std::set<const TDeDadosParaJSON*> records;
    for (int i = 0; i < table->count(); ++i) {
        const auto& line = table->line(i);
        // Fatal for the same reason as above: the rest of the loop body reads through the record.
        ASSERT_NE(line.record, nullptr) << "line " << i + 1;
        records.insert(line.record);
        // Moves from the 0-based index to the 1-based numbering of the shape.
        const auto other = shape.otherTypes.find(i + 1);
        // For ListaCamposConta, i = 8 looks up 9 and finds tpBoolean, while i = 0 looks up 1,
        // finds nothing and falls back to tpString.
        const TJSONTipoCampo expected = other == shape.otherTypes.end() ? shape.usualType : other->second;
        EXPECT_EQ(line.record->TipoDoCampoJSON(), expected) << "line " << i + 1;
        if (shape.kind == Kind::ColumnMapping) {
            // The key is the dataset column, character for character (blank and empty included).
            EXPECT_EQ(line.key, line.record->NomeColunaDataSet()) << "line " << i + 1;
            EXPECT_FALSE(line.record->NomeColunaAPI().isEmpty()) << "line " << i + 1;
        } else {
            // In a key-only table the line's key is the JSON key and the record adds just the
            // type, so both of its names stay empty.
            EXPECT_TRUE(line.record->NomeColunaDataSet().isEmpty()) << "line " << i + 1;
            EXPECT_TRUE(line.record->NomeColunaAPI().isEmpty()) << "line " << i + 1;
        }
    }
    // Inserting an address twice leaves the set unchanged, so a single shared record in the
    // 59-line table would give 58.
    EXPECT_EQ(records.size(), std::size_t(shape.lines)) << "a record shared by two lines";
}

// The lambda turns the shape's name into the test suffix, so one table can be picked with a
// filter; the default would be the numbers 0 to 12.
INSTANTIATE_TEST_SUITE_P(Tables, TableShape, testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

/// Every line of a column-mapping table as "dataset column -> JSON key"; "" and " " kept as they are.
struct Lines {
    // Used for the test name and for failure output only; unlike in Shape it is not compared with
    // the table's own name().
    const char* name;
    // A pointer to the accessor for the same reason as in Shape: the tables do not exist yet when
    // this array is initialised.
    const MappingTable* (*table)();
    // A vector of pairs and not a map, because the order counts and keys repeat: "" stands on 26
    // lines of ListaCamposTitulo, which a map would fold into one.
    std::vector<std::pair<std::string, std::string>> lines;
};

// Keeps a failing case from printing its parameter as raw bytes, as the overload for Shape does.
void PrintTo(const Lines& lines, std::ostream* os) { *os << lines.name; }

// Flattens a table into plain standard strings, which can be compared in one step and which Google
// Test prints readably. A null and an empty QString both become "", so this comparison does not
// tell them apart; a single blank stays a blank.
std::vector<std::pair<std::string, std::string>> linesOf(const MappingTable& table)
{
    std::vector<std::pair<std::string, std::string>> lines;
    // Goes through the table's iterators, whereas the shape test uses count() and line(), so both
    // ways of reading a table are exercised.
    for (const auto& line : table)
        lines.emplace_back(line.key.toStdString(), line.record->NomeColunaAPI().toStdString());
    return lines;
}

// Only the ten column-mapping tables are here; the three key-only ones have no pairs to list.
// Spelling and case are part of the expectation: titulocodprotesto is all lower case among its
// mixed-case neighbours, and ID_LOTE_ECOTRACE maps to nr_lote_abate in one table but to
// in_nr_lote_abate in others.
const Lines columnTables[] = {
    {"ListaCamposTitulo", ListaCamposTitulo,
     {{"LOCAL_PAGAMENTO", "TituloLocalPagamento"}, {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
      {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"}, {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
      {"CODIGO_BANCO", "CedenteContaCodigoBanco"}, {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
      {"EMAIL_FINANCEIRO", "SacadoEmail"}, {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
      {"BAIRRO", "SacadoEnderecoBairro"}, {"CEP", "SacadoEnderecoCep"}, {"CIDADE", "SacadoEnderecoCidade"},
      {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"}, {"ENDERECO", "SacadoEnderecoLogradouro"},
      {"SacadoEnderecoPais", "SacadoEnderecoPais"}, {"UF", "SacadoEnderecoUf"}, {"NOME_CLIENTE", "SacadoNome"},
      {"SacadoTelefone", "SacadoTelefone"}, {"SacadoCelular", "SacadoCelular"},
      {"DATA_EMISSAO", "TituloDataEmissao"}, {"DATA_VENCIMENTO", "TituloDataVencimento"},
      {"NUMERO_TITULO_BANCO", "TituloNossoNumero"}, {"NUMERO_TITULO", "TituloNumeroDocumento"},
      {"VALOR", "TituloValor"}, {"ACEITE_COBRANCA", "TituloAceite"}, {"TituloDocEspecie", "TituloDocEspecie"},
      {"", "TituloCodDesconto"}, {"DATA_DESCONTO", "TituloDataDesconto"}, {"DESCONTO", "TituloValorDescontoTaxa"},
      {"", "TituloCodDesconto2"}, {"", "TituloDataDesconto2"}, {"", "TituloValorDescontoTaxa2"},
      {"", "TituloCodigoJuros"}, {"", "TituloDataJuros"}, {"", "TituloValorJuros"},
      {"TituloCodigoMulta", "TituloCodigoMulta"}, {"TituloDataMulta", "TituloDataMulta"},
      {"MULTA", "TituloValorMultaTaxa"}, {"CODIGO_PROTESTO", "titulocodprotesto"},
      {"DIAS_PROTESTO", "TituloPrazoProtesto"}, {"", "TituloCodBaixaDevolucao"}, {"", "TituloPrazoBaixa"},
      {"", "TituloSacadorAvalista"}, {"", "TituloSacadorAvalistaEndereco"}, {"", "TituloSacadorAvalistaCidade"},
      {"", "TituloSacadorAvalistaCEP"}, {"", "TituloSacadorAvalistaUF"}, {"", "TituloInscricaoSacadorAvalista"},
      {"", "TituloEmissaoBoleto"}, {"", "TituloCategoria"}, {"", "TituloPostagemBoleto"},
      {"", "TituloCodEmissaoBloqueto"}, {"", "TituloOutrosAcrescimos"}, {"", "TituloInformacoesAdicionais"},
      {"", "TituloInstrucoes"}, {"", "TituloParcela"}, {"", "TituloVariacaoCarteira"},
      {"", "TituloCodigoReferencia"}, {"", "TituloTipoCobranca"}, {"hibrido", "hibrido"}}},
    {"ListaCamposImpressao", ListaCamposImpressao, {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao"}}},
    {"ListaCamposEscalaAbate", ListaCamposEscalaAbate,
     {{"NUMERO_ORDEM_PRODUCAO", "nr_op"}, {"DATA_ABATE", "dt_abate"}, {"CNPJ_FRIGORIFICO", "cnpj_emp_destino"},
      {"PROPRIEDADE_RURAL", "faz_nome"}, {"NUMERO_CAR", "faz_num_car"}, {"INCRA", "faz_num_incra"},
      {" ", "faz_num_lar_lau"}, {" ", "faz_num_licenca_ambiental"}, {" ", "faz_num_licenca_operacao"},
      {"NIRF", "faz_num_nirf"}, {" ", "faz_num_sisbov"}, {"PROPRIEDADE_ENDERECO", "faz_endereco"},
      {"PROPRIEDADE_CIDADE", "faz_cidade"}, {"PROPRIEDADE_ESTADO", "faz_estado"}, {"PROPRIEDADE_CEP", "faz_cep"},
      {"ID_LOTE_ECOTRACE", "nr_lote_abate"}, {"SEQUENCIA", "nr_escala_abate"},
      {"SEQUENCIA_INICIAL_LOTE", "nr_seq_abate"}, {"CURRAIS", "nr_currais"}, {"SIGLA", "mercado"},
      {"QUANTIDADE", "qtde"}, {"ESPECIE", "tipo_animal"}, {"GTAS", "gtas"},
      {"NOME_PRODUTOR", "prod_nome_razaosocial"}, {"CNPJ_PROPRIEDADE", "prod_cpf_cnpj"},
      {"INSCRICAO_PRODUTOR", "prod_num_ie"}, {"NUMERO_RG", "prod_rg"}, {"RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor"},
      {"DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento"}, {"ENDERECO", "prod_endereco"},
      {"CIDADE", "prod_cidade"}, {"UF", "prod_estado"}, {"CEP", "prod_cep"}, {"E_MAIL", "prod_email"},
      {" ", "dt_alteracao_escala"}, {"NUMERO_MONITORAMENTO_TAC", "id_monitoramento"}}},
    {"ListaCamposNotaProdutor", ListaCamposNotaProdutor,
     {{"CHAVE_ACESSO", "chave"}, {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero"}, {"SERIE", "serie"}}},
    {"ListaCamposCarcaca", ListaCamposCarcaca,
     {{"id_acabamento", "in_id_acabamento"}, {"id_conformacao", "in_id_conformacao"},
      {"id_contusao", "in_flag_contusao"}, {"data_abate", "in_dt_abate"},
      {"id_destino_abate", "in_id_destino_abate"}, {"id_destino_mercado", "in_id_destino_mercado"},
      {"st_genero_animal", "in_st_genero_animal"}, {"st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj"},
      {"id_escala_abate", "in_nr_escala_abate"}, {"id_empresa_abate", "in_id_empresa_abate"},
      {"st_forn_ie", "in_st_forn_ie"}, {"id_status_integracao", "in_id_status_integracao"},
      {"nr_banda", "in_nr_banda"}, {"id_maturidade", "in_id_maturidade"}, {"nr_lote_abate", "in_nr_lote_abate"},
      {"id_raca", "in_id_raca"}, {"nr_sequencial", "in_nr_sequencial"},
      {"nr_sequencial_final", "in_nr_sequencial_final"}, {"st_sisbov", "in_st_sisbov"},
      {"st_chip", "in_st_chip"}, {"peso", "in_peso"}, {"in_dif", "in_dif"},
      {"cod_barra_ind", "in_cod_barra_ind"}}},
    {"ListaCamposPesagemLote", ListaCamposPesagemLote,
     {{"DATA_ABATE", "in_dt_abate"}, {"SEQUENCIA", "in_nr_sequencial"}, {"CARCACA", "in_nr_banda"},
      {"PESO", "in_peso"}, {"ID_LOTE_ECOTRACE", "in_nr_lote_abate"}}},
    {"ListaCamposPesagem", ListaCamposPesagem,
     {{"DATA_ABATE", "in_dt_abate"}, {"SEQUENCIA", "in_nr_sequencial"}, {"CARCACA", "in_nr_banda"},
      {"PESO", "in_peso"}}},
    {"ListaCamposCarcacaLote", ListaCamposCarcacaLote,
     {{"DATA_ABATE", "in_dt_abate"}, {"SEQUENCIA", "in_nr_sequencial"}, {"CARCACA", "in_nr_banda"},
      {"ID_LOTE_ECOTRACE", "in_nr_lote_abate"}}},
    {"ListaCamposLoteFornecedor", ListaCamposLoteFornecedor,
     {{"data_abate", "v_dt_abate"}, {"st_forn_cpf_cnpj", "v_forn_cpf_cnpj"}, {"st_forn_ie", "v_forn_ie"},
      {"forn_nfs", "v_forn_nfes"}, {"nr_lote_abate", "v_nr_lote_abate"}, {"nr_sequencial", "v_nr_sequencial"},
      {"nr_sequencial_final", "v_nr_sequencial_final"}, {"id_escala_abate", "v_nr_escala_abate"}}},
    {"ListaCamposLadoCarcaca", ListaCamposLadoCarcaca,
     {{"dt_abate", "in_dt_abate"}, {"nr_sequencial", "in_nr_sequencial"}, {"nr_lote_abate", "in_nr_lote_abate"},
      {"nr_lado", "in_nr_lado"}}},
};

// A separate class from TableShape because a parameterised suite has one parameter type, and this
// one takes Lines.
class ColumnTableLines : public MappingTableContent, public testing::WithParamInterface<Lines> {};

// A single vector comparison covers number, order, repeats and both texts of each line, so two
// swapped lines fail although every pair is still present.
TEST_P(ColumnTableLines, MapEachDatasetColumnToItsJsonKeyInOrder)
{
    const MappingTable* table = GetParam().table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(linesOf(*table), GetParam().lines);
}

// This suite may reuse the prefix Tables because the full test name also contains the class name,
// which differs.
INSTANTIATE_TEST_SUITE_P(Tables, ColumnTableLines, testing::ValuesIn(columnTables),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads just the key, since in the key-only tables the record's two names are empty and linesOf
// would pair every key with "".
std::vector<std::string> keysOf(const MappingTable& table)
{
    std::vector<std::string> keys;
    for (const auto& line : table)
        keys.push_back(line.key.toStdString());
    return keys;
}

// The accessors are dereferenced directly here, which relies on the suite's set-up having built
// the tables.
TEST_F(MappingTableContent, KeyOnlyTablesListTheirJsonKeysInOrder)
{
    EXPECT_EQ(keysOf(*ListaCamposCedente()),
              (std::vector<std::string>{"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ",
                                        "CedenteEnderecoLogradouro", "CedenteEnderecoNumero",
                                        "CedenteEnderecoComplemento", "CedenteEnderecoBairro", "CedenteEnderecoCEP",
                                        "CedenteEnderecoCidadeIBGE", "CedenteTelefone", "CedenteEmail"}));
    EXPECT_EQ(keysOf(*ListaCamposConta()),
              (std::vector<std::string>{"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero",
                                        "ContaNumeroDV", "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa",
                                        "ContaValidacaoAtiva", "ContaImpressaoAtualizada"}));
    EXPECT_EQ(keysOf(*ListaCamposConvenio()),
              (std::vector<std::string>{"ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira", "ConvenioEspecie",
                                        "ConvenioPadraoCNAB", "ConvenioReiniciarDiariamente",
                                        "ConvenioNumeroRemessa", "ConvenioUtilizaVan", "Conta",
                                        "ConvenioDensidaDeRemessa", "ConvenioApiId", "ConvenioApiKey",
                                        "ConvenioApiSecret", "ConvenioEstacao", "ConvenioNossoNumeroBanco"}));
}

/// Line numbers (from 1) whose key is exactly `key`.
std::vector<int> linesWithKey(const MappingTable& table, const QString& key)
{
    // The comparison is exact and does not trim. Qt treats a null QString as equal to an empty
    // one, so searching for QString() finds "" lines, but never those holding " ".
    std::vector<int> found;
    for (int i = 0; i < table.count(); ++i)
        if (table.line(i).key == key)
            found.push_back(i + 1);
    return found;
}

// The empty key and the single blank are two different markers, and neither may be merged, trimmed
// or moved. The test pins the positions of both and then checks that neither table uses the
// other's marker.
TEST_F(MappingTableContent, LinesWithoutDatasetColumnStaySeparateInTheirPlaces)
{
    // Empty keys in the boleto table: 26, 29 to 34 and 40 to 58, 26 lines.
    std::vector<int> emptyInTitulo{26, 29, 30, 31, 32, 33, 34};
    // Adds 19 numbers to the 7 listed above, which makes the 26.
    for (int line = 40; line <= 58; ++line)
        emptyInTitulo.push_back(line);
    EXPECT_EQ(linesWithKey(*ListaCamposTitulo(), QString()), emptyInTitulo);
    // Guards the expected list itself: a slip in the loop's bounds would show here.
    EXPECT_EQ(emptyInTitulo.size(), 26u);
    // Single blanks, not empty keys, in the slaughter schedule.
    EXPECT_EQ(linesWithKey(*ListaCamposEscalaAbate(), QStringLiteral(" ")), (std::vector<int>{7, 8, 9, 11, 35}));
    // Fails if the blanks were ever trimmed to empty keys on the way into the table.
    EXPECT_TRUE(linesWithKey(*ListaCamposEscalaAbate(), QString()).empty());
    EXPECT_TRUE(linesWithKey(*ListaCamposTitulo(), QStringLiteral(" ")).empty());
}

} // namespace
