#include "RefDbFixture.h"

#include <QRegularExpression>

#include <fstream>
#include <sstream>
#include <stdexcept>

void RefDbFixture::SetUp()
{
    ASSERT_TRUE(m_folder.isValid());
    db = connect();
    db->execute("BEGIN");
    db->execute(readScript("sqlite/schema.sql"));
    db->execute(seedForSqlite());
    db->execute("COMMIT");
}

std::unique_ptr<RefDbConnection> RefDbFixture::connect(const std::string& user) const
{
    return std::make_unique<RefDbConnection>(m_folder.filePath("velko.db").toStdString(), user);
}

std::string RefDbFixture::translated(const std::string& raw)
{
    return db->scalar(R"(SELECT "VELKO.PKG_ERRO.MENSAGEM_ERRO"(?))", raw).value_or("<null>");
}

std::string RefDbFixture::readScript(const std::string& name)
{
    std::ifstream file(std::string(VELKO_DATABASE_DIR) + "/" + name);
    if (!file)
        throw std::runtime_error("cannot read " + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The seed is Oracle SQL; the only part SQLite cannot take as written is the
// schema-qualified table name, which the translator turns into one quoted name.
std::string RefDbFixture::seedForSqlite()
{
    static const QRegularExpression qualifiedTable(QStringLiteral(R"(INSERT INTO (\w+)\.(\w+) )"));
    return QString::fromStdString(readScript("seed.sql"))
        .replace(qualifiedTable, QStringLiteral(R"(INSERT INTO "\1.\2" )"))
        .toStdString();
}
