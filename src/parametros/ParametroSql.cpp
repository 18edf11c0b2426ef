/*
 * Builds the SQL of the parameter screens as text; nothing here runs a statement. storedColumns is
 * the one list of a set's columns: the update, the insert and the columns HistoricoParametro
 * records are derived from it, with valueOf giving the parameter a column is written from and
 * fieldOf taking the field name back out of that. Statements returned as a list hold one line per
 * element and have to be joined with line breaks, because many lines neither end nor begin with a
 * space.
 */
#include "ParametroSql.h"

#include <QRegularExpression>

namespace ParametroSql {

namespace {

/// The parameter expression that writes a stored column: most columns come from the field
/// of the same name; three come from the list's renamed fields.
QString valueOf(const QString& column)
{
    if (column == QStringLiteral("CODIGO_EMPRESA"))
        return QStringLiteral(":\"Código\"");
    // Reverses the DECODE in mainTable: a stored A is read as @, and an @ in the row goes back as
    // A. Other values pass through both ways.
    if (column == QStringLiteral("UNIDADE_COMPRA"))
        return QStringLiteral("DECODE(:\"Unidade Compra\", '@', 'A', :\"Unidade Compra\")");
    if (column == QStringLiteral("VISUALIZA_COMPRA_TRANSFERENCIA"))
        return QStringLiteral(":\"Visualiza Compra/Transferência\"");
    return ':' + column;
}

} // namespace

// Runs the name through valueOf and takes the first quoted parameter. UNIDADE_COMPRA gives a
// DECODE that names :"Unidade Compra" twice and so yields Unidade Compra; CONTROLE_DESCONTO gives
// an unquoted parameter, does not match and is returned as it came.
QString fieldOf(const QString& column)
{
    static const QRegularExpression quotedName(QStringLiteral(":\"([^\"]+)\""));
    const QRegularExpressionMatch match = quotedName.match(valueOf(column));
    return match.hasMatch() ? match.captured(1) : column;
}

// Key, user and time are filled in by the database through NEXTVAL, USER and SYSDATE. The
// parameter names must equal the map keys in HistoricoParametro::record, which supplies a null
// value for a name it does not find.
QStringList historicoInsert()
{
    return {"insert into VELKO_PEC.HISTORICO_PARAMETRO_OC",
            "  (ID_HISTORICO_PARAMETRO_OC, ID_PARAMETRO_ORDEM_COMPRA_GADO, TABELA, CHAVE, OPERACAO, CAMPO,",
            "   VALOR_ANTERIOR, VALOR_NOVO, USUARIO, DATA_HORA)",
            "values",
            "  (VELKO_PEC.SQ_HISTORICO_PARAMETRO_OC.NEXTVAL, :ID_PARAMETRO_ORDEM_COMPRA_GADO, :TABELA, :CHAVE, :OPERACAO,",
            "   :CAMPO, :VALOR_ANTERIOR, :VALOR_NOVO, USER, SYSDATE)"};
}

QStringList historico()
{
    // The first subquery finds the code of a payment form that still exists, the second takes it
    // from the history: a deletion has no new value, so NVL falls back to the old one, and a form
    // deleted with code 5 still shows 5. MAX keeps that subquery to one row. Rows of the set
    // itself match neither and get null. SYSDATE counts whole seconds, so the history key orders
    // rows written within the same second.
    return {"SELECT H.ID_HISTORICO_PARAMETRO_OC, H.DATA_HORA, H.USUARIO, H.OPERACAO, H.TABELA, H.CHAVE, H.CAMPO,",
            "       H.VALOR_ANTERIOR, H.VALOR_NOVO,",
            "       NVL((SELECT F.CODIGO_FORMA_PAGAMENTO",
            "              FROM VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO F",
            "             WHERE F.ID_PARAMETRO_FORMA_PAGAMENTO = H.CHAVE",
            "               AND H.TABELA = 'PARAMETRO_FORMA_PAGAMENTO'),",
            "           (SELECT MAX(TO_NUMBER(NVL(R.VALOR_NOVO, R.VALOR_ANTERIOR)))",
            "              FROM VELKO_PEC.HISTORICO_PARAMETRO_OC R",
            "             WHERE R.TABELA = H.TABELA",
            "               AND R.CHAVE = H.CHAVE",
            "               AND R.CAMPO = 'CODIGO_FORMA_PAGAMENTO')) FORMA_PAGAMENTO",
            "  FROM VELKO_PEC.HISTORICO_PARAMETRO_OC H",
            " WHERE H.ID_PARAMETRO_ORDEM_COMPRA_GADO = :ID_PARAMETRO_ORDEM_COMPRA_GADO",
            " ORDER BY H.DATA_HORA DESC, H.ID_HISTORICO_PARAMETRO_OC DESC"};
}

QStringList conjuntoDaEmpresa()
{
    // The line lands after mainTable's closing bracket and filters the outer select, where the
    // alias "Código" is known. No row means that the company has no set or that the user has no
    // permission for it.
    return mainTable() << "WHERE \"Código\" = :EMPRESA";
}

QStringList conjuntoPorId()
{
    return mainTable() << "WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = :ID";
}

// exceto goes into the text as digits, not as a parameter, so 12 gives CODIGO_EMPRESA <> 12. SEL
// starts as 0 in each row.
QString empresasParaCopia(qlonglong exceto)
{
    return QStringLiteral("SELECT 0 SEL, CODIGO_EMPRESA CODIGO, RAZAO_SOCIAL EMPRESA\n"
                          "  FROM VELKO_FIS.EMPRESA\n"
                          " WHERE VELKO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                          "   AND CODIGO_EMPRESA <> %1\n"
                          " ORDER BY CODIGO_EMPRESA")
        .arg(exceto);
}

// The key has to stay first: mainTableModify starts at index 1 and HistoricoParametro::ofSets
// drops the first element. A column added here enters the insert, the update and the history by
// itself, but must also be selected in mainTable under the name that fieldOf returns.
const QStringList& storedColumns()
{
    static const QStringList columns = {
        "ID_PARAMETRO_ORDEM_COMPRA_GADO", "CODIGO_EMPRESA", "SEQUENCIAL_ESPECIE_TITULO", "UNIDADE_COMPRA",
        "VISUALIZA_COMPRA_TRANSFERENCIA", "UTILIZA_LIBERACAO_PRECO", "PROGRAMA_BONUS",
        "VALIDA_CADAST_AMBIENTAL_RURAL", "INFORMAR_COMPRADOR_OC", "CONTROLE_DESCONTO",
        "CONTA_BANCARIA_FAVORECIDO", "UTILIZA_FECHAMENTO_PREVISAO", "VISUALIZA_NEGOCIACAO_PESO_VIVO",
        "SEGMENTAR_ACERTO_VIVO_DESTINO", "NEGOCIACAO_PESO_VIVO_LOTE", "ACERTO_POR_IDADE_ANIMAL",
        "WORKFLOW_TABELA_PRECO", "INFORMAR_GUIA_RECOLHIMENTO", "CATEGORIA_ENTRADA_CT", "NATUREZA_OPERACAO_CT",
        "VALIDAR_COTA_OC", "VALIDAR_COTA_METODO", "COTA_ABATE_DATA_DIGITACAO", "APROVACAO_PRECO_ACIMA_WF",
        "INFORMAR_PRECO_TABELA_OC", "preco_tabela_especie_dif_oc", "UTILIZA_CONTRATO_MP",
        "OBRIGAT_NUMERO_MONITORAMENTO", "UTILIZA_INTEGRACAO_NICEPLANET", "NICEPLANET_ID_API",
        "NICEPLANET_CODIGO_UNIDADE", "ID_AUTO_TEXTO_PROPRIEDADE", "EMAIL_DEST_BLOQ_PROPRIEDADE",
        "ACEITE_NEGOCIACAO_FUTURA", "URL_CRIPTOGRAFIA_ACEITE_OC", "URL_PROCESSO_WEB_ACEITE_OC",
        "ID_AUTO_TEXTO_ACEITE_OC", "TERMO_DE_ACEITE", "EXIBICAO_ASSESSOR_RECEBIMENTO"};
    return columns;
}

QStringList mainTable()
{
    // The outer joins, marked (+), keep a set that has no nature of operation, API or auto text;
    // the join to EMPRESA and the permission filter can drop one. Names from the joined tables,
    // and UTILIZA_NOTIFICACAO_PROP_BLOQ, which is 1 when a property auto text is set and 0
    // otherwise, are for reading only: storedColumns leaves them out. INFORMAR_GUIA_RECOLHIMENTO
    // reads as 0 when null.
    return {
        "select * from (",
        "SELECT * FROM(",
        "SELECT P.CODIGO_EMPRESA \"Código\",",
        "       E.RAZAO_SOCIAL \"Empresa\",",
        "       P.ID_PARAMETRO_ORDEM_COMPRA_GADO,",
        "       P.SEQUENCIAL_ESPECIE_TITULO,",
        "       P.NATUREZA_OPERACAO_CT,",
        "       N.NOME \"Natureza Operacao\",",
        "       P.EXIBICAO_ASSESSOR_RECEBIMENTO,",
        "       P.CATEGORIA_ENTRADA_CT,",
        "       DECODE(P.UNIDADE_COMPRA, 'A', '@', P.UNIDADE_COMPRA) \"Unidade Compra\",",
        "       P.VISUALIZA_COMPRA_TRANSFERENCIA \"Visualiza Compra/Transferência\",",
        "       P.UTILIZA_LIBERACAO_PRECO,",
        "       P.PROGRAMA_BONUS,",
        "       P.VALIDA_CADAST_AMBIENTAL_RURAL,",
        "       P.INFORMAR_COMPRADOR_OC,",
        "       P.CONTROLE_DESCONTO,",
        "       P.CONTA_BANCARIA_FAVORECIDO,",
        "       P.UTILIZA_FECHAMENTO_PREVISAO,",
        "       P.VISUALIZA_NEGOCIACAO_PESO_VIVO,",
        "       P.UTILIZA_INTEGRACAO_NICEPLANET,",
        "       P.ACERTO_POR_IDADE_ANIMAL,",
        "       P.NICEPLANET_ID_API,",
        "       P.NICEPLANET_CODIGO_UNIDADE,",
        "       I.NOME NICEPLANET_NOME_API,",
        "       P.VALIDAR_COTA_OC,",
        "       P.COTA_ABATE_DATA_DIGITACAO,",
        "       P.VALIDAR_COTA_METODO,",
        "       P.APROVACAO_PRECO_ACIMA_WF,",
        "       P.ID_AUTO_TEXTO_PROPRIEDADE,",
        "       AP.NOME DESCRICAO_AUTO_TEXTO_PROP,",
        "       P.EMAIL_DEST_BLOQ_PROPRIEDADE,",
        "       DECODE(P.ID_AUTO_TEXTO_PROPRIEDADE, NULL, 0, 1) UTILIZA_NOTIFICACAO_PROP_BLOQ,",
        "       P.WORKFLOW_TABELA_PRECO,",
        "       P.SEGMENTAR_ACERTO_VIVO_DESTINO,",
        "       P.ACEITE_NEGOCIACAO_FUTURA,",
        "       P.NEGOCIACAO_PESO_VIVO_LOTE,",
        "       P.ID_AUTO_TEXTO_ACEITE_OC,",
        "       ATC.NOME NOME_AUTO_TEXTO_ACEITE_OC,",
        "       P.URL_CRIPTOGRAFIA_ACEITE_OC,",
        "       P.URL_PROCESSO_WEB_ACEITE_OC,",
        "       P.TERMO_DE_ACEITE,",
        "       NVL(P.INFORMAR_GUIA_RECOLHIMENTO,0) INFORMAR_GUIA_RECOLHIMENTO,",
        "       P.preco_tabela_especie_dif_oc,",
        "       P.OBRIGAT_NUMERO_MONITORAMENTO,",
        "       P.INFORMAR_PRECO_TABELA_OC,",
        "       P.UTILIZA_CONTRATO_MP",
        "  FROM VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P,",
        "       VELKO_FIS.EMPRESA E,",
        "       VELKO_MAT.NATUREZA_OPERACAO N,",
        "       VELKO_MAT.INTEGRACAO_API I,",
        "       VELKO.AUTO_TEXTO AP,",
        "       VELKO.AUTO_TEXTO ATC",
        " WHERE P.ID_AUTO_TEXTO_ACEITE_OC = ATC.ID_AUTO_TEXTO(+)",
        "   AND P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
        "   AND P.NATUREZA_OPERACAO_CT = N.CODIGO_NATUREZA_OPERACAO(+)",
        "   AND P.NICEPLANET_ID_API = I.ID_INTEGRACAO_API(+)",
        "   AND P.ID_AUTO_TEXTO_PROPRIEDADE = AP.ID_AUTO_TEXTO(+)",
        "   AND VELKO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
        ") ORDER BY \"Código\"",
        ")"};
}

QStringList mainTableModify()
{
    QStringList lines{"update /*PRG# 3380*/ VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO", "set"};
    const QStringList& columns = storedColumns();
    // Starts at 1, since the key is not rewritten. The last column gets no comma: with 39 columns
    // that is index 38, where i + 1 equals the size. The three-value arg fills all places in one
    // pass, so inserted text is not searched for further place marks.
    for (int i = 1; i < columns.size(); ++i)
        lines << QStringLiteral("  %1 = %2%3").arg(columns[i], valueOf(columns[i]), i + 1 < columns.size() ? "," : "");
    lines << "where ID_PARAMETRO_ORDEM_COMPRA_GADO = :OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO";
    return lines;
}

QStringList mainTableInsert()
{
    QStringList lines{"insert into /*PRG# 3380*/ VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO"};
    const QStringList& columns = storedColumns();
    QStringList values;
    // Walks the same list that names the columns, so the nth value belongs to the nth column.
    for (const QString& column : columns)
        values << valueOf(column);
    lines << "  (" + columns.join(", ") + ")";
    lines << "values";
    lines << "  (" + values.join(", ") + ")";
    return lines;
}

QStringList mainTableDelete()
{
    return {"delete from /*PRG# 3380*/ VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO",
            "where ID_PARAMETRO_ORDEM_COMPRA_GADO = :OLD_ID_PARAMETRO_ORDEM_COMPRA_GADO"};
}

namespace {

// Ends in its WHERE clause so that empresa can add a condition. The format 09 pads to two digits
// and leaves a blank for the sign: company 7 becomes "( 07) " followed by its name.
QStringList empresasPermitidas()
{
    return {"select /*PRG# 3381*/ codigo_empresa,",
            "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social",
            "  from velko_fis.empresa",
            " where velko.permissao_empresa(empresa.codigo_empresa) = 1"};
}

} // namespace

QStringList empresas()
{
    // The outer select sees razao_social as the built label, which begins with the code, so the
    // code decides the order before the name does.
    return QStringList{"select * from("} + empresasPermitidas() + QStringList{")order by razao_social"};
}

QStringList empresa()
{
    return empresasPermitidas() + QStringList{"   and codigo_empresa = :codigo_empresa"};
}

QStringList especiesTitulo()
{
    return {"SELECT * FROM(",
            "SELECT /*PRG# 3381*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, CONTABILIZAR,",
            "       CODIGO_FORNECEDOR, OBRIGATORIO_RATEIO_CUSTO_PAGAR",
            "  FROM VELKO_FIN.ESPECIE_TITULO",
            ")"};
}

// Offers active categories only; a set can still hold one that was deactivated later, which
// categoriaAtiva brings to light.
QStringList categoriasEntrada()
{
    return {"SELECT /*PRG# 3381*/ SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO",
            "  FROM VELKO_MAT.CATEGORIA_NOTA_ENTRADA",
            "WHERE ATIVA = 1"};
}

QStringList permissaoEmpresa()
{
    return {"select velko.permissao_empresa(:codigo_empresa) permitida from dual"};
}

// Does not filter on ativa: an inactive category gives a row with its flag, an unknown one gives
// no row.
QStringList categoriaAtiva()
{
    return {"select ativa ",
            "  from velko_mat.categoria_nota_entrada ",
            " where sequencial_categoria_entrada = :sequencial_categoria_entrada "};
}

// The (+) keeps forms without a title type. Description, days and title code come from the joined
// tables, so pagamentoInsert and pagamentoModify do not write them.
QStringList pagamentos()
{
    return {"SELECT * FROM(",
            "SELECT /*PRG# 3381*/ P.ID_PARAMETRO_FORMA_PAGAMENTO,",
            "       P.ID_PARAMETRO_ORDEM_COMPRA_GADO,",
            "       P.CODIGO_FORMA_PAGAMENTO \"Código\",",
            "       F.DESCRICAO \"Descrição\",",
            "       F.DIAS \"Quantidade Dias\",",
            "       P.PORCENTAGEM \"Porcentagem\",",
            "       P.SEQUENCIAL_ESPECIE_TITULO,",
            "       E.CODIGO_ESPECIE ESPECIE_TITULO",
            "  FROM VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO P,",
            "       VELKO_MAT.FORMA_PAGAMENTO F,",
            "       VELKO_FIN.ESPECIE_TITULO E",
            " WHERE P.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO",
            "   AND P.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO(+)",
            "   AND P.ID_PARAMETRO_ORDEM_COMPRA_GADO = :PARAMETRO_ORDEM_COMPRA_GADO",
            ")"};
}

QStringList pagamentoModify()
{
    return {"update VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO",
            "set",
            "  ID_PARAMETRO_FORMA_PAGAMENTO = :ID_PARAMETRO_FORMA_PAGAMENTO,",
            "  ID_PARAMETRO_ORDEM_COMPRA_GADO = :ID_PARAMETRO_ORDEM_COMPRA_GADO,",
            "  CODIGO_FORMA_PAGAMENTO = :\"Código\",",
            "  PORCENTAGEM = :\"Porcentagem\",",
            "  SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO",
            "where ID_PARAMETRO_FORMA_PAGAMENTO = :OLD_ID_PARAMETRO_FORMA_PAGAMENTO"};
}

// The key is a parameter and is not drawn from a sequence here, so the row must have one before it
// is written.
QStringList pagamentoInsert()
{
    return {"insert into VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO",
            "  (ID_PARAMETRO_FORMA_PAGAMENTO, ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM,",
            "   SEQUENCIAL_ESPECIE_TITULO)",
            "values",
            "  (:ID_PARAMETRO_FORMA_PAGAMENTO, :ID_PARAMETRO_ORDEM_COMPRA_GADO, :\"Código\", :\"Porcentagem\",",
            "   :SEQUENCIAL_ESPECIE_TITULO)"};
}

QStringList pagamentoDelete()
{
    return {"delete from VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO",
            "where ID_PARAMETRO_FORMA_PAGAMENTO = :OLD_ID_PARAMETRO_FORMA_PAGAMENTO"};
}

// Counts stored rows only, so forms still pending in a cached query are not in it. With no rows
// SUM gives one row holding null, not 0.
QStringList porcentagemTotal()
{
    return {"SELECT /*PRG# 3381*/ SUM(porcentagem) TOTAL",
            "  FROM VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO",
            " WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = :PARAMETRO_ORDEM_COMPRA_GADO"};
}

// Has to run inside the transaction that then sums and writes. Without the lock, two users who
// each add 30 to a stored 60 would both reckon 90 and together store 120; with it the second waits
// and sees the first one's total.
QStringList travaParametro()
{
    // An update that changes nothing takes the row lock on every database the layer serves.
    return {"UPDATE /*PRG# 3381*/ VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO",
            "   SET ID_PARAMETRO_ORDEM_COMPRA_GADO = ID_PARAMETRO_ORDEM_COMPRA_GADO",
            " WHERE ID_PARAMETRO_ORDEM_COMPRA_GADO = :PARAMETRO_ORDEM_COMPRA_GADO"};
}

QString lookupFormaPagamento()
{
    return QStringLiteral("SELECT /*PRG# 3381*/ CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\"\n"
                          "  FROM VELKO_MAT.FORMA_PAGAMENTO");
}

QString lookupEspecieTitulo()
{
    return QStringLiteral("SELECT /*PRG# 3381*/ SEQUENCIAL_ESPECIE_TITULO \"Código\", CODIGO_ESPECIE \"Sigla\",\n"
                          "       DESCRICAO \"Descrição\"\n"
                          "  FROM VELKO_FIN.ESPECIE_TITULO");
}

QString lookupNaturezaOperacao()
{
    return QStringLiteral("SELECT /*PRG# 3381*/ CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Nome\"\n"
                          "  FROM VELKO_MAT.NATUREZA_OPERACAO");
}

QString lookupIntegracaoApi()
{
    return QStringLiteral("select i.id_integracao_api \"ID\", i.nome \"Descrição\"\n"
                          "  from velko_mat.integracao_api i\n"
                          " order by i.id_integracao_api");
}

// Differs from lookupAutoTextoPropriedade in the process number only; both read the table that
// mainTable joins twice, once for each kind of text.
QString lookupAutoTextoAceite()
{
    return QStringLiteral("SELECT A.ID_AUTO_TEXTO \"Código\", A.NOME \"Descrição\"\n"
                          "  FROM VELKO.AUTO_TEXTO A\n"
                          " WHERE A.ID_PROCESSO_NOTIFICACAO = 2");
}

QString lookupAutoTextoPropriedade()
{
    return QStringLiteral("SELECT A.ID_AUTO_TEXTO \"Código\", A.NOME \"Descrição\"\n"
                          "  FROM VELKO.AUTO_TEXTO A\n"
                          " WHERE A.ID_PROCESSO_NOTIFICACAO = 8");
}

} // namespace ParametroSql
