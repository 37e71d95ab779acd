#include "foundation/json_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/decimal.h"
#include "foundation/string_builder.h"

namespace brellin {
namespace {

constexpr int kDeepestNesting = 128;

bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool IsPartOfNumber(char16_t c) {
  return IsDigit(c) || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
}

std::optional<int> HexDigit(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return std::nullopt;
}

// Follows the slashes, stars and line ends between two tokens.
class CommentState {
 public:
  // False when the character belongs to the next token.
  bool Skips(char16_t c) {
    switch (c) {
      case u'\r':
      case u'\n':
        if (!in_block_) *this = {};
        return true;
      case u'/':
        OnSlash();
        return true;
      case u'*':
        if (mark_seen_) in_comment_ = in_block_ = true;
        mark_seen_ = !mark_seen_;
        return true;
      default:
        return in_comment_ || IsWhiteSpace(c) || c == u'(' || c == u')';
    }
  }

 private:
  void OnSlash() {
    if (in_block_) {
      if (mark_seen_) *this = {};
      return;
    }
    in_comment_ = mark_seen_;
    mark_seen_ = !mark_seen_;
  }

  bool mark_seen_ = false;  // A slash or a star that no second one has answered yet.
  bool in_comment_ = false;
  bool in_block_ = false;
};

class Reader {
 public:
  explicit Reader(TextView text) : text_(text) {}

  Json ReadRoot() { return AtRoot() ? JsonParseValue().value_or(Json()) : Json(); }

  // The root, or nothing unless it closed at its own bracket with only what lies between tokens after it, and
  // no fault or run-together member on the way.
  Json ReadWholeRoot() {
    Json root = ReadRoot();
    JsonSkipBlank();
    if (failed_ || ran_out_ || key_took_in_structure_ || !AtEnd()) return {};
    return root;
  }

  bool EndsInsideRoot() {
    if (!AtRoot()) return false;
    size_t depth = 0;
    for (; !AtEnd(); JsonSkipBlank()) {
      const char16_t c = text_[at_++];
      if (c == u'{' || c == u'[') ++depth;
      if ((c == u'}' || c == u']') && --depth == 0) return false;
      if (IsQuote(c)) SkipRestOfString(c);
    }
    return true;
  }

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  char16_t Peek() const { return AtEnd() ? u'\0' : text_[at_]; }

  bool Take(TextView token) {
    const bool found = text_.substr(at_).starts_with(token);
    if (found) at_ += token.size();
    return found;
  }

  bool AtRoot() {
    JsonSkipBlank();
    return Peek() == u'{' || Peek() == u'[';
  }

  void JsonSkipBlank() {
    for (CommentState comment; !AtEnd() && comment.Skips(text_[at_]);) ++at_;
  }

  void SkipRestOfString(char16_t quote) {
    while (!AtEnd() && text_[at_] != quote) at_ += text_[at_] == u'\\' ? 2 : 1;
    ++at_;
  }

  // Nothing for a value that cannot be read.
  std::optional<Json> JsonParseValue() {
    JsonSkipBlank();
    switch (Peek()) {
      case u'{':
      case u'[':
        return ParseContainer();
      case u'"':
      case u'\'':
        return Json(JsonParseString());
      case u't':
      case u'f':
        return JsonParseBoolean();
      case u'n':
        return JsonParseNull();
      default:
        return JsonParseNumber();
    }
  }

  std::optional<Json> ParseContainer() {
    if (depth_ == kDeepestNesting) return std::nullopt;
    ++depth_;
    Json container = text_[at_++] == u'{' ? JsonParseObject() : JsonParseArray();
    --depth_;
    return container;
  }

  // Moves on to the container's next element, or past its end.
  bool HasElement(TextView closing) {
    if (failed_) return false;
    JsonSkipBlank();
    if (AtEnd()) {
      ran_out_ = true;
      return false;
    }
    if (Take(closing)) return false;
    Take(u",");
    return true;
  }

  Json JsonParseObject() {
    Json object = JsonNewObject(std::exchange(last_object_size_, 0));
    while (HasElement(u"}")) {
      Text key = JsonParseKey();
      std::optional<Json> value = JsonParseValue();
      if (!value || !object.TryAdd(std::move(key), std::move(*value))) failed_ = true;
    }
    last_object_size_ = object.Count();
    return object;
  }

