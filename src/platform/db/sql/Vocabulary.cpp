/*
 * Answers what role an upper-case word plays in Oracle SQL from fixed tables. The reserved words,
 * functions and join words are sorted and searched by halves, while the unsupported constructs are
 * scanned one by one. Comparison is exact, so callers must pass words already in upper case.
 */
#include "Vocabulary.h"

#include <algorithm>
#include <iterator>

namespace platform::db::sql {

namespace {

// Oracle's V$RESERVED_WORDS with RESERVED = 'Y', sorted for binary search.
constexpr std::string_view reservedWords[] = {
    "ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY", "CHAR", "CHECK",
    "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE", "CURRENT", "DATE", "DECIMAL", "DEFAULT",
    "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "EXCLUSIVE", "EXISTS", "FILE", "FLOAT", "FOR", "FROM",
    "GRANT", "GROUP", "HAVING", "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL", "INSERT",
    "INTEGER", "INTERSECT", "INTO", "IS", "LEVEL", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS", "MLSLABEL",
    "MODE", "MODIFY", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER", "OF", "OFFLINE", "ON",
    "ONLINE", "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR", "PRIVILEGES", "PUBLIC", "RAW", "RENAME", "RESOURCE",
    "REVOKE", "ROW", "ROWID", "ROWNUM", "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE", "SMALLINT",
    "START", "SUCCESSFUL", "SYNONYM", "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER", "UID", "UNION", "UNIQUE",
    "UPDATE", "USER", "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER", "WHERE", "WITH",
};

// Must stay in byte order, or the binary search in contains() can miss words that are present;
// "SUBSTR" comes before "SUM" because 'B' sorts before 'M'.
constexpr std::string_view builtinFunctions[] = {
    "ABS", "AVG", "COALESCE", "COUNT", "DECODE", "LENGTH", "LOWER", "MAX", "MIN",
    "NVL", "REPLACE", "ROUND", "SUBSTR", "SUM", "TO_CHAR", "TO_DATE", "TO_NUMBER", "TRIM", "UPPER",
};

// Sorted as well, for the same search. NATURAL and USING also appear among the unsupported
// constructs, so they both end a FROM item and have an error text.
constexpr std::string_view joinWords[] = {
    "CROSS", "FULL", "INNER", "JOIN", "LEFT", "NATURAL", "OUTER", "RIGHT", "USING",
};

// The array is taken by reference so that its length N is deduced and a new word needs no count to
// be updated.
template <std::size_t N>
bool contains(const std::string_view (&sorted)[N], std::string_view word)
{
    return std::binary_search(std::begin(sorted), std::end(sorted), word);
}

} // namespace

bool Vocabulary::isReserved(std::string_view word) { return contains(reservedWords, word); }

bool Vocabulary::isBuiltinFunction(std::string_view word) { return contains(builtinFunctions, word); }

bool Vocabulary::isJoinWord(std::string_view word) { return contains(joinWords, word); }

std::optional<std::string> Vocabulary::unsupportedConstruct(std::string_view word)
{
    // Searched from front to back, so the order carries no meaning here. Some keys, such as MERGE
    // and OVER, are not reserved words, so a match alone does not rule out that the word is used
    // as a name.
    static constexpr std::pair<std::string_view, std::string_view> constructs[] = {
        {"ANY", "comparison with ANY"}, {"CONNECT", "CONNECT BY"}, {"DATE", "DATE literal"},
        {"FOR", "FOR UPDATE"}, {"INTERVAL", "INTERVAL"}, {"LEVEL", "CONNECT BY (LEVEL)"},
        {"MERGE", "MERGE"}, {"MINUS", "MINUS"}, {"MODEL", "MODEL"}, {"NATURAL", "NATURAL JOIN"},
        {"OVER", "analytic function OVER"}, {"PARTITION", "PARTITION"}, {"PIVOT", "PIVOT"},
        {"PRIOR", "CONNECT BY (PRIOR)"}, {"RETURNING", "RETURNING"}, {"ROWID", "ROWID"}, {"ROWNUM", "ROWNUM"},
        {"SAMPLE", "SAMPLE"}, {"SOME", "comparison with SOME"}, {"START", "START WITH"}, {"UID", "UID"},
        {"UNPIVOT", "UNPIVOT"}, {"USING", "JOIN ... USING"}, {"WITH", "WITH (common table expression)"},
    };
    for (const auto& [key, construct] : constructs) {
        if (key == word)
            return std::string(construct);
    }
    return std::nullopt;
}

} // namespace platform::db::sql
