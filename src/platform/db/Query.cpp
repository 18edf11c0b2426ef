/*
 * Runs a statement, holds its rows in memory and lets callers move through them, edit them and
 * write them back. open() reads the rows whole or as a first page, and fetchMore() goes on after
 * the last key read. Typed values stay in editBuffer_ until post(), which writes the row through
 * applyRow() or, with cached updates, only marks it. Marked rows are written by applyUpdates() and
 * keep their marks until commitUpdates() clears them or cancelUpdates() restores the rows. A
 * current_ of -1 means that there is no current row.
 */
#include "Query.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

#include "CachedRowCheck.h"
#include "Connection.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Session.h"
#include "WrittenRow.h"
#include "sql/Translator.h"

namespace platform::db {

namespace {

// In an update statement, a parameter with this prefix takes the value from before the change:
// OLD_CODE reads the field CODE of the original row.
const QString oldPrefix = QStringLiteral("OLD_");
// pageSql() appends the index of a key field to this name, and fetchMore() answers every name that
// starts with it from lastKey_. A parameter of the statement itself must therefore not start with
// it.
const QString lastKeyParam = QStringLiteral("VELKO_ULTIMA_CHAVE");
constexpr int maxPage = 20000;

// Doubles quotes inside the name so that they cannot end it early: A"B becomes "A""B".
QString quotedName(const QString& name) { return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"'; }

/// The kind of a computed column that the driver could not tell, from its first value: a number,
/// a date in the form both databases store dates in ("2026-01-15 10:30:00"), or text.
FieldType typeOfValue(const Value& v)
{
    static const QRegularExpression storedDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    // Even a whole number gives Float: only one value is seen here, and later rows may hold
    // fractions.
    if (std::holds_alternative<std::int64_t>(v) || std::holds_alternative<Decimal>(v))
        return FieldType::Float;
    const auto* text = std::get_if<std::string>(&v);
    if (text && storedDate.match(QString::fromStdString(*text)).hasMatch())
        return FieldType::DateTime;
    return FieldType::String;
}

} // namespace

Query::Query(QObject* parent) : QObject(parent), session_(&Session::defaultSession()) {}

Query::Query(const QString& databaseName, QObject* parent) : Query(parent)
{
    databaseName_ = databaseName;
}

// The database received this pointer in open() and must not keep it beyond the object's life.
Query::~Query()
{
    if (attachedTo_)
        attachedTo_->detach(this);
}

void Query::setDatabaseName(const QString& alias)
{
    close();
    databaseName_ = alias;
}

void Query::setSql(const QStringList& lines)
{
    close();
    sql_ = lines;
    parseParams();
}

void Query::setSqlText(const QString& text) { setSql(text.split('\n')); }

// Rebuilds the parameters from the statement but copies those whose name was there before, so
// values survive a change of the SQL. References obtained from paramByName() do not survive it,
// since the vector is replaced.
void Query::parseParams()
{
    std::vector<QueryParam> parsed;
    for (const std::string& name : sql::parameterNames(sqlText().toStdString())) {
        const QString qname = QString::fromStdString(name);
        if (QueryParam* existing = findParam(qname))
            parsed.push_back(*existing);
        else
            parsed.emplace_back(qname);
    }
    params_ = std::move(parsed);
}

QueryParam* Query::findParam(const QString& name)
{
    const auto it = std::find_if(params_.begin(), params_.end(), [&](const QueryParam& p) {
        return p.name().compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == params_.end() ? nullptr : &*it;
}

QueryParam& Query::paramByName(const QString& name)
{
    if (QueryParam* p = findParam(name))
        return *p;
    throw EDatabaseError("Parameter '" + name.toStdString() + "' not found");
}

QVariant Query::lookupParam(const QString& name) const
{
    for (const QueryParam& p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return p.value();
    throw EDatabaseError("No value for parameter '" + name.toStdString() + "'");
}

Database& Query::database() const { return session_->database(databaseName_); }

void Query::open()
{
    if (active())
        return;
    fire(beforeOpen);
    Database& db = database();
    Connection& connection = db.connection();
    // The query becomes active only after the rows are read; if reading throws, it is neither
    // attached to the database nor in Browse state.
    readRows(connection);
    attachedTo_ = &db;
    db.attach(this);
    state_ = DataSetState::Browse;
    setCurrent(rows_.empty() ? -1 : 0);
    emit rowsReset();
    emit stateChanged();
    fire(afterOpen);
}

void Query::readRows(Connection& connection)
{
    const auto params = [this](const QString& name) { return lookupParam(name); };
    const bool paged = pagedNow();
    auto result = paged ? connection.queryFirstRows(pageSql(false), params, paging_->pageSize)
                        : connection.query(sqlText(), params);
    const std::vector<ColumnInfo>& columns = result->columns();
    std::vector<ColumnInfo> resolved = columns;
    // Columns whose type the driver did not know. Each leaves this list at its first non-null
    // value, which settles the type; a column of nulls alone keeps the driver's type.
    std::vector<int> undecided;
    for (int i = 0; i < int(columns.size()); ++i)
        if (!columns[i].typeKnown)
            undecided.push_back(i);

    std::vector<Value> buffer;
    rows_.clear();
    while (result->fetch(buffer)) {
        for (auto it = undecided.begin(); it != undecided.end();) {
            if (isNull(buffer[*it])) {
                ++it;
                continue;
            }
            resolved[*it].type = typeOfValue(buffer[*it]);
            it = undecided.erase(it);
        }
        rows_.push_back(Row{PackedRow(buffer), nullptr, UpdateStatus::Unmodified});
    }
    // Fields are built after the rows because the type of a computed column may come from the
    // rows' values.
    fields_.clear();
    for (int i = 0; i < int(resolved.size()); ++i)
        fields_.push_back(std::make_unique<Field>(*this, i, QString::fromStdString(resolved[i].name),
                                                  resolved[i].type, resolved[i].size));
    morePages_ = false;
    writtenKeys_.clear();
    pendingWrittenKeys_.clear();
    addedAfterPages_ = 0;
    if (paged) {
        // A full page suggests that more follow. If the result ends exactly there, the next
        // fetchMore() reads nothing and clears the flag.
        morePages_ = fetchedCount() == paging_->pageSize;
        pagesRead_ = 1;
        lastKey_.clear();
        if (!rows_.empty())
            for (const QString& name : paging_->keyFields) {
                // The key fields must be among the selected columns; otherwise this throws and
                // open() fails.
                const Field& key = fieldByName(name);
                lastKey_ << Field::toVariant(rows_.back().values.value(key.index()), key.type());
            }
    }
}

// Reading in pages -------------------------------------------------------------------------

void Query::readInPages(const QStringList& keyFields, int pageSize)
{
    if (pageSize < 1)
        throw EDatabaseError("A page holds at least one row");
    if (keyFields.isEmpty())
        throw EDatabaseError("Pages are read in the order of at least one key field");
    // The key fields together must be unique and not null. The next page starts strictly after the
    // last key, so of several rows with an equal key at the end of a page the rest would be passed
    // over.
    paging_ = Paging{keyFields, pageSize, sql_};
}

// Wraps the statement so that it is sorted by the keys and, on request, starts after lastKey_.
// With keys A and B and last values 3 and 7, the condition amounts to A >= 3 AND (A > 3 OR (A = 3
// AND (B > 7))).
QString Query::pageSql(bool afterLastKey) const
{
    QStringList keys;
    for (const QString& name : paging_->keyFields)
        keys << quotedName(name);
    QString where;
    if (afterLastKey) {
        // (k1, k2, ...) > (:last1, :last2, ...) spelt out, with a leading k1 >= :last1 that an
        // index on the first key serves.
        const auto last = [](int i) { return ':' + lastKeyParam + QString::number(i); };
        // Built from the last key outwards: each turn puts the condition so far inside the case
        // where the key before it is equal.
        QString after = QStringLiteral("%1 > %2").arg(keys.last(), last(int(keys.size()) - 1));
        for (int i = int(keys.size()) - 2; i >= 0; --i)
            after = QStringLiteral("%1 > %2 OR (%1 = %2 AND (%3))").arg(keys[i], last(i), after);
        where = keys.size() == 1 ? QStringLiteral(" WHERE ") + after
                                 : QStringLiteral(" WHERE %1 >= %2 AND (%3)").arg(keys[0], last(0), after);
    }
    // The line break after the statement keeps a closing "--" comment from swallowing the
    // parenthesis. One arg() call fills all the places, so a "%2" within the statement is not
    // taken for a placeholder.
    return QStringLiteral("SELECT * FROM (\n%1\n)%2 ORDER BY %3").arg(sqlText(), where, keys.join(QStringLiteral(", ")));
}

QString Query::pageKeyText(const std::function<QVariant(const Field&)>& valueOf) const
{
    QStringList parts;
    for (const QString& name : paging_->keyFields) {
        const Field& key = fieldByName(name);
        parts << Field::toText(valueOf(key), key.type());
    }
    // The separator keeps different keys apart: without it, ("ab", "c") and ("a", "bc") would give
    // the same text.
    return parts.join(QChar(0x1f));
}

QString Query::pageKeyTextOf(const PackedRow& values) const
{
    return pageKeyText([&](const Field& key) { return Field::toVariant(values.value(key.index()), key.type()); });
}

// Reads the next page and returns how many rows it added. Zero does not mean the end, as all rows
// read may have been skipped; loops must test morePages_ instead.
int Query::fetchMore()
{
    if (!morePages_ || !active())
        return 0;
    const auto params = [this](const QString& name) {
        if (name.startsWith(lastKeyParam, Qt::CaseInsensitive))
            return lastKey_.value(name.mid(lastKeyParam.size()).toInt());
        return lookupParam(name);
    };
    // Each page twice the last: reading to the end takes a few statements, not one per screen.
    const qint64 doubled = qint64(paging_->pageSize) << std::min(pagesRead_, 16);
    // With a page size of 500 the following pages hold 1000, 2000, 4000 and so on up to maxPage. A
    // page size already above maxPage is its own limit. The bounded shift keeps the product within
    // 64 bits.
    const int size = int(std::min(doubled, qint64(std::max(maxPage, paging_->pageSize))));
    auto result = database().connection().queryFirstRows(pageSql(true), params, size);
    std::vector<const Field*> keys;
    for (const QString& name : paging_->keyFields)
        keys.push_back(&fieldByName(name));
    // Rows written from here are already in rows_, and a later page would bring them a second time
    // if their key lies beyond the last one read.
    const bool skipWritten = !writtenKeys_.isEmpty() || !pendingWrittenKeys_.isEmpty();
    std::vector<PackedRow> page;
    std::vector<Value> buffer;
    int read = 0;
    while (result->fetch(buffer)) {
        ++read;
        // Done before the skip below, so that the next page also starts after rows that were left
        // out.
        for (std::size_t i = 0; i < keys.size(); ++i)
            lastKey_[int(i)] = Field::toVariant(buffer[keys[i]->index()], keys[i]->type());
        if (skipWritten) {
            const QString written = pageKeyText([&](const Field& key) { return Field::toVariant(buffer[key.index()], key.type()); });
            if (writtenKeys_.contains(written) || pendingWrittenKeys_.contains(written))
                continue;
        }
        page.emplace_back(buffer);
    }
    // Compares the rows read, not the rows added: skipped rows count as part of a full page.
    morePages_ = read == size;
    ++pagesRead_;
    const int added = static_cast<int>(page.size());
    appendPage(std::move(page));
    return added;
}

void Query::appendPage(std::vector<PackedRow> page)
{
    if (page.empty())
        return;
    // Pages go in before the rows added after them. With 100 rows and none added, a page of 200
    // takes the indexes 100 to 299.
    const int at = fetchedCount() - addedAfterPages_;
    const int count = int(page.size());
    emit rowsAboutToBeFetched(at, at + count - 1);
    std::vector<Row> read;
    read.reserve(page.size());
    for (PackedRow& values : page)
        read.push_back(Row{std::move(values), nullptr, UpdateStatus::Unmodified});
    rows_.insert(rows_.begin() + at, std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    // The current row keeps its identity, not its index: if it stood at or after the insertion
    // point, it moves down with the page.
    const bool currentMoved = current_ >= at;
    if (currentMoved)
        current_ += count;
    // Rows now follow, so an end reached earlier no longer holds.
    if (current_ >= 0)
        eof_ = false;
    emit rowsFetched();
    // A new row after the pages stays current where the page put it, and in view.
    if (currentMoved)
        emit currentRowChanged();
}

// Keeps addedAfterPages_ in step with rows_; erasing directly from rows_ would make appendPage()
// insert at the wrong place.
void Query::eraseRow(int row)
{
    if (row >= fetchedCount() - addedAfterPages_)
        --addedAfterPages_;
    rows_.erase(rows_.begin() + row);
}

void Query::fetchAll()
{
    while (morePages_)
        fetchMore();
}

int Query::recordCount() const
{
    // Reading the remaining pages changes what the query holds, not what it is.
    const_cast<Query*>(this)->fetchAll();
    return fetchedCount();
}

// Drops everything read, including an edit not posted and cached updates not applied, without
// writing any of it. Observers are told last, when the query is already empty and inactive.
void Query::close()
{
    if (!active())
        return;
    state_ = DataSetState::Inactive;
    rows_.clear();
    deleted_.clear();
    editBuffer_.clear();
    fields_.clear();
    morePages_ = false;
    writtenKeys_.clear();
    pendingWrittenKeys_.clear();
    addedAfterPages_ = 0;
    current_ = -1;
    eof_ = bof_ = true;
    if (attachedTo_) {
        attachedTo_->detach(this);
        attachedTo_ = nullptr;
    }
    emit rowsReset();
    emit stateChanged();
}

void Query::execSql()
{
    // Running a statement ends any open result first; parameters are looked up by name while it
    // executes.
    close();
    Connection& connection = database().connection();
    rowsAffected_ = connection.execute(sqlText(), [this](const QString& name) { return lookupParam(name); });
}

Field* Query::findField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return *f;
    throw EDatabaseError("Field '" + name.toStdString() + "' not found");
}

// Navigation -------------------------------------------------------------------------------

void Query::setCurrent(int row)
{
    placeCurrent(row);
    emit currentRowChanged();
}

// Places the current row without a signal, for callers that must finish other steps first. A row
// past the end becomes the last one: after removing row 4 of 0 to 4, current_ is 3.
void Query::placeCurrent(int row)
{
    current_ = rows_.empty() ? -1 : std::clamp(row, 0, lastRow());
    eof_ = bof_ = rows_.empty();
}

void Query::moveTo(int row)
{
    requireActive();
    if (rows_.empty())
        return;
    // Leaving a row posts its edit. If that throws, the move does not happen and the edit stays
    // open.
    if (state_ != DataSetState::Browse)
        post();
    // Loops because one page may not reach `row`, or may add nothing at all.
    while (row > lastRow() && morePages_)
        fetchMore();
    const int target = std::clamp(row, 0, lastRow());
    const bool moved = target != current_;
    current_ = target;
    // Asking for a row outside the list sets the flag and stays at the edge: next() on the last of
    // five rows asks for 5, stays on 4 and sets eof_, with no signal.
    eof_ = row > target;
    bof_ = row < target;
    for (const auto& f : fields_)
        f->resetBlobModified();
    if (moved)
        emit currentRowChanged();
}

// moveTo(0) does not set bof_, since 0 is a valid row, and it returns early on an empty result;
// hence the flag is set here. last() does the same for eof_.
void Query::first() { moveTo(0); bof_ = true; }
void Query::last() { moveTo(recordCount() - 1); eof_ = true; }
void Query::next() { moveTo(current_ + 1); }
void Query::prior() { moveTo(current_ - 1); }

// Editing ----------------------------------------------------------------------------------

void Query::requireActive() const
{
    if (!active())
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void Query::requireEditing() const
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw EDatabaseError("Dataset not in edit or insert mode");
}

void Query::requireBrowse()
{
    requireActive();
    if (state_ != DataSetState::Browse)
        post();
}

void Query::setState(DataSetState state)
{
    state_ = state;
    emit stateChanged();
}

void Query::edit()
{
    requireActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (rows_.empty())
        throw EDatabaseError("Cannot edit an empty dataset");
    fire(beforeEdit);
    // The stored row stays as it is while the copy is edited, so cancel() only has to drop the
    // buffer.
    editBuffer_ = rows_[current_].values.unpack();
    setState(DataSetState::Edit);
}

// A new row goes among all the rows: a later page could not place it.
void Query::insert() { requireBrowse(); fetchAll(); beginInsert(std::max(current_, 0)); }

void Query::append() { requireBrowse(); fetchAll(); beginInsert(fetchedCount()); }

// Puts a row of nulls into rows_ as a placeholder while the typed values go to editBuffer_. post()
// fills the placeholder and cancel() erases it.
void Query::beginInsert(int position)
{
    fire(beforeInsert);
    editBuffer_.assign(fields_.size(), std::monostate{});
    if (morePages_ && position == fetchedCount())
        ++addedAfterPages_;
    rows_.insert(rows_.begin() + position, Row{PackedRow(editBuffer_), nullptr, UpdateStatus::Inserted});
    current_ = position;
    eof_ = bof_ = false;
    emit rowInserted(position);
    setState(DataSetState::Insert);
    emit currentRowChanged();
    fire(afterInsert);
}

void Query::post()
{
    requireActive();
    // A handler of this very post (a check that saves related data) may ask for it again.
    if (state_ == DataSetState::Browse || posting_)
        return;
    posting_ = true;
    const auto done = qScopeGuard([this] { posting_ = false; });
    // A control still holding typed text (an open grid cell) writes it first.
    emit updateRecord();
    // The signal above may have led to the edit being ended already.
    if (state_ == DataSetState::Browse)
        return;
    fire(beforePost);
    // Packed after beforePost, so that values set by its handlers are written too.
    const PackedRow packed(editBuffer_);
    Row& row = rows_[current_];
    if (!cachedUpdates_) {
        if (!updateObject_)
            throw EDatabaseError("Cannot modify a read-only dataset");
        const auto kind = state_ == DataSetState::Insert ? UpdateSql::Kind::Insert : UpdateSql::Kind::Modify;
        // Writes before the row in memory changes: if this throws, the edit and its buffer stay as
        // they were and the user can correct and post again.
        applyRow(database().connection(), kind, packed, kind == UpdateSql::Kind::Insert ? nullptr : &row.values);
        row.status = UpdateStatus::Unmodified;
    } else if (state_ == DataSetState::Edit && row.status == UpdateStatus::Unmodified) {
        // The original is kept at the first change only, so a row edited twice still knows the
        // values that were read. A row marked Inserted stays so, because the database has not seen
        // it.
        row.original = std::make_unique<PackedRow>(row.values);
        row.status = UpdateStatus::Modified;
    }
    row.values = packed;
    editBuffer_.clear();
    for (const auto& f : fields_)
        f->resetBlobModified();
    setState(DataSetState::Browse);
    emit rowChanged(current_);
    fire(afterPost);
}

void Query::cancel()
{
    for (const auto& f : fields_)
        f->resetBlobModified();
    if (state_ == DataSetState::Insert) {
        // Observers hear of the change only once the current row is a valid one again.
        const int removed = current_;
        eraseRow(removed);
        editBuffer_.clear();
        // The row that followed the erased one becomes current, or the last row if none followed.
        placeCurrent(removed);
        setState(DataSetState::Browse);
        emit rowRemoved(removed);
        emit currentRowChanged();
    } else if (state_ == DataSetState::Edit) {
        editBuffer_.clear();
        setState(DataSetState::Browse);
        emit rowChanged(current_);
    }
}

// Opens the current row for editing again. A cached new row returns to Insert state, where
// oldCell() has no old values and cancel() removes the row; any other row goes through edit().
void Query::resumeInsert()
{
    requireActive();
    if (state_ != DataSetState::Browse)
        return;
    if (current_ < 0 || rows_[current_].status != UpdateStatus::Inserted) {
        edit();
        return;
    }
    editBuffer_ = rows_[current_].values.unpack();
    setState(DataSetState::Insert);
}

void Query::remove()
{
    requireActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (state_ == DataSetState::Edit)
        cancel();
    if (rows_.empty())
        throw EDatabaseError("Cannot delete from an empty dataset");
    fire(beforeDelete);
    Row& row = rows_[current_];
    // A changed row is deleted by the values that were read, since the database does not hold the
    // cached ones.
    const PackedRow& original = row.original ? *row.original : row.values;
    if (!cachedUpdates_) {
        if (!updateObject_)
            throw EDatabaseError("Cannot modify a read-only dataset");
        applyRow(database().connection(), UpdateSql::Kind::Delete, original, &original);
    } else if (row.status != UpdateStatus::Inserted) {
        // The index is the place in the list as it is now, after earlier deletions;
        // cancelUpdates() relies on that. A row that was never written needs no record and just
        // disappears.
        deleted_.push_back(DeletedRow{original, current_});
    }
    const int removed = current_;
    eraseRow(removed);
    placeCurrent(removed);
    emit rowRemoved(removed);
    emit currentRowChanged();
    fire(afterDelete);
}

// Cached updates ---------------------------------------------------------------------------

void Query::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // The two modes treat a posted row differently, so rows still waiting to be applied would have
    // no path to the database after a switch.
    if (active() && updatesPending())
        throw EDatabaseError("Cannot change cached updates while updates are pending");
    cachedUpdates_ = on;
}

bool Query::updatesPending() const
{
    if (!deleted_.empty())
        return true;
    // A row being inserted reaches the cache only when it is posted.
    for (int i = 0; i < fetchedCount(); ++i)
        if (rows_[i].status != UpdateStatus::Unmodified && !(state_ == DataSetState::Insert && i == current_))
            return true;
    return false;
}

UpdateStatus Query::updateStatus() const
{
    return current_ < 0 ? UpdateStatus::Unmodified : rows_[current_].status;
}

// Writes the cached changes but leaves all marks, originals and deleted_ in place. After a commit
// the caller must call commitUpdates(); after a rollback the same changes can be applied again.
void Query::applyUpdates()
{
    requireActive();
    if (state_ != DataSetState::Browse)
        post();
    if (!updatesPending())
        return;
    if (!updateObject_)
        throw EDatabaseError("Cannot apply updates without update statements");
    // A key of an earlier apply that was not committed was rolled back.
    pendingWrittenKeys_.clear();
    Connection& connection = database().connection();
    // Deletes go first, so that a new or changed row can take the key of a deleted one.
    for (const DeletedRow& d : deleted_)
        applyRow(connection, UpdateSql::Kind::Delete, d.original, &d.original);
    for (const Row& row : rows_) {
        if (row.status == UpdateStatus::Modified)
            applyRow(connection, UpdateSql::Kind::Modify, row.values, row.original.get());
        else if (row.status == UpdateStatus::Inserted)
            applyRow(connection, UpdateSql::Kind::Insert, row.values, nullptr);
    }
}

// Writes one row with the statement for `kind`. `original` holds the values before the change and
// is null for an insert. It throws if the row is not written, and callers change their own state
// only afterwards.
void Query::applyRow(Connection& connection, UpdateSql::Kind kind, const PackedRow& values, const PackedRow* original)
{
    const QString statement = updateObject_->sql(kind).join('\n');
    const auto lookup = [&](const QString& name) -> QVariant {
        // A field's full name wins over the prefix, so a field that is itself called OLD_X is
        // found as such. For an insert, a name with the prefix gives an empty value.
        if (Field* f = findField(name))
            return Field::toVariant(values.value(f->index()), f->type());
        if (name.startsWith(oldPrefix, Qt::CaseInsensitive))
            if (Field* f = findField(name.mid(oldPrefix.size())))
                return original ? Field::toVariant(original->value(f->index()), f->type()) : QVariant();
        throw EDatabaseError("No value for parameter '" + name.toStdString() + "'");
    };
    // The check and the write belong together: alone, they run in a transaction of their own.
    const bool ownTransaction = !connection.inTransaction();
    // Inside a transaction of the caller, the commit or rollback is left to the caller.
    if (ownTransaction)
        connection.startTransaction();
    try {
        if (original)
            rowCheck().requireUnchanged(connection, kind, *original, lookup);
        const long long changed = connection.execute(statement, lookup);
        // Matters only while pages remain to be read. Keys of cached updates wait in
        // pendingWrittenKeys_ until commitUpdates(), as their transaction may still be rolled
        // back.
        if (morePages_ && kind != UpdateSql::Kind::Delete)
            (cachedUpdates_ ? pendingWrittenKeys_ : writtenKeys_)
                .append(pageKeyText([&](const Field& key) { return lookup(key.name()); }));
        // A row that another user deleted meanwhile is not reported as written.
        if (changed == 0 && kind != UpdateSql::Kind::Insert)
            throw ERecordChanged("Record not found or changed by another user");
        // Called before the commit, so that an exception from it also undoes the write when the
        // transaction is our own.
        if (afterRowWritten)
            afterRowWritten(connection, WrittenRow(*this, kind, values, original));
        if (ownTransaction)
            connection.commit();
    } catch (...) {
        if (ownTransaction && connection.inTransaction())
            connection.rollback();
        throw;
    }
}

// Replaces the current row by what the database holds, and drops an edit in progress and cached
// changes to that row.
void Query::reloadRow()
{
    requireActive();
    if (current_ < 0)
        return;
    if (rows_[current_].status == UpdateStatus::Inserted)
        throw EDatabaseError("A new row is not in the database yet");
    if (!updateObject_)
        throw EDatabaseError("Cannot reload a row without update statements");
    const Row& cached = rows_[current_];
    // Looked up by the original values if the row has cached changes. The edit is cancelled only
    // after this succeeds, so a failed read leaves it open.
    const auto stored = rowCheck().read(database().connection(), cached.original ? *cached.original : cached.values);
    if (!stored)
        throw ERecordChanged("Record not found or changed by another user");
    if (state_ != DataSetState::Browse)
        cancel();
    Row& row = rows_[current_];
    row.values = PackedRow(*stored);
    row.original.reset();
    row.status = UpdateStatus::Unmodified;
    emit rowChanged(current_);
}

void Query::refresh()
{
    requireActive();
    if (state_ != DataSetState::Browse || updatesPending())
        throw EDatabaseError("Cannot read again a dataset with changes not applied");
    const int place = current_;
    // When reading in pages, the row is found again by its key, because rows added or deleted
    // meanwhile shift the indexes. Otherwise, or if the key is gone, the old index is used.
    const bool byKey = pagedNow() && current_ >= 0;
    const QString key = byKey ? pageKeyTextOf(rows_[current_].values) : QString();
    close();
    open();
    if (!byKey || !moveToPageKey(key))
        moveTo(place);
}

// Searches from the first row and reads further pages as needed; a key that no longer exists makes
// it read all of them before it returns false.
bool Query::moveToPageKey(const QString& key)
{
    for (int row = 0;; ++row) {
        while (row > lastRow()) {
            if (!morePages_)
                return false;
            fetchMore();
        }
        if (pageKeyTextOf(rows_[row].values) == key) {
            moveTo(row);
            return true;
        }
    }
}

// Needs updateObject_; the callers test it before they get here.
CachedRowCheck Query::rowCheck() const
{
    return CachedRowCheck(*this, *updateObject_, [this](const QString& name) { return lookupParam(name); });
}

// Makes the rows in memory the unchanged state. To be called after the transaction of
// applyUpdates() is committed, since the originals are lost here.
void Query::commitUpdates()
{
    writtenKeys_ += pendingWrittenKeys_;
    pendingWrittenKeys_.clear();
    deleted_.clear();
    for (Row& row : rows_) {
        row.original.reset();
        row.status = UpdateStatus::Unmodified;
    }
}

void Query::cancelUpdates()
{
    pendingWrittenKeys_.clear();
    if (state_ != DataSetState::Browse)
        cancel();
    // Runs backwards, because erasing a row shifts only the rows after it, which are already done.
    for (int i = lastRow(); i >= 0; --i) {
        Row& row = rows_[i];
        if (row.status == UpdateStatus::Inserted) {
            eraseRow(i);
            continue;
        }
        if (row.original)
            row.values = *row.original;
        row.original.reset();
        row.status = UpdateStatus::Unmodified;
    }
    // Undone last to first, as each index assumes the deletions before it. Deleting A and then B
    // from A, B, C records index 0 twice; putting B back first and then A restores the order.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        // The new rows erased above may have left the list shorter than the recorded index.
        const int at = std::min(it->index, fetchedCount());
        rows_.insert(rows_.begin() + at, Row{it->original, nullptr, UpdateStatus::Unmodified});
    }
    deleted_.clear();
    placeCurrent(current_);
    emit rowsReset();
    emit currentRowChanged();
}

// Cells ------------------------------------------------------------------------------------

Value Query::cell(int column) const
{
    // During an edit the buffer counts, so readers see typed values before they are posted.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return editBuffer_.at(column);
    return current_ < 0 ? Value{} : rows_[current_].values.value(column);
}

// The value as the database is known to hold it: from the original if the row has cached changes,
// otherwise from the row itself, even while it is being edited. A row in Insert state has none and
// gives null.
Value Query::oldCell(int column) const
{
    if (current_ < 0 || state_ == DataSetState::Insert)
        return Value{};
    const Row& row = rows_[current_];
    return (row.original ? *row.original : row.values).value(column);
}

// The current row goes through cell(), so that a grid shows its unposted values; other rows come
// from storage, and an index out of range throws.
Value Query::cellAt(int row, int column) const
{
    if (row == current_)
        return cell(column);
    return rows_.at(row).values.value(column);
}

void Query::setCell(int column, Value value)
{
    requireEditing();
    // Changes only the buffer; the row in rows_ follows in post().
    editBuffer_.at(column) = std::move(value);
    emit rowChanged(current_);
}

} // namespace platform::db
