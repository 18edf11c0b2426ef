/*
 * Sees the application's events for as long as the object lives and remembers the first matching
 * paint, without holding any event back.
 */
#include "FirstRowsPaint.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>

FirstRowsPaint::FirstRowsPaint() { QCoreApplication::instance()->installEventFilter(this); }

FirstRowsPaint::~FirstRowsPaint() { QCoreApplication::instance()->removeEventFilter(this); }

bool FirstRowsPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (!seen_ && event->type() == QEvent::Paint) {
        // An item view paints on its viewport, so the grid is the parent of the painted widget.
        const auto* grid = qobject_cast<QAbstractItemView*>(watched->parent());
        seen_ = grid && grid->viewport() == watched && grid->objectName() == QLatin1String("DBGrid1")
                && grid->model()->rowCount() > 0;
    }
    return false;
}
