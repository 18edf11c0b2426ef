/*
 * Cuts SQL text into tokens with one forward-moving position, pos_, that the reading methods
 * share. next() skips blanks and comments, looks at the first character left and hands over to the
 * reader for that kind of token, which leaves pos_ just behind it. Peeking goes through at(),
 * which yields '\0' past the end, so lookahead needs no bounds check. Errors go through fail(),
 * which throws in Strict mode but returns in Lenient mode, so the code after each call must still
 * produce a result.
 */
#include "Tokenizer.h"

#include "TranslationErrors.h"

namespace platform::db::sql {

namespace {

// ASCII only and independent of the locale: a byte of an accented letter is no word character, so
// Strict mode accepts it only inside quotes or comments.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '$' || c == '#'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

} // namespace

// Only a view is kept, so the text must outlive the tokenizer; the tokens themselves own copies of
// their text.
Tokenizer::Tokenizer(std::string_view text, Mode mode)
    : text_(text), mode_(mode)
{
}

std::vector<Token> Tokenizer::tokenize(std::string_view text)
{
    Tokenizer tokenizer(text);
    std::vector<Token> tokens;
    do {
        tokens.push_back(tokenizer.next());
    } while (tokens.back().kind != TokenKind::End);
    return tokens;
}

Token Tokenizer::next()
{
    for (;;) {
        skipBlanksAndComments();
        const char c = at(pos_);
        if (pos_ >= text_.size())
            return Token{TokenKind::End, {}, pos_};
        if (c == '\'')
            return readQuoted(TokenKind::String, '\'');
        if (c == '"')
            return readQuoted(TokenKind::QuotedName, '"');
        // A dot starts a number only before a digit: ".5" is a number, while the dot in "a.b" goes
        // on to readSymbol().
        if (isDigit(c) || (c == '.' && isDigit(at(pos_ + 1))))
            return readNumber();
        if (isLetter(c))
            return readWord();
        if (c == ':')
            return readParameter();
        if (mode_ == Mode::Strict || std::string_view("|<>!=+-*/(),.;").find(c) != std::string_view::npos)
            return readSymbol();
        ++pos_; // lenient: whatever is not SQL is skipped
    }
}

Token Tokenizer::nextWord()
{
    skipBlanksAndComments();
    // For "2abc" this gives the single Word "2abc", where next() would give the Number "2" and
    // then the Word "abc".
    if (!isWordChar(at(pos_)))
        return next();
    const std::size_t start = pos_;
    while (isWordChar(at(pos_)))
        ++pos_;
    return Token{TokenKind::Word, std::string(text_.substr(start, pos_ - start)), start};
}

char Tokenizer::at(std::size_t index) const { return index < text_.size() ? text_[index] : '\0'; }

void Tokenizer::fail(const char* what, std::size_t offset) const
{
    if (mode_ == Mode::Strict)
        throwSyntax(what, offset);
}

void Tokenizer::skipBlanksAndComments()
{
    for (;;) {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
        if (!skipComment())
            return;
    }
}

bool Tokenizer::skipComment()
{
    const std::size_t start = pos_;
    if (at(pos_) == '-' && at(pos_ + 1) == '-') {
        const std::size_t end = text_.find('\n', pos_);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        return true;
    }
    if (at(pos_) == '/' && at(pos_ + 1) == '*') {
        const std::size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string_view::npos)
            fail("unterminated comment", start);
        pos_ = end == std::string_view::npos ? text_.size() : end + 2;
        return true;
    }
    return false;
}

Token Tokenizer::readQuoted(TokenKind kind, char quote)
{
    Token token{kind, {}, pos_};
    ++pos_;
    for (;;) {
        if (pos_ >= text_.size()) {
            fail(kind == TokenKind::String ? "unterminated string literal" : "unterminated quoted name", token.offset);
            return token;
        }
        const char c = text_[pos_++];
        // A quote followed by another stands for one quote character: 'it''s' becomes it's. A
        // quote followed by anything else ends the token.
        if (c != quote) {
            token.text += c;
        } else if (at(pos_) == quote) {
            token.text += quote;
            ++pos_;
        } else {
            break;
        }
    }
    if (kind == TokenKind::QuotedName && token.text.empty())
        fail("empty quoted name", token.offset);
    return token;
}

