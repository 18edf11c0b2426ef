#pragma once

#include <QPixmap>
#include <QSize>

// The error dialog's two pictures, drawn here rather than loaded from artwork files.

/// The background: white with a pale band on the left and a thin navy frame.
QPixmap erroBackground(QSize size);
/// The icon: a navy disc with a white exclamation mark.
QPixmap erroIcon(QSize size);
