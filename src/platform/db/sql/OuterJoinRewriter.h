#pragma once

#include "SyntaxTree.h"

namespace platform::db::sql {

/// Turns Oracle's (+) outer joins of one SELECT into ANSI joins: the tables without (+) first,
/// CROSS JOINed in FROM order, then each (+) table as LEFT JOIN ... ON its (+) conditions.
class OuterJoinRewriter {
public:
    /// Rewrites `select` in place; a SELECT without (+) stays as it is. Throws when no faithful form exists.
    static void rewrite(SelectCore& select);
};

} // namespace platform::db::sql
