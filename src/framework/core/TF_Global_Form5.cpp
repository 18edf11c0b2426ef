/*
 * Builds a bare window in its constructor alone: a toolbar panel sits at the top of a vertical
 * layout without margins, to which a derived window can add its content.
 */
#include "TF_Global_Form5.h"

#include <QFont>
#include <QVBoxLayout>

#include "ToolbarPanel.h"

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : FrameworkForm(parent), Panel_ToolBar(new ToolbarPanel(this))
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resize(398, 210);
    // A single border: the user does not resize the window.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_ToolBar);
}
