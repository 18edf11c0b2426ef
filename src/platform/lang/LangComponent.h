#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "MessageTexts.h"
#include "Translations.h"

class QWidget;

namespace platform::lang {

class LangDispatcher;

/// A window's translation component: the captions, hints and texts (IDS_0, IDS_1, …) of that
/// window in each language, applied to its widgets and actions by object name whenever the
/// dispatcher it is linked to changes language.
class LangComponent : public QObject {
    Q_OBJECT
public:
    LangComponent(QWidget* window, const QString& name);

    /// Links to the dispatcher registered under `dispatcherName` and translates at once.
    /// An unknown name leaves the component on Portuguese.
    void linkTo(const QString& dispatcherName);
    int language() const;

    /// The caption of the window itself is keyed by the window's object name.
    void setCaption(const QString& componentName, const Translations& caption);
    void setHint(const QString& componentName, const Translations& hint);
    void setText(const QString& id, const Translations& text);
    /// A message-box table for one language; languages without one use the platform's words.
    void setMessageTexts(int language, const MessageTexts& texts);

    QString caption(const QString& componentName) const;
    QString text(const QString& id) const;
    MessageTexts messageTexts() const;

    /// Applies the current language to the window's widgets and actions.
    void translate();

private:
    void apply(const QString& componentName, const char* property, const QString& value);

    QWidget* window_;
    QPointer<LangDispatcher> dispatcher_;
    QHash<QString, Translations> captions_;
    QHash<QString, Translations> hints_;
    QHash<QString, Translations> texts_;
    QHash<int, MessageTexts> messageTexts_;
};

} // namespace platform::lang
