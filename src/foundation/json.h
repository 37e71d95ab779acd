// The value tree of the platform's messages, and its writer.
#pragma once

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/text.h"
#include "foundation/value.h"

namespace brellin {

// An object, an array or a scalar. Objects and arrays are held by reference: a copy is the same node, so a
// const Json can still be filled. The default holds nothing. Using a node as a kind that it is not raises.
class Json {
 public:
  using Member = std::pair<Text, Json>;

  Json() = default;
  explicit Json(Value scalar) : node_(std::move(scalar)) {}

  friend Json JsonNewObject(size_t expected_members);
  friend Json JsonNewArray();

  bool IsObject() const { return std::holds_alternative<std::shared_ptr<Object>>(node_); }
  bool IsArray() const { return std::holds_alternative<std::shared_ptr<Array>>(node_); }
  bool IsContainer() const { return IsObject() || IsArray(); }
  bool IsNothing() const { return !IsContainer() && Scalar().Is<std::monostate>(); }
  const Value& Scalar() const;

  size_t Count() const { return IsObject() ? Members().size() : Items().size(); }

  // Objects keep their members in the order of adding and compare keys exactly.
  const std::vector<Member>& Members() const;
  void Add(TextView key, Json value) const;  // Raises for a key that the object already holds.
  bool TryAdd(Text&& key, Json&& value) const;
  const Json& Item(TextView key) const;  // Holds nothing when the object lacks the key.

  // A member that must be there.
  const Json& ObjectAt(TextView key) const;
  const Json& ArrayAt(TextView key) const;

  // A scalar member as text; empty when it is missing or null.
  Text TextAt(TextView key) const { return Item(key).Scalar().TextOrEmpty(); }

  // Array positions count from 1.
  const std::vector<Json>& Items() const;
  void Add(Json value) const;
  const Json& Item(size_t position) const;

 private:
  struct Object;
  using Array = std::vector<Json>;

  Object& AsObject() const;
  Array& AsArray() const;

  std::variant<Value, std::shared_ptr<Object>, std::shared_ptr<Array>> node_;
};

Json JsonNewObject(size_t expected_members = 0);
Json JsonNewArray();

// Each builder adds to the node that `container` holds under `parent_key`. JsonAddString drops apostrophes.
void JsonAddObject(TextView parent_key, TextView key, const Json& container);
void JsonAddString(TextView parent_key, TextView key, TextView value, const Json& container);
void JsonAddArray(TextView parent_key, TextView key, const Json& container);
void JsonAddItem(TextView parent_key, Json value, const Json& container);

// Writes no blanks. Texts lose their CRs, LFs and tabs; quotes, backslashes and the other control characters
// are escaped.
Text JsonToString(const Json& value);

}  // namespace brellin
