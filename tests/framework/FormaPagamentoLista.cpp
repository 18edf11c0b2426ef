/*
 * Sets up a list window over one table: the select, insert, update and delete statements, a
 * read-only grid and the click bindings. The three buttons and a double click on the grid all lead
 * to one method, which builds a detail form on this list's query and picks the request by
 * comparing the sender. A post on that query first passes the description check installed here,
 * whichever window started it.
 */
#include "FormaPagamentoLista.h"

#include <QLayout>

#include <memory>

#include "ClickBinding.h"
#include "DBGrid.h"
#include "EAbort.h"
#include "FormaPagamentoDetalhe.h"
#include "Guard.h"
#include "MessageDlg.h"
#include "Query.h"
#include "SpeedButton.h"

FormaPagamentoLista::FormaPagamentoLista(QWidget* parent) : TF_EntryGrid5(parent), DBGrid1(new platform::ui::DBGrid(this))
{
    setObjectName(QStringLiteral("F_FormaPagamento"));
    setWindowTitle(QStringLiteral("Formas de Pagamento"));
    MainTable->setSql(statement());
    UPD_MainTable.insertSql = {QStringLiteral("INSERT INTO VELKO_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS)"),
                               QStringLiteral("VALUES (:CODIGO_FORMA_PAGAMENTO, :DESCRICAO, :DIAS)")};
    // SET takes the new code while WHERE takes the OLD_ one, so a row is still found after its key
    // was edited: changing code 3 to 9 must look for 3.
    UPD_MainTable.modifySql = {QStringLiteral("UPDATE VELKO_MAT.FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,"),
                               QStringLiteral("DESCRICAO = :DESCRICAO, DIAS = :DIAS"),
                               QStringLiteral("WHERE CODIGO_FORMA_PAGAMENTO = :OLD_CODIGO_FORMA_PAGAMENTO")};
    UPD_MainTable.deleteSql = {QStringLiteral("DELETE FROM VELKO_MAT.FORMA_PAGAMENTO"),
                               QStringLiteral("WHERE CODIGO_FORMA_PAGAMENTO = :OLD_CODIGO_FORMA_PAGAMENTO")};
    MainTable->beforePost = [this](platform::db::Query&) { MainTableBeforePost(); };

    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->onTitleClick = [this](const platform::ui::DBGridColumn& column) { CliqueTitulo(*DBGrid1, column); };
    // Passing the grid as the sender makes a double click act as B_Altera.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, platform::ui::guarded([this](const QModelIndex&) {
                B_NovoClick(DBGrid1);
            }));
    layout()->addWidget(DBGrid1);
    Grid = DBGrid1;
    for (auto* button : {B_Novo, B_Altera, B_Exclui})
        bindClick(button, [this, button] { B_NovoClick(button); });
}

// The inner SELECT keeps later lines apart from it: a filter put between the two markers applies
// to the outer query and still stands before the ORDER BY.
QStringList FormaPagamentoLista::statement()
{
    return {QStringLiteral("SELECT * FROM (SELECT CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS FROM VELKO_MAT.FORMA_PAGAMENTO)"),
            QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
            QStringLiteral("ORDER BY CODIGO_FORMA_PAGAMENTO")};
}

void FormaPagamentoLista::B_NovoClick(QObject* Sender)
{
    // The form is deleted on leaving this method, also by an exception, and the QPointer then
    // turns null by itself.
    const std::unique_ptr<FormaPagamentoDetalhe> detalhe(new FormaPagamentoDetalhe(this));
    F_FormaPagamentoDetalhe = detalhe.get();
    if (Sender == B_Novo)
        detalhe->NovoRegistro(MainTable);
    else if (Sender == B_Altera || Sender == DBGrid1)
        detalhe->AlteraRegistro(MainTable);
    else if (Sender == B_Exclui)
        detalhe->ExcluiRegistro(MainTable, true, 0);
}

void FormaPagamentoLista::MainTableBeforePost()
{
    if (MainTable->fieldByName(QStringLiteral("DESCRICAO")).asString().isEmpty()) {
        platform::ui::MessageDlg(QStringLiteral("Informe a descrição!"), platform::ui::MsgDlgType::Error, platform::ui::mbOK,
                                 siLang_F_EntryGrid5, this);
        platform::ui::Abort();
    }
}
