#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

/// Saves the first window the module shows as a PNG, then closes it (headless machines,
/// the README's pictures).
class ScreenshotTaker : public QObject {
    Q_OBJECT
public:
    /// Starts watching for the window; the taker deletes itself when done.
    static void arm(const QString& file);

private:
    explicit ScreenshotTaker(QString file);
    void poll();

    QString file_;
    QTimer timer_;
    int attempts_ = 0;
};
