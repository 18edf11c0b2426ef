#pragma once

#include <QPointer>

#include "TF_EntryGrid5.h"

class FormaPagamentoDetalhe;

namespace platform::ui {
class DBGrid;
}

/// A list window of the test suite over the payment forms, as a module screen derives one.
class FormaPagamentoLista : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit FormaPagamentoLista(QWidget* parent = nullptr);

    /// The statement with the framework's markers, ordered by code.
    static QStringList statement();

    platform::ui::DBGrid* const DBGrid1;
    /// The detail window of the request under way (null between requests).
    QPointer<FormaPagamentoDetalhe> F_FormaPagamentoDetalhe;

    /// Opens the detail window for B_Novo, B_Altera (and the grid's double click) or B_Exclui.
    void B_NovoClick(QObject* Sender);
    /// Refuses a payment form without a description.
    void MainTableBeforePost();
};
