/*
 * Builds a detail form whose edits and grid are bound to the data source of the list that opens
 * it, so both windows work on the same current record. The constructor also hangs two methods on
 * the form: the show step, which runs the base step before it records the call, and the exit check
 * of the days edit. That check reads the field of MainTable rather than the text of the edit.
 */
#include "FormaPagamentoDetalhe.h"

#include <QFormLayout>
#include <QPlainTextEdit>

#include "DBEdit.h"
#include "DBGrid.h"
#include "EAbort.h"
#include "FormaPagamentoLista.h"
#include "MessageDlg.h"
#include "Query.h"

namespace {

platform::ui::DBEdit* boundEdit(QWidget* parent, const QString& name, platform::db::DataSource* source, const QString& field)
{
    auto* edit = new platform::ui::DBEdit(parent);
    edit->setObjectName(name);
    edit->setDataSource(source);
    edit->setDataField(field);
    return edit;
}

} // namespace

FormaPagamentoDetalhe::FormaPagamentoDetalhe(FormaPagamentoLista* lista)
    : TF_DetailGrid5(lista),
      DBEdit1(boundEdit(this, QStringLiteral("DBEdit1"), lista->DS_MainTable, QStringLiteral("CODIGO_FORMA_PAGAMENTO"))),
      DBEdit2(boundEdit(this, QStringLiteral("DBEdit2"), lista->DS_MainTable, QStringLiteral("DESCRICAO"))),
      DBEdit3(boundEdit(this, QStringLiteral("DBEdit3"), lista->DS_MainTable, QStringLiteral("DIAS"))),
      Memo1(new QPlainTextEdit(this)),
      DBGrid1(new platform::ui::DBGrid(this))
{
    setObjectName(QStringLiteral("F_FormaPagamentoDetalhe"));
    setWindowTitle(QStringLiteral("Forma de Pagamento"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(lista->DS_MainTable);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Código"), DBEdit1);
    fields->addRow(QStringLiteral("Descrição"), DBEdit2);
    fields->addRow(QStringLiteral("Dias"), DBEdit3);
    fields->addRow(QStringLiteral("Observação"), Memo1);
    fields->addRow(DBGrid1);
    // QLayout itself has no addLayout, so this relies on the base form having installed a
    // QBoxLayout; another layout type there would make the cast invalid.
    static_cast<QBoxLayout*>(layout())->addLayout(fields);
    FirstTabField = DBEdit1;
    OnShow = [this](QObject* sender) { FormShow(sender); };
    DBEdit3->onExit = [this](QWidget* sender) { DBEdit3Exit(sender); };
}

void FormaPagamentoDetalhe::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    ++showCount;
    lastShowSender = Sender;
}

void FormaPagamentoDetalhe::DBEdit3Exit(QWidget*)
{
    // Zero days pass and -1 is refused. With no MainTable there is no value to check, so the exit
    // goes through.
    if (MainTable && MainTable->fieldByName(QStringLiteral("DIAS")).asFloat() < 0) {
        platform::ui::MessageDlg(QStringLiteral("Dias inválidos!"), platform::ui::MsgDlgType::Error, platform::ui::mbOK,
                                 siLang_F_DetailGrid5, this);
        platform::ui::Abort();
    }
}
