/*
 * Translates stored columns and values into the words of the detail window. Two static tables tie
 * each column to the component that captions it and to the kind of control that shows its value.
 * Both caption and shown start with find and fall back to the raw name or value when the column is
 * not listed. Captions are looked up in the current language at each call, while names of codes go
 * through nameOf, which keeps what it has read for the life of the object.
 */
#include "CamposParametro.h"

#include <QVariant>

#include "LangComponent.h"
#include "ParametroTranslations.h"
#include "Query.h"
#include "U_VELKO.h"

using platform::lang::Translations;

const QString CamposParametro::tabelaConjunto = QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO");
const QString CamposParametro::tabelaFormas = QStringLiteral("PARAMETRO_FORMA_PAGAMENTO");

/// Where the name of a code is read.
struct Lookup {
    const char* table;
    const char* nameColumn;
    const char* keyColumn;
};

namespace {

// Decides how shown treats a value: Text as stored, Check as a word, Radio by the caption of the
// matching item, Named through a lookup.
enum class Kind { Text, Check, Radio, Named };

/// A stored column and the control of the detail window that edits it.
struct Column {
    // The tables below fill these members by position, so a new member belongs at the end; one put
    // in between would shift the values of the rows that follow it.
    const char* name;
    /// The component whose caption names the column.
    const char* captionOf;
    Kind kind = Kind::Text;
    /// The page whose caption goes before the column's, where two columns share a caption.
    const char* section = nullptr;
    /// Radio: the stored values of the group's items, in item order.
    QStringList values = {};
    // Read only for Named columns, which must therefore supply it; the default holds null
    // pointers.
    Lookup lookup = {};
    /// Radio: the group whose items name the values, when it is not `captionOf`.
    const char* itemsOf = nullptr;
};

const Lookup empresa = {"VELKO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA"};
const Lookup especie = {"VELKO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO"};
const Lookup categoria = {"VELKO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA"};
const Lookup formaPagamento = {"VELKO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO"};

const std::vector<Column>& setColumns()
{
    // The order of rows does not matter, but names must stay unique, as find returns the first
    // match. For Radio rows the order of the values does matter, because the position becomes the
    // item number.
    static const std::vector<Column> columns = {
        {"CODIGO_EMPRESA", "Label1", Kind::Named, nullptr, {}, empresa},
        {"SEQUENCIAL_ESPECIE_TITULO", "Label2", Kind::Named, nullptr, {}, especie},
        {"UNIDADE_COMPRA", "Label5"},
        {"VISUALIZA_COMPRA_TRANSFERENCIA", "DBCheckBox1", Kind::Check},
        {"UTILIZA_LIBERACAO_PRECO", "DBCheckBox2", Kind::Check},
        {"PROGRAMA_BONUS", "DBCheckBox3", Kind::Check},
        {"VALIDA_CADAST_AMBIENTAL_RURAL", "DBCheckBox4", Kind::Check},
        {"INFORMAR_COMPRADOR_OC", "DBCheckBox5", Kind::Check},
        {"CONTROLE_DESCONTO", "cbHabilitarControleDeTabelaDeDescontoNegociada", Kind::Check},
        {"CONTA_BANCARIA_FAVORECIDO", "cbIformarContasBancariasFavorecido", Kind::Check},
        {"UTILIZA_FECHAMENTO_PREVISAO", "chkUtilizaFechamentoEscala", Kind::Check},
        {"VISUALIZA_NEGOCIACAO_PESO_VIVO", "chkVisualizaNegociacaoPesoVivo", Kind::Check},
        {"SEGMENTAR_ACERTO_VIVO_DESTINO", "DBCheckBoxSegmentarAcertoPesoVivo", Kind::Check},
        {"NEGOCIACAO_PESO_VIVO_LOTE", "DBCheckBox7", Kind::Check},
        {"ACERTO_POR_IDADE_ANIMAL", "DBCHK_AcertoIdadeAnimal", Kind::Check},
        {"WORKFLOW_TABELA_PRECO", "DBCheckBox6", Kind::Check},
        {"INFORMAR_GUIA_RECOLHIMENTO", "CkB_InformarGuiaRecolhimento", Kind::Check},
        {"CATEGORIA_ENTRADA_CT", "Label3", Kind::Named, nullptr, {}, categoria},
        {"NATUREZA_OPERACAO_CT", "Label4"},
        {"VALIDAR_COTA_OC", "cxDBRadioGroupValidacaoPreco", Kind::Radio, nullptr, {"0", "1", "2"}},
        {"VALIDAR_COTA_METODO", "rgMetodoValidacaoCota", Kind::Radio, nullptr, {"G", "F"}},
        {"COTA_ABATE_DATA_DIGITACAO", "rgDataValidacaoCota", Kind::Radio, nullptr, {"0", "1"}},
        {"APROVACAO_PRECO_ACIMA_WF", "DBCheckBoxWorkFlowPreco", Kind::Check},
        {"INFORMAR_PRECO_TABELA_OC", "DBCheckBoxAtivarPrecificacaoOC", Kind::Check},
        {"UTILIZA_CONTRATO_MP", "tbContratoFornecimento", Kind::Radio, nullptr, {"0", "1", "2"}, {}, "rdgContrato"},
        {"OBRIGAT_NUMERO_MONITORAMENTO", "chkObrigarMonitoramento", Kind::Check},
        {"UTILIZA_INTEGRACAO_NICEPLANET", "DBCkUtilizaIntegracaoNicePlanet", Kind::Check},
        {"NICEPLANET_ID_API", "LabelNicePlanetAPI", Kind::Text, "tabIntegracaoNicePlanet"},
        {"NICEPLANET_CODIGO_UNIDADE", "LabelCodigoUnidade", Kind::Text, "tabIntegracaoNicePlanet"},
        {"ID_AUTO_TEXTO_PROPRIEDADE", "LabelAutoTextoPropriedade", Kind::Text, "TabIntegracaoNicePlanetPropriedadeBloqueada"},
        {"EMAIL_DEST_BLOQ_PROPRIEDADE", "LabelDestinatarios", Kind::Text, "TabIntegracaoNicePlanetPropriedadeBloqueada"},
        {"ACEITE_NEGOCIACAO_FUTURA", "ckbAceiteFornecedor", Kind::Check},
        {"URL_CRIPTOGRAFIA_ACEITE_OC", "LabelURLCriptografia", Kind::Text, "TabSheet2"},
        {"URL_PROCESSO_WEB_ACEITE_OC", "LabelURLAplicacaoWEB", Kind::Text, "TabSheet2"},
        {"ID_AUTO_TEXTO_ACEITE_OC", "LabelAutoTextoAceite", Kind::Text, "TabSheet2"},
        {"TERMO_DE_ACEITE", "LabelTermoAceite", Kind::Text, "TabSheet2"},
        {"EXIBICAO_ASSESSOR_RECEBIMENTO", "rgAssessorPecuario", Kind::Radio, nullptr, {"R", "F"}},
    };
    return columns;
}

const std::vector<Column>& paymentFormColumns()
{
    static const std::vector<Column> columns = {
        {"CODIGO_FORMA_PAGAMENTO", "DBGrid1.Columns[1]", Kind::Named, nullptr, {}, formaPagamento},
        {"PORCENTAGEM", "DBGrid1.Columns[4]"},
        {"SEQUENCIAL_ESPECIE_TITULO", "DBGrid1.Columns[2]", Kind::Named, nullptr, {}, especie},
    };
    return columns;
}

const Column* find(const QString& table, const QString& column)
{
    // Every table name other than tabelaFormas is taken as the set's. The table is needed because
    // SEQUENCIAL_ESPECIE_TITULO is in both lists, captioned by Label2 in one and by a grid column
    // in the other.
    const auto& columns = table == CamposParametro::tabelaFormas ? paymentFormColumns() : setColumns();
    for (const Column& candidate : columns)
        if (column.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0)
            return &candidate;
    return nullptr;
}

const Translations checked = {QStringLiteral("Marcado"), QStringLiteral("Marcado"), QStringLiteral("Checked")};
const Translations unchecked = {QStringLiteral("Desmarcado"), QStringLiteral("Desmarcado"), QStringLiteral("Unchecked")};

} // namespace

