/*
 * Turns the tokens of one statement or BEGIN block into syntax trees by recursive descent.
 * parseScript is the entry; it reaches the statement parsers, these call the query and expression
 * parsers, and sub-queries lead back to parseQuery. They share pos_, which take moves forward, and
 * decide by looking at the next one to three tokens, without going back. A method stops at the
 * first token it cannot use, which its caller must accept or report. Errors end the parse by
 * exception.
 */
#include "Parser.h"

#include <algorithm>

#include "ExpressionKind.h"
#include "TranslationErrors.h"
#include "Vocabulary.h"

namespace platform::db::sql {

namespace {

template <class Node>
ExprPtr make(Node node)
{
    return std::make_unique<Expr>(Expr{std::move(node)});
}

bool isComparison(const Token& token)
{
    static constexpr std::string_view operators[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
    return token.kind == TokenKind::Operator &&
           std::find(std::begin(operators), std::end(operators), token.text) != std::end(operators);
}

bool isDual(const TableRef& ref)
{
    const Path& t = ref.table;
    return (t.size() == 1 && t[0].name() == "DUAL") || (t.size() == 2 && t[0].name() == "SYS" && t[1].name() == "DUAL");
}

// A quoted "NEXTVAL" is an ordinary name, not a sequence operation.
bool isSequenceOperation(const Identifier& part)
{
    return !part.quoted && (part.name() == "NEXTVAL" || part.name() == "CURRVAL");
}

// Oracle's own checks on the functions the translator rewrites, so a wrong call fails here, not later.
void checkArity(const BuiltinCall& call)
{
    const std::size_t n = call.args.size();
    if (call.name == "NVL" && n != 2)
        throwUnsupported("NVL with " + std::to_string(n) + " arguments");
    if (call.name == "DECODE" && n < 3)
        throwUnsupported("DECODE with " + std::to_string(n) + " arguments");
    if (call.name == "TO_CHAR" && (n < 1 || n > 2))
        throwUnsupported(call.name + (n < 1 ? " without an argument" : " with a language argument"));
    // A date without a format follows the session's NLS_DATE_FORMAT, which the layer does not keep.
    if (call.name == "TO_CHAR" && n == 1 && ExpressionKind::of(*call.args[0]) == ValueKind::Date)
        throwUnsupported("TO_CHAR of a date without a format");
    if (call.name == "TO_DATE" && n != 2)
        throwUnsupported(call.name + (n < 2 ? " without a format" : " with a language argument"));
    if (call.name == "TO_NUMBER" && n != 1)
        throwUnsupported("TO_NUMBER with a format");
    if ((call.name == "SUBSTR" || call.name == "REPLACE") && (n < 2 || n > 3))
        throwUnsupported(call.name + " with " + std::to_string(n) + " arguments");
    if (call.name == "TRIM" && n != 1)
        throwUnsupported("TRIM with " + std::to_string(n) + " arguments");
}

} // namespace

// The token list must not be empty and must close with an End token: peek answers with the last
// token when asked beyond it, and parseScript accepts the input only when End comes up.
Parser::Parser(std::vector<Token> tokens, const std::set<std::string>& schemaNames)
    : tokens_(std::move(tokens)), schemaNames_(schemaNames)
{
}

// ---- tokens ----

const Token& Parser::peek(std::size_t ahead) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }

// The position stays on the last token, so code that reads on past the end keeps seeing End and
// not memory outside the list.
Token Parser::take()
{
    Token token = peek();
    if (pos_ + 1 < tokens_.size())
        ++pos_;
    return token;
}

bool Parser::acceptWord(std::string_view upperWord)
{
    if (!peek().isWord(upperWord))
        return false;
    take();
    return true;
}

void Parser::expectWord(std::string_view upperWord)
{
    if (!acceptWord(upperWord))
        unexpected(std::string(upperWord));
}

bool Parser::acceptSymbol(std::string_view symbol)
{
    if (!peek().isSymbol(symbol))
        return false;
    take();
    return true;
}

void Parser::expectSymbol(std::string_view symbol)
{
    if (!acceptSymbol(symbol))
        unexpected("'" + std::string(symbol) + "'");
}

// Throws. A word that Vocabulary lists as an unsupported construct is reported under that name
// rather than as a syntax error, so the parsers can call this even for words they recognise, such
// as USING, NATURAL or ANY.
void Parser::unexpected(const std::string& expected) const
{
    const Token& token = peek();
    if (token.kind == TokenKind::Word) {
        if (auto construct = Vocabulary::unsupportedConstruct(token.upper()))
            throwUnsupported(*construct);
    }
    const std::string found = token.kind == TokenKind::End ? "the end" : "'" + token.text + "'";
    throwSyntax("expected " + expected + " but found " + found, token.offset);
}

bool Parser::isName(const Token& token) const
{
    return token.kind == TokenKind::QuotedName ||
           (token.kind == TokenKind::Word && !Vocabulary::isReserved(token.upper()));
}

bool Parser::isSchema(const Identifier& name) const { return schemaNames_.count(name.name()) > 0; }

// ---- statements ----

std::vector<Command> Parser::parseScript()
{
    // Only a BEGIN block can give more than one command. The semicolon after a single command is
    // optional, and whatever follows the statement is an error.
    std::vector<Command> commands;
    if (peek().isWord("BEGIN")) {
        commands = parseBlock();
    } else {
        commands.push_back(parseCommand());
        acceptSymbol(";");
    }
    if (peek().kind != TokenKind::End)
        unexpected("the end of the statement");
    return commands;
}

Command Parser::parseCommand()
{
    const Token& token = peek();
    if (token.isWord("SELECT"))
        return SelectStatement{parseQuery()};
    if (token.isWord("INSERT"))
        return parseInsert();
    if (token.isWord("UPDATE"))
        return parseUpdate();
    if (token.isWord("DELETE"))
        return parseDelete();
    // A statement that begins with another word is reported as unsupported, not as a syntax error;
    // without an entry in Vocabulary the message names the word itself.
    if (token.kind == TokenKind::Word)
        throwUnsupported(Vocabulary::unsupportedConstruct(token.upper()).value_or(token.upper() + " statement"));
    unexpected("a statement");
}

std::vector<Command> Parser::parseBlock()
{
    expectWord("BEGIN");
    std::vector<Command> commands;
    // END is tested before each statement, and each needs its semicolon. If END is missing,
    // parseBlockStatement meets the End token and throws, so the loop cannot run on.
    while (!peek().isWord("END")) {
        commands.push_back(parseBlockStatement());
        expectSymbol(";");
    }
    if (commands.empty())
        throwUnsupported("empty BEGIN ... END block");
    take();
    acceptSymbol(";");
    return commands;
}

// Inside a block only DML and calls of database procedures have a native form.
Command Parser::parseBlockStatement()
{
    const Token& token = peek();
    if (token.isWord("INSERT"))
        return parseInsert();
    if (token.isWord("UPDATE"))
        return parseUpdate();
    if (token.isWord("DELETE"))
        return parseDelete();
    // A call starts with a schema and a dot, so a word without a dot after it, such as IF, SELECT
    // or a nested BEGIN, is refused here.
    if (token.kind == TokenKind::Word && !peek(1).isSymbol("."))
        throwUnsupported(token.upper() + " in a BEGIN ... END block");
    if (!isName(token))
        unexpected("a statement");
    const Path path = parsePath();
    // With APP a known schema, APP.RUN and APP.PKG.RUN pass; a path that starts with an unknown
    // schema or has four parts does not.
    if (!isSchema(path[0]) || path.size() < 2 || path.size() > 3)
        throwUnsupported("procedure call " + dottedName(path) + " (not schema[.package].procedure)");
    SchemaCall call{path, {}};
    if (peek().isSymbol("("))
        call.args = parseCallArguments();
    return ProcedureCall{std::move(call)};
}

Command Parser::parseInsert()
{
    expectWord("INSERT");
    expectWord("INTO");
    InsertStatement insert;
    insert.target.table = parsePath();
    if (acceptSymbol("(")) {
        do {
            // Only the column's own name is kept: t.price gives price.
            insert.columns.push_back(parsePath().back());
        } while (acceptSymbol(","));
        expectSymbol(")");
    }
    if (acceptWord("VALUES")) {
        expectSymbol("(");
        insert.values = parseExprList();
        expectSymbol(")");
    } else if (peek().isWord("SELECT")) {
        insert.query = parseQuery();
    } else {
        unexpected("VALUES or SELECT");
    }
    return insert;
}

Command Parser::parseUpdate()
{
    expectWord("UPDATE");
    UpdateStatement update;
    update.target = parseTarget();
    expectWord("SET");
    do {
        if (peek().isSymbol("("))
            throwUnsupported("UPDATE ... SET (columns) = (sub-query)");
        Assignment assignment{parsePath().back(), nullptr};
        expectSymbol("=");
        assignment.value = parseExpr();
        update.assignments.push_back(std::move(assignment));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        update.where = parseExpr();
    return update;
}

Command Parser::parseDelete()
{
    expectWord("DELETE");
    acceptWord("FROM");
    DeleteStatement deletion;
    deletion.target = parseTarget();
    if (acceptWord("WHERE"))
        deletion.where = parseExpr();
    return deletion;
}

TableRef Parser::parseTarget()
{
    if (peek().isSymbol("("))
        throwUnsupported("DML on a sub-query");
    TableRef target;
    target.table = parsePath();
    target.alias = parseAlias(AliasOf::Table);
    return target;
}

// ---- queries ----

QueryPtr Parser::parseQuery()
{
    auto query = std::make_unique<Query>();
    // There is always one SELECT more than there are operators: setOperators[i] stands between
    // selects[i] and selects[i + 1]. The operators are kept in written order without grouping, and
    // an ORDER BY after them belongs to the whole query.
    query->selects.push_back(parseSelectCore());
    for (;;) {
        if (acceptWord("UNION"))
            query->setOperators.push_back(acceptWord("ALL") ? "UNION ALL" : "UNION");
        else if (acceptWord("INTERSECT"))
            query->setOperators.push_back("INTERSECT");
        else
            break;
        query->selects.push_back(parseSelectCore());
    }
    if (acceptWord("ORDER")) {
        expectWord("BY");
        query->orderBy = parseOrderBy();
    }
    return query;
}

SelectCore Parser::parseSelectCore()
{
    SelectCore select;
    expectWord("SELECT");
    // DISTINCT and UNIQUE mean the same in Oracle; ALL is the default, so it is read and dropped.
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        select.distinct = true;
    else
        acceptWord("ALL");
    do {
        select.items.push_back(parseSelectItem());
    } while (acceptSymbol(","));
    if (peek().isWord("INTO"))
        throwUnsupported("SELECT ... INTO");
    if (acceptWord("FROM"))
        select.from = parseFromList();
    if (acceptWord("WHERE"))
        select.where = parseExpr();
    if (acceptWord("GROUP")) {
        expectWord("BY");
        select.groupBy = parseExprList();
    }
    if (acceptWord("HAVING"))
        select.having = parseExpr();
    return select;
}

SelectItem Parser::parseSelectItem()
{
    if (acceptSymbol("*"))
        return SelectItem{make(Star{}), std::nullopt};
    // The form t.* has to be recognised before parseExpr, which would read t as a column and stop
    // at the dot.
    if (isName(peek()) && peek(1).isSymbol(".") && peek(2).isSymbol("*")) {
        Identifier qualifier = parseIdentifier();
        take();
        take();
        return SelectItem{make(Star{qualifier}), std::nullopt};
    }
    SelectItem item{parseExpr(), std::nullopt};
    item.alias = parseAlias(AliasOf::Column);
    return item;
}

std::vector<FromEntry> Parser::parseFromList()
{
    std::vector<FromEntry> entries;
    do {
        entries.push_back(parseFromEntry());
    } while (acceptSymbol(","));
    // DUAL is searched for among the joined tables too; only a FROM with DUAL alone becomes an
    // empty list.
    const bool hasDual = std::any_of(entries.begin(), entries.end(), [](const FromEntry& entry) {
        return isDual(entry.first) || std::any_of(entry.joins.begin(), entry.joins.end(),
                                                  [](const Join& join) { return isDual(join.table); });
    });
    if (!hasDual)
        return entries;
    if (entries.size() > 1 || !entries[0].joins.empty())
        throwUnsupported("DUAL joined with other tables");
    return {}; // FROM DUAL: both databases select without FROM
}

FromEntry Parser::parseFromEntry()
{
    // Joins are collected flat, in written order: a JOIN b ON ... JOIN c ON ... is the table a
    // with two joins. Only a CROSS JOIN keeps a null condition.
    FromEntry entry{parseTableRef(), {}};
    JoinType type = JoinType::Inner;
    while (parseJoinType(type)) {
        Join join{type, parseTableRef(), nullptr};
        if (type != JoinType::Cross) {
            if (peek().isWord("USING"))
                unexpected("ON");
            expectWord("ON");
            join.condition = parseExpr();
        }
        entry.joins.push_back(std::move(join));
    }
    return entry;
}

// Returns false, with nothing taken, when no join follows. A bare JOIN is only looked at in the
// INNER branch, because expectWord takes the word at the end for every type.
bool Parser::parseJoinType(JoinType& type)
{
    if (acceptWord("CROSS"))
        type = JoinType::Cross;
    else if (acceptWord("INNER") || peek().isWord("JOIN"))
        type = JoinType::Inner;
    else if (acceptWord("LEFT"))
        type = JoinType::Left;
    else if (acceptWord("RIGHT"))
        type = JoinType::Right;
    else if (acceptWord("FULL"))
        type = JoinType::Full;
    else if (peek().isWord("NATURAL"))
        unexpected("JOIN");
    else
        return false;
    if (type == JoinType::Left || type == JoinType::Right || type == JoinType::Full)
        acceptWord("OUTER");
    expectWord("JOIN");
    return true;
}

TableRef Parser::parseTableRef()
{
    TableRef ref;
    if (acceptSymbol("(")) {
        if (!peek().isWord("SELECT"))
            unexpected("a sub-query");
        ref.subquery = parseQuery();
        expectSymbol(")");
    } else {
        ref.table = parsePath();
        if (ref.table.size() > 2)
            throwUnsupported("table name " + dottedName(ref.table));
    }
    ref.alias = parseAlias(AliasOf::Table);
    return ref;
}

// Reads an alias with or without AS. A word counts as an alias unless it is reserved or, after a
// table, a join word. Words that may follow a table or column, such as WHERE or SET, must
// therefore be known to Vocabulary, or they would be taken here as the alias.
std::optional<Identifier> Parser::parseAlias(AliasOf of)
{
    const bool explicitAs = acceptWord("AS");
    const Token& token = peek();
    const bool endsTable =
        of == AliasOf::Table && token.kind == TokenKind::Word && Vocabulary::isJoinWord(token.upper());
    if (isName(token) && !endsTable)
        return parseIdentifier();
    if (explicitAs)
        unexpected("an alias");
    return std::nullopt;
}

std::vector<OrderItem> Parser::parseOrderBy()
{
    std::vector<OrderItem> items;
    do {
        // Direction and nulls stay empty when not written, so a default can be told from an
        // explicit choice.
        OrderItem item{parseExpr(), {}, {}};
        if (acceptWord("ASC"))
            item.direction = "ASC";
        else if (acceptWord("DESC"))
            item.direction = "DESC";
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST"))
                item.nulls = "FIRST";
            else if (acceptWord("LAST"))
                item.nulls = "LAST";
            else
                unexpected("FIRST or LAST");
        }
        items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return items;
}

// ---- expressions, by Oracle's precedence: OR, AND, NOT, comparison, + - ||, * /, unary ----

std::vector<ExprPtr> Parser::parseExprList()
{
    std::vector<ExprPtr> list;
    do {
        list.push_back(parseExpr());
    } while (acceptSymbol(","));
    return list;
}

// Each level reads its operands with the next tighter one and groups from the left: a OR b AND c
// becomes a OR (b AND c), and a OR b OR c becomes (a OR b) OR c.
ExprPtr Parser::parseExpr()
{
    ExprPtr left = parseAnd();
    while (acceptWord("OR"))
        left = make(Binary{"OR", std::move(left), parseAnd()});
    return left;
}

ExprPtr Parser::parseAnd()
{
    ExprPtr left = parseNot();
    while (acceptWord("AND"))
        left = make(Binary{"AND", std::move(left), parseNot()});
    return left;
}

// NOT stands above the comparison, so NOT a = b negates the whole of a = b, and the recursion
// allows NOT NOT.
ExprPtr Parser::parseNot()
{
    if (acceptWord("NOT"))
        return make(Unary{"NOT", parseNot()});
    return parsePredicate();
}

// Reads at most one comparison or test: in a = b = c the second = is left over and ends as an
// error. Without a test the plain operand is returned, so values and conditions share this path.
ExprPtr Parser::parsePredicate()
{
    ExprPtr left = parseAdditive();
    if (isComparison(peek())) {
        std::string op = take().text;
        if (peek().isWord("ALL"))
            throwUnsupported("comparison with ALL");
        if (peek().isWord("ANY") || peek().isWord("SOME"))
            unexpected("an expression");
        return make(Binary{op == "!=" ? "<>" : op, std::move(left), parseAdditive()});
    }
    if (acceptWord("IS")) {
        const bool negated = acceptWord("NOT");
        expectWord("NULL");
        return make(IsNull{std::move(left), negated});
    }
    // NOT is taken only when LIKE, BETWEEN or IN comes next; otherwise it stays for the caller to
    // report.
    const bool negated = peek().isWord("NOT") &&
                         (peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN") || peek(1).isWord("IN"));
    if (negated)
        take();
    if (acceptWord("LIKE")) {
        Like like{std::move(left), parseAdditive(), nullptr, negated};
        if (acceptWord("ESCAPE"))
            like.escape = parseAdditive();
        return make(std::move(like));
    }
    if (acceptWord("BETWEEN")) {
        // The bounds are read below the AND level, so in x BETWEEN 1 AND 5 AND y = 2 the first AND
        // parts the bounds and the second is left for parseAnd.
        ExprPtr low = parseAdditive();
        expectWord("AND");
        return make(Between{std::move(left), std::move(low), parseAdditive(), negated});
    }
    if (acceptWord("IN"))
        return parseInRest(std::move(left), negated);
    return left;
}

ExprPtr Parser::parseInRest(ExprPtr operand, bool negated)
{
    expectSymbol("(");
    ExprPtr result;
    if (peek().isWord("SELECT"))
        result = make(InQuery{std::move(operand), parseQuery(), negated});
    else
        result = make(InList{std::move(operand), parseExprList(), negated});
    expectSymbol(")");
    return result;
}

// The operators +, - and || share one level and group from the left: 'a' || 1 + 2 is read as ('a'
// || 1) + 2.
ExprPtr Parser::parseAdditive()
{
    ExprPtr left = parseMultiplicative();
    for (;;) {
        if (acceptSymbol("||")) {
            ExprPtr right = parseMultiplicative();
            // A chain is kept flat: a || b || c is one Concat with three operands. A left side in
            // parentheses is a Parenthesized node and is not extended.
            if (auto* chain = std::get_if<Concat>(&left->node)) {
                chain->operands.push_back(std::move(right));
            } else {
                Concat concat;
                concat.operands.push_back(std::move(left));
                concat.operands.push_back(std::move(right));
                left = make(std::move(concat));
            }
        } else if (peek().isSymbol("+") || peek().isSymbol("-")) {
            std::string op = take().text;
            left = make(Binary{op, std::move(left), parseMultiplicative()});
        } else {
            return left;
        }
    }
}

ExprPtr Parser::parseMultiplicative()
{
    ExprPtr left = parseUnary();
    while (peek().isSymbol("*") || peek().isSymbol("/")) {
        std::string op = take().text;
        left = make(Binary{op, std::move(left), parseUnary()});
    }
    return left;
}

// A sign binds tighter than * and may repeat: -a * b is (-a) * b.
ExprPtr Parser::parseUnary()
{
    if (peek().isSymbol("-") || peek().isSymbol("+")) {
        std::string op = take().text;
        return make(Unary{op, parseUnary()});
    }
    return parsePrimary();
}

ExprPtr Parser::parsePrimary()
{
    const Token& token = peek();
    switch (token.kind) {
    case TokenKind::String:
        return make(StringLiteral{take().text});
    case TokenKind::Number:
        return make(NumberLiteral{take().text});
    case TokenKind::Parameter:
        return make(Parameter{take().text});
    case TokenKind::Word:
    case TokenKind::QuotedName:
        return parseNamed();
    default:
        break;
    }
    if (!acceptSymbol("("))
        unexpected("an expression");
    // Parentheses stay in the tree as their own node, so the written grouping is not lost;
    // OuterJoinRewriter opens them around an AND.
    ExprPtr result;
    if (peek().isWord("SELECT"))
        result = make(ScalarQuery{parseQuery()});
    else
        result = make(Parenthesized{parseExpr()});
    expectSymbol(")");
    return result;
}

// A name in an expression: keyword, column, built-in or schema function, or sequence.
ExprPtr Parser::parseNamed()
{
    const Token& token = peek();
    if (token.kind == TokenKind::Word) {
        // Keywords are handled before parsePath, because parseIdentifier refuses words that
        // Vocabulary reserves.
        const std::string word = token.upper();
        if (word == "NULL") {
            take();
            return make(NullLiteral{});
        }
        if (word == "CASE")
            return parseCase();
        if (word == "EXISTS") {
            take();
            expectSymbol("(");
            ExprPtr exists = make(Exists{parseQuery()});
            expectSymbol(")");
            return exists;
        }
        if (word == "SYSDATE" || word == "USER") {
            take();
            return make(PseudoColumn{word});
        }
        // Without a parenthesis after it, a function's name goes on as an ordinary name, so a
        // column may be called LENGTH as long as the word is not reserved.
        if (Vocabulary::isBuiltinFunction(word) && peek(1).isSymbol("(")) {
            take();
            return parseBuiltinCall(word);
        }
    }
    Path path = parsePath();
    const bool call = peek().isSymbol("(");
    // Sequences are tested before schemas: otherwise APP.SEQ.NEXTVAL, with APP a known schema,
    // would become a function call. The tree gets the path APP.SEQ and the operation NEXTVAL.
    if (path.size() >= 2 && isSequenceOperation(path.back())) {
        std::string operation = path.back().name();
        path.pop_back();
        return make(SequenceValue{std::move(path), std::move(operation)});
    }
    // A path of two or three parts that starts with a known schema is a function call even without
    // parentheses, as Oracle allows when there are no arguments. The schema thus goes before a
    // table alias of the same name.
    if (isSchema(path[0]) && path.size() > 1) {
        if (path.size() > 3)
            throwUnsupported("function name " + dottedName(path));
        return make(SchemaCall{std::move(path), call ? parseCallArguments() : std::vector<ExprPtr>{}});
    }
    if (call)
        throwUnsupported("function " + dottedName(path));
    if (path.size() > 2)
        throwUnsupported("column name " + dottedName(path));
    ColumnRef column{std::move(path), false};
    // The mark is only noted here; OuterJoinRewriter turns it into a join and clears it.
    if (peek().kind == TokenKind::OuterJoinMark) {
        take();
        column.outerJoin = true;
    }
    return make(std::move(column));
}

ExprPtr Parser::parseBuiltinCall(std::string name)
{
    BuiltinCall call{std::move(name), false, {}};
    expectSymbol("(");
    // The star is an argument only in COUNT(*); in another function parseExprList meets it and
    // reports an error.
    if (call.name == "COUNT" && peek().isSymbol("*") && peek(1).isSymbol(")")) {
        take();
        call.args.push_back(make(Star{}));
    } else if (!peek().isSymbol(")")) {
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            call.distinct = true;
        else
            acceptWord("ALL");
        call.args = parseExprList();
    }
    expectSymbol(")");
    // The check comes last because it counts the arguments and looks at the type of the one given
    // to TO_CHAR.
    checkArity(call);
    return make(std::move(call));
}

std::vector<ExprPtr> Parser::parseCallArguments()
{
    expectSymbol("(");
    std::vector<ExprPtr> args;
    if (!peek().isSymbol(")"))
        args = parseExprList();
    expectSymbol(")");
    return args;
}

ExprPtr Parser::parseCase()
{
    expectWord("CASE");
    Case result;
    // CASE x WHEN 1 ... has an operand; CASE WHEN x = 1 ... leaves it null.
    if (!peek().isWord("WHEN"))
        result.operand = parseExpr();
    while (acceptWord("WHEN")) {
        CaseWhen when{parseExpr(), nullptr};
        expectWord("THEN");
        when.result = parseExpr();
        result.whens.push_back(std::move(when));
    }
    if (result.whens.empty())
        unexpected("WHEN");
    if (acceptWord("ELSE"))
        result.otherwise = parseExpr();
    expectWord("END");
    return make(std::move(result));
}

Path Parser::parsePath()
{
    Path path{parseIdentifier()};
    // The dot is taken only when a word or quoted name follows. A reserved word there is still
    // read as a part and fails in parseIdentifier unless it is quoted.
    while (peek().isSymbol(".") && (peek(1).kind == TokenKind::Word || peek(1).kind == TokenKind::QuotedName)) {
        take();
        path.push_back(parseIdentifier());
    }
    return path;
}

Identifier Parser::parseIdentifier()
{
    const Token& token = peek();
    if (token.kind == TokenKind::QuotedName)
        return Identifier{take().text, true};
    if (token.kind != TokenKind::Word)
        unexpected("a name");
    // Vocabulary is asked for an unsupported construct first; only then is the word reported as a
    // misused name. Quoted names have returned above without this test.
    if (Vocabulary::isReserved(token.upper())) {
        if (auto construct = Vocabulary::unsupportedConstruct(token.upper()))
            throwUnsupported(*construct);
        throwSyntax("reserved word " + token.upper() + " used as a name", token.offset);
    }
    return Identifier{take().text, false};
}

} // namespace platform::db::sql
