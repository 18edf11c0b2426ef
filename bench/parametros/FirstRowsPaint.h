#pragma once

#include <QObject>

/// Watches the whole application for the first paint of the list window's grid (DBGrid1) with
/// rows in it. The module's classes stay inside the library, so the grid is known by its name.
class FirstRowsPaint : public QObject {
public:
    FirstRowsPaint();
    ~FirstRowsPaint() override;

    /// True once such a paint event was delivered; the paint itself is done when the
    /// processEvents call that delivered it returns.
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen_ = false;
};
