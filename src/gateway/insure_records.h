// Clearing and saving the records of a visit. A record is addressed by the name of its type.
#pragma once

#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

// The visit record keeps its 结算时间 and 个人编号, the fund splits their 医院负担 and 医疗费总额. An unknown
// key does nothing.
void ClearInsureRecord(Gateway& gateway, TextView key);

// Clears the settlement record, the visit record and both fund splits.
void ClearVisitRecords(Gateway& gateway);

// Writes "保险结算记录" or "就诊登记记录" to the HIS; false for any other key. A database error is raised.
bool SaveInsureRecord(Gateway& gateway, TextView key);

// Forgets the current visit, but not the call context. The identity text that it returns is always empty.
Text 身份标识_YNZHYB(Gateway& gateway);

}  // namespace brellin
