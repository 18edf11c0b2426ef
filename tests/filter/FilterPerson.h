#pragma once

#include <QList>
#include <QString>

class QWidget;

/// A criterion as a person enters it; empty parts keep what the dialog proposes.
struct TypedCriterion {
    QString campo{};
    QString operador{};
    QString valor1{};
    QString valor2{};
    QString conector{};
};

/// What a person does in the open filter dialog: mouse and keyboard on its real widgets.
class FilterPerson {
public:
    explicit FilterPerson(QWidget* dialog) : dialog_(dialog) {}

    void press(const QString& buttonName) const;
    /// Opens the list and clicks the item.
    void choose(const QString& listName, const QString& item) const;
    /// Clicks into the edit and types.
    void type(const QString& editName, const QString& text) const;
    /// Clicks on the criterion shown at `row` of the grid (counted from 0).
    void clickRow(int row) const;
    /// Clicks the down arrow of the grid's scroll bar.
    void scrollDown() const;
    /// Adds a criterion with the navigator's Insert and fills it in.
    void add(const TypedCriterion& criterion) const;
    /// Adds criteria so that they read in the given order.
    void addAll(const QList<TypedCriterion>& criteria) const;

private:
    template <typename Widget> Widget* find(const QString& name) const;

    QWidget* dialog_;
};
