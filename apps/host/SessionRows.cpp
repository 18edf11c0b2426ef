/*
 * Collects name and value pairs in two parallel lists and inserts them, in the order they were
 * added, as numbered rows of velko.velko_session.
 */
#include "SessionRows.h"

#include "Connection.h"

SessionRows& SessionRows::add(const QString& name, const QString& value)
{
    return addRaw(QStringLiteral("*BDE*") + name, value);
}

SessionRows& SessionRows::addRaw(const QString& rowName, const QString& value)
{
    names_ << rowName;
    values_ << value;
    return *this;
}

void SessionRows::write(platform::db::Connection& connection) const
{
    for (int i = 0; i < names_.size(); ++i) {
        // Answers a placeholder by its name, ignoring case; a name that is neither of the two text
        // columns gets the row number, so the first row has n_value 1.
        const auto param = [&](const QString& name) -> QVariant {
            if (name.compare(QStringLiteral("NAME"), Qt::CaseInsensitive) == 0)
                return names_[i];
            if (name.compare(QStringLiteral("C_VALUE"), Qt::CaseInsensitive) == 0)
                return values_[i];
            return i + 1;
        };
        connection.execute(QStringLiteral("insert into velko.velko_session (name, c_value, n_value) "
                                          "values (:name, :c_value, :n_value)"),
                           param);
    }
}
