/*
 * Holds the rows of five JSON mapping tables as constant arrays and turns them into MappingTable
 * objects on request. buildBoletoTables feeds each array to its slot, the ListaCampos functions
 * hand out what a slot holds at that moment, and releaseBoletoTables releases all five. The slots
 * sit in one function-local object, which is the only state here. Two arrays pair a dataset column
 * with a JSON key, while the other three give the JSON key alone.
 */
#include "UDeDadosParaJSON.h"

#include "MappingTableSlot_p.h"

namespace data::json {

namespace {

// A row reads column, JSON key, type: the value of column CNPJ_CLIENTE belongs to key
// SacadoCPFCNPJ as a string. VALOR is the only money row and hibrido the only boolean; dates,
// DESCONTO and MULTA are typed as strings. Where both names are equal, as in SacadoTelefone, the
// dataset has to offer a column with the key's own name.
constexpr ColumnLine titulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
    {"hibrido", "hibrido", tpBoolean},
};

// The print type has a table of its own, so it is looked up apart from the boleto's rows.
constexpr ColumnLine impressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// These rows have no column name, so a lookup here starts from the JSON key. Each value is typed
// as a string, the address number included.
constexpr KeyLine cedente[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

// Bank, branch and account numbers are strings like their check digits; just the two switches at
// the end are booleans.
constexpr KeyLine conta[] = {
    {"ContaCodigoBanco", tpString},
    {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},
    {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},
    {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString},
    {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},
    {"ContaImpressaoAtualizada", tpBoolean},
};

// Types are mixed here, so check the type when adding a row: ConvenioNumero is a string, while
// Conta and ConvenioDensidaDeRemessa are integers. The ConvenioApi rows list key names only; their
// values are not kept in this table.
constexpr KeyLine convenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// One slot for each array above. A further table needs its array, a member here, an accessor, a
// line in buildBoletoTables and an entry in the list of releaseBoletoTables.
struct Slots {
    MappingTableSlot titulo, impressao, cedente, conta, convenio;
};

Slots& tables()
{
    // Created on the first call, so the slots exist even if another static object asks for a table
    // during start-up. The object lasts until the program ends; build and release change only what
    // the slots hold.
    static Slots instance;
    return instance;
}

} // namespace

// The accessors build nothing themselves. A pointer fetched earlier does not follow a later build
// or release, so ask again instead of keeping it.
const MappingTable* ListaCamposTitulo() { return tables().titulo.table(); }
const MappingTable* ListaCamposImpressao() { return tables().impressao.table(); }
const MappingTable* ListaCamposCedente() { return tables().cedente.table(); }
const MappingTable* ListaCamposConta() { return tables().conta.table(); }
const MappingTable* ListaCamposConvenio() { return tables().convenio.table(); }

void buildBoletoTables()
{
    Slots& t = tables();
    // The bare name is the constant array and t.titulo is the slot of the same name. The text
    // passed along equals the name of the accessor, so rename both together.
    t.titulo.build("ListaCamposTitulo", titulo);
    t.impressao.build("ListaCamposImpressao", impressao);
    t.cedente.build("ListaCamposCedente", cedente);
    t.conta.build("ListaCamposConta", conta);
    t.convenio.build("ListaCamposConvenio", convenio);
}

void releaseBoletoTables()
{
    Slots& t = tables();
    // This list is written by hand: a slot left out of it would keep its table after the release.
    for (MappingTableSlot* slot : {&t.titulo, &t.impressao, &t.cedente, &t.conta, &t.convenio})
        slot->release();
}

} // namespace data::json
