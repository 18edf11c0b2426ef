#pragma once

#include "FrameworkForm.h"

class ToolbarPanel;

/// The bare window of the framework: the white toolbar strip on top, derived windows below.
class TF_Global_Form5 : public FrameworkForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    /// `Panel_ToolBar` with `Panel_TopToolBar`, `ToolBar1`, `Bevel_Panel` and `Panel_Separator_1`.
    ToolbarPanel* const Panel_ToolBar;
};
