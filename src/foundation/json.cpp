/*
 * Builds, searches and writes a tree of JSON nodes whose objects and arrays sit behind shared
 * pointers. Access goes through AsObject, AsArray and Scalar, which check the node's kind first
 * and raise a fault on a mismatch. Keyed members enter through TryAdd, which keeps keys unique,
 * and JsonToString walks the tree recursively into a single string builder.
 */
#include "foundation/json.h"

#include <unordered_map>

#include "foundation/error.h"
#include "foundation/string_builder.h"

namespace brellin {

// The platform's objects are small enough to search; only a large one pays for an index.
struct Json::Object {
  static constexpr size_t kLargestUnindexed = 64;

  const Json* Find(TextView key) const {
    // A filled index covers all members, so a miss here needs no scan.
    if (!index.empty()) {
      const auto found = index.find(Text(key));
      return found == index.end() ? nullptr : &members[found->second].second;
    }
    for (const Member& member : members) {
      if (member.first == key) return &member.second;
    }
    return nullptr;
  }

  void Append(Text&& key, Json&& value) {
    members.emplace_back(std::move(key), std::move(value));
    if (members.size() <= kLargestUnindexed) return;
    // The 65th member finds the index empty and enters positions 0 to 64; each later one adds only
    // itself. This relies on unique keys and on members never being removed, or index.size() would
    // stop matching the next position. Positions are stored because growth of the vector moves the
    // members.
    for (size_t i = index.size(); i < members.size(); ++i) index.emplace(members[i].first, i);
  }

  std::vector<Member> members;
  std::unordered_map<Text, size_t> index;
};

Json JsonNewObject(size_t expected_members) {
  Json json;
  json.node_ = std::make_shared<Json::Object>();
  json.AsObject().members.reserve(expected_members);
  return json;
}

Json JsonNewArray() {
  Json json;
  json.node_ = std::make_shared<Json::Array>();
  return json;
}

Json::Object& Json::AsObject() const {
  if (!IsObject()) throw Error(Fault::kObjectNotSet, u"不是 JSON 对象");
  return *std::get<std::shared_ptr<Object>>(node_);
}

Json::Array& Json::AsArray() const {
  if (!IsArray()) throw Error(Fault::kObjectNotSet, u"不是 JSON 数组");
  return *std::get<std::shared_ptr<Array>>(node_);
}

// A default Json holds an empty Value, so it passes as a scalar. TextAt depends on this for
// missing keys.
const Value& Json::Scalar() const {
  if (IsContainer()) throw Error(Fault::kTypeMismatch, u"不是 JSON 单值");
  return std::get<Value>(node_);
}

const std::vector<Json::Member>& Json::Members() const { return AsObject().members; }

void Json::Add(TextView key, Json value) const {
  if (!TryAdd(Text(key), std::move(value))) throw Error(Fault::kDuplicateKey, key);
}

bool Json::TryAdd(Text&& key, Json&& value) const {
  Object& object = AsObject();
  // On a repeated key neither argument has been moved from, so the caller still owns both.
  if (object.Find(key) != nullptr) return false;
  object.Append(std::move(key), std::move(value));
  return true;
}

const Json& Json::Item(TextView key) const {
  // Static, so that the reference returned for a missing key stays valid. A reference to a found
  // member can dangle once another member is added to the same object.
  static const Json kNothing;
  const Json* member = AsObject().Find(key);
  return member != nullptr ? *member : kNothing;
}

const Json& Json::ObjectAt(TextView key) const {
  const Json& member = Item(key);
  // A missing key yields the empty Json, which is no object either, so both cases raise the same
  // fault with the key as detail.
  if (!member.IsObject()) throw Error(Fault::kObjectNotSet, key);
  return member;
}

const Json& Json::ArrayAt(TextView key) const {
  const Json& member = Item(key);
  if (!member.IsArray()) throw Error(Fault::kObjectNotSet, key);
  return member;
}

const std::vector<Json>& Json::Items() const { return AsArray(); }

void Json::Add(Json value) const { AsArray().push_back(std::move(value)); }

const Json& Json::Item(size_t position) const {
  // Position 0 must be refused before the subtraction below, where the unsigned value would wrap
  // around.
  if (position < 1 || position > Items().size()) throw Error(Fault::kSubscriptOutOfRange);
  return Items()[position - 1];
}

void JsonAddObject(TextView parent_key, TextView key, const Json& container) {
  container.ObjectAt(parent_key).Add(key, JsonNewObject());
}

void JsonAddString(TextView parent_key, TextView key, TextView value, const Json& container) {
  container.ObjectAt(parent_key).Add(key, Json(Nvl(value)));
}

void JsonAddArray(TextView parent_key, TextView key, const Json& container) {
  container.ObjectAt(parent_key).Add(key, JsonNewArray());
}

void JsonAddItem(TextView parent_key, Json value, const Json& container) {
  container.ArrayAt(parent_key).Add(std::move(value));
}

namespace {

void WriteEscape(clsStringBuilder& out, char16_t c) {
  constexpr TextView kHexDigits = u"0123456789abcdef";
  if (c == u'"' || c == u'\\') {
    out.Append(Text{u'\\', c});
  } else if (c != u'\r' && c != u'\n' && c != u'\t') {
    out.Append(Text{u'\\', u'u', u'0', u'0', kHexDigits[c / 16], kHexDigits[c % 16]});
  }
}

void WriteString(clsStringBuilder& out, TextView text) {
  out.Append(u"\"");
  // Start of the text not yet written. For a"b the quote at 1 flushes a, its escape follows, and
  // `plain` becomes 2, so the final append writes b.
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= u' ' && text[i] != u'"' && text[i] != u'\\') continue;
    out.Append(text.substr(plain, i - plain));
    WriteEscape(out, text[i]);
    plain = i + 1;
  }
  out.Append(text.substr(plain));
  out.Append(u"\"");
}

void WriteScalar(clsStringBuilder& out, const Value& value) {
  if (const auto* text = std::get_if<Text>(&value.content())) {
    WriteString(out, *text);
  } else if (const auto* boolean = std::get_if<bool>(&value.content())) {
    out.Append(*boolean ? u"true" : u"false");
  } else {
    out.Append(value.IsNull() ? u"null" : value.ToText());
  }
}

void Write(clsStringBuilder& out, const Json& value) {
  TextView separator;
  if (value.IsObject()) {
    out.Append(u"{");
    for (const auto& [key, member] : value.Members()) {
      // The first pass gets the empty separator and leaves a comma for the later ones, so no comma
      // leads or trails.
      out.Append(std::exchange(separator, u","));
      WriteString(out, key);
      out.Append(u":");
      Write(out, member);
    }
    out.Append(u"}");
  } else if (value.IsArray()) {
    out.Append(u"[");
    for (const Json& item : value.Items()) {
      out.Append(std::exchange(separator, u","));
      Write(out, item);
    }
    out.Append(u"]");
  } else {
    WriteScalar(out, value.Scalar());
  }
}

}  // namespace

Text JsonToString(const Json& value) {
  clsStringBuilder out;
  Write(out, value);
  return out.toString();
}

}  // namespace brellin
