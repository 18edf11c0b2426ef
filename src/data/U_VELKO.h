#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;

namespace platform::db {
class Query;
}

// Small database questions and user-interface chores shared by every screen. Each database
// routine runs one short-lived query on the alias "Data_Base" and caches nothing.

/// The company's name in upper case (only a to z change); "<Todas>" for a code of 0 or less.
QString RazaoSocialEmpresa(double codigoEmpresa);
/// The current company's logo, owned by the caller; null when there is none or it cannot be read.
std::unique_ptr<QImage> LogotipoEmpresa();
/// One value of `table` where `keyColumn` equals `key` (always bound), with an optional extra
/// condition; null when no row matches.
QVariant BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                    const QString& condition, const QVariant& key);
/// The current company of the database session (0 when none is set).
QVariant EmpresaAtual();
/// The next value of a sequence; any failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequenceName);
/// The database server's clock.
QDateTime DataHoraServidor();
/// Whether the current row of `dataSet` differs from what was read (or, inserting, holds a value).
bool DataSetAlterado(const platform::db::Query* dataSet);
/// The shape test of an e-mail address; an empty address passes.
bool EmailValido(const QString& address);
/// Locks (enable false) or unlocks the input controls inside `container`, nested ones first.
void HabilitaControles(QWidget* container, bool enable);
/// `valueIfTrue` when `condition` holds, otherwise `valueIfFalse`.
QVariant IIF(const QVariant& condition, const QVariant& valueIfTrue, const QVariant& valueIfFalse);
/// Reads the host's session rows into a name=value text (CR LF lines) and deletes them.
void LeParametrosSessao(QString& texto);

/// Upper case of the letters a to z only; every other character is kept.
QString upperAscii(const QString& text);
/// Lower case of the letters A to Z only; every other character is kept.
QString lowerAscii(const QString& text);
