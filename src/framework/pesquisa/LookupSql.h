#pragma once

#include <QString>
#include <QStringList>

// The statement texts of the lookup dialogs. Outside text enters them only as a quoted
// literal or a quoted name, each with its quote character doubled.
namespace LookupSql {

/// The marker line after which the search condition goes.
inline const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
/// The marker line after which the ordering goes.
inline const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");

/// The operators of the fifth generation's search, in the order of its list.
QStringList operators();

/// `text` as an SQL string literal: in single quotes, every single quote inside doubled.
QString literal(const QString& text);
/// `name` as a quoted identifier: in double quotes, every double quote inside doubled.
QString quotedName(const QString& name);
/// The comparison part of a search condition: the operator and the trimmed word as a literal,
/// with the wildcards of "Contendo", "Iniciado" and "Finalizado" added inside the quotes.
QString predicado(const QString& operador, const QString& valor);

/// The caller's SELECT as a sub-query, the two markers and, when `orderField` is given, its order.
QStringList wrapped(const QString& sql, const QString& orderField = {});
/// `lines` with `condition` after the WHERE marker in place of any earlier condition; the
/// ordering after the ORDER BY marker stays.
QStringList withCondition(QStringList lines, const QString& condition);
/// `lines` ordered by `fieldName`, ascending; the condition stays.
QStringList withOrder(QStringList lines, const QString& fieldName);
/// A whole statement text re-ordered by `fieldName`, alternating ascending and descending on
/// repeated calls for one column, its WHERE condition kept.
QString reordered(const QString& statement, const QString& fieldName);

} // namespace LookupSql
