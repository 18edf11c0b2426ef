#pragma once

#include <QStringList>

/// A statement written for the framework's markers: the lines before its WHERE marker and its
/// ordering part, from the ORDER BY marker to the end. The first line never counts as a marker.
class MarkedStatement {
public:
    explicit MarkedStatement(QStringList lines);

    /// The statement with `conditions` as its WHERE clause (none: no WHERE clause), ordering kept.
    QStringList filtered(const QStringList& conditions) const;
    /// The statement with `conditions` and a condition never true: it parses without reading rows.
    QStringList probe(const QStringList& conditions) const;

private:
    QStringList withConditions(const QStringList& conditions) const;

    QStringList base_;
    QStringList ordering_;
};
