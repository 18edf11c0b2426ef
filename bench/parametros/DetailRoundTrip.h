#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <string>

class QWidget;

/// Opens the list window's current set in the detail window (Altera), changes its purchase unit,
/// saves with Grava and waits until the list has painted again. The module's classes stay inside
/// the library, so its widgets are found by their component names.
class DetailRoundTrip : public QObject {
public:
    struct Times {
        double opened = 0; ///< from the Altera click until the detail window has painted
        double saved = 0;  ///< from the Grava click until the list has painted again
    };

    /// Runs once on `list` (a shown F_Parametro); throws when a step does not happen.
    static Times run(QWidget& list);
    /// Opens the detail window on a new set (Novo) and gives it up unsaved; returns the ms
    /// from the Novo click until the window has painted.
    static double openNew(QWidget& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DetailRoundTrip(QWidget& list, bool newSet);
    void saveAndClose();
    void giveUpNewSet();
    /// The detail window shown; throws when there is none.
    static QWidget& detailWindow();

    QWidget& list_;
    QElapsedTimer timer_;
    Times times_;
    double gravaClicked_ = -1;
    bool detailPainted_ = false;
    const bool newSet_;
    std::string error_;
};
