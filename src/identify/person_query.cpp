#include "identify/person_query.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/procedure_call.h"
#include "gateway/insure_message.h"
#include "gateway/insure_utilities.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"

namespace brellin {
namespace {

constexpr TextView kRetiredCadresInsurance = u"340";

// The HIS finds the patient again by identity number and name, and the platform by person number: an answer
// whose values for them are missing, null, blank or no text names nobody. An output or a baseinfo that is no
// object fails where it is read.
std::optional<TextView> MissingIdentity(const Gateway& gateway) {
  const Json& output = gateway.call.gobjJsonOut.Item(u"output");
  if (!output.IsObject() || !output.Item(u"baseinfo").IsObject()) return std::nullopt;
  for (const TextView member : {u"psn_no", u"certno", u"psn_name"}) {
    const Json& value = output.Item(u"baseinfo").Item(member);
    if (value.IsContainer() || Trim(value.Scalar().TextOrEmpty(), kWhiteSpace).empty()) return member;
  }
  return std::nullopt;
}

// Such an answer is refused as the platform's refusals are, with the box of the platform call.
bool NamesThePerson(Gateway& gateway) {
  const std::optional<TextView> missing = MissingIdentity(gateway);
  if (!missing) return true;
  RefuseAcceptedAnswer(gateway, u"1101", Concat(u"人员基本信息缺少【", *missing, u"】！"));
  return false;
}

// The reason for a false is in `gstrInsureErr`.
bool SendPersonQuery(Gateway& gateway) {
  const 身份认证信息& card = gateway.gtypCardIdentity;
  if (!InitJsonHead(gateway, u"1101", card.参保地区划)) return false;
  AddInput(gateway, u"data",
           {
               {u"mdtrt_cert_type", CodeOf(card.凭证类型)},
               {u"mdtrt_cert_no", card.凭证号码},
               {u"card_sn", card.卡序列号},
               {u"begntime", u""},
               {u"psn_cert_type", card.人员证件类型},
               {u"certno", card.证件号码},
               {u"psn_name", card.人员姓名},
           });
  const bool accepted = CallInsurePlatform(gateway, u"1101") && NamesThePerson(gateway);
  gateway.logs.WriteTraceLog(u"【人员基本信息获取】",
                             accepted ? u"成功:" : u"失败:" + gateway.call.gstrInsureErr);
  return accepted;
}

struct Labelled {
  Labelled(His& his, const Json& item, TextView member, TextView dictionary)
      : code(item.TextAt(member)), label(GetPlatformDictLabel(his, code, dictionary)) {}