CamposParametro::CamposParametro(const platform::lang::LangComponent& language) : language_(language) {}

QString CamposParametro::caption(const QString& table, const QString& column) const
{
    const Column* known = find(table, column);
    if (!known)
        return column;
    const int language = language_.language();
    const QString own = ParametroTranslations::detailCaption(QString::fromUtf8(known->captionOf)).in(language);
    if (!known->section)
        return own;
    // URL_PROCESSO_WEB_ACEITE_OC, for example, reads as the caption of TabSheet2, a dash, then
    // that of LabelURLAplicacaoWEB.
    return ParametroTranslations::detailCaption(QString::fromUtf8(known->section)).in(language) + QStringLiteral(" - ") + own;
}

QString CamposParametro::shown(const QString& table, const QString& column, const QString& value) const
{
    const Column* known = find(table, column);
    // An empty value stays empty, except for a check box: there anything but "1", empty included,
    // shows as unticked.
    if (!known || (value.isEmpty() && known->kind != Kind::Check))
        return value;
    switch (known->kind) {
    case Kind::Check: return (value == QStringLiteral("1") ? checked : unchecked).in(language_.language());
    case Kind::Radio: {
        // For VALIDAR_COTA_METODO a stored "F" is at position 1, so the caption asked for is
        // rgMetodoValidacaoCota_Item1. A value outside the list is shown as stored.
        const qsizetype item = known->values.indexOf(value);
        if (item < 0)
            return value;
        const QString base = QString::fromUtf8(known->itemsOf ? known->itemsOf : known->captionOf);
        return ParametroTranslations::detailCaption(QStringLiteral("%1_Item%2").arg(base).arg(item)).in(language_.language());
    }
    case Kind::Named: return nameOf(known->lookup, value);
    case Kind::Text: break;
    }
    return value;
}

QString CamposParametro::storedText(const platform::db::Query& query, int row, const QString& field)
{
    using platform::db::Field;
    const Field& column = query.fieldByName(field);
    // The cell is converted to a value of the column's type and back, so the text has the form
    // toText gives that type rather than that of the raw cell.
    return Field::toText(Field::toVariant(query.cellAt(row, column.index()), column.type()), column.type());
}

QString CamposParametro::paymentFormName(const QString& code) const { return nameOf(formaPagamento, code); }

QString CamposParametro::nameOf(const Lookup& lookup, const QString& code) const
{
    // The table is part of the key because the same code can occur in several tables. The name
    // column is not, so two lookups on one table with different name columns would share entries;
    // each table here has a single lookup.
    const QString key = QString::fromUtf8(lookup.table) + '|' + code;
    if (const auto known = names_.constFind(key); known != names_.cend())
        return *known;
    const QVariant name = BuscaValor(QString::fromUtf8(lookup.table), QString::fromUtf8(lookup.nameColumn),
                                     QString::fromUtf8(lookup.keyColumn), QString(), code);
    // A code whose row is gone shows as the code it was.
    const QString text = name.isNull() ? code : name.toString();
    // The fallback is kept too, so a code without a name is not searched for again. A name changed
    // in the database later is not seen by this object.
    names_.insert(key, text);
    return text;
}
