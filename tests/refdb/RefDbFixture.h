#pragma once

#include "RefDbConnection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

/// A fresh database file with the schema and the seed; the first connection is DEMO's.
class RefDbFixture : public testing::Test {
protected:
    void SetUp() override;

    /// Another connection to the same file, as a second host would open it.
    std::unique_ptr<RefDbConnection> connect(const std::string& user = "DEMO") const;
    /// PKG_ERRO.MENSAGEM_ERRO of a raw message.
    std::string translated(const std::string& raw);

    std::unique_ptr<RefDbConnection> db;

private:
    static std::string readScript(const std::string& name);
    static std::string seedForSqlite();

    QTemporaryDir m_folder;
};
