#pragma once

#include "SyntaxTree.h"
#include "Translation.h"

namespace platform::db::sql {

/// The Oracle type of an expression as far as its text tells it: literals, the functions the
/// translator knows, and arithmetic and concatenation of those.
class ExpressionKind {
public:
    static ValueKind of(const Expr& expr);
    /// The kind of the first result column of a query.
    static ValueKind ofQuery(const Query& query);
};

} // namespace platform::db::sql
