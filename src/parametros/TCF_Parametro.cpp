/*
 * Puts a grid on the list form, bound to the inherited data source DS_MainTable.
 */
#include "TCF_Parametro.h"

#include <QVBoxLayout>

#include "DBGrid.h"

TCF_Parametro::TCF_Parametro(QWidget* parent) : TF_EntryGrid5(parent), DBGrid1(new platform::ui::DBGrid(this))
{
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_MainTable);
    layout()->addWidget(DBGrid1);
}
