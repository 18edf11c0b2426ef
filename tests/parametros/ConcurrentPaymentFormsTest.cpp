// Two users adding payment forms to one set at the same moment never store more than 100%.
#include <QTest>

#include "Connection.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatabaseError.h"
#include "ParametroScreenTest.h"
#include "ParametroSql.h"
#include "Person.h"
#include "Query.h"
#include "Session.h"
#include "SpeedButton.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"

namespace {

using platform::db::Query;

/// Another user of the same set, on a session and connection of their own, following the
/// screen's protocol: lock the set, read its stored total, add the form only when the total
/// stays within 100. A lock held by someone else is reported at once instead of waited for.
class OtherUser {
public:
    // Added is the zero value, which the test uses: a value-initialised Outcome that nobody sets
    // can never pass as Blocked.
    enum class Outcome { Added, Refused, Blocked };

    // The initialiser of connection_ already uses session_, which works because session_ is
    // declared first.
    explicit OtherUser(const TestDatabase& db) : connection_(db.connect(QStringLiteral("DEMO"), session_))
    {
        database_.setDatabaseName(QStringLiteral("Data_Base"));
        database_.setHandle(connection_.get());
        // Both users run on one thread. With no limit, a wait for the screen's lock would never
        // end, because the screen cannot go on until this call returns. PostgreSQL reads 0 as no
        // limit, so the value must stay above it.
        connection_->executeScript("SET lock_timeout = '1ms'");
    }

    Outcome addPayment(double set, double id, double percentage)
    {
        // The row lock lasts until the transaction ends, so the lock, the sum and the insert have
        // to share this one.
        database_.startTransaction();
        try {
            run(ParametroSql::travaParametro(), {{QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO"), set}});
        } catch (const platform::db::EDatabaseError&) {
            // After an error PostgreSQL refuses further statements in the transaction, so it must
            // be rolled back before this connection can be used again. Any database error at the
            // lock step counts as Blocked.
            database_.rollback();
            return Outcome::Blocked;
        }
        Query total(QStringLiteral("Data_Base"));
        total.setSession(session_);
        total.setSql(ParametroSql::porcentagemTotal());
        total.paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setAsFloat(set);
        total.open();
        // Exactly 100 is allowed: 60 + 40 passes, while 100 + 40 = 140 is refused. The sum is read
        // after the lock was taken, so no other user following the protocol can change it before
        // the commit.
        if (total.fieldByName(QStringLiteral("TOTAL")).asFloat() + percentage > 100) {
            database_.rollback();
            return Outcome::Refused;
        }
        run(ParametroSql::pagamentoInsert(), {{QStringLiteral("ID_PARAMETRO_FORMA_PAGAMENTO"), id},
                                              {QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"), set},
                                              {QStringLiteral("Código"), 3.0},
                                              {QStringLiteral("Porcentagem"), percentage},
                                              {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QVariant()}});
        database_.commit();
        return Outcome::Added;
    }

private:
    // Runs one statement that returns no rows, inside the transaction the caller has started.
    void run(const QStringList& sql, const QList<QPair<QString, QVariant>>& params)
    {
        Query statement(QStringLiteral("Data_Base"));
        // Ties the statement to this user's own session, in which database_ carries the name
        // Data_Base.
        statement.setSession(session_);
        statement.setSql(sql);
        for (const auto& [name, value] : params)
            statement.paramByName(name).setValue(value);
        statement.execSql();
    }

    // The order of these three members matters: the connection is opened with the session, and the
    // database holds a plain pointer to the connection. Destruction runs in reverse, so neither
    // outlives what it uses.
    platform::db::Session session_{QStringLiteral("OutroUsuario")};
    std::unique_ptr<platform::db::Connection> connection_;
    platform::db::Database database_{session_};
};

using ConcurrentPaymentFormsTest = ParametroScreenTest;

// Each round starts from a stored 60% and lets both users try to add 40%. Either alone reaches
// 100, both together would reach 140.
TEST_P(ConcurrentPaymentFormsTest, TwoUsersAddingAtOnceNeverPass100)
{
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite serialises writers already: its write transaction begins IMMEDIATE";
    OtherUser outro(*db);
    openList();
    // Queued before the click at the end of the test, because that click opens a modal window and
    // does not return until the window closes.
    script.then([&](QWidget* modal) {
        auto* d = qobject_cast<TF_ParametroDetalhe*>(modal);
        ASSERT_NE(d, nullptr);
        person::click(d->SpeedButton4);
        const double set = d->MainTable->fieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).asFloat();
        // Holds a table name with its condition, so it can follow both "delete from" and "select
        // ... from".
        const QString forms = QStringLiteral("VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO where ID_PARAMETRO_ORDEM_COMPRA_GADO = %1").arg(set);
        // The keys are built from the round number in separate ranges, 500 to 511, 700 to 711 and
        // 800 to 811, so the attempts cannot collide on a key.
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(round);
            execute(QStringLiteral("delete from ") + forms);
            execute(QStringLiteral("insert into VELKO_PEC.PARAMETRO_FORMA_PAGAMENTO (ID_PARAMETRO_FORMA_PAGAMENTO, "
                                   "ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM) values (%1, %2, 1, 60)")
                        .arg(500 + round)
                        .arg(set));
            const int row = d->Q_Pagamento->currentRow();
            person::typeInCell(*d->DBGrid1, row, 0, QStringLiteral("2"));
            person::typeInCell(*d->DBGrid1, row, 4, QStringLiteral("40"));
            // The other user strikes between this user's reading of the total and its write.
            OtherUser::Outcome meanwhile{};
            // The hook runs inside the screen's own save, right after it has read the total. At
            // that point the stored sum is still 60, so without the lock the other user's 40 would
            // be accepted.
            d->Q_Porcentagem->afterOpen = [&](Query&) { meanwhile = outro.addPayment(set, 700 + round, 40); };
            person::click(d->SpeedButton4);
            // The hook refers to variables of this round, so it must be gone before they are.
            d->Q_Porcentagem->afterOpen = nullptr;
            EXPECT_EQ(meanwhile, OtherUser::Outcome::Blocked) << "the set is locked from the check to the write";
            // The lock is free again after the save, so this attempt gets as far as the sum and is
            // turned down by the percentage rule, not by the lock.
            EXPECT_EQ(outro.addPayment(set, 800 + round, 40), OtherUser::Outcome::Refused) << "the other user sees 100";
            EXPECT_EQ(stored(QStringLiteral("select sum(PORCENTAGEM) from ") + forms).toDouble(), 100);
        }
        person::click(d->B_Sair);
    });
    person::click(lista->B_Novo);
}

VELKO_DATABASE_TEST_SUITE(ConcurrentPaymentFormsTest);

} // namespace
