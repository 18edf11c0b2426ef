/*
 * Lays out the search line and turns its current state into one WHERE line, leaving the quoting to
 * LookupSql. The field list starts empty: the owner must fill ComboBox1 before calling
 * condition(), because its current text becomes the column name.
 */
#include "SearchPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "LookupSql.h"
#include "U_VELKO.h"

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

SearchPanel::SearchPanel(QWidget* parent, const QStringList& operators, CaseOrder order)
    : QFrame(parent),
      ComboBox1(new QComboBox(this)),
      ComboBox2(new QComboBox(this)),
      Word_Search(new QLineEdit(this)),
      RadioMaiuscula(radio(this, "RadioMaiuscula", QStringLiteral("&Maiúsculas"))),
      RadioMinuscula(radio(this, "RadioMinuscula", QStringLiteral("Mi&núsculas"))),
      RadioIdentico(radio(this, "RadioIdentico", QStringLiteral("&Idêntico"))),
      grid_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("Panel1"));
    setFixedHeight(54);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(145);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);
    // Radio buttons with the same parent exclude each other, so from here on one of the three is
    // checked. This start value holds for both orders; `order` changes only the placing.
    RadioMaiuscula->setChecked(true);

    grid_->setContentsMargins(4, 2, 4, 2);
    grid_->addWidget(ComboBox1, 0, 0);
    grid_->addWidget(ComboBox2, 0, 1);
    grid_->addWidget(Word_Search, 0, 2);
    const QList<QRadioButton*> radios = order == CaseOrder::UpperFirst
                                            ? QList<QRadioButton*>{RadioMaiuscula, RadioMinuscula, RadioIdentico}
                                            : QList<QRadioButton*>{RadioMinuscula, RadioMaiuscula, RadioIdentico};
    auto* cases = new QHBoxLayout;
    for (QRadioButton* button : radios)
        cases->addWidget(button);
    cases->addStretch();
    grid_->addLayout(cases, 1, 0, 1, 3);
    grid_->setColumnStretch(3, 1);
}

// Column 3 takes the spare width and has room for one control; a second one would land in the same
// cell.
void SearchPanel::addTrailing(QWidget* control) { grid_->addWidget(control, 0, 3, Qt::AlignLeft); }

QString SearchPanel::condition() const
{
    const QString column = LookupSql::quotedName(ComboBox1->currentText());
    QString expression = column;
    QString word = Word_Search->text();
    // Column and word are changed to the same case, or the comparison would miss. Field NOME with
    // "Contendo" and the word ana gives WHERE Upper("NOME") LIKE '%ANA%'; with RadioIdentico both
    // stay as they are.
    if (RadioMaiuscula->isChecked()) {
        expression = QStringLiteral("Upper(") + column + u')';
        word = upperAscii(word);
    } else if (RadioMinuscula->isChecked()) {
        expression = QStringLiteral("Lower(") + column + u')';
        word = lowerAscii(word);
    }
    return QStringLiteral("WHERE ") + expression + u' ' + LookupSql::predicado(ComboBox2->currentText(), word);
}
