/*
 * Prepares and drives the parameter screens for the tests built on this fixture. SetUp sends
 * exceptions to a list of texts, creates the lookup dialog and makes company 5 current; TearDown
 * requires that list to be empty, so a test that expects an error must clear it. The helpers read
 * and change the tables through queries on Data_Base, apart from the open list, while administer
 * uses a connection of its own.
 */
#include "ParametroScreenTest.h"

#include <QAbstractItemModel>

#include "DBGrid.h"
#include "Person.h"
#include "Query.h"
#include "TF_Parametro.h"
#include "TF_ParametroDetalhe.h"
#include "TF_PesquisaGlobal5.h"

TF_ParametroDetalhe* detailWindow(QWidget* modal)
{
    auto* detalhe = qobject_cast<TF_ParametroDetalhe*>(modal);
    EXPECT_NE(detalhe, nullptr) << "the detail window was expected";
    return detalhe;
}

void ParametroScreenTest::SetUp()
{
    BoundDatabaseTest::SetUp();
    // A skip in the base SetUp ends only that function, so without this check the code below would
    // use a database that was not set up.
    if (IsSkipped())
        return;
    application.setOnException([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(5); END;"));
}

void ParametroScreenTest::TearDown()
{
    // The list is closed before the lookup dialog its screens rely on is deleted.
    lista.reset();
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
}

TF_Parametro& ParametroScreenTest::openList()
{
    lista = std::make_unique<TF_Parametro>();
    lista->show();
    return *lista;
}

void ParametroScreenTest::selectCompany(int company)
{
    const QAbstractItemModel* rows = lista->DBGrid1->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->index(row, 0).data().toString() == QString::number(company)) {
            person::clickCell(*lista->DBGrid1, row, 0);
            return;
        }
    ADD_FAILURE() << "company " << company << " is not listed";
}

QString ParametroScreenTest::listed(int company, const QString& field)
{
    platform::db::Query& sets = *lista->MainTable;
    const int code = sets.fieldByName(QStringLiteral("Código")).index();
    const int column = sets.fieldByName(field).index();
    // Cells are read by row number, which leaves the list's current row alone for tests that check
    // it afterwards.
    for (int row = 0; row < sets.recordCount(); ++row)
        if (platform::db::Field::toVariant(sets.cellAt(row, code), platform::db::FieldType::Float).toInt() == company)
            return platform::db::Field::toText(
                platform::db::Field::toVariant(sets.cellAt(row, column), sets.field(column).type()), sets.field(column).type());
    ADD_FAILURE() << "company " << company << " is not listed";
    return {};
}

QVariant ParametroScreenTest::stored(const QString& sql)
{
    platform::db::Query query(QStringLiteral("Data_Base"));
    query.setSqlText(sql);
    query.open();
    // No row and a null in the first row both give a null value.
    return query.isEmpty() ? QVariant() : query.field(0).value();
}

QVariant ParametroScreenTest::storedSet(int company, const QString& column)
{
    return stored(QStringLiteral("select %1 from VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO where CODIGO_EMPRESA = %2")
                      .arg(column)
                      .arg(company));
}

void ParametroScreenTest::execute(const QString& sql)
{
    platform::db::Query query(QStringLiteral("Data_Base"));
    query.setSqlText(sql);
    query.execSql();
}

void ParametroScreenTest::administer(const QString& sql)
{
    const auto admin = db->connect(GetParam() == Backend::PostgreSQL ? QStringLiteral("postgres") : QStringLiteral("DEMO"));
    admin->execute(sql, [](const QString&) { return QVariant(); });
}
