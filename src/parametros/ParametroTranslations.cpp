/*
 * Supplies the Portuguese, Spanish and English texts of the parameter windows: list, history,
 * comparison and detail. Each window has a function that hands its tables of texts to a
 * LangComponent, where captions and hints are filed under a component name and messages under a
 * message key. Rows go through Text::translations, which turns the UTF-8 literals into QStrings.
 * The detail captions sit outside their function because detailCaption looks up single entries in
 * the same table.
 */
#include "ParametroTranslations.h"

#include "LangComponent.h"

using platform::lang::Translations;

namespace ParametroTranslations {

namespace {

// One row of a table: a key and its three texts. It holds bare pointers to string literals, which
// live as long as the program, so rows can be copied freely and need no clean-up. Rows are filled
// by position, and a text put in the wrong place still compiles but comes up in the wrong
// language.
struct Text {
    // A component name in a caption or hint table, a message key in a message table. A grid column
    // is written as DBGrid1.Columns[0] and a radio option as rdgContrato_Item0, both counted from
    // 0.
    const char* key;
    const char* portuguese;
    const char* spanish;
    const char* english;

    // fromUtf8 decodes and copies, so the result does not depend on the row it came from. The
    // literals have to be UTF-8: ó is two bytes there, and reading them as Latin-1 would turn
    // Código into CÃ³digo.
    Translations translations() const
    {
        return {QString::fromUtf8(portuguese), QString::fromUtf8(spanish), QString::fromUtf8(english)};
    }
};

// Taking the array by reference lets the compiler deduce N, so the loop knows where the table ends
// and no closing row is needed; a plain pointer would not compile here. The same holds for
// addHints and addMessages, which differ only in the setter they call.
template <size_t N> void addCaptions(platform::lang::LangComponent& component, const Text (&texts)[N])
{
    for (const Text& text : texts)
        component.setCaption(QString::fromUtf8(text.key), text.translations());
}

// Kept apart from captions because one key can have both: B_Copia in the list has a caption and a
// hint.
template <size_t N> void addHints(platform::lang::LangComponent& component, const Text (&texts)[N])
{
    for (const Text& text : texts)
        component.setHint(QString::fromUtf8(text.key), text.translations());
}

// Message keys need only be unique within one window's table: IDS_0 is about an inactive category
// in the list and an unknown nature of operation in the detail window.
template <size_t N> void addMessages(platform::lang::LangComponent& component, const Text (&texts)[N])
{
    for (const Text& text : texts)
        component.setText(QString::fromUtf8(text.key), text.translations());
}

// Shared by the list and the detail window so that both word it alike. Only its three texts are
// taken; the key comes from the table that uses it, IDS_6 in addListTexts and IDS_1 in
// addDetailTexts.
const Text autoTextNotFound = {"", "Atenção! Auto Texto não localizado. Por favor verifique.",
                               "¡Atención! Texto Automático no encontrado. Por favor verifique.",
                               "Attention! Auto text not found. Please check."};

// Read by addDetailTexts, which hands over the whole table, and by detailCaption, which picks one
// row, so a caption changed here changes in both. Keep each key to one row, as detailCaption stops
// at the first match. The & stands before the shortcut letter, which is H in all three languages
// of B_Historico.
const Text detailCaptions[] = {
    {"B_Historico", "&Histórico", "&Historial", "&History"},
    {"F_ParametroDetalhe", "Detalhe dos Parâmetros para Ordem de Compra", "Detalle de los Parámetros para Orden de Compra",
     "Purchase Order Parameters Detail"},
    {"Label1", "Empresa", "Empresa", "Company"},
    {"Label2", "Espécie do Título à Pagar", "Especie del Título a Pagar", "Payable Title Type"},
    {"Label5", "Unidade Compra", "Unidad de Compra", "Purchase Unit"},
    {"DBCheckBox1", "Visualizar Compra/Transferência", "Visualizar Compra/Transferencia", "Show Purchase/Transfer"},
    {"DBCheckBox2", "Utiliza Liberação Preço para Valores Maiores que o Negociado",
     "Utiliza Liberación de Precio para Valores Mayores que el Negociado", "Use Price Release above the Negotiated Value"},
    {"DBCheckBox3", "Habilitar Programa Bônus Fidelidade/Qualidade", "Habilitar Programa de Bonificación Fidelidad/Calidad",
     "Enable Loyalty/Quality Bonus Programme"},
    {"DBCheckBox4", "Validar Cadastro Ambiental Rural", "Validar Registro Ambiental Rural",
     "Validate Rural Environmental Registry"},
    {"DBCheckBox5", "Informar Funcionário Comprador na Ordem de Compra", "Informar Empleado Comprador en la Orden de Compra",
     "Enter the Buyer on the Purchase Order"},
    {"cbHabilitarControleDeTabelaDeDescontoNegociada", "Habilitar Controle de Tabela de Desconto Negociada",
     "Habilitar Control de Tabla de Descuento Negociada", "Enable Negotiated Discount Table Control"},
    {"cbIformarContasBancariasFavorecido", "Infomar Contas Bancárias do Favorecido",
     "Informar Cuentas Bancarias del Beneficiario", "Enter the Payee's Bank Accounts"},
    {"chkUtilizaFechamentoEscala", "Utilizar Fechamento de Previsão Abate na Ordem de Compra",
     "Utilizar Cierre de Previsión de Faena en la Orden de Compra", "Use Slaughter Forecast Closing on the Purchase Order"},
    {"chkVisualizaNegociacaoPesoVivo", "Visualiza Negociação Peso Vivo", "Visualiza Negociación Peso Vivo",
     "Show Live-Weight Negotiation"},
    {"DBCheckBoxSegmentarAcertoPesoVivo", "Segmentar Acerto Peso Vivo por Destino Abate",
     "Segmentar Liquidación Peso Vivo por Destino de Faena", "Split Live-Weight Settlement by Slaughter Destination"},
    {"DBCheckBox7", "Segmentar Negociação por Lote", "Segmentar Negociación por Lote", "Split Negotiation by Lot"},
    {"DBCHK_AcertoIdadeAnimal", "Realizar Acerto de Peso Morto por Idade do Animal",
     "Realizar Liquidación de Peso Muerto por Edad del Animal", "Settle Carcass Weight by Animal Age"},
    {"DBCheckBox6", "Utiliza Workflow para Aprovação de Tabela de Preços",
     "Utiliza Workflow para Aprobación de Tabla de Precios", "Use Workflow for Price Table Approval"},
    {"CkB_InformarGuiaRecolhimento", "Informar Guia de Recolhimento do ICMS", "Informar Guía de Recaudación del ICMS",
     "Enter the ICMS Payment Slip"},
    {"GroupBox3", "Notas de Frete", "Notas de Flete", "Freight Notes"},
    {"Label3", "Categoria Entrada", "Categoría de Entrada", "Entry Category"},
    {"Label4", "Natureza Operação", "Naturaleza de Operación", "Nature of Operation"},
    {"TabSheet1", "Forma de Pagamento", "Forma de Pago", "Payment Forms"},
    {"DBGrid1.Columns[0]", "Código", "Código", "Code"},
    {"DBGrid1.Columns[1]", "Forma de Pagamento", "Forma de Pago", "Payment Form"},
    {"DBGrid1.Columns[2]", "Espécie", "Especie", "Title Type"},
    {"DBGrid1.Columns[3]", "Quantidade Dias", "Cantidad Días", "Number of Days"},
    {"DBGrid1.Columns[4]", "Porcentagem", "Porcentaje", "Percentage"},
    {"tabCota", "Precificação do Gado", "Precios del Ganado", "Cattle Pricing"},
    {"TabPrecificacaoGeral", "Geral", "General", "General"},
    {"cxDBRadioGroupValidacaoPreco", "Validação Preço", "Validación de Precio", "Price Validation"},
    {"cxDBRadioGroupValidacaoPreco_Item0", "Desativada", "Desactivada", "Disabled"},
    {"cxDBRadioGroupValidacaoPreco_Item1", "Cota Compra Gado", "Cuota Compra Ganado", "Cattle Purchase Quota"},
    {"cxDBRadioGroupValidacaoPreco_Item2", "Tabela de Preços", "Tabla de Precios", "Price Table"},
    {"rgMetodoValidacaoCota", "Método", "Método", "Method"},
    {"rgMetodoValidacaoCota_Item0", "Na gravação Ordem Compra", "Al grabar la Orden de Compra", "On Saving the Purchase Order"},
    {"rgMetodoValidacaoCota_Item1", "Na Liberação Faturamento", "En la Liberación de Facturación", "On Billing Release"},
    {"lblMetodoPrecoGadoFechamentoOrdemCompra", "No fechamento da Ordem de Compra", "En el cierre de la Orden de Compra",
     "On Closing the Purchase Order"},
    {"rgDataValidacaoCota", "Data para validação", "Fecha para validación", "Validation Date"},
    {"rgDataValidacaoCota_Item0", "Data Abate", "Fecha de Faena", "Slaughter Date"},
    {"rgDataValidacaoCota_Item1", "Data Digitação", "Fecha de Digitación", "Entry Date"},
    {"DBCheckBoxWorkFlowPreco", "Aprovar Automaticamente O.C. com Preços dentro da Tolerância",
     "Aprobar Automáticamente O.C. con Precios dentro de la Tolerancia", "Approve P.O. with Prices within Tolerance Automatically"},
    {"DBCheckBoxAtivarPrecificacaoOC", "Ativar precificação por Ordem de Compra", "Activar precios por Orden de Compra",
     "Enable pricing per Purchase Order"},
    {"tbContratoFornecimento", "Contrato Fornecimento Matéria-Prima", "Contrato de Suministro de Materia Prima",
     "Raw-Material Supply Contract"},
    {"rdgContrato_Item0", "Desativado", "Desactivado", "Disabled"},
    {"rdgContrato_Item1", "Ativado", "Activado", "Enabled"},
    {"rdgContrato_Item2", "Obrigatório em todos os Acertos", "Obligatorio en todas las Liquidaciones",
     "Mandatory in every Settlement"},
    {"tabIntegracaoNicePlanet", "Integração Nice Planet", "Integración Nice Planet", "Nice Planet Integration"},
    {"TabIntegracaoNicePlanetGeral", "Geral", "General", "General"},
    {"chkObrigarMonitoramento", "Número Monitoramento TAC obrigatório", "Número de Monitoreo TAC obligatorio",
     "TAC Monitoring Number Required"},
    {"DBCkUtilizaIntegracaoNicePlanet", "Utiliza Integração Nice Planet", "Utiliza Integración Nice Planet",
     "Use Nice Planet Integration"},
    {"LabelNicePlanetAPI", "Api", "Api", "Api"},
    {"LabelCodigoUnidade", "Código Unidade", "Código Unidad", "Unit Code"},
    {"TabIntegracaoNicePlanetPropriedadeBloqueada", "Propriedade Bloqueada", "Propiedad Bloqueada", "Blocked Property"},
    {"ckbUtilizaNotificacaoPropriedadeBloqueada", "Utiliza Notificação Propriedade Bloqueada",
     "Utiliza Notificación de Propiedad Bloqueada", "Use Blocked-Property Notification"},
    {"LabelAutoTextoPropriedade", "Auto Texto", "Texto Automático", "Auto Text"},
    {"LabelDestinatarios", "Destinatário(s)", "Destinatario(s)", "Recipient(s)"},
    {"TabSheetRecebimentoGado", "Recebimento Gado", "Recepción de Ganado", "Cattle Receiving"},
    {"rgAssessorPecuario", "Assessor Pecuário", "Asesor Pecuario", "Livestock Advisor"},
    {"rgAssessorPecuario_Item0", "Razão Social", "Razón Social", "Company Name"},
    {"rgAssessorPecuario_Item1", "Nome Fantasia", "Nombre Comercial", "Trade Name"},
    {"TabSheet2", "Negociação Mercado Futuro", "Negociación Mercado Futuro", "Future-Market Negotiation"},
    {"ckbAceiteFornecedor", "Utiliza Aceite do Fornecdor para Negociações no Mercado Futuro",
     "Utiliza Aceptación del Proveedor para Negociaciones en el Mercado Futuro",
     "Use Supplier Acceptance for Future-Market Negotiations"},
    {"LabelURLCriptografia", "URL Criptografia", "URL Criptografía", "Encryption URL"},
    {"LabelURLAplicacaoWEB", "URL Aplicação WEB", "URL Aplicación WEB", "Web Application URL"},
    {"LabelAutoTextoAceite", "Auto Texto", "Texto Automático", "Auto Text"},
    {"LabelTermoAceite", "Termo de Aceite", "Término de Aceptación", "Acceptance Term"},
};

} // namespace

// Covers the list itself, the checks made on a set and the copy to other companies, IDS_8 to
// IDS_11. The local tables live only during the call, which is enough because the component
// receives QStrings built by translations.
void addListTexts(platform::lang::LangComponent& component)
{
    // The shortcut letter need not be the first one: Co&mparar answers to M, as C already belongs
    // to &Copiar.
    const Text captions[] = {
        {"F_Parametro", "Parâmetros para Ordem de Compra", "Parámetros para Orden de Compra", "Purchase Order Parameters"},
        {"DBGrid1.Columns[0]", "Código", "Código", "Code"},
        {"DBGrid1.Columns[1]", "Empresa", "Empresa", "Company"},
        {"B_Copia", "&Copiar para empresas…", "&Copiar a empresas…", "&Copy to companies…"},
        {"B_Compara", "Co&mparar", "Co&mparar", "Co&mpare"},
    };
    const Text hints[] = {
        {"B_Copia", "Copia o parâmetro selecionado, com suas formas de pagamento, para outras empresas",
         "Copia el parámetro seleccionado, con sus formas de pago, a otras empresas",
         "Copies the selected set, with its payment forms, to other companies"},
        {"B_Compara", "Mostra o que difere entre os dois parâmetros selecionados",
         "Muestra lo que difiere entre los dos parámetros seleccionados", "Shows what differs between the two selected sets"},
    };
    // %1 is the place for a value: the e-mail in IDS_7, the list of companies in IDS_8 and IDS_9,
    // the number written in IDS_10 and the company in IDS_12. Each language must keep it, or
    // QString::arg finds no place and the value is missing from the message. Yes and No in IDS_8
    // correspond to grava(true) and grava(false) of CopiaParametro; IDS_11 fits the case where
    // grava returns 0.
    const Text messages[] = {
        {"IDS_0", "Categoria de Entrada não está ativa!", "¡La Categoría de Entrada no está activa!",
         "The entry category is not active!"},
        {"IDS_1", "Por favor informe o Auto Texto referênte a Notificação Propriedade Bloqueada",
         "Por favor informe el Texto Automático de la Notificación de Propiedad Bloqueada",
         "Please enter the auto text of the blocked-property notification"},
        {"IDS_2", "Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada",
         "Por favor informe el(los) Destinatario(s) de la Notificación de Propiedad Bloqueada",
         "Please enter the recipient(s) of the blocked-property notification"},
        {"IDS_3", "Por favor informe a URL Criptografia referênte a Notificação Mercado Futuro",
         "Por favor informe la URL de Criptografía de la Notificación Mercado Futuro",
         "Please enter the encryption URL of the future-market notification"},
        {"IDS_4", "Por favor informe a URL Aplicação WEB referênte a Notificação Mercado Futuro",
         "Por favor informe la URL de la Aplicación WEB de la Notificación Mercado Futuro",
         "Please enter the web application URL of the future-market notification"},
        {"IDS_5", "Por favor informe o Auto Texto referênte a Notificação Mercado Futuro",
         "Por favor informe el Texto Automático de la Notificación Mercado Futuro",
         "Please enter the auto text of the future-market notification"},
        {"IDS_6", autoTextNotFound.portuguese, autoTextNotFound.spanish, autoTextNotFound.english},
        {"IDS_7", "O E-mail (%1) está com formato incorreto. Por favor verifique",
         "El E-mail (%1) tiene un formato incorrecto. Por favor verifique", "The e-mail (%1) is not well formed. Please check"},
        {"IDS_8", "Estas empresas já têm parâmetros:\n%1\n\nSobrescrever com a cópia? Sim sobrescreve, Não pula estas empresas.",
         "Estas empresas ya tienen parámetros:\n%1\n\n¿Sobrescribir con la copia? Sí sobrescribe, No salta estas empresas.",
         "These companies already have a set:\n%1\n\nOverwrite with the copy? Yes overwrites, No skips these companies."},
        {"IDS_9", "Estas empresas já têm parâmetros e serão puladas (sem permissão de alteração):\n%1",
         "Estas empresas ya tienen parámetros y se saltarán (sin permiso de modificación):\n%1",
         "These companies already have a set and are skipped (no right to change):\n%1"},
        {"IDS_10", "Parâmetros copiados para %1 empresa(s).", "Parámetros copiados a %1 empresa(s).",
         "Set copied to %1 company(ies)."},
        {"IDS_11", "Nenhuma empresa recebeu a cópia.", "Ninguna empresa recibió la copia.", "No company received the copy."},
        {"IDS_12", "Usuário sem permissão para a empresa %1. Escolha outra empresa.",
         "Usuario sin permiso para la empresa %1. Elija otra empresa.",
         "The user has no permission for company %1. Choose another company."},
    };
    // Passing a table to the wrong helper still compiles, as all three take the same row type; its
    // texts would then be filed as the wrong kind.
    addCaptions(component, captions);
    addHints(component, hints);
    addMessages(component, messages);
}

void addHistoryTexts(platform::lang::LangComponent& component)
{
    // The column numbers follow the grid's order: time, user, operation, field, old and new value.
    // Moving a column in the grid means renumbering its row here, or the headings no longer fit
    // the data.
    const Text captions[] = {
        {"F_HistoricoParametro", "Histórico do Parâmetro", "Historial del Parámetro", "Set History"},
        {"B_Imprime", "&Imprime", "&Imprime", "&Print"},
        {"B_Sair", "&Sair", "&Salir", "E&xit"},
        {"grdHistorico.Columns[0]", "Data/Hora", "Fecha/Hora", "Date/Time"},
        {"grdHistorico.Columns[1]", "Usuário", "Usuario", "User"},
        {"grdHistorico.Columns[2]", "Operação", "Operación", "Operation"},
        {"grdHistorico.Columns[3]", "Campo", "Campo", "Field"},
        {"grdHistorico.Columns[4]", "Valor Anterior", "Valor Anterior", "Old Value"},
        {"grdHistorico.Columns[5]", "Valor Novo", "Valor Nuevo", "New Value"},
    };
    const Text hints[] = {
        {"B_Imprime", "Imprime o histórico", "Imprime el historial", "Prints the history"},
        {"B_Sair", "Fechar a tela", "Cerrar la pantalla", "Close the window"},
    };
    // The key is OPERACAO_ plus the letter that HistoricoParametro stores, so the letter A has the
    // texts Alteração, Modificación and Change. A new letter there needs a row here.
    const Text messages[] = {
        {"OPERACAO_I", "Inclusão", "Inclusión", "Insert"},
        {"OPERACAO_A", "Alteração", "Modificación", "Change"},
        {"OPERACAO_E", "Exclusão", "Borrado", "Delete"},
    };
    addCaptions(component, captions);
    addHints(component, hints);
    addMessages(component, messages);
}

// The comparison has no hints and so no table for them, since an array in standard C++ cannot be
// empty.
void addCompareTexts(platform::lang::LangComponent& component)
{
    const Text captions[] = {
        {"F_ComparaParametro", "Comparação de Parâmetros", "Comparación de Parámetros", "Set Comparison"},
        {"B_Sair", "&Sair", "&Salir", "E&xit"},
    };
    // Keys here are words instead of IDS numbers; addMessages treats them alike. SEM_FORMA is
    // worded for a payment form that one of the two sets lacks, IGUAIS for a comparison that finds
    // no difference.
    const Text messages[] = {
        {"CAMPO", "Campo", "Campo", "Field"},
        {"IGUAIS", "Os dois parâmetros são iguais.", "Los dos parámetros son iguales.", "The two sets are the same."},
        {"SEM_FORMA", "(sem esta forma)", "(sin esta forma)", "(not in this set)"},
    };
    addCaptions(component, captions);
    addMessages(component, messages);
}

// The detail window must get its texts from here and not from addListTexts, as the IDS keys of the
// two overlap with different meanings: IDS_3 is the 100% limit here and a missing encryption URL
// there.
void addDetailTexts(platform::lang::LangComponent& component)
{
    // The speed buttons and the recipients' field have a hint but no row in detailCaptions, so
    // detailCaption finds nothing for them. Ctrl+H in the hint of B_Historico is only text and
    // must be kept in step with the shortcut itself.
    const Text hints[] = {
        {"SpeedButton12", "Pesquisa naturezas de operação", "Busca naturalezas de operación", "Search natures of operation"},
        {"SpeedButton4", "Inclui Forma de Pagamento", "Incluye Forma de Pago", "Add a payment form"},
        {"SpeedButton6", "Exclui Forma de Pagamento", "Borra Forma de Pago", "Delete the payment form"},
        {"B_Historico", "Alterações deste parâmetro (Ctrl+H)", "Cambios de este parámetro (Ctrl+H)",
         "Changes of this set (Ctrl+H)"},
        {"DBCheckBoxAtivarPrecificacaoOC",
         "Ativando este parâmetro será possível informar o preço de todas as espécies da tabela por ordem de compra",
         "Activando este parámetro será posible informar el precio de todas las especies de la tabla por orden de compra",
         "With this setting on, the price of every species of the table can be entered per purchase order"},
        {"edtDestinatarioNotificacaoPropriedadeBloqueada",
         "Informar os e-mails dos destinatários separados por ponto e vírgual (;).",
         "Informar los e-mails de los destinatarios separados por punto y coma (;).",
         "Enter the recipients' e-mails separated by semicolons (;)."},
    };
    // By its wording IDS_3 allows exactly 100: 60 and 40 fit, 60 and 50 do not. The % after 100 is
    // no placeholder, since no digit follows it.
    const Text messages[] = {
        {"IDS_0", "Esta Natureza não existe!", "¡Esta Naturaleza no existe!", "This nature of operation does not exist!"},
        {"IDS_1", autoTextNotFound.portuguese, autoTextNotFound.spanish, autoTextNotFound.english},
        {"IDS_2", "Atenção, Porcentagem é um campo necessário", "Atención, Porcentaje es un campo obligatorio",
         "Attention, Percentage is a required field"},
        {"IDS_3", "Soma da Porcentagem não deve ultrapassar 100%", "La suma de los porcentajes no debe superar 100%",
         "The percentages must not add up to more than 100%"},
    };
    addCaptions(component, detailCaptions);
    addHints(component, hints);
    addMessages(component, messages);
}

// Looks up one detail caption without a LangComponent. Label1 gives Empresa, Empresa and Company;
// a name that has only a hint, or no row at all, gives a default-built Translations, which the
// caller has to expect. The texts come as stored, with the & of a shortcut still in them:
// B_Historico gives &Histórico.
platform::lang::Translations detailCaption(const QString& componentName)
{
    // The comparison is exact and case-sensitive: label1 does not find Label1. QLatin1String
    // spares a conversion for each row and is enough as long as the keys are plain ASCII; an
    // accented key would not match, because its UTF-8 bytes would be read as Latin-1.
    for (const Text& text : detailCaptions)
        if (componentName == QLatin1String(text.key))
            return text.translations();
    return {};
}

} // namespace ParametroTranslations
