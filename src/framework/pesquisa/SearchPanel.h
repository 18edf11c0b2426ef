#pragma once

#include <QFrame>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;

/// The search line of the word-search lookups (`Panel1`): the field list, the operator list,
/// the search word and the letter-case choice, and the condition they make together.
class SearchPanel : public QFrame {
    Q_OBJECT
public:
    /// The order of the case radio buttons, which differs between generations.
    enum class CaseOrder { UpperFirst, LowerFirst };

    SearchPanel(QWidget* parent, const QStringList& operators, CaseOrder order);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    /// Puts a control (a search button) at the end of the line.
    void addTrailing(QWidget* control);
    /// The line "WHERE " + the column expression + " " + the comparison with the search word,
    /// the word changed to the chosen case (letters A to Z only).
    QString condition() const;

private:
    QGridLayout* grid_;
};
