/*
 * Translates criteria into SQL condition text, one line each. For every criterion, line looks up
 * the operator in a fixed table and the field in the main table, then valueOf writes the value in
 * the form the operator asks for, through a literal function chosen by the field's class. Whatever
 * does not fit is thrown as an exception instead of being written into the statement. The main
 * table is held by reference and must outlive the object.
 */
#include "FilterClause.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

#include "Query.h"
#include "ShortDateFormat.h"

namespace {

/// How an operator writes its value.
enum class ValueForm { Single, StartsWith, EndsWith, Contains, Range, List, Nothing };

struct Operator {
    const char* name;
    const char* sql;
    ValueForm form;
};

// Both operatorNames and operatorNamed read this table, so the names offered and the names
// accepted agree. A new operator needs a row here and, if its value is written differently, a
// ValueForm handled in valueOf.
const Operator operators[] = {
    {"IGUAL", "=", ValueForm::Single},          {"DIFERENTE", "<>", ValueForm::Single},
    {"MAIOR", ">", ValueForm::Single},          {"MAIOR IGUAL", ">=", ValueForm::Single},
    {"MENOR", "<", ValueForm::Single},          {"MENOR IGUAL", "<=", ValueForm::Single},
    {"INICIADO", "LIKE", ValueForm::StartsWith}, {"FINALIZADO", "LIKE", ValueForm::EndsWith},
    {"CONTENDO", "LIKE", ValueForm::Contains},  {"ENTRE", "BETWEEN", ValueForm::Range},
    {"DENTRO", "IN", ValueForm::List},          {"NULO", "IS NULL", ValueForm::Nothing},
};

const Operator& operatorNamed(const QString& name)
{
    const auto found = std::find_if(std::begin(operators), std::end(operators),
                                    [&](const Operator& op) { return name == QLatin1String(op.name); });
    // The comparison is exact, so an empty name or "igual" in lower case ends here.
    if (found == std::end(operators))
        throw FilterClause::InvalidCriterion();
    return *found;
}

QString stringLiteral(QString text)
{
    // Doubling the quotes keeps them inside the literal: O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString dateLiteral(const QString& text)
{
    const QDate date = platform::ui::parseShortDate(text);
    if (!date.isValid())
        throw FilterClause::InvalidDate();
    // The text is written anew from the parsed date, so what the user typed does not reach the
    // statement. Oracle's TO_DATE accepts the slashes against the hyphens of the mask.
    return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(date.toString(QStringLiteral("dd/MM/yyyy")));
}

/// Only a plain SQL number may stand unquoted in the statement.
QString numberLiteral(const QString& text)
{
    // Accepts 12 and -3.50; refuses 1,5 with a decimal comma, .5 without a leading digit, and 1e3.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(text).hasMatch())
        throw FilterClause::InvalidCriterion();
    return text;
}

QString literalOf(const QString& text, const platform::db::Field& field)
{
    const QString kind = field.className();
    if (kind == QLatin1String("TStringField"))
        return stringLiteral(text);
    if (kind == QLatin1String("TDateTimeField"))
        return dateLiteral(text);
    // Every class other than the two above is taken for a number.
    return numberLiteral(text);
}

QString listOf(const QString& items, const platform::db::Field& field)
{
    QStringList literals;
    // For a string field, "A, B" becomes ('A','B'). A comma cannot be part of an item, and an
    // empty item in a numeric list fails the criterion.
    for (const QString& item : items.split(QLatin1Char(',')))
        literals << literalOf(item.trimmed(), field);
    return QLatin1Char('(') + literals.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString valueOf(ValueForm form, const QString& v1, const QString& v2, const platform::db::Field& field)
{
    const QString percent = QStringLiteral("%");
    switch (form) {
    case ValueForm::Single: return literalOf(v1, field);
    // The percent sign is added before the literal is made, so it lands inside the quotes. On a
    // numeric field "12%" is no number, and the criterion is refused.
    case ValueForm::StartsWith: return literalOf(v1 + percent, field);
    case ValueForm::EndsWith: return literalOf(percent + v1, field);
    case ValueForm::Contains: return literalOf(percent + v1 + percent, field);
    case ValueForm::Range:
        // A range without its upper bound is incomplete, whatever the field's kind.
        if (v2.isEmpty())
            throw FilterClause::InvalidCriterion();
        return literalOf(v1, field) + QStringLiteral(" AND ") + literalOf(v2, field);
    case ValueForm::List: return listOf(v1, field);
    case ValueForm::Nothing: return {};
    }
    return {};
}

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QStringList FilterClause::operatorNames()
{
    QStringList names;
    for (const Operator& op : operators)
        names << QLatin1String(op.name);
    return names;
}

const platform::db::Field& FilterClause::fieldOf(const Criterion& criterion) const
{
    const platform::db::Field* field = mainTable_.findField(criterion.campo.trimmed());
    if (!field)
        throw InvalidCriterion();
    return *field;
}

QString FilterClause::line(const Criterion& criterion, bool first) const
{
    const Operator& op = operatorNamed(criterion.operador.trimmed());
    const platform::db::Field& field = fieldOf(criterion);
    const QString connector = first                                          ? QString()
                              : criterion.conector.trimmed() == QLatin1String("OU") ? QStringLiteral("OR")
                                                                                    : QStringLiteral("AND");
    // The name written is the field's own, not the criterion's text. A second criterion with OU,
    // NOME, INICIADO and A on a string field gives: OR  "NOME" LIKE 'A%'.
    return connector + QStringLiteral("  ") + quotedName(field.name()) + QLatin1Char(' ') + QLatin1String(op.sql)
           + QLatin1Char(' ') + valueOf(op.form, criterion.valor1.trimmed(), criterion.valor2.trimmed(), field);
}

QStringList FilterClause::lines(const QList<Criterion>& criteria) const
{
    QStringList result;
    bool unsound = false;
    for (qsizetype i = 0; i < criteria.size(); ++i) {
        // An unsound criterion fails the whole set only after every date was read, so that a
        // wrong date is always reported as such.
        try {
            result << line(criteria[i], i == 0);
        } catch (const InvalidCriterion&) {
            unsound = true;
        }
    }
    if (unsound)
        throw InvalidCriterion();
    return result;
}
