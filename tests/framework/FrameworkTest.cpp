/*
 * Prepares each database test by collecting handled exceptions in a list and binding a fresh
 * connection to the shared database name.
 */
#include "FrameworkTest.h"

#include "Query.h"

void FrameworkTest::SetUp()
{
    DatabaseTest::SetUp();
    // A skip in the base SetUp returns only from that method, so it has to be checked again here.
    if (IsSkipped())
        return;
    application.setOnException([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    database.setDatabaseName(QStringLiteral("Data_Base"));
    connectAs(QStringLiteral("DEMO"));
}

void FrameworkTest::connectAs(const QString& user)
{
    // Detached first, because assigning host destroys the connection the handle pointed to.
    database.setHandle(nullptr);
    host = db->connect(user);
    database.setHandle(host.get());
}

QString FrameworkTest::storedDescricao(int codigo) const
{
    platform::db::Query query(QStringLiteral("Data_Base"));
    query.setSql({QStringLiteral("SELECT DESCRICAO FROM VELKO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :codigo")});
    query.paramByName(QStringLiteral("codigo")).setAsFloat(codigo);
    query.open();
    return query.isEmpty() ? QStringLiteral("<none>") : query.field(0).asString();
}
