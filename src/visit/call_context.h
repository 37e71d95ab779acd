// Tells the settlement cores whose visit they are working on.
#pragma once

#include <cstdint>

#include "foundation/record_set.h"
#include "foundation/text.h"
#include "gateway/gateway.h"

namespace brellin {

inline constexpr TextView kCardReadingQuery =
    u"select a.个人编号, A.病人ID, A.险种类别, A.凭证类型, A.凭证号码, A.参保地区划, A.卡片类型, A.人员证件类型, A.人员姓名, A.证件号码, A.社保卡令牌\r\n"
    u"from 自助机智慧医保数据 A \r\n"
    u"Where A.病人ID=[1]";

// What was stored when the patient's card was last read at a kiosk; no row when it never was.
RecordSet QueryCardReading(His& his, TextView patid);

// Makes the call context that of a general outpatient visit of the card's holder; the diagnosis stays.
// Refuses, and changes nothing, when the patient's card was never read.
void LoadCallContext(Gateway& gateway, TextView patid);

struct Diagnosis {
  Text code;
  Text name;
};

// Stands in where no doctor has made one, as for every registration.
inline Diagnosis DefaultDiagnosis() { return {u"Z01.700", u"实验室检查"}; }

void SetDiagnosis(InsureCallContext& context, const Diagnosis& diagnosis);

// Describes the call context in the visit record, and leaves the platform's visit as it is.
void FillVisitRecord(Gateway& gateway, int32_t patient, int16_t intInsure);

// The same for a visit that the platform does not know yet.
void StartVisitRecord(Gateway& gateway, int32_t patient, int16_t intInsure);

// The call log's key for the platform visit in the visit record.
CallLogKey VisitCallKey(const Gateway& gateway, int32_t patient, int16_t intInsure);

}  // namespace brellin
