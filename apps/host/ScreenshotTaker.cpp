#include "ScreenshotTaker.h"

#include <QApplication>
#include <QDialog>
#include <QTextStream>
#include <QWidget>

void ScreenshotTaker::arm(const QString& file) { new ScreenshotTaker(file); }

ScreenshotTaker::ScreenshotTaker(QString file) : file_(std::move(file))
{
    connect(&timer_, &QTimer::timeout, this, &ScreenshotTaker::poll);
    timer_.start(200);
}

void ScreenshotTaker::poll()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                window = w;
    }
    // Give the window one more round to paint its rows before taking it.
    if (!window || attempts_++ < 2) {
        if (attempts_ > 100)
            deleteLater();
        return;
    }
    timer_.stop();
    if (!window->grab().save(file_))
        QTextStream(stderr) << "velko-host: cannot write " << file_ << '\n';
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
    deleteLater();
}
