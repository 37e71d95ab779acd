#include "identify/patient_lookup.h"

#include "foundation/database.h"
#include "foundation/error.h"

namespace brellin {
namespace {

constexpr TextView kCaption = u"获取病人id";

int32_t FirstPatient(const RecordSet& patients) {
  if (RecordIsEmpty(patients)) Refuse(u"未查询到病人信息！");
  return patients[u"病人id"].ToLong();
}

}  // namespace

int32_t FindByReceiptOrCard(His& his, TextView number) {
  if (number.empty()) number = u"A";
  const char16_t first = ToUpper(number.substr(0, 1)).front();
  if (first >= u'A' && first <= u'Z') {
    return FirstPatient(OpenSQLRecord(his, u"select distinct a.病人id  from 门诊费用记录 a where a.no = [1]",
                                      kCaption, number));
  }
  const RecordSet holder = OpenSQLRecord(
      his,
      u"select a.病人id  from 病人信息 a,病人医疗卡信息 b where  a.病人id=b.病人id  And b.卡类别id = 1 And b.卡号 = [1]",
      kCaption, number);
  if (!RecordIsEmpty(holder)) return FirstPatient(holder);
  return FirstPatient(
      OpenSQLRecord(his, u"select a.病人id  from 病人信息 a where a.门诊号 = [1]", kCaption, number));
}

int32_t FindByIdentityCard(His& his, TextView number) {
  return FirstPatient(OpenSQLRecord(
      his,
      u"select a.病人id  from 病人医疗卡信息 a,医疗卡类别 b where  a.卡类别id=b.id and b.名称='二代身份证' and a.卡号=[1]",
      kCaption, number));
}

int32_t FindByOutpatientNumber(His& his, TextView number) {
  return FirstPatient(
      OpenSQLRecord(his, u"select a.病人id  from 病人信息 a where a.门诊号=[1]", kCaption, number));
}

int32_t FindByNameAndPhone(His& his, TextView name, TextView phone) {
  return FirstPatient(OpenSQLRecord(
      his, u"select a.病人id  from 病人信息 a where a.姓名=[1] and a.家庭电话=[2]", kCaption, name, phone));
}

}  // namespace brellin
