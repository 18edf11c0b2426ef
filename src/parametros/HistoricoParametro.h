#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace platform::db {
class Connection;
class Query;
class WrittenRow;
} // namespace platform::db

/// The change history of the sets: each write of a set or of one of its payment forms records,
/// in the write's own transaction, every column it changed with its old and new value, the
/// database user and the server's time. A new row is recorded whole, a deleted one too.
class HistoricoParametro {
public:
    /// The history of the sets written through the list's `MainTable`.
    static HistoricoParametro ofSets();
    /// The history of the payment forms written through `Q_Pagamento`.
    static HistoricoParametro ofPaymentForms();

    /// Records every row that `query` writes from now on.
    void recordWritesOf(platform::db::Query& query) const;
    void record(platform::db::Connection& connection, const platform::db::WrittenRow& row) const;

private:
    struct Column {
        QString name;  ///< as stored
        QString field; ///< the query's field it is written from
    };
    HistoricoParametro(QString table, QString keyField, QString setField, std::vector<Column> columns);

    QString table_;
    QString keyField_;
    QString setField_;
    std::vector<Column> columns_;
};
