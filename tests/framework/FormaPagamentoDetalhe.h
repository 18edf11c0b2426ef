#pragma once

#include "TF_DetailGrid5.h"

class FormaPagamentoLista;
class QPlainTextEdit;

namespace platform::ui {
class DBEdit;
class DBGrid;
}

/// A detail window of the test suite over the list's current payment form.
class FormaPagamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit FormaPagamentoDetalhe(FormaPagamentoLista* lista);

    platform::ui::DBEdit* const DBEdit1; ///< CODIGO_FORMA_PAGAMENTO
    platform::ui::DBEdit* const DBEdit2; ///< DESCRICAO
    platform::ui::DBEdit* const DBEdit3; ///< DIAS, refuses a negative number when left
    QPlainTextEdit* const Memo1;
    platform::ui::DBGrid* const DBGrid1;

    /// The derived show step: counts its runs and notes the sender.
    void FormShow(QObject* Sender);
    int showCount = 0;
    QObject* lastShowSender = nullptr;
    /// Exit validation of DBEdit3.
    void DBEdit3Exit(QWidget* Sender);
};
