#pragma once

#include "EnterKeyRule.h"
#include "TF_Global_Form5.h"

class QAction;
class QMenu;

namespace platform::ui {
class SpeedButton;
}

/// A single-record window: a "Sair" button, Escape closing through it, and Enter moving to the
/// next field (key preview on).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    platform::ui::SpeedButton* const B_Sair;
    QMenu* const PopupMenu3;
    /// Escape; performs a click on `B_Sair`, so a rebinding of the button is obeyed.
    QAction* const Sair1;

    /// Lets the window paint before the derived window's own start-up work.
    void FormCreate(QObject* Sender);
    /// Base step of derived show handlers; no visible effect.
    void FormShow(QObject* Sender);
    /// Base step of derived destroy handlers; no visible effect.
    void FormDestroy(QObject* Sender);
    /// The Enter rule (classic grid, multi-line text and grid site exempt).
    void FormKeyPress(QObject* Sender, QChar& Key);
    void B_SairClick(QObject* Sender);

private:
    EnterKeyRule enterRule_{{.multiLineText = true, .gridSite = true}};
};