  Json JsonParseArray() {
    Json array = JsonNewArray();
    while (HasElement(u"]")) {
      if (std::optional<Json> value = JsonParseValue()) {
        array.Add(std::move(*value));
      } else {
        failed_ = true;
      }
    }
    return array;
  }

  Text JsonParseKey() {
    JsonSkipBlank();
    Text key;
    bool in_quotes = false;
    bool in_apostrophes = false;
    while (!AtEnd()) {
      const TextView run = TakeRun([](char16_t c) { return !IsQuote(c) && !IsWhiteSpace(c) && c != u':'; });
      if (!in_quotes && !in_apostrophes && run.find_first_of(u",{}[]") != TextView::npos) {
        key_took_in_structure_ = true;
      }
      key += run;
      if (AtEnd()) break;
      const char16_t c = text_[at_++];
      if (c == u':') {
        if (!in_quotes && !in_apostrophes) break;
        key += c;
      } else if (IsQuote(c)) {
        bool& inside = c == u'"' ? in_quotes : in_apostrophes;
        inside = !inside;
        if (inside) continue;
        JsonSkipBlank();
        if (Peek() != u':') break;
      }
    }
    return key;
  }

  Text JsonParseString() {
    const char16_t quote = text_[at_++];
    const auto is_plain = [quote](char16_t c) { return c != quote && c != u'\\'; };
    const TextView start = TakeRun(is_plain);
    if (Peek() != u'\\') {
      Take(TextView(&quote, 1));
      return Text(start);
    }

    builder_.Remove(0, builder_.Length());
    builder_.Append(start);
    while (Take(u"\\")) {
      if (const std::optional<char16_t> c = TakeEscape()) builder_.Append(TextView(&*c, 1));
      builder_.Append(TakeRun(is_plain));
    }
    Take(TextView(&quote, 1));
    return builder_.toString();
  }

  // Reads what follows a backslash. An unknown escape is left to be read as an ordinary character.
  std::optional<char16_t> TakeEscape() {
    constexpr TextView kEscapes = u"\"\\/'bfnrt";
    constexpr TextView kMeanings = u"\"\\/'\b\f\n\r\t";
    if (const size_t known = kEscapes.find(Peek()); known != TextView::npos) {
      ++at_;
      return kMeanings[known];
    }
    if (!Take(u"u")) return std::nullopt;

    const TextView digits = text_.substr(at_, 4);
    at_ += digits.size();
    int code = 0;
    for (const char16_t c : digits) {
      const std::optional<int> digit = HexDigit(c);
      if (!digit) break;
      code = code * 16 + *digit;
    }
    return static_cast<char16_t>(code);
  }

  // A number that the text ends in may be incomplete, so it holds nothing.
  std::optional<Json> JsonParseNumber() {
    const TextView digits = TakeRun(IsPartOfNumber);
    if (AtEnd()) return Json();
    std::optional<Decimal> number = Decimal::Parse(digits);
    if (!number) return std::nullopt;
    return Json(std::move(*number));
  }

  std::optional<Json> JsonParseBoolean() {
    if (Take(u"true")) return Json(true);
    if (Take(u"false")) return Json(false);
    return std::nullopt;
  }

  std::optional<Json> JsonParseNull() {
    if (Take(u"null")) return Json(kNull);
    return std::nullopt;
  }

  template <typename Predicate>
  TextView TakeRun(Predicate belongs) {
    const size_t start = at_;
    while (!AtEnd() && belongs(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  TextView text_;
  size_t at_ = 0;
  int depth_ = 0;
  bool failed_ = false;   // A value that could not be read, or a repeated key, ended the reading.
  bool ran_out_ = false;  // An object or array ended with the text, not at its closing bracket.
  // A comma or bracket outside quotes went into a key: the text ran one member into another.
  bool key_took_in_structure_ = false;
  size_t last_object_size_ = 0;  // The items of an array tend to be alike.
  clsStringBuilder builder_;     // Shared by all strings with escapes.
};

}  // namespace

Json JsonParse(TextView text) { return Reader(text).ReadRoot(); }

Json JsonParseWhole(TextView text) {
  if (JsonEndsInsideRoot(text)) return {};
  return Reader(text).ReadWholeRoot();
}

bool JsonEndsInsideRoot(TextView text) { return Reader(text).EndsInsideRoot(); }

}  // namespace brellin
