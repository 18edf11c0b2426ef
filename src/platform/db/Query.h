#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "DbExport.h"
#include "Field.h"
#include "PackedRow.h"
#include "QueryParam.h"
#include "UpdateSql.h"

namespace platform::db {

class CachedRowCheck;
class Connection;
class Database;
class Session;
class WrittenRow;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted };

/// A query on a database alias: SQL as lines with named parameters, the rows it read, the
/// current row, editing, and a cache of updates written by an UpdateSql on demand.
class DB_EXPORT Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    Query(const QString& databaseName, QObject* parent = nullptr);
    ~Query() override;

    using Event = std::function<void(Query&)>;
    Event beforeOpen, afterOpen, beforePost, afterPost, beforeInsert, afterInsert,
        beforeDelete, afterDelete, beforeEdit;

    // Statement and parameters
    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& alias);
    void setSession(Session& session) { session_ = &session; }
    const QStringList& sql() const { return sql_; }
    /// Replaces the statement (closing the query); parameters of the same name keep their values.
    void setSql(const QStringList& lines);
    void setSqlText(const QString& text);
    QString sqlText() const { return sql_.join('\n'); }
    std::vector<QueryParam>& params() { return params_; }
    QueryParam& paramByName(const QString& name);
    QueryParam* findParam(const QString& name);

    // Running
    void open();
    void close();
    /// Runs a statement that returns no rows.
    void execSql();
    long long rowsAffected() const { return rowsAffected_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    Database& database() const;

    // Reading in pages
    /// From the next open on, and while the statement stays the one set now (another statement,
    /// such as a new order, reads every row again): the rows are read `pageSize` at a time in the
    /// order of the result columns `keyFields`, which together must be unique, never null and the
    /// statement's own ascending order. The first page comes on open, the next ones when a row
    /// past them is needed (moving there, `recordCount`, `last`) or on `fetchMore`.
    void readInPages(const QStringList& keyFields, int pageSize);
    /// Whether rows of the statement remain to be read.
    bool canFetchMore() const { return morePages_; }
    /// Reads the next page; returns the rows it added.
    int fetchMore();
    /// Reads every row that remains.
    void fetchAll();
    /// The rows read so far, without reading more.
    int fetchedCount() const { return static_cast<int>(rows_.size()); }

    // Fields
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const { return *fields_.at(index); }
    Field* findField(const QString& name) const;
    Field& fieldByName(const QString& name) const;

    // Navigation
    /// Every row of the statement: the pages not yet read are read first.
    int recordCount() const;
    bool isEmpty() const { return rows_.empty(); }
    /// The current row, counted from 0; -1 when there is none.
    int currentRow() const { return current_; }
    void moveTo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    // Editing
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();
    /// Puts a row posted to the cache as new, and not yet applied, back into insertion, so
    /// that a failed save leaves a new row new; any other row goes into editing.
    void resumeInsert();

    // Cached updates
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* update) { updateObject_ = update; }
    /// Runs after each cached row is written, inside the write's transaction; what it throws
    /// fails the write as the statement's own error would.
    std::function<void(Connection&, const WrittenRow&)> afterRowWritten;
    /// Writes every cached change with the update statements; on failure the cache is kept.
    /// A modify or delete first locks its row and is refused (ERecordChanged) when another
    /// user changed or deleted the row since it was read.
    void applyUpdates();
    /// Reads the current row again from the database, found by the key fields the update
    /// statements name as OLD_ parameters: its cached change and any editing are dropped.
    void reloadRow();
    /// Reads the statement again, so that what other users wrote meanwhile shows, and stands on
    /// the row that was current: found by its page key (reading the pages up to it), or at the
    /// same place when the query is not read in pages or the row is gone.
    void refresh();
    /// Forgets the applied changes: the cache now matches the database.
    void commitUpdates();
    /// Returns every cached change to the values read from the database.
    void cancelUpdates();
    /// Whether posted changes wait in the cache; a row being inserted counts once posted.
    bool updatesPending() const;
    UpdateStatus updateStatus() const;

    // Cell access for fields and models
    Value cell(int column) const;
    Value oldCell(int column) const;
    Value cellAt(int row, int column) const;
    void setCell(int column, Value value);

signals:
    /// The row being edited is about to be posted: controls write what they hold but have not written.
    void updateRecord();
    void stateChanged();
    void rowsReset();
    void currentRowChanged();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    /// A page read adds rows `first` to `last` at the end.
    void rowsAboutToBeFetched(int first, int last);
    void rowsFetched();

private:
    struct Row {
        PackedRow values;
        std::unique_ptr<PackedRow> original; // what the database holds, once modified
        UpdateStatus status = UpdateStatus::Unmodified;
    };
    struct DeletedRow {
        PackedRow original;
        int index;
    };

    void fire(const Event& event) { if (event) event(*this); }
    void requireActive() const;
    void requireEditing() const;
    void requireBrowse();
    void setState(DataSetState state);
    void readRows(Connection& connection);
    bool pagedNow() const { return paging_ && paging_->sql == sql_; }
    /// The statement of a page: the rows after `lastKey_`, or the first rows.
    QString pageSql(bool afterLastKey) const;
    /// The page key of `values` as one text, to compare keys of any kind.
    QString pageKeyText(const std::function<QVariant(const Field&)>& valueOf) const;
    QString pageKeyTextOf(const PackedRow& values) const;
    /// Moves to the row whose page key is `key`, reading pages up to it; false when there is none.
    bool moveToPageKey(const QString& key);
    void appendPage(std::vector<PackedRow> page);
    /// Erases `row`, keeping count of the rows added after the pages.
    void eraseRow(int row);
    void buildFields(const std::vector<struct ColumnInfo>& columns, const std::vector<std::vector<Value>>& firstRows);
    void beginInsert(int position);
    void storeEdit();
    void applyRow(Connection& connection, UpdateSql::Kind kind, const PackedRow& values, const PackedRow* original);
    /// Finds the cached rows in the database again by the update statements' keys.
    CachedRowCheck rowCheck() const;
    void parseParams();
    void setCurrent(int row);
    /// Makes `row` (clamped to the rows there are) current without telling observers.
    void placeCurrent(int row);
    int lastRow() const { return fetchedCount() - 1; }
    QVariant lookupParam(const QString& name) const;

    Session* session_;
    QString databaseName_;
    QStringList sql_;
    std::vector<QueryParam> params_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<Row> rows_;
    std::vector<DeletedRow> deleted_;
    struct Paging {
        QStringList keyFields;
        int pageSize;
        QStringList sql;
    };
    std::optional<Paging> paging_;
    bool morePages_ = false;
    int pagesRead_ = 0;
    QVariantList lastKey_;
    /// Keys this query wrote while pages remained: a later page that reads them again skips them.
    /// A key is kept once its write is committed (`commitUpdates`); until then it is pending, and
    /// a rolled-back write is forgotten at the next apply or cancel.
    QStringList writtenKeys_;
    QStringList pendingWrittenKeys_;
    /// Rows added at the end while pages remained: later pages go before them, so that a new
    /// row stays the last one until the statement is read again.
    int addedAfterPages_ = 0;
    std::vector<Value> editBuffer_;
    int current_ = -1;
    bool posting_ = false;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    bool cachedUpdates_ = false;
    UpdateSql* updateObject_ = nullptr;
    Database* attachedTo_ = nullptr;
    long long rowsAffected_ = 0;
};

} // namespace platform::db
