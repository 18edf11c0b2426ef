#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// What a PostgreSQL script of the reference database creates and grants, read from its text,
/// so that a check of a customer's database asks for exactly what the scripts provide.
class ReferenceScript {
public:
    struct Relation {
        QString schema, name;
        QStringList columns; ///< empty for views and tables copied with LIKE
        bool view = false;
    };
    struct Routine {
        QString schema, name, argumentTypes; ///< argumentTypes: "numeric, text"
    };
    struct Grant {
        QString kind; ///< "SCHEMA", "SEQUENCE" or "TABLE"
        QString privileges;
        QStringList objects; ///< quoted, as the script names them
    };

    explicit ReferenceScript(const QString& text);

    QStringList schemas;
    std::vector<Relation> relations;
    QStringList sequences; ///< "SCHEMA.NAME"
    std::vector<Routine> functions;
    QStringList operators; ///< "public.+(timestamp, numeric)"
    std::vector<Grant> grants;

private:
    void readStatement(const QString& statement);
};
