#pragma once

#include <QChar>

class FrameworkForm;
class QWidget;

/// The framework's Enter rule: Enter moves the focus to the next control as Tab does, except
/// in the kinds of control a window exempts; a classic data grid moves its selected column
/// instead (wrapping from the last to the first) and still receives the Enter.
class EnterKeyRule {
public:
    /// The exempt kinds besides the classic data grid, which is always exempt.
    struct Exemptions {
        bool multiLineText = false; ///< plain, data-aware and rich-text memos
        bool gridSite = false;      ///< the inside of any other item view (a grid of the control suite)
    };

    explicit EnterKeyRule(Exemptions exemptions) : exemptions_(exemptions) {}

    /// Applies the rule to `Key` typed in `form`; a swallowed Enter becomes the null character.
    void apply(FrameworkForm& form, QChar& Key) const;

private:
    enum class Kind { Plain, ClassicGrid, MultiLineText, GridSite };
    /// The kind of the active control and the control of that kind (itself or the grid or
    /// memo it sits in, as an in-place editor counts as its grid).
    struct Target {
        Kind kind = Kind::Plain;
        QWidget* control = nullptr;
    };
    static Target targetOf(QWidget* active, const QWidget* form);
    bool exempt(Kind kind) const;

    Exemptions exemptions_;
};
