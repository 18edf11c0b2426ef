/*
 * Compares a live database with what the reference scripts create and grant, and turns each
 * finding into an item with a remedy. run() parses the scripts found under scriptsDir_ and hands
 * the result to the check steps, which append to items_ through add(). Questions reach the
 * database in two ways: holds() and namesOf() give native SQL straight to the driver, while
 * numbersOf() runs an Oracle statement on the connection. An exception from numbersOf() is caught
 * by the calling check and becomes a failed item; one from holds() or namesOf() ends run().
 */
#include "DatabaseCheck.h"

#include <QFile>

#include <exception>

#include "Connection.h"
#include "DemoDatabase.h"
#include "DeploymentSetting.h"
#include "Field.h"

using platform::db::BindValues;
using platform::db::Connection;
using platform::db::Value;

namespace {

const QString layerRemedy = QStringLiteral("run database/postgresql/layer.sql on this database as its owner (changes no data)");
const QString schemaRemedy = QStringLiteral("create it as database/postgresql/schema.sql does");
// The relation named by schema ($1) and name ($2), read from the catalog: a lookup through
// regclass would fail in a schema the user may not use, which is reported as a right.
const std::string relationQuery = "WITH r AS (SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                  "WHERE n.nspname = $1 AND c.relname = $2) ";
const QString sqliteRemedy = QStringLiteral("not a database of this module: create it anew with --recreate");

} // namespace

DatabaseCheck::DatabaseCheck(Connection& connection, QString scriptsDir)
    : connection_(connection), scriptsDir_(std::move(scriptsDir))
{
}

std::vector<DatabaseCheck::Item> DatabaseCheck::run()
{
    // Without this a second run would append its items to those of the first.
    items_.clear();
    // The PostgreSQL script is the yardstick on SQLite too, where only its relations and sequences
    // are used. A script that cannot be read makes readScript() throw before the first check.
    const ReferenceScript schema(readScript(QStringLiteral("postgresql/schema.sql")));
    if (postgres())
        checkLayer(ReferenceScript(readScript(QStringLiteral("postgresql/layer.sql"))));
    checkObjects(schema);
    if (postgres())
        checkGrants(schema);
    checkUser();
    checkRole();
    return items_;
}

// The remedy is printed for failed items only, so callers of add() may leave it empty when they
// pass true. Both prefixes are padded to the same width to line up the names.
QString DatabaseCheck::format(const Item& item)
{
    return item.ok ? QStringLiteral("ok       ") + item.what
                   : QStringLiteral("missing  ") + item.what + QStringLiteral(": ") + item.remedy;
}

