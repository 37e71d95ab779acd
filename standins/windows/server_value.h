#pragma once

#include "windows/link.h"
#include "windows/variant.h"

namespace brellin::standin {

// A column's value as the Oracle provider delivers it: a null, a text, a decimal or a date.
Variant FromServer(const Json& value);

// A null, a text, a number or a date in the form that the server reads.
Json ToServer(const Variant& value);

}  // namespace brellin::standin
