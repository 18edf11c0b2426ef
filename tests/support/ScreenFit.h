#pragma once

#include <QStringList>

class QWidget;

/// What a person would see wrong on the visible part of `window`: a caption, title, tab or
/// column title that does not show whole in its widget, or two visible controls with text
/// that overlap. One line per fault, naming the widgets; empty when all is well. Texts of the
/// data (a shown name, a choice's row) may be elided and are not counted.
QStringList screenFitFaults(QWidget* window);
