#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

#include "Connection.h"
#include "Database.h"
#include "Query.h"
#include "TestDatabase.h"

/// A fresh reference database reached as "Data_Base", its payment forms open in code order,
/// and a folder for the PDFs a test writes.
class ReportDatabaseTest : public BoundDatabaseTest {
protected:
    void SetUp() override;
    /// Stores `bytes` as the logo of company 1 and makes it the session's current company.
    void storeLogo(const QByteArray& bytes);
    QString pdfPath(const QString& name) const { return folder.filePath(name + QStringLiteral(".pdf")); }

    std::unique_ptr<platform::db::Query> formasPagamento;
    QTemporaryDir folder;
};

/// A small picture as PNG bytes, as the company table stores a logo.
QByteArray pngBytes(int width, int height);
