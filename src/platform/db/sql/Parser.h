/*
 * Declares a recursive-descent parser that turns a list of tokens into commands. Callers construct
 * it and then use parseScript; the private methods share tokens_ and the cursor pos_, so the order
 * in which they run decides which tokens each one sees. The expression methods are listed from the
 * loosest binding to the tightest, parseExpr down to parsePrimary.
 */
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "SyntaxTree.h"
#include "Token.h"

namespace platform::db::sql {

/// Reads the tokens of one Oracle statement into its syntax tree; throws ESqlTranslationError
/// naming what it does not know.
class Parser {
public:
    Parser(std::vector<Token> tokens, const std::set<std::string>& schemaNames);

    /// The statement, or the inner statements of a BEGIN ... END; block.
    std::vector<Command> parseScript();

private:
    enum class AliasOf { Column, Table };

    const Token& peek(std::size_t ahead = 0) const;
    Token take();
    bool acceptWord(std::string_view upperWord);
    void expectWord(std::string_view upperWord);
    bool acceptSymbol(std::string_view symbol);
    void expectSymbol(std::string_view symbol);
    // Being [[noreturn]], a call can end a branch of a function that returns a value, with no
    // return after it.
    [[noreturn]] void unexpected(const std::string& expected) const;
    bool isName(const Token& token) const;
    bool isSchema(const Identifier& name) const;

    Command parseCommand();
    std::vector<Command> parseBlock();
    Command parseBlockStatement();
    Command parseInsert();
    Command parseUpdate();
    Command parseDelete();
    TableRef parseTarget();

    QueryPtr parseQuery();
    SelectCore parseSelectCore();
    SelectItem parseSelectItem();
    std::vector<FromEntry> parseFromList();
    FromEntry parseFromEntry();
    bool parseJoinType(JoinType& type);
    TableRef parseTableRef();
    std::optional<Identifier> parseAlias(AliasOf of);
    std::vector<OrderItem> parseOrderBy();

    std::vector<ExprPtr> parseExprList();
    ExprPtr parseExpr();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parsePredicate();
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePrimary();
    ExprPtr parseNamed();
    ExprPtr parseBuiltinCall(std::string name);
    ExprPtr parseCase();
    // Takes ownership of the operand, which has been read before this call.
    ExprPtr parseInRest(ExprPtr operand, bool negated);
    std::vector<ExprPtr> parseCallArguments();
    Path parsePath();
    Identifier parseIdentifier();

    std::vector<Token> tokens_;
    // Held by reference, so the caller's set must outlive the parser; a temporary would dangle.
    const std::set<std::string>& schemaNames_;
    std::size_t pos_ = 0;
};

} // namespace platform::db::sql
