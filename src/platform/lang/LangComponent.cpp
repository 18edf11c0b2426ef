#include "LangComponent.h"

#include <QAction>
#include <QWidget>

#include "LangDispatcher.h"

namespace platform::lang {

LangComponent::LangComponent(QWidget* window, const QString& name) : QObject(window), window_(window)
{
    setObjectName(name);
}

void LangComponent::linkTo(const QString& dispatcherName)
{
    if (dispatcher_)
        disconnect(dispatcher_, nullptr, this, nullptr);
    dispatcher_ = LangDispatcher::find(dispatcherName);
    if (dispatcher_)
        connect(dispatcher_, &LangDispatcher::languageChanged, this, &LangComponent::translate);
    translate();
}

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

void LangComponent::apply(const QString& componentName, const char* property, const QString& value)
{
    if (componentName == window_->objectName()) {
        if (QByteArray(property) == "text")
            window_->setWindowTitle(value);
        else
            window_->setToolTip(value);
        return;
    }
    const QList<QObject*> targets = window_->findChildren<QObject*>(componentName);
    for (QObject* target : targets) {
        if (auto* action = qobject_cast<QAction*>(target); action && QByteArray(property) == "toolTip")
            action->setToolTip(value);
        else
            target->setProperty(property, value);
    }
}

} // namespace platform::lang
