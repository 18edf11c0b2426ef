/*
 * Keeps a window's captions, hints and texts by language and puts them on its widgets. The setters
 * only store; translate looks up the active language and hands each caption and hint to apply,
 * which finds the targets by object name. It runs on linkTo and on each languageChanged of the
 * linked dispatcher, so entries stored later show at the next of these or at a direct call.
 */
#include "LangComponent.h"

#include <QAction>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

#include "LangDispatcher.h"

namespace platform::lang {

LangComponent::LangComponent(QWidget* window, const QString& name) : QObject(window), window_(window)
{
    setObjectName(name);
}

void LangComponent::linkTo(const QString& dispatcherName)
{
    // Without this, relinking would leave the component translating on the old dispatcher's
    // signals too.
    if (dispatcher_)
        disconnect(dispatcher_, nullptr, this, nullptr);
    dispatcher_ = LangDispatcher::find(dispatcherName);
    if (dispatcher_)
        connect(dispatcher_, &LangDispatcher::languageChanged, this, &LangComponent::translate);
    translate();
}

// dispatcher_ is a QPointer and turns null when the dispatcher is destroyed, which brings the
// component back to Portuguese.
int LangComponent::language() const { return dispatcher_ ? dispatcher_->activeLanguage() : LangDispatcher::Portuguese; }

void LangComponent::setCaption(const QString& componentName, const Translations& caption)
{
    captions_.insert(componentName, caption);
}

void LangComponent::setHint(const QString& componentName, const Translations& hint) { hints_.insert(componentName, hint); }

void LangComponent::setText(const QString& id, const Translations& text) { texts_.insert(id, text); }

void LangComponent::setMessageTexts(int language, const MessageTexts& texts) { messageTexts_.insert(language, texts); }

QString LangComponent::caption(const QString& componentName) const
{
    return captions_.value(componentName).in(language());
}

QString LangComponent::text(const QString& id) const { return texts_.value(id).in(language()); }

MessageTexts LangComponent::messageTexts() const
{
    return messageTexts_.value(language()).withPlatformDefaults();
}

void LangComponent::translate()
{
    for (auto it = captions_.cbegin(); it != captions_.cend(); ++it)
        apply(it.key(), "text", it.value().in(language()));
    for (auto it = hints_.cbegin(); it != hints_.cend(); ++it)
        apply(it.key(), "toolTip", it.value().in(language()));
}

namespace {

/// "DBGrid1.Columns[2]": the title of a grid's column.
const QRegularExpression gridColumn(QStringLiteral(R"(^(\w+)\.Columns\[(\d+)\]$)"));

/// A page of a page control takes its caption on its tab.
QTabWidget* pageControlOf(QObject* target)
{
    // QTabWidget keeps its pages inside an internal stacked widget, so the tab widget is the
    // page's grandparent, not its parent.
    auto* page = qobject_cast<QWidget*>(target);
    QWidget* stack = page ? page->parentWidget() : nullptr;
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

void applyCaption(QObject* target, const QString& value)
{
    if (QTabWidget* pages = pageControlOf(target)) {
        // The cast holds because pageControlOf returns a tab widget only for a target that is a
        // QWidget.
        pages->setTabText(pages->indexOf(static_cast<QWidget*>(target)), value);
        return;
    }
    if (auto* group = qobject_cast<QGroupBox*>(target)) {
        group->setTitle(value);
        return;
    }
    target->setProperty("text", value);
}

} // namespace

void LangComponent::apply(const QString& componentName, const char* property, const QString& value)
{
    const bool caption = QByteArray(property) == "text";
    // "DBGrid1.Columns[2]" becomes a call of setColumnTitle with index 2 on the children named
    // DBGrid1. The method is looked up by name at run time, so its name and argument types must
    // match these.
    if (const QRegularExpressionMatch column = gridColumn.match(componentName); caption && column.hasMatch()) {
        for (QObject* grid : window_->findChildren<QObject*>(column.captured(1)))
            QMetaObject::invokeMethod(grid, "setColumnTitle", Q_ARG(int, column.captured(2).toInt()), Q_ARG(QString, value));
        return;
    }
    // findChildren does not return the window itself, so its own name needs this branch.
    if (componentName == window_->objectName()) {
        if (QByteArray(property) == "text")
            window_->setWindowTitle(value);
        else
            window_->setToolTip(value);
        return;
    }
    const QList<QObject*> targets = window_->findChildren<QObject*>(componentName);
    // Children sharing the name all receive the value.
    for (QObject* target : targets) {
        if (auto* action = qobject_cast<QAction*>(target); action && !caption)
            action->setToolTip(value);
        else if (caption)
            applyCaption(target, value);
        else
            target->setProperty(property, value);
    }
}

} // namespace platform::lang
