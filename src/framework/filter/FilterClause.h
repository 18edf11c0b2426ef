#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

namespace platform::db {
class Field;
class Query;
} // namespace platform::db

/// Turns filter criteria into condition lines over a main table's fields: connector, quoted
/// field name, SQL operator, and values written as literals of the field's kind.
class FilterClause {
public:
    /// One criterion as the user wrote it.
    struct Criterion {
        QString conector{}, campo{}, operador{}, valor1{}, valor2{};
    };
    /// A value of a date field that is not a short date.
    class InvalidDate : public std::exception {
    public:
        const char* what() const noexcept override { return "invalid date"; }
    };
    /// A criterion that cannot become sound SQL (unknown field or operator, bad number, no bound).
    class InvalidCriterion : public std::exception {
    public:
        const char* what() const noexcept override { return "invalid criterion"; }
    };

    /// The operators a criterion may use.
    static QStringList operatorNames();

    explicit FilterClause(const platform::db::Query& mainTable) : mainTable_(mainTable) {}

    /// One line per criterion, the first without connector. Throws InvalidDate for the first
    /// date that is not one, otherwise InvalidCriterion when any criterion is unsound.
    QStringList lines(const QList<Criterion>& criteria) const;

private:
    QString line(const Criterion& criterion, bool first) const;
    const platform::db::Field& fieldOf(const Criterion& criterion) const;

    const platform::db::Query& mainTable_;
};
