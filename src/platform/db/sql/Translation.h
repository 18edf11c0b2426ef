#pragma once

#include <string>
#include <vector>

namespace platform::db::sql {

/// The database a translation is written for.
enum class Dialect { PostgreSQL, SQLite };

/// The Oracle type of a value where the statement's text tells it; Unknown for columns,
/// parameters and functions of the database, whose type only the database knows.
enum class ValueKind { Unknown, Number, Text, Date };

/// One native statement and the parameter names bound to its placeholders.
struct Statement {
    std::string text;
    std::vector<std::string> parameters; ///< parameters[i]: name (as first written, without ':') of placeholder i+1
    /// The kind of each result column of a SELECT whose list has no *; empty otherwise.
    std::vector<ValueKind> columnKinds = {};
};

/// The native statements of one Oracle statement: more than one only for BEGIN ... END; blocks.
struct Translation {
    std::vector<Statement> statements;
};

} // namespace platform::db::sql
