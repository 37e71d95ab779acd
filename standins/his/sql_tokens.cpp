/*
 * Cuts an Oracle statement into tokens and lets a parser walk through them. The constructor reads
 * the whole text, so an unclosed quote is reported before any parsing begins. Peek and At look
 * ahead without moving, while Take, Accept, Expect and SkipTo advance the shared position. A final
 * kEnd token, which Take refuses to pass, stands behind the last real one.
 */
#include "his/sql_tokens.h"

#include <algorithm>

#include "his/oracle_error.h"

namespace brellin::standin {
namespace {

// In capitals, because Word compares after raising its letters.
constexpr std::string_view kKeywords[] = {
    "ALL",   "AND",    "AS",     "ASC",   "BETWEEN", "BY",     "CASE",   "DELETE",  "DESC",   "DISTINCT",
    "ELSE",  "END",    "EXISTS", "FROM",  "GROUP",   "HAVING", "IN",     "INNER",   "INSERT", "INTO",
    "IS",    "JOIN",   "LEFT",   "LIKE",  "NOT",     "NULL",   "ON",     "OR",      "ORDER",  "ROWNUM",
    "RIGHT", "SELECT", "SET",    "TABLE", "THEN",    "UNION",  "UPDATE", "SYSDATE", "USER",   "VALUES",
    "WHEN",  "WHERE",  "FULL",   "CROSS", "MINUS",   "FOR"};
constexpr std::string_view kLongSymbols[] = {"(+)", "||", "<=", ">=", "<>", "!="};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The high bit is set in every byte of a UTF-8 character beyond ASCII, so Chinese names are read
// as whole words.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c & 0x80) != 0; }
bool IsNamePart(char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '$' || c == '#'; }
bool IsNumberPart(char c) { return IsDigit(c) || c == '.'; }

std::string_view LeadingRun(std::string_view text, bool (*belongs)(char)) {
  return {text.begin(), std::find_if_not(text.begin(), text.end(), belongs)};
}

Token Word(std::string_view rest) {
  std::string word(LeadingRun(rest, IsNamePart));
  // Only ASCII letters change, so multi-byte characters stay intact and the length is kept.
  for (char& c : word) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const bool reserved = std::find(std::begin(kKeywords), std::end(kKeywords), word) != std::end(kKeywords);
  return {reserved ? Token::Type::kKeyword : Token::Type::kName, word};
}

// A quote right after a closing one is a doubled quote, and the text goes on: 'it''s' is one token
// of 7 characters. The quotes stay in the token, so At cannot take a text for a keyword.
Token QuotedText(std::string_view rest) {
  size_t end = 0;
  while (end < rest.size() && rest[end] == '\'') {
    end = rest.find('\'', end + 1);
    if (end == std::string_view::npos) RaiseOracleError(1756, "quoted string not properly terminated");
    ++end;
  }
  return {Token::Type::kText, std::string(rest.substr(0, end))};
}

// The token's text is as long as its source.
Token FirstToken(std::string_view rest) {
  if (IsLetter(rest[0])) return Word(rest);
  if (rest[0] == '\'') return QuotedText(rest);
  if (rest[0] == '?') return {Token::Type::kMarker, "?"};
  // A point begins a number only before a digit: ".5" is a number, but the point in "a.b" is a
  // symbol.
  if (IsDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && IsDigit(rest[1]))) {
    return {Token::Type::kNumber, std::string(LeadingRun(rest, IsNumberPart))};
  }
  // Tried before single characters, or "<=" would fall apart into "<" and "=".
  for (const std::string_view symbol : kLongSymbols) {
    if (rest.starts_with(symbol)) return {Token::Type::kSymbol, std::string(symbol)};
  }
  return {Token::Type::kSymbol, std::string(1, rest[0])};
}

}  // namespace

TokenReader::TokenReader(std::string_view statement) {
  size_t start = 0;
  while ((start = statement.find_first_not_of(" \t\r\n", start)) != std::string_view::npos) {
    Token& token = tokens_.emplace_back(FirstToken(statement.substr(start)));
    // Must come before the marker's "?" is replaced by its number: the tenth marker's "10" is
    // longer than its source.
    start += token.text.size();
    if (token.type == Token::Type::kMarker) token.text = std::to_string(++marker_count_);
  }
  tokens_.push_back({Token::Type::kEnd, "end of statement"});
}

const Token& TokenReader::Peek(size_t ahead) const {
  // Looking past the end gives the kEnd token, so callers need not check how many tokens are left.
  return tokens_[std::min(position_ + ahead, tokens_.size() - 1)];
}

const Token& TokenReader::Take() {
  if (Peek().type == Token::Type::kEnd) RefuseToken();
  return tokens_[position_++];
}

bool TokenReader::At(std::string_view word, size_t ahead) const { return Peek(ahead).text == word; }

bool TokenReader::Accept(std::string_view word) {
  if (!At(word)) return false;
  ++position_;
  return true;
}

void TokenReader::Expect(std::string_view word) {
  if (!Accept(word)) RefuseToken();
}

std::string TokenReader::ExpectName() {
  if (!AtName()) RefuseToken();
  return Take().text;
}

// Stops in front of the word, and only outside parentheses opened on the way: in "f(a, b), c" a
// skip to "," passes the inner comma. A closing parenthesis too many raises an error, and so does
// the end of the statement, through Take.
void TokenReader::SkipTo(std::string_view word) {
  for (int depth = 0; depth > 0 || !At(word); Take()) {
    if (At("(")) ++depth;
    if (At(")") && --depth < 0) RefuseToken();
  }
}

// Joins the tokens from `start` up to the current one, which is left out. Spaces are gone and
// names are in capitals: "a + 1" gives "A+1".
std::string TokenReader::TextSince(size_t start) const {
  std::string text;
  for (size_t i = start; i < position_; ++i) text += tokens_[i].text;
  return text;
}

// Names the current token, so it has to be called before the position moves on.
void TokenReader::RefuseToken() const {
  RaiseOracleError(933, "SQL command not properly ended, at " + Peek().text);
}

}  // namespace brellin::standin
