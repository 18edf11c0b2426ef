/*
 * Lays out the parameter detail form in code: a header panel above a panel with a tabbed page. The
 * constructor creates both panels and then runs three build steps, which fill the public control
 * pointers and the protected header columns. The header step has to come first, because the
 * freight notes are appended to a column it creates. Nothing here binds a control to data or
 * connects a button; the class only creates, names and places them.
 */
#include "TCF_ParametroDetalhe.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DBText.h"
#include "Looks.h"
#include "SpeedButton.h"

using platform::ui::SpeedButton;

namespace {

QWidget* namedWidget(const QString& name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

/// A font that sets the weight only; the rest follows the parent's font.
QFont weighted(bool bold)
{
    QFont font;
    font.setBold(bold);
    return font;
}

// Returns the concrete control type, so each member takes the result without a cast; the control's
// constructor has to accept a parent as its only argument.
template <typename Control> Control* named(const QString& name, QWidget* parent)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}

} // namespace

TCF_ParametroDetalhe::TCF_ParametroDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent),
      Panel1(namedWidget(QStringLiteral("Panel1"), this)),
      Panel2(namedWidget(QStringLiteral("Panel2"), this))
{
    resize(588, 626);
    // The header takes the height its settings need; the pages take the rest.
    Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout()->addWidget(Panel1);
    layout()->addWidget(Panel2);
    buildHeader();
    buildFreightNotes();
    buildPaymentPage();
}

void TCF_ParametroDetalhe::buildHeader()
{
    // Both columns get a stretch of 1 and so share the width equally. headerFlags stays empty in
    // this class and is protected, so a derived form can add to it.
    auto* columns = new QHBoxLayout(Panel1);
    headerChoices = new QVBoxLayout;
    headerFlags = new QVBoxLayout;
    columns->addLayout(headerChoices, 1);
    columns->addLayout(headerFlags, 1);
    headerFlags->setSpacing(2);

    // The control is created before its label, since labelFor needs it as the buddy.
    DBLookupComboBox1 = named<platform::ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox1"), Panel1);
    Label1 = labelFor(QStringLiteral("Label1"), QStringLiteral("Empresa"), DBLookupComboBox1, Panel1);
    DBLookupComboBox2 = named<platform::ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox2"), Panel1);
    Label2 = labelFor(QStringLiteral("Label2"), QStringLiteral("Espécie do Título à Pagar"), DBLookupComboBox2, Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DBLookupComboBox1, Label2, DBLookupComboBox2})
        headerChoices->addWidget(w);
}

void TCF_ParametroDetalhe::buildFreightNotes()
{
    GroupBox3 = named<QGroupBox>(QStringLiteral("GroupBox3"), Panel1);
    GroupBox3->setTitle(QStringLiteral("Notas de Frete"));
    GroupBox3->setFont(weighted(true));
    DBLookupComboBox3 = named<platform::ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox3"), GroupBox3);
    Label3 = labelFor(QStringLiteral("Label3"), QStringLiteral("Categoria Entrada"), DBLookupComboBox3, GroupBox3);
    DBEdit3 = named<platform::ui::DBEdit>(QStringLiteral("DBEdit3"), GroupBox3);
    Label4 = labelFor(QStringLiteral("Label4"), QStringLiteral("Natureza Operação"), DBEdit3, GroupBox3);
    SpeedButton12 = searchButton(QStringLiteral("SpeedButton12"), QStringLiteral("Pesquisa naturezas de operação"), GroupBox3);
    DBText2 = named<platform::ui::DBText>(QStringLiteral("DBText2"), GroupBox3);
    // DBText2 takes its look from emphasize and stays out of the loop below, which would set its
    // weight back to normal. The loop runs before the minimum width is measured, so the digits are
    // measured in the normal weight.
    styleAsName(DBText2);
    // The group's bold caption does not make its contents bold.
    for (QWidget* inside : std::initializer_list<QWidget*>{DBLookupComboBox3, Label3, DBEdit3, Label4, SpeedButton12})
        inside->setFont(weighted(false));

    auto* rows = new QVBoxLayout(GroupBox3);
    rows->addWidget(Label3);
    rows->addWidget(DBLookupComboBox3);
    rows->addWidget(Label4);
    // Room for a whole operation code next to its name.
    DBEdit3->setMinimumWidth(DBEdit3->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    auto* nature = new QHBoxLayout;
    nature->addWidget(DBEdit3);
    nature->addWidget(SpeedButton12);
    // The stretch gives the name the width left over by the code and its button.
    nature->addWidget(DBText2, 1);
    rows->addLayout(nature);
    // The stretch takes up spare height, which keeps the freight notes at the bottom of the
    // column.
    headerChoices->addStretch();
    headerChoices->addWidget(GroupBox3);
}

void TCF_ParametroDetalhe::buildPaymentPage()
{
    pgItens = named<QTabWidget>(QStringLiteral("pgItens"), Panel2);
    platform::ui::showWholeTabs(pgItens);
    auto* panelLayout = new QVBoxLayout(Panel2);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(pgItens);

    TabSheet1 = namedWidget(QStringLiteral("TabSheet1"), pgItens);
    pgItens->addTab(TabSheet1, QStringLiteral("Forma de Pagamento"));
    DBGrid1 = named<platform::ui::DBGrid>(QStringLiteral("DBGrid1"), TabSheet1);
    Panel3 = namedWidget(QStringLiteral("Panel3"), TabSheet1);
    // Wide enough for the 25-pixel buttons from searchButton with the 2-pixel side margins set
    // below: 2 + 25 + 2 = 29.
    Panel3->setFixedWidth(31);
    SpeedButton4 = searchButton(QStringLiteral("SpeedButton4"), QStringLiteral("Inclui Forma de Pagamento"), Panel3);
    // Replaces the "..." that searchButton puts on its buttons; size and hint stay.
    SpeedButton4->setText(QStringLiteral("+"));
    SpeedButton6 = searchButton(QStringLiteral("SpeedButton6"), QStringLiteral("Exclui Forma de Pagamento"), Panel3);
    SpeedButton6->setText(QStringLiteral("-"));
    auto* buttons = new QVBoxLayout(Panel3);
    buttons->setContentsMargins(2, 0, 2, 0);
    buttons->addWidget(SpeedButton4);
    buttons->addWidget(SpeedButton6);
    buttons->addStretch();
    auto* page = new QHBoxLayout(TabSheet1);
    page->addWidget(DBGrid1, 1);
    page->addWidget(Panel3);
}

SpeedButton* TCF_ParametroDetalhe::searchButton(const QString& name, const QString& hint, QWidget* parent)
{
    auto* button = new SpeedButton(name, QStringLiteral("..."), hint, parent);
    button->setFixedSize(25, 22);
    return button;
}

// The buddy link makes an ampersand in the caption work as a shortcut: "&Empresa" would move the
// focus to the control on Alt+E.
QLabel* TCF_ParametroDetalhe::labelFor(const QString& name, const QString& caption, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setBuddy(control);
    return label;
}

void TCF_ParametroDetalhe::styleAsName(QWidget* text) { platform::ui::emphasize(text); }
