#pragma once

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

/// Clicks the cell of `view` at `row` and `column`, as a person selects it.
inline void clickCell(QAbstractItemView& view, int row, int column)
{
    const QRect cell = view.visualRect(view.model()->index(row, column));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

/// Clicks the title of `column` of a table.
inline void clickTitle(QTableView& table, int column)
{
    QHeaderView* header = table.horizontalHeader();
    const QPoint point(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}
