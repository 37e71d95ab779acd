#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brellin::standin {

struct Token {
  enum class Type { kKeyword, kName, kNumber, kText, kMarker, kSymbol, kEnd };

  Type type;

  // Keywords and names are in upper case, a text keeps its quotes, and a marker is its position from 1.
  std::string text;
};

// The tokens of one Oracle statement, with a reading position. What does not fit raises a syntax error.
class TokenReader {
 public:
  explicit TokenReader(std::string_view statement);

  size_t marker_count() const { return marker_count_; }
  size_t position() const { return position_; }
  void MoveTo(size_t position) { position_ = position; }

  const Token& Peek(size_t ahead = 0) const;
  const Token& Take();

  // These three look for a keyword, a name or a symbol.
  bool At(std::string_view word, size_t ahead = 0) const;
  bool Accept(std::string_view word);
  void Expect(std::string_view word);

  bool AtName() const { return Peek().type == Token::Type::kName; }
  std::string ExpectName();

  // Moves to the next such word outside parentheses.
  void SkipTo(std::string_view word);

  // The tokens from `start` up to the reading position, run together.
  std::string TextSince(size_t start) const;

  [[noreturn]] void RefuseToken() const;

 private:
  std::vector<Token> tokens_;
  size_t marker_count_ = 0;
  size_t position_ = 0;
};

}  // namespace brellin::standin
