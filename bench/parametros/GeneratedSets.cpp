#include "GeneratedSets.h"

#include "Connection.h"

using platform::db::Connection;

namespace {

constexpr int firstCompany = 10000;

const QString empresa = QStringLiteral("INSERT INTO VELKO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:codigo, :razao)");
const QString usuarioEmpresa
    = QStringLiteral("INSERT INTO VELKO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('DEMO', :codigo)");
// Only the columns a set cannot do without; the rest stay null as in a freshly created set.
const QString parametro = QStringLiteral(
    "INSERT INTO VELKO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
    "SEQUENCIAL_ESPECIE_TITULO, CATEGORIA_ENTRADA_CT, UNIDADE_COMPRA, NATUREZA_OPERACAO_CT, VALIDAR_COTA_OC, "
    "VALIDAR_COTA_METODO, EXIBICAO_ASSESSOR_RECEBIMENTO) VALUES (:codigo, :codigo, 1, 1, 'A', 1101, 0, 'G', 'R')");

} // namespace

void addGeneratedSets(Connection& owner, int count)
{
    owner.startTransaction();
    for (int codigo = firstCompany; codigo < firstCompany + count; ++codigo) {
        const auto params = [codigo](const QString& name) -> QVariant {
            if (name.compare(QStringLiteral("razao"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Empresa %1").arg(codigo);
            return codigo;
        };
        for (const QString* statement : {&empresa, &usuarioEmpresa, &parametro})
            owner.execute(*statement, params);
    }
    owner.commit();
    // As autovacuum leaves a table in use: row counts for the planner, and a visibility map so
    // that the rights set is read from its key index alone.
    if (owner.dialect() == platform::db::sql::Dialect::PostgreSQL)
        owner.executeScript("VACUUM ANALYZE");
}
