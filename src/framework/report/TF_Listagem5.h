#pragma once

#include <QString>

#include <vector>

#include "TF_Relatorio_Default5.h"

namespace platform::db {
class Query;
}
namespace platform::ui {
class DBGrid;
}

/// A grid column as the listing prints it.
struct GridColumn {
    QString titleCaption;
    QString fieldName;
    /// In pixels, the report's units.
    int width = 0;
};

/// What the listing needs of a grid: the dataset behind it (may be none) and its columns in order.
struct GridDescription {
    platform::db::Query* dataSet = nullptr;
    std::vector<GridColumn> columns;
};

/// A plain tabular listing of what a grid shows: one heading and one data text per column,
/// left to right, on a landscape page when portrait is too narrow.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();

    /// Builds the columns of a classic data grid (all of them, visible or not); call once per listing.
    void CriaRelatorio(const platform::ui::DBGrid& grid);
    void CriaRelatorio(const GridDescription& grid);

    platform::report::ReportBand* ColumnHeaderBand1;
    platform::report::ReportBand* DetailBand1;

private:
    void turnToLandscape(int footerShift);
    void addColumn(const GridColumn& column, Qt::Alignment alignment);
};
