/*
 * Adds an exit button, a popup menu and Enter key handling to the bare toolbar window. Escape
 * triggers the menu action, which clicks the button, whose handler closes the window. Setting the
 * window flags replaces the whole set, so the base class's fixed-size hint no longer applies.
 */
#include "TF_Single_Form5.h"

#include <QCoreApplication>
#include <QMenu>

#include "ClickBinding.h"
#include "SpeedButton.h"
#include "ToolbarPanel.h"

// Sair1 needs both B_Sair and PopupMenu3, so the header must keep declaring it after them.
TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent),
      B_Sair(Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"),
                                    ToolbarGlyph::Sair)),
      PopupMenu3(new QMenu(this)),
      Sair1(platform::ui::addClickItem(PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                        QKeySequence(Qt::Key_Escape), B_Sair))
{
    // A sizeable border with the system menu and minimise icons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    addAction(Sair1);
    setPopupMenu(PopupMenu3);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setKeyPreview(true);
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
    bindClick(B_Sair, [this] { B_SairClick(B_Sair); });
    // Comes last because it processes pending events, which may reach the handlers bound above.
    // The derived constructor has not run yet at this point.
    FormCreate(this);
}

TF_Single_Form5::~TF_Single_Form5() { FormDestroy(this); }

void TF_Single_Form5::FormCreate(QObject*) { QCoreApplication::processEvents(); }

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key) { enterRule_.apply(*this, Key); }

void TF_Single_Form5::B_SairClick(QObject*) { close(); }
