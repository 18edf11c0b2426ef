#pragma once

#include <QStringList>

/// Every statement of the purchase-order parameter screens, in Oracle SQL, markers included.
namespace ParametroSql {

/// The list of sets (`MainTable`), wrapped so that WHERE and ORDER BY lines can follow.
QStringList mainTable();
/// `UPD_MainTable`: writing a set.
QStringList mainTableModify();
QStringList mainTableInsert();
QStringList mainTableDelete();

/// The 39 stored columns of a set, in table order.
const QStringList& storedColumns();

/// The field of the list's query that a stored column of a set is written from.
QString fieldOf(const QString& column);

/// Writes one changed column into the change history; parameters ID_PARAMETRO_ORDEM_COMPRA_GADO,
/// TABELA, CHAVE, OPERACAO, CAMPO, VALOR_ANTERIOR, VALOR_NOVO.
QStringList historicoInsert();

/// The change history of one set, newest first; parameter ID_PARAMETRO_ORDEM_COMPRA_GADO. Rows of
/// a payment form carry its code in FORMA_PAGAMENTO (as it is, or as last recorded once deleted).
QStringList historico();
/// The list's row of one company's set; parameter EMPRESA.
QStringList conjuntoDaEmpresa();
/// The list's row of one set; parameter ID (its ID_PARAMETRO_ORDEM_COMPRA_GADO).
QStringList conjuntoPorId();
/// The multi-select company lookup of a copy: the companies the user may change but `exceto`.
QString empresasParaCopia(qlonglong exceto);

QStringList empresas();          ///< `Q_Empresa`
/// `Q_Empresa` of an existing set: its own company, if the user may choose it; parameter codigo_empresa.
QStringList empresa();
QStringList especiesTitulo();    ///< `Q_EspecieTitulo`
QStringList categoriasEntrada(); ///< `Q_Categoria_Entrada`
QStringList categoriaAtiva();    ///< the category check at save, parameter sequencial_categoria_entrada
/// Whether the user may work with a company (PERMITIDA = 1); parameter codigo_empresa.
QStringList permissaoEmpresa();
QStringList pagamentos();        ///< `Q_Pagamento`, parameter PARAMETRO_ORDEM_COMPRA_GADO
QStringList pagamentoModify();   ///< `UpdateSQL1`
QStringList pagamentoInsert();
QStringList pagamentoDelete();
QStringList porcentagemTotal();  ///< `Q_Porcentagem`, parameter PARAMETRO_ORDEM_COMPRA_GADO
/// Locks a set's row until the transaction ends, so that one user at a time checks and writes
/// its payment forms; parameter PARAMETRO_ORDEM_COMPRA_GADO.
QStringList travaParametro();

// Lookup lists of the detail window.
QString lookupFormaPagamento();
QString lookupEspecieTitulo();
QString lookupNaturezaOperacao();
QString lookupIntegracaoApi();
QString lookupAutoTextoAceite();
QString lookupAutoTextoPropriedade();

} // namespace ParametroSql
