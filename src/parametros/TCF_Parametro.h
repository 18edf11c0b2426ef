#pragma once

#include "TF_EntryGrid5.h"

namespace platform::ui {
class DBGrid;
}

/// Design-time base of the parameter list: the list form with its grid.
class TCF_Parametro : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Parametro(QWidget* parent = nullptr);

    /// The rows of `MainTable`, filling the window below the toolbar.
    platform::ui::DBGrid* DBGrid1;
};
