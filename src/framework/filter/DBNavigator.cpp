/*
 * Offers insert and delete on a data source's query and enables each button according to that
 * query's state, which it follows through the query's signals.
 */
#include "DBNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "Guard.h"

DBNavigator::DBNavigator(platform::db::DataSource* source, QWidget* parent) : QWidget(parent), source_(source)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    insert_ = addButton(QStringLiteral("nbInsert"), QStringLiteral("+"), QStringLiteral("Inserir registro"));
    delete_ = addButton(QStringLiteral("nbDelete"), QStringLiteral("-"), QStringLiteral("Excluir registro"));
    connect(insert_, &QToolButton::clicked, this,
            platform::ui::guarded([this](bool) { source_->dataSet()->insert(); }));
    connect(delete_, &QToolButton::clicked, this,
            platform::ui::guarded([this](bool) { source_->dataSet()->remove(); }));

    // The data source must already hold its query here, since the signals are connected once, to
    // this query.
    platform::db::Query* query = source_->dataSet();
    for (auto signal : {&platform::db::Query::stateChanged, &platform::db::Query::rowsReset,
                        &platform::db::Query::currentRowChanged})
        connect(query, signal, this, &DBNavigator::refresh);
    refresh();
}

QToolButton* DBNavigator::addButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setFixedSize(25, 18);
    layout()->addWidget(button);
    return button;
}

void DBNavigator::refresh()
{
    // The QPointer reads as null once the data source is destroyed, and both buttons are then
    // disabled.
    const platform::db::Query* query = source_ ? source_->dataSet() : nullptr;
    const bool active = query && query->active();
    insert_->setEnabled(active);
    // Deleting needs a row as well as an open query; inserting needs just the open query.
    delete_->setEnabled(active && !query->isEmpty());
}
