#pragma once

#include <QStringList>

class QWidget;

/// What a person would see wrong on the visible part of `window`: a caption, title, tab,
/// column title or locked choice's row that does not show whole in its widget, or two visible
/// controls with text that overlap. One line per fault, naming the widgets; empty when all is
/// well. Other texts of the data (a shown name, an open choice's row) may be elided and are
/// not counted.
QStringList screenFitFaults(QWidget* window);
