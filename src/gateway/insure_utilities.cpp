/*
 * Provides a compact time code, a value chooser and two HIS lookups. GetCompactTime builds its
 * code from NumToCode. The lookups treat failure differently: IsMaterialItem turns an error into
 * false, GetPlatformDictLabel lets it through.
 */
#include "gateway/insure_utilities.h"

#include "foundation/error.h"
#include "foundation/number_text.h"

namespace brellin {

Text GetCompactTime(His& his) {
  try {
    const DateTime::Fields now = GetServerDate(his).ToFields();
    // 2025-03-24 10:38:59 gives P, 3, O, A, 38, r, joined as P3OA38r.
    return Concat(NumToCode(now.year - 2000), NumToCode(now.month), NumToCode(now.day), NumToCode(now.hour),
                  NumToCode(now.minute), NumToCode(now.second));
  } catch (...) {
    ShowSystemMessage(his, CurrentError().description);
    return {};
  }
}

Text NumToCode(int32_t number) {
  // 36 to 41 would fall on the punctuation between "Z" and "a".
  const bool as_digits = number < 10 || (number >= 36 && number <= 41);
  // 10 gives "A" and 35 "Z"; 42 gives "a", because "A" plus 32 is "a", and 59 gives "r".
  return as_digits ? IntegerText(number) : Text(1, static_cast<char16_t>(u'A' + (number - 10)));
}

Value Decode(const Value& value, std::initializer_list<Value> searches_and_results) {
  const Value* search = searches_and_results.begin();
  for (; searches_and_results.end() - search >= 2; search += 2) {
    if (*search == value) return search[1];
  }
  // At most one element is left here: none after an even list, the default after an odd one.
  return search == searches_and_results.end() ? Value() : *search;
}

bool IsMaterialItem(His& his, int32_t item_id) {
  try {
    const RecordSet item = OpenSQLRecord(his, u"select qvmx_fun_是否材料判断([1]) as 是否材料 from dual",
                                         u"判断是否属于材料", IntegerText(item_id));
    return !RecordIsEmpty(item) && Nvl(item[u"是否材料"]) == u"1";
  } catch (...) {
    return false;
  }
}

Text GetPlatformDictLabel(His& his, TextView code, TextView dictionary) {
  const Text key = Nvl(code);
  const RecordSet entry =
      OpenSQLRecord(his, u"select * from YN_平台字典目录 where  字典类型=[1] And 字典键值 in([2])",
                    u"取代码值", dictionary, key);
  return RecordIsEmpty(entry) ? key : entry[u"字典标签"].ToText();
}

}  // namespace brellin
