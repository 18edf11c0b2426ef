// Every case of ConformanceCases.cpp on both databases: the statements run through the layer
// as the screens run them, and the fields' text is compared with Oracle's answer.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ConformanceCases.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Query.h"
#include "TestDatabase.h"

using namespace platform::db;

namespace {

/// One database of each kind for the whole suite: every case runs in a transaction that is
/// rolled back, so the cases do not see each other.
struct SharedDatabase {
    explicit SharedDatabase(Backend backend)
        : db(backend), connection(db.connect()), alias(QStringLiteral("Conformance_") + QString::fromStdString(backendName({backend, 0})))
    {
        component.setDatabaseName(alias);
        component.setHandle(connection.get());
    }

    TestDatabase db;
    std::unique_ptr<Connection> connection;
    QString alias;
    Database component;
};

/// What the layer gave: the first row's text, its first column's field class, or an error.
struct Outcome {
    QString text;
    QString fieldClass;
    std::string error;
};

QString firstRow(const Query& query)
{
    if (query.isEmpty())
        return QStringLiteral("<no row>");
    QStringList columns;
    for (int i = 0; i < query.fieldCount(); ++i)
        columns << query.field(i).asString();
    return columns.join('|');
}

} // namespace

// Test listings name a case by its name, not by its bytes.
void PrintTo(const ConformanceCase& c, std::ostream* out) { *out << c.name; }

namespace {

class ConformanceTest : public testing::TestWithParam<std::tuple<Backend, ConformanceCase>> {
protected:
    static void TearDownTestSuite() { databases().clear(); }

    static SharedDatabase& database(Backend backend)
    {
        auto& shared = databases()[backend];
        if (!shared)
            shared = std::make_unique<SharedDatabase>(backend);
        return *shared;
    }

    static Outcome run(const SharedDatabase& db, const ConformanceCase& c)
    {
        Outcome outcome;
        try {
            for (const QString& statement : c.setup)
                prepared(db, statement, c.bound)->execSql();
            const auto query = prepared(db, c.query, c.bound);
            query->open();
            outcome.text = firstRow(*query);
            outcome.fieldClass = query->field(0).className();
        } catch (const EDatabaseError& e) {
            outcome.error = e.what();
        }
        return outcome;
    }

private:
    static std::map<Backend, std::unique_ptr<SharedDatabase>>& databases()
    {
        static std::map<Backend, std::unique_ptr<SharedDatabase>> shared;
        return shared;
    }

    static std::unique_ptr<Query> prepared(const SharedDatabase& db, const QString& statement, const QVariant& bound)
    {
        auto query = std::make_unique<Query>(db.alias);
        query->setSqlText(statement);
        if (QueryParam* v = query->findParam(QStringLiteral("v")))
            v->setValue(bound);
        return query;
    }
};

TEST_P(ConformanceTest, GivesOraclesAnswer)
{
    const auto& [backend, c] = GetParam();
    if (backend == Backend::PostgreSQL && std::getenv("VELKO_TEST_PG") == nullptr)
        GTEST_SKIP() << "VELKO_TEST_PG is not set: run the tests through scripts/test.sh";
    SharedDatabase& db = database(backend);
    db.connection->startTransaction();
    const Outcome outcome = run(db, c);
    db.connection->rollback();

    const bool refused = backend == Backend::SQLite && c.sqliteRefusal;
    const Answer expected = refused ? anError : c.oracle;
    SCOPED_TRACE(refused ? c.sqliteRefusal : c.reason);
    switch (expected.kind) {
    case Answer::Kind::Error:
        EXPECT_FALSE(outcome.error.empty()) << "answered " << outcome.text.toStdString();
        return;
    case Answer::Kind::AnyValue:
        ASSERT_TRUE(outcome.error.empty()) << outcome.error;
        EXPECT_FALSE(outcome.text.isEmpty());
        break;
    case Answer::Kind::Text:
        ASSERT_TRUE(outcome.error.empty()) << outcome.error;
        EXPECT_EQ(outcome.text.toStdString(), expected.text.toStdString());
    }
    if (c.fieldClass) {
        EXPECT_EQ(outcome.fieldClass.toStdString(), c.fieldClass);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Oracle, ConformanceTest,
    testing::Combine(testing::Values(Backend::SQLite, Backend::PostgreSQL), testing::ValuesIn(conformanceCases())),
    [](const testing::TestParamInfo<ConformanceTest::ParamType>& info) {
        return backendName({std::get<0>(info.param), 0}) + "_" + std::get<1>(info.param).name;
    });

} // namespace
