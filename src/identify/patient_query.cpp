#include "identify/patient_query.h"

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "gateway/handler_frame.h"
#include "gateway/kiosk_answer.h"
#include "identify/health_code.h"
#include "identify/insurance_credential.h"
#include "identify/patient_lookup.h"

namespace brellin {
namespace {

constexpr HandlerLabels kLabels = {{u"mdl读卡", u"qvOneCard_BMZXX01"}, u"【读卡出参】"};

struct ReadCardIn {
  Text cardno;
  Text cardtype;
  Text sfzh;
  Text hzxm;
  Text phone;
};

ReadCardIn ReadRequest(const KioskRequestState& request) {
  return {
      .cardno = RequestParameter(request, u"cardno"),
      .cardtype = RequestParameter(request, u"cardtype"),
      .sfzh = RequestParameter(request, u"sfzh"),
      .hzxm = RequestParameter(request, u"hzxm"),
      .phone = RequestParameter(request, u"phone"),
  };
}

// On the roads that leave the hospital every failure counts as a refusal, and is logged with the refusals.
template <typename Road>
auto RefusingOnFailure(const Road& road) {
  try {
    return road();
  } catch (...) {
    Refuse(CurrentError().description);
  }
}

// The last two types go by value, so that "08" and "9.0" select them too.
IdentifiedPatient IdentifyByType(Gateway& gateway, const ReadCardIn& in) {
  const auto by_credential = [&](Credential credential) {
    return RefusingOnFailure([&] { return IdentifyInsured(gateway, credential); });
  };
  if (in.cardtype == u"1") return {FindByReceiptOrCard(gateway.his, in.cardno)};
  if (in.cardtype == u"2") return by_credential(Credential::kCard);
  if (in.cardtype == u"4") return {FindByIdentityCard(gateway.his, in.cardno)};
  if (in.cardtype == u"5") return {FindByOutpatientNumber(gateway.his, in.cardno)};
  if (in.cardtype == u"6") return {FindByNameAndPhone(gateway.his, in.hzxm, in.phone)};
  const double type = ToNumber(in.cardtype);
  if (type == 8) return {RefusingOnFailure([&] { return IdentifyByHealthCode(gateway, in.cardno); })};
  if (type == 9) return by_credential(Credential::kVoucher);
  Refuse(u"不能识别的查询类型【", in.cardtype, u" 】");
}

RecordSet LoadPatient(His& his, int32_t id) {
  return OpenSQLRecord(
      his,
      u"select a.病人id, a.姓名, a.性别, a.身份证号, a.家庭地址, 0 as 挂号标志, a.家庭电话, a.门诊号,"
      u" to_char(a.出生日期, 'yyyy-mm-dd') as 出生日期, nvl(c.预交余额, 0) as 门诊帐户余额,"
      u" b.名称 as 医保类型说明, a.险类"
      u" from 病人信息 a, 保险类别 b, 病人余额 c"
      u" where a.险类 = b.序号(+) and a.病人id = c.病人id(+) and c.性质(+) = 1 and c.类型(+) = 1 and a.病人id = [1]",
      u"获取病人信息", id);
}

// Another kiosk may number the same patient at the same time. The number stored first is his.
Text AssignOutpatientNumber(His& his, int32_t id) {
  Text number =
      OpenSQLRecord(his, u"select nextno(3) as 门诊号 from dual ", u"获取门诊号")[u"门诊号"].ToText();
  constexpr TextView kStore = u"update 病人信息 set 门诊号 = ? where 病人id = ? and 门诊号 is null";
  if (ExecuteSQL(his, kStore, {number, id}) != 0) return number;
  const RecordSet stored =
      OpenSQLRecord(his, u"select a.门诊号 from 病人信息 a where a.病人id = [1]", u"获取门诊号", id);
  return stored[u"门诊号"].ToText();
}

Text QueryPatient(Gateway& gateway) {
  const ReadCardIn in = ReadRequest(gateway.request);
  if (in.cardtype.empty()) Refuse(u"查询类型为空！");
  gateway.logs.WriteTraceLog(u"【解析入参】", u"正常");

  const IdentifiedPatient patient = IdentifyByType(gateway, in);
  const RecordSet row = LoadPatient(gateway.his, patient.id);
  const Text 门诊号 =
      row[u"门诊号"].IsNull() ? AssignOutpatientNumber(gateway.his, patient.id) : row[u"门诊号"].ToText();

  const Text lines = TagLines({
      {u"patid", row[u"病人id"].TextOrEmpty()},
      {u"cardno", 门诊号},
      {u"cardtype", in.cardtype},
      {u"pzlx", in.cardtype},
      {u"hzxm", row[u"姓名"].TextOrEmpty()},
      {u"sex", row[u"性别"].TextOrEmpty()},
      {u"sfzh", Nvl(row[u"身份证号"])},
      {u"lxdz", Nvl(row[u"家庭地址"])},
      {u"ghbz", Nvl(row[u"挂号标志"])},
      {u"lxdh", Nvl(row[u"家庭电话"])},
      {u"blh", u""},
      {u"birth", row[u"出生日期"].TextOrEmpty()},
      {u"zhye", Nvl(row[u"门诊帐户余额"])},
      {u"ybsm", Nvl(row[u"医保类型说明"])},
      {u"ybdm", Nvl(row[u"险类"])},
      {u"ybye", FormatNumText(patient.platform_balance)},
  });
  return Concat(kCrLf, u" <item>", lines, kCrLf, u" </item>");
}

}  // namespace

int16_t qvOneCard_BMZXX01(Gateway& gateway, Text& OutXml) {
  return RunHandler(gateway, kLabels, OutXml, [&] { return QueryPatient(gateway); });
}

}  // namespace brellin
