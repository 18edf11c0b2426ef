/*
 * Prepares what the report tests start from: the bound reference database, an open query over the
 * payment forms and, when a test asks for it, a logo stored for company 1. The query opens only
 * after the base SetUp has bound the database.
 */
#include "ReportFixture.h"

#include <QBuffer>
#include <QImage>

using platform::db::Query;

void ReportDatabaseTest::SetUp()
{
    BoundDatabaseTest::SetUp();
    // GTEST_SKIP in the base SetUp returns from that function alone, so without this check the
    // query would still be opened.
    if (IsSkipped())
        return;
    formasPagamento = std::make_unique<Query>(QStringLiteral("Data_Base"));
    formasPagamento->setSqlText(QStringLiteral("select codigo_forma_pagamento, descricao, dias "
                                               "from velko_mat.forma_pagamento order by codigo_forma_pagamento"));
    formasPagamento->open();
}

void ReportDatabaseTest::storeLogo(const QByteArray& bytes)
{
    host->execute(QStringLiteral("BEGIN VELKO.PKG_VELKO.SET_EMPRESA(:e); END;"), [](const QString&) { return QVariant(1.0); });
    host->execute(QStringLiteral("update velko_fis.empresa set logotipo = :l where codigo_empresa = 1"),
                  [&](const QString&) { return QVariant(bytes); });
}

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    return png;
}