void DatabaseCheck::checkLayer(const ReferenceScript& layer)
{
    for (const auto& f : layer.functions) {
        // The quotes keep the capitals of the name, which PostgreSQL would otherwise fold to lower
        // case. to_regprocedure answers NULL for an unknown signature instead of failing, and
        // holds() takes NULL as a no.
        const QString signature = QStringLiteral("public.\"%1\"(%2)").arg(f.name, f.argumentTypes);
        add(QStringLiteral("layer function ") + signature,
            holds("SELECT to_regprocedure($1)", {signature}), layerRemedy);
    }
    for (const QString& op : layer.operators)
        add(QStringLiteral("layer operator ") + op, holds("SELECT to_regoperator($1)", {op}), layerRemedy);
    // The connection says once, at its first statement, what keeps the layer from working.
    QString problem;
    try {
        numbersOf(QStringLiteral("select 1 from dual"));
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    // The caught text is verdict and remedy at once: it stays empty when the statement ran.
    add(QStringLiteral("layer version (public.\"ORA_LAYER_VERSION\"())"), problem.isEmpty(), problem);
}

void DatabaseCheck::checkObjects(const ReferenceScript& schema)
{
    // to_regnamespace reads its argument as an identifier, so the name goes in with quotes to keep
    // its capitals.
    for (const QString& s : schema.schemas)
        if (postgres())
            add(QStringLiteral("schema ") + s, holds("SELECT to_regnamespace($1)", {'"' + s + '"'}), schemaRemedy);
    for (const auto& relation : schema.relations)
        checkRelation(relation);
    for (const QString& sequence : schema.sequences) {
        // Split at the first dot: the PostgreSQL catalog wants schema and name apart, while
        // ORA_SEQUENCES on SQLite is asked for the whole "SCHEMA.NAME".
        const QString schemaName = sequence.section('.', 0, 0), name = sequence.section('.', 1);
        const bool found = postgres() ? holds(relationQuery + "SELECT oid FROM r", {schemaName, name})
                                      : holds("SELECT 1 FROM \"ORA_SEQUENCES\" WHERE NAME = ?1", {sequence});
        add(QStringLiteral("sequence ") + sequence, found, postgres() ? schemaRemedy : sqliteRemedy);
    }
    if (!postgres()) {
        // The packages are the extension's; the statements below call them.
        add(QStringLiteral("SQLite extension with the packages (VELKO.PKG_VELKO...)"),
            holds("SELECT 1 FROM pragma_function_list WHERE lower(name) = lower(?1)", {QStringLiteral("VELKO.PKG_VELKO.GET_EMPRESA")}),
            QStringLiteral("load the extension libvelkoextension.so on every connection"));
        // The functions below are looked up in pg_proc, which only PostgreSQL has. On SQLite the
        // one function asked for above stands for all the packages.
        return;
    }
    // The argument list must match as text: oidvectortypes prints it as "numeric, text", the form
    // ReferenceScript builds. An overload with other types therefore does not count as the
    // function wanted.
    for (const auto& f : schema.functions)
        add(QStringLiteral("function %1.%2(%3)").arg(f.schema, f.name, f.argumentTypes),
            holds("SELECT p.oid FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                  // The layer binds an empty text as NULL, as Oracle has it.
                  "WHERE n.nspname = $1 AND p.proname = $2 AND oidvectortypes(p.proargtypes) = coalesce($3, '')",
                  {f.schema, f.name, f.argumentTypes}),
            schemaRemedy);
}

void DatabaseCheck::checkRelation(const ReferenceScript::Relation& relation)
{
    // SQLite keeps the session-private rows in the extension's temporary tables.
    if (!postgres() && relation.name.endsWith(QLatin1String("_DADOS")))
        return;
    // One query answers both whether the relation exists and which columns it has. System columns
    // (attnum below 1) and dropped ones are left out. On SQLite schema and name together form a
    // single table name with a dot in it, and the column names are raised to capitals because the
    // comparison below is case-sensitive.
    const QStringList present = postgres()
        ? namesOf(relationQuery + "SELECT a.attname FROM pg_attribute a JOIN r ON a.attrelid = r.oid WHERE a.attnum > 0 AND NOT a.attisdropped",
                  {relation.schema, relation.name})
        : namesOf("SELECT upper(name) FROM pragma_table_info(?1)", {relation.schema + '.' + relation.name});
    const QString what = (relation.view ? QStringLiteral("view ") : QStringLiteral("table "))
                         + relation.schema + '.' + relation.name;
    // No columns at all is taken as no relation, so the report names the relation and not each
    // column.
    if (present.isEmpty()) {
        add(what, false, postgres() ? schemaRemedy : sqliteRemedy);
        return;
    }
    // Only columns the script asks for are compared; additional ones in the database are not
    // reported. With an empty column list, as for a view, existence alone is enough.
    QStringList missing;
    for (const QString& column : relation.columns)
        if (!present.contains(column))
            missing << column;
    add(what, missing.isEmpty(),
        QStringLiteral("lacks the column(s) %1; %2").arg(missing.join(QStringLiteral(", ")), postgres() ? schemaRemedy : sqliteRemedy));
}

// Gives one item for each object of a grant, so the privileges granted together on it pass or fail
// together.
void DatabaseCheck::checkGrants(const ReferenceScript& schema)
{
    for (const auto& grant : schema.grants) {
        for (const QString& object : grant.objects) {
            const QString& privileges = grant.privileges;
            bool granted = false;
            // Each privilege on its own: given several, PostgreSQL answers whether any is held.
            const QStringList name = QString(object).remove('"').split('.');
            if (grant.kind == QLatin1String("SCHEMA")) {
                // string_to_array makes one row per privilege: "SELECT, INSERT" gives two. If one
                // is not held, bool_and is false, CASE yields NULL and holds() says no. A schema
                // that does not exist gives no rows, hence NULL as well.
                granted = holds("SELECT CASE WHEN bool_and(has_schema_privilege(n.oid, p)) THEN 1 END FROM pg_namespace n, "
                                "unnest(string_to_array($2, ', ')) p WHERE n.nspname = $1",
                                {name.at(0), privileges});
            } else {
                // An object that is missing is reported above, not as a missing right.
                if (!holds(relationQuery + "SELECT oid FROM r", {name.at(0), name.at(1)}))
                    continue;
                // The kind "TABLE" also stands for views, since a GRANT without a keyword covers
                // both, and has_table_privilege accepts either.
                const std::string function = grant.kind == QLatin1String("SEQUENCE") ? "has_sequence_privilege" : "has_table_privilege";
                // A function name cannot be a bound value, so it is joined into the text; it is
                // one of the two constants above. The object and the privileges are bound.
                granted = holds(relationQuery + "SELECT CASE WHEN bool_and(" + function + "(r.oid, p)) THEN 1 END FROM r, "
                                                "unnest(string_to_array($3, ', ')) p",
                                {name.at(0), name.at(1), privileges});
            }
            // The remedy follows the GRANT syntax: SCHEMA and SEQUENCE are written before the
            // object, TABLE is left out as the default.
            add(QStringLiteral("rights %1 on %2").arg(privileges, object), granted,
                QStringLiteral("GRANT %1 ON %2%3 TO the user (or PUBLIC)")
                    .arg(privileges, grant.kind == QLatin1String("TABLE") ? QString() : grant.kind + ' ', object));
        }
    }
}

void DatabaseCheck::checkUser()
{
    try {
        // An empty result would make at() throw, which ends in the catch below like an error of
        // the database.
        const int companies = numbersOf(QStringLiteral("select count(*) from velko.permissao_empresa_conjunto")).at(0);
        add(QStringLiteral("companies the user may see: %1").arg(companies), companies > 0,
            QStringLiteral("add the user's companies to VELKO.USUARIO_EMPRESA"));
        // The flags say what the user may not do, so 0 means the right is held, and NVL makes NULL
        // count as 0. The values 0, 1, 0 give "insert, delete".
        const std::vector<int> lacking = numbersOf(QStringLiteral("SELECT NVL(velko.pkg_velko.get_NO_INSERT,0), "
                                                                  "NVL(velko.pkg_velko.get_NO_UPDATE,0), "
                                                                  "NVL(velko.pkg_velko.get_NO_DELETE,0) from DUAL"));
        QStringList held;
        const char* names[] = {"insert", "update", "delete"};
        for (int i = 0; i < 3; ++i)
            if (lacking.at(i) == 0)
                held << QString::fromLatin1(names[i]);
        // Passes whatever the rights are: a user who may only read is a valid result, and the item
        // just tells it.
        add(QStringLiteral("rights of the user (VELKO.USUARIO_PERMISSAO): ")
                + (held.isEmpty() ? QStringLiteral("none, read only") : held.join(QStringLiteral(", "))),
            true, {});
    } catch (const std::exception& e) {
        // Covers both statements. When only the second fails, the item with the number of
        // companies is already in the list.
        add(QStringLiteral("the user's companies and rights"), false, QString::fromUtf8(e.what()));
    }
}

void DatabaseCheck::checkRole()
{
    // enableRole() does nothing without a password and would return normally, so the role would be
    // reported as enabled.
    if (platform::config::rolePassword().isEmpty()) {
        add(QStringLiteral("role VELKO_USER: not used (VELKO_ROLE_PASSWORD is not set)"), true, {});
        return;
    }
    try {
        // This changes the session: nothing here disables the role again, so the connection keeps
        // it after the check.
        DemoDatabase::enableRole(connection_);
        add(QStringLiteral("role VELKO_USER enabled with VELKO_ROLE_PASSWORD"), true, {});
    } catch (const std::exception& e) {
        add(QStringLiteral("role VELKO_USER enabled with VELKO_ROLE_PASSWORD"), false,
            QString::fromUtf8(e.what()) + QStringLiteral(" (store the password's SHA-256 in VELKO.ROLE_SENHA)"));
    }
}

std::vector<int> DatabaseCheck::numbersOf(const QString& oracleSql)
{
    // Read whole before the next statement: the driver runs one at a time.
    const auto rows = connection_.query(oracleSql, {});
    std::vector<Value> row;
    // Only the first row is kept, but the loop goes on fetching to the end so that the result is
    // used up. Without rows the list stays empty, and callers that use at() get an exception.
    std::vector<int> numbers;
    while (rows->fetch(row))
        if (numbers.empty())
            for (const Value& cell : row)
                numbers.push_back(platform::db::Field::toVariant(cell, platform::db::FieldType::Float).toInt());
    return numbers;
}

// A row alone is not enough, its first value must not be NULL. The queries rely on this when they
// answer no through a to_reg... function or a CASE without ELSE.
bool DatabaseCheck::holds(const std::string& nativeSql, const BindValues& arguments)
{
    return !namesOf(nativeSql, arguments).isEmpty();
}

QStringList DatabaseCheck::namesOf(const std::string& nativeSql, const BindValues& arguments)
{
    // The second part has one entry per argument, all alike, because the SQL refers to its values
    // by number ($1 or ?1).
    const platform::db::sql::Statement statement{nativeSql, std::vector<std::string>(arguments.size(), "a")};
    const auto rows = connection_.driver().query(statement, arguments);
    QStringList names;
    std::vector<Value> row;
    while (rows->fetch(row))
        if (!platform::db::isNull(row[0]))
            names << platform::db::Field::toVariant(row[0], platform::db::FieldType::String).toString();
    return names;
}

QString DatabaseCheck::readScript(const QString& relativePath) const
{
    QFile file(scriptsDir_ + '/' + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    return QString::fromUtf8(file.readAll());
}

void DatabaseCheck::add(QString what, bool ok, QString remedy) { items_.push_back({std::move(what), ok, std::move(remedy)}); }

bool DatabaseCheck::postgres() const { return connection_.dialect() == platform::db::sql::Dialect::PostgreSQL; }