  Text code;
  Text label;
};

void StoreInsuranceItem(Gateway& gateway, const Json& item, PersonRows& rows) {
  Text& area = gateway.context.gstr参保地区划;
  if (area.empty()) area = item.TextAt(u"insuplc_admdvs");

  const Labelled insurance(gateway.his, item, u"insutype", u"INSUTYPE");
  const Labelled person(gateway.his, item, u"psn_type", u"PSN_TYPE");
  const Labelled civil_servant(gateway.his, item, u"cvlserv_flag", u"CVLSERV_FLAG");
  const Text balance = item.TextAt(u"balc");
  const Text status = item.TextAt(u"psn_insu_stas");
  const Text since = item.TextAt(u"psn_insu_date");
  const Text paused = item.TextAt(u"paus_insu_date");
  const Text employer = item.TextAt(u"emp_name");

  ExecuteProcedure(gateway.his,
                   ProcedureCall(u"QV_YN_平台参保信息_实时_Modify", rows.gstrPsnNo)
                       .Add(balance.empty() ? Argument(kNull) : Argument::Number(balance))
                       .Add(insurance.code, insurance.label, person.code, person.label)
                       .Add(status, Argument::Date(since), Argument::Date(paused))
                       .Add(civil_servant.code, civil_servant.label, area, employer),
                   u"参保信息");
  RecordAddRow(
      rows.grsInsuInfo,
      u"险种代码|险种类型|人员代码|人员类别|参保状态|参保日期|暂停日期|公务员代码|公务员标志|参保地区划|单位名称|余额",
      {insurance.code, insurance.label, person.code, person.label, status, since, paused, civil_servant.code,
       civil_servant.label, item.TextAt(u"insuplc_admdvs"), employer, balance});
}

void StoreIdentity(His& his, const Json& item, PersonRows& rows) {
  const Labelled identity(his, item, u"psn_idet_type", u"PSN_IDET_TYPE");
  const Labelled level(his, item, u"psn_type_lv", u"PSN_TYPE_LV");
  const Text memo = item.TextAt(u"memo");
  const Text begins = item.TextAt(u"begntime");
  const Text ends = item.TextAt(u"endtime");

  ExecuteProcedure(his,
                   ProcedureCall(u"QV_YN_平台参保身份_实时_Modify", rows.gstrPsnNo)
                       .Add(identity.code, identity.label, level.code, level.label)
                       .Add(memo, Argument::Date(begins), Argument::Date(ends)),
                   u"参保身份");
  RecordAddRow(rows.grsIdetInfo, u"身份代码|人员身份类别|等级代码|人员类别等级|备注|开始时间|结束时间",
               {identity.code, identity.label, level.code, level.label, memo, begins, ends});
}

void RefuseWhomTheKioskCannotServe(const InsuredPerson& person) {
  const bool employee = person.IsCoveredBy(kEmployeesInsurance);
  if (person.IsCoveredBy(kRetiredCadresInsurance)) {
    Refuse(employee ? u"当前患者为离休职工，请到收费室办理！"
                    : u"当前患者为离休人员，暂不支持，请到收费室办理！");
  }
  if (!employee && !person.IsCoveredBy(kResidentsInsurance)) {
    Refuse(u"当前患者不是职工保险或居民保险，暂不支持，请到收费室办理！");
  }
}

InsuredPerson StorePerson(Gateway& gateway, const Json& output) {
  InsuredPerson person;
  PersonRows rows;
  person.baseinfo = output.ObjectAt(u"baseinfo");
  rows.gstrPsnNo = person.baseinfo.TextAt(u"psn_no");

  RecordInit(
      rows.grsInsuInfo,
      u"余额,201,18|险种代码,201,6|险种类型,201,100|人员代码,201,6|人员类别,201,100|参保状态,201,2|"
      u"参保日期,201,20|暂停日期,201,20|公务员代码,201,6|公务员标志,201,50|参保地区划,201,10|单位名称,201,200");
  ExecuteProcedure(gateway.his, ProcedureCall(u"QV_YN_平台参保信息_实时_Delete", rows.gstrPsnNo),
                   u"删除数据");
  person.insuinfo = output.ArrayAt(u"insuinfo");
  for (const Json& item : person.insuinfo.Items()) StoreInsuranceItem(gateway, item, rows);

  RefuseWhomTheKioskCannotServe(person);

  RecordInit(rows.grsIdetInfo,
             u"身份代码,201,3|人员身份类别,201,100|等级代码,201,3|人员类别等级,201,100|备注,201,500|"
             u"开始时间,201,20|结束时间,201,20");
  ExecuteProcedure(gateway.his, ProcedureCall(u"QV_YN_平台参保身份_实时_Delete", rows.gstrPsnNo),
                   u"删除数据");
  for (const Json& item : output.ArrayAt(u"idetinfo").Items()) StoreIdentity(gateway.his, item, rows);

  gateway.person_rows = std::move(rows);
  return person;
}

}  // namespace

bool InsuredPerson::IsCoveredBy(TextView insutype) const {
  return std::any_of(insuinfo.Items().begin(), insuinfo.Items().end(), [insutype](const Json& item) {
    return item.TextAt(u"insutype") == insutype && item.TextAt(u"psn_insu_stas") == u"1";
  });
}

InsuredPerson GetPersonInsureInfo(Gateway& gateway) {
  // Nothing of the previous person may be stored for this one.
  gateway.person_rows = {};
  gateway.context.gstr参保地区划.clear();

  Text failure;
  try {
    if (SendPersonQuery(gateway)) return StorePerson(gateway, AnswerOutput(gateway));
    failure = gateway.call.gstrInsureErr;
  } catch (...) {
    failure = CurrentError().description;
    ShowInsureMsg(gateway, failure, Dialogs::kSystemModal, u"");
  }
  Refuse(failure);
}

}  // namespace brellin
