#pragma once

#include <QObject>
#include <QString>

namespace platform::lang {

/// The language dispatcher: one active language for every translation component linked
/// to it (1 Portuguese, 2 Spanish, 3 English). Components find it by its qualified name.
class LangDispatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(int activeLanguage READ activeLanguage WRITE setActiveLanguage NOTIFY languageChanged)
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    /// Registers the dispatcher under `qualifiedName` (for example
    /// "DataModule_Library.siLangDispatcher_Main") until it is destroyed.
    explicit LangDispatcher(const QString& qualifiedName, QObject* parent = nullptr);
    ~LangDispatcher() override;

    static LangDispatcher* find(const QString& qualifiedName);

    const QString& qualifiedName() const { return qualifiedName_; }
    int activeLanguage() const { return active_; }
    /// Any number is kept as given; numbers outside 1 to 3 show the Portuguese texts.
    void setActiveLanguage(int language);
    static QString languageName(int language);

signals:
    void languageChanged(int language);

private:
    QString qualifiedName_;
    int active_ = Portuguese;
};

} // namespace platform::lang
