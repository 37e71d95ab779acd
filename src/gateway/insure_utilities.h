// Small services that the gateway, the settlement cores and the plugin share.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/database.h"
#include "foundation/his.h"
#include "foundation/product.h"
#include "foundation/record_set.h"
#include "foundation/text.h"
#include "foundation/value.h"

namespace brellin {

// The server's time in six to nine characters, which keeps detail serial numbers apart: P3OA38r. When the
// clock cannot be read, a message box says so and the code is empty.
Text GetCompactTime(His& his);
Text NumToCode(int32_t number);

// Oracle's Decode: the result after the first search value that equals `value`, else the odd last value, else
// nothing.
Value Decode(const Value& value, std::initializer_list<Value> searches_and_results);

// A query that the HIS's own statement trace hears of.
template <typename... Values>
RecordSet OpenRecordset(His& his, TextView caption, TextView sql, const Values&... values) {
  his.ports.components.SQLTest(kProductName, caption, sql);
  RecordSet rows = OpenSQLRecord(his, sql, caption, values...);
  his.ports.components.SQLTest();
  return rows;
}

// False also when the HIS cannot tell.
bool IsMaterialItem(His& his, int32_t item_id);

// The label of a code in one of the platform's dictionaries, or the code itself when it has none.
Text GetPlatformDictLabel(His& his, TextView code, TextView dictionary);

}  // namespace brellin
