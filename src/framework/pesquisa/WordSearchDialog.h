#pragma once

#include <QVariant>

#include "LookupDialog.h"
#include "SearchPanel.h"

class QAbstractButton;

/// The lookups that narrow their rows by a search word typed in the search line (`Panel1`):
/// the field and operator lists, the condition after the WHERE marker, the re-ordering after
/// the ORDER BY marker, and the automatic accept of a single row.
class WordSearchDialog : public LookupDialog {
    Q_OBJECT
public:
    SearchPanel* Panel1;

    /// The comparison part of a search condition for the operator and the word.
    static QString Predicado(const QString& operador, const QString& valor);
    /// Enables a search button that waits for a word exactly when the search box is not empty.
    void Word_SearchChange();

protected:
    /// What distinguishes one generation's search line and menus.
    struct Layout {
        QStringList operators;
        SearchPanel::CaseOrder caseOrder;
        QString searchItemCaption;
        QString localizarItemCaption;
    };

    WordSearchDialog(QWidget* parent, const QString& gridName, const Layout& layout);

    /// Adds to the toolbar a divider, `B_Localiza` (disabled until a word is typed) and the
    /// hidden `B_Tabela`; returns `B_Localiza`.
    platform::ui::SpeedButton* addToolbarSearchButton();
    /// The button that runs the search; it is shown and hidden with the search line.
    void setSearchButton(QAbstractButton* button, bool waitsForWord);
    /// Shows or hides the search line and its button; the search menu item follows them.
    void usePanel(bool inUse);
    bool panelInUse() const { return panelInUse_; }
    /// Fills the field list with the query's field names and selects the 1-based `position`.
    virtual void fillFieldList(int position);
    /// The statement `lines` with the search line's condition after the WHERE marker.
    QStringList withSearchCondition(const QStringList& lines) const;
    /// A single row accepts the dialog; with more rows the first one becomes current.
    void acceptSoleRow();
    /// Runs `lines`, lets the user pick a row and returns its column `resultField` (1-based),
    /// or null when the user cancels; the query is closed afterwards in every case.
    QVariant lookup(const QStringList& lines, int resultField, int defaultField, int defaultOperator, bool withPanel);
    /// Re-orders the rows by `fieldName`, ascending, keeping the search condition.
    void orderBy(const QString& fieldName);

private:
    QAbstractButton* searchButton_ = nullptr;
    bool searchButtonWaitsForWord_ = false;
    bool panelInUse_ = false;
};
