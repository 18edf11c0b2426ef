#pragma once

#include <QObject>

namespace platform::lang {

/// Announces that the texts of the current localizer may have changed: another localizer,
/// file, language or activation. Stand-ins made before the localizer hear it too.
class LocalizerAnnouncer : public QObject {
    Q_OBJECT
public:
    static LocalizerAnnouncer& instance();

signals:
    void changed();
};

} // namespace platform::lang
