#pragma once

#include <ole2.h>
#include <wrl/client.h>

#include <initializer_list>
#include <vector>

#include "foundation/text.h"
#include "windows/base/variant.h"

namespace brellin::win {

using Microsoft::WRL::ComPtr;

// A reference to an automation object, whose members are called by name as a script would call them. A
// failure raises Error with the object's own number, source and description; a null reference raises "object
// not set".
class Object {
 public:
  using Arguments = std::initializer_list<Variant>;

  Object() = default;
  explicit Object(IDispatch* object) : object_(object) {}
  explicit Object(const Variant& object) : Object(object.As(VT_DISPATCH).raw().pdispVal) {}

  static Object Create(TextView prog_id);
  static Object FromMoniker(TextView moniker);

  explicit operator bool() const { return get() != nullptr; }
  IDispatch* get() const { return object_.Get(); }

  Variant Call(TextView method, Arguments arguments = {}) const;
  Variant Get(TextView property, Arguments indexes = {}) const;
  Object GetChild(TextView property, Arguments indexes = {}) const { return Object(Get(property, indexes)); }

  // The value comes last, after the property's indexes if it has any.
  void Put(TextView property, Arguments indexes_and_value) const;

  // Assigns the object itself, where Put would assign its default property.
  void PutReference(TextView property, const Object& value) const;

  // The members of a collection.
  std::vector<Object> Items() const;

 private:
  IDispatch& Target() const;
  DISPID IdOf(TextView member) const;
  Variant Invoke(DISPID id, TextView member, WORD kind, Arguments arguments) const;

  ComPtr<IDispatch> object_;
};

}  // namespace brellin::win
