#pragma once

#include "TF_DetailGrid5.h"

class QGroupBox;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace platform::ui {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBText;
class SpeedButton;
}

/// Design-time base of the parameter detail: the header with company, species and freight
/// notes, and the page control with the payment-forms page.
class TCF_ParametroDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_ParametroDetalhe(QWidget* parent = nullptr);

    QWidget* Panel1;
    QLabel* Label1;
    platform::ui::DBLookupComboBox* DBLookupComboBox1;
    QLabel* Label2;
    platform::ui::DBLookupComboBox* DBLookupComboBox2;
    QGroupBox* GroupBox3;
    QLabel* Label3;
    platform::ui::DBLookupComboBox* DBLookupComboBox3;
    QLabel* Label4;
    platform::ui::DBEdit* DBEdit3;
    platform::ui::SpeedButton* SpeedButton12;
    platform::ui::DBText* DBText2;

    QWidget* Panel2;
    QTabWidget* pgItens;
    QWidget* TabSheet1;
    platform::ui::DBGrid* DBGrid1;
    QWidget* Panel3;
    platform::ui::SpeedButton* SpeedButton4;
    platform::ui::SpeedButton* SpeedButton6;

protected:
    /// The header's left column: the choices, above the freight notes.
    QVBoxLayout* headerChoices;
    /// The header's right column: the settings' check boxes.
    QVBoxLayout* headerFlags;

    /// A small search button shown beside an edit.
    static platform::ui::SpeedButton* searchButton(const QString& name, const QString& hint, QWidget* parent);
    /// A label for `control`, its accelerator focusing the control.
    static QLabel* labelFor(const QString& name, const QString& caption, QWidget* control, QWidget* parent);
    /// A text shown in bold navy beside a code.
    static void styleAsName(QWidget* text);

private:
    void buildHeader();
    void buildFreightNotes();
    void buildPaymentPage();
};
