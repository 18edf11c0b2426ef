/*
 * Measures the visible widgets of a window and reports captions that are cut and controls that
 * collide. screenFitFaults() walks the descendants once: fitFault() judges each widget alone,
 * while text controls and titled groups are collected for the comparisons that follow. Those
 * comparisons use rectangles mapped to the window's coordinates, since widgets with different
 * parents cannot be compared in their own. The window has to be shown and laid out first, because
 * hidden widgets are passed over and the sizes are the current ones.
 */
#include "ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>

namespace {

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromUtf8(widget->metaObject()->className()) : widget->objectName();
}

// The mnemonic mark takes no width on screen: "&Save" is measured as "Save".
QString shownText(QString text) { return text.remove(QLatin1Char('&')); }

/// A part of a composite control (a combo's list, a grid's header, a tab bar's arrows).
bool isInnerPart(const QWidget* widget, const QWidget* window)
{
    // The walk starts at the parent, so a combo box or a table is not an inner part of itself, but
    // whatever lies inside it is. The window itself is not examined.
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w)
            || qobject_cast<const QAbstractSpinBox*>(w))
            return true;
    return false;
}

/// Data shown by the window, elided on purpose.
bool showsData(const QWidget* widget) { return widget->inherits("platform::ui::DBText"); }

QRect titleRect(const QGroupBox* group)
{
    // QGroupBox keeps its own initStyleOption() protected, so the option is rebuilt here from
    // public properties. The style then gives the label's rectangle in the group's coordinates,
    // not the window's.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    option.features = group->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

// Returns the first fault found, or an empty string, so a widget adds at most one line however
// many of its tabs or columns are cut. Tab bars and headers are named by their parent and
// therefore must have one.
QString fitFault(const QWidget* widget)
{
    const QString name = nameOf(widget);
    // A label that wraps may be narrower than its one-line text, so only unwrapped ones are held
    // to the size hint: 80 pixels against a hint of 95 is reported as "80 < 95".
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !showsData(label) && !label->wordWrap()
                                                                   && !label->text().isEmpty()) {
        if (label->width() < label->sizeHint().width())
            return QStringLiteral("label %1 \"%2\" cut: %3 < %4")
                .arg(name, label->text())
                .arg(label->width())
                .arg(label->sizeHint().width());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty()) {
        // Check boxes and radio buttons need room for the indicator too, which their size hint
        // includes. For other buttons the hint also counts padding, so only the bare text is
        // compared with the contents rectangle.
        const bool box = button->inherits("QCheckBox") || button->inherits("QRadioButton");
        const int needed = box ? button->sizeHint().width()
                               : button->fontMetrics().horizontalAdvance(shownText(button->text()));
        const int room = box ? button->width() : button->contentsRect().width();
        if (room < needed)
            return QStringLiteral("button %1 \"%2\" cut: %3 < %4").arg(name, button->text()).arg(room).arg(needed);
    }
    if (const auto* choice = qobject_cast<const QComboBox*>(widget); choice && !choice->isEnabled()
                                                                       && !choice->currentText().isEmpty()) {
        // A locked choice cannot be opened to read its row.
        QStyleOptionComboBox option;
        option.initFrom(choice);
        option.editable = choice->isEditable();
        option.currentText = choice->currentText();
        // Only the style knows how much width the arrow and frame leave for the text.
        const int room = choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice).width();
        const int needed = choice->fontMetrics().horizontalAdvance(choice->currentText());
        if (room < needed)
            return QStringLiteral("locked choice %1 \"%2\" cut: %3 < %4").arg(name, choice->currentText()).arg(room).arg(needed);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget); group && !group->title().isEmpty()) {
        const int needed = group->fontMetrics().horizontalAdvance(shownText(group->title()));
        if (titleRect(group).width() < needed || group->width() < group->minimumSizeHint().width())
            return QStringLiteral("group %1 \"%2\" cut").arg(name, group->title());
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i);
            const int needed = tabs->fontMetrics().horizontalAdvance(shownText(tabs->tabText(i)));
            // A tab can be wide enough and still run out of the bar: one starting at 200 and 60
            // wide ends at 259, which is a fault in a bar 250 wide.
            if (tab.right() > tabs->width() || tab.width() < needed)
                return QStringLiteral("tab \"%1\" of %2 cut").arg(tabs->tabText(i), nameOf(tabs->parentWidget()));
        }
    }
    if (const auto* header = qobject_cast<const QHeaderView*>(widget); header && header->orientation() == Qt::Horizontal) {
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            if (header->sectionSize(i) < header->sectionSizeHint(i))
                return QStringLiteral("column title \"%1\" of %2 cut")
                    .arg(header->model()->headerData(i, Qt::Horizontal).toString(), nameOf(header->parentWidget()));
        }
    }
    return {};
}

// Picks the controls compared for overlap. Group boxes are left out because they surround other
// controls; their titles are checked separately.
bool carriesText(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)
           || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
           || qobject_cast<const QAbstractScrollArea*>(widget);
}

// `window` must be an ancestor of `widget`, as mapTo() requires. A label at (10, 5) in a group at
// (20, 30) comes out at (30, 35).
QRect inWindow(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

} // namespace

QStringList screenFitFaults(QWidget* window)
{
    QStringList faults;
    QList<const QWidget*> controls;
    QList<const QGroupBox*> titled;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        // Comes before the inner part test: a table's header is an inner part, yet its column
        // titles must still be checked.
        if (const QString fault = fitFault(widget); !fault.isEmpty())
            faults << fault;
        if (isInnerPart(widget, window))
            continue;
        if (carriesText(widget))
            controls << widget;
        if (const auto* group = qobject_cast<const QGroupBox*>(widget); group && !group->title().isEmpty())
            titled << group;
    }
    // Starting at i + 1 compares each pair once and never a control with itself.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // Controls that merely touch do not intersect: one 50 wide at x = 0 ends at 49, and
            // its neighbour starts at 50.
            if (inWindow(a, window).intersects(inWindow(b, window)))
                faults << QStringLiteral("%1 overlaps %2").arg(nameOf(a), nameOf(b));
        }
    for (const QGroupBox* group : titled) {
        // titleRect() answers in the group's coordinates, so it is moved to the window's before
        // the comparison. Only controls inside the same group are held against its title.
        const QRect title = titleRect(group).translated(group->mapTo(window, QPoint(0, 0)));
        for (const QWidget* control : controls)
            if (group->isAncestorOf(control) && title.intersects(inWindow(control, window)))
                faults << QStringLiteral("%1 is drawn over the title of %2").arg(nameOf(control), nameOf(group));
    }
    return faults;
}