Token Tokenizer::readNumber()
{
    const std::size_t start = pos_;
    while (isDigit(at(pos_)))
        ++pos_;
    if (at(pos_) == '.' && isDigit(at(pos_ + 1))) {
        ++pos_;
        while (isDigit(at(pos_)))
            ++pos_;
    } else if (at(pos_) == '.' && at(pos_ + 1) != '.') {
        ++pos_; // "1." is a number in Oracle
    }
    // The exponent is taken only when a digit follows: "1.5e-3" is one number, but "1e" gives the
    // number "1" and leaves "e" for the next token.
    const bool signedExponent = (at(pos_ + 1) == '+' || at(pos_ + 1) == '-') && isDigit(at(pos_ + 2));
    if ((at(pos_) == 'e' || at(pos_) == 'E') && (isDigit(at(pos_ + 1)) || signedExponent)) {
        pos_ += signedExponent ? 2 : 1;
        while (isDigit(at(pos_)))
            ++pos_;
    }
    return Token{TokenKind::Number, std::string(text_.substr(start, pos_ - start)), start};
}

Token Tokenizer::readWord()
{
    const std::size_t start = pos_;
    while (isWordChar(at(pos_)))
        ++pos_;
    return Token{TokenKind::Word, std::string(text_.substr(start, pos_ - start)), start};
}

Token Tokenizer::readParameter()
{
    const std::size_t start = pos_++;
    if (at(pos_) == '"') {
        Token quoted = readQuoted(TokenKind::Parameter, '"');
        quoted.offset = start;
        return quoted;
    }
    const std::size_t nameStart = pos_;
    while (isWordChar(at(pos_)))
        ++pos_;
    if (pos_ == nameStart) {
        // In Lenient mode a lone ':' gives a Parameter with empty text, which callers have to
        // expect.
        if (mode_ == Mode::Strict && at(pos_) == '=')
            throwUnsupported("PL/SQL assignment :=");
        fail("':' without a parameter name", start);
    }
    return Token{TokenKind::Parameter, std::string(text_.substr(nameStart, pos_ - nameStart)), start};
}

bool Tokenizer::atOuterJoinMark(std::size_t& end) const
{
    // Looks ahead without moving pos_, and sets `end` only on success, so a plain "(" can still be
    // read as punctuation.
    std::size_t i = pos_ + 1;
    while (isBlank(at(i)))
        ++i;
    if (at(i) != '+')
        return false;
    ++i;
    while (isBlank(at(i)))
        ++i;
    if (at(i) != ')')
        return false;
    end = i + 1;
    return true;
}

Token Tokenizer::readSymbol()
{
    const std::size_t start = pos_;
    std::size_t markEnd = 0;
    if (at(pos_) == '(' && atOuterJoinMark(markEnd)) {
        pos_ = markEnd;
        return Token{TokenKind::OuterJoinMark, "(+)", start};
    }
    static constexpr std::string_view twoCharOperators[] = {"||", "<=", ">=", "<>", "!="};
    // Longer operators are tried first; otherwise "<=" would split into "<" and "=".
    for (std::string_view op : twoCharOperators) {
        if (text_.substr(pos_, 2) == op) {
            pos_ += 2;
            return Token{TokenKind::Operator, std::string(op), start};
        }
    }
    const char c = text_[pos_++];
    if (std::string_view("=<>+-*/").find(c) != std::string_view::npos)
        return Token{TokenKind::Operator, std::string(1, c), start};
    if (std::string_view("(),.;").find(c) != std::string_view::npos)
        return Token{TokenKind::Punctuation, std::string(1, c), start};
    // Reached in Lenient mode for a lone '|' or '!': the character is already consumed, so reading
    // goes on behind it.
    fail("character that is not SQL", start);
    return next();
}

} // namespace platform::db::sql
