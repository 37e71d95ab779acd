#include "identify/insurance_credential.h"

#include <vector>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "gateway/insure_records.h"
#include "gateway/platform_call.h"
#include "gateway/platform_message.h"
#include "gateway/sign_in.h"
#include "identify/patient_record.h"
#include "identify/person_query.h"

namespace brellin {
namespace {

// Each step of the gateway has shown its own message, and left the reason for the kiosk.
void Require(const Gateway& gateway, bool succeeded) {
  if (!succeeded) Refuse(TrimAtNul(gateway.call.gstrInsureErr));
}

struct IdentityRead {
  TextView mdtrt_cert_type{};
  TextView cardtype{};
  TextView businesstype{};
  Text operatorid{};
  TextView operatorname{};
  Text officeid{};
  TextView officename{};
};

void BuildIdentityRead(Gateway& gateway, const IdentityRead& read) {
  Require(gateway, InitJsonHead(gateway, u"1191", u""));
  AddInput(gateway, u"data",
           {
               {u"mdtrt_cert_type", read.mdtrt_cert_type},
               {u"cardtype", read.cardtype},
               {u"businesstype", read.businesstype},
               {u"operatorid", read.operatorid},
               {u"operatorname", read.operatorname},
               {u"officeid", read.officeid},
               {u"officename", read.officename},
           });
}

void ReadSocialSecurityCard(Gateway& gateway) {
  gateway.logs.WriteTraceLog(u"【读医保卡】", u"开始");
  Require(gateway, InitInsureSignIn(gateway, kInsuranceType));
  BuildIdentityRead(gateway, {.mdtrt_cert_type = u"03", .cardtype = u"0"});
  const bool read = CallInsurePlatform(gateway, u"1191");
  gateway.logs.WriteTraceLog(u"【身份认证】", read ? u"成功:" : u"失败:" + gateway.call.gstrInsureErr);
  Require(gateway, read);

  const Json info = AnswerOutput(gateway).ObjectAt(u"cardinfo");
  ClearInsureRecord(gateway, u"身份认证信息");
  身份认证信息& card = gateway.gtypCardIdentity;
  card.凭证类型 = kSocialSecurityCard;
  card.凭证号码 = info.TextAt(u"cardno");
  card.卡片类型 = u"0";
  card.人员证件类型 = info.TextAt(u"psn_cert_type");
  card.人员姓名 = info.TextAt(u"psn_name");
  card.证件号码 = info.TextAt(u"ssn_code");
  card.社保卡令牌 = info.TextAt(u"cardtoken");
  card.卡序列号 = info.TextAt(u"card_sn");
  card.参保地区划 = info.TextAt(u"insuplc_admdvs");
  gateway.logs.tokens().Remember(card.社保卡令牌);
}

void ReadElectronicVoucher(Gateway& gateway) {
  gateway.logs.WriteTraceLog(u"【电子医保凭证初始化】", u"开始");
  Require(gateway, InitInsureSignIn(gateway, kInsuranceType));
  gateway.logs.WriteTraceLog(u"【电子医保凭证初始化】", u"结束");
  const Operator& user = gateway.his.UserInfo;
  BuildIdentityRead(gateway, {
                                 .mdtrt_cert_type = u"01",
                                 .businesstype = u"01301",
                                 .operatorid = IntegerText(user.ID),
                                 .operatorname = user.姓名,
                                 .officeid = IntegerText(user.部门ID),
                                 .officename = user.部门名称,
                             });
  gateway.logs.WriteTraceLog(u"【电子医保凭证】入参", JsonToString(gateway.call.gobjJsonHead));
  Require(gateway, CallInsurePlatform(gateway, u"1191"));

  const Json info = AnswerOutput(gateway).ObjectAt(u"ecinfo");
  ClearInsureRecord(gateway, u"身份认证信息");
  身份认证信息& card = gateway.gtypCardIdentity;
  card.凭证类型 = kElectronicVoucher;
  card.凭证号码 = info.TextAt(u"ectoken");
  card.人员证件类型 = info.TextAt(u"psn_cert_type");
  card.人员姓名 = info.TextAt(u"username");
  card.证件号码 = info.TextAt(u"idno");
  card.参保地区划 = info.TextAt(u"insuorg");
  gateway.logs.tokens().Remember(card.凭证号码);
}

// The insurance under which the kiosk settles for this person.
struct Cover {
  TextView insutype;
  Text employer = u"0";
  double balance = 0;
  Text area = u"0";
};

// The employees' insurance wins over the residents', and of several items of one type the last.
Cover ChooseCover(const InsuredPerson& person) {
  Cover cover{person.IsCoveredBy(kEmployeesInsurance) ? kEmployeesInsurance : kResidentsInsurance};
  if (!person.IsCoveredBy(cover.insutype)) Refuse(u"未匹配到当前患者的险种类型！");
  for (const Json& item : person.insuinfo.Items()) {
    if (item.TextAt(u"insutype") != cover.insutype) continue;
    const Text balance = item.TextAt(u"balc");
    cover.employer = item.TextAt(u"emp_name");
    cover.balance = balance.empty() ? 0 : ToNumber(balance);
    cover.area = item.TextAt(u"insuplc_admdvs");
  }
  return cover;
}

std::vector<Text> PatientInfo(const Json& baseinfo, const Cover& cover) {
  const Text certno = baseinfo.TextAt(u"certno");
  const Text balance = FormatNumText(cover.balance);
  return {
      certno,                                                        // 1
      baseinfo.TextAt(u"psn_no"),                                    // 2
      u"",                                                           // 3
      baseinfo.TextAt(u"psn_name"),                                  // 4
      LeadingNumber(baseinfo.TextAt(u"gend")) == 1 ? u"男" : u"女",  // 5
      Text(Trim(baseinfo.TextAt(u"brdy"))),                          // 6
      Without(certno, u" "),                                         // 7
      Text(Trim(cover.employer)),                                    // 8
      u"0",                                                          // 9
      u"",                                                           // 10
      u"",                                                           // 11
      balance,                                                       // 12
      u"0",                                                          // 13
      u"",                                                           // 14
      u"1",                                                          // 15
      u"000.001|待查",                                               // 16
      u"",                                                           // 17
      u"",                                                           // 18
      balance,                                                       // 19
      u"0",                                                          // 20
      u"0",                                                          // 21
      u"",                                                           // 22
  };
}

void SaveCardReading(Gateway& gateway, int32_t patient, TextView psn_no, const Cover& cover) {
  const 身份认证信息& card = gateway.gtypCardIdentity;
  const ProcedureCall call =
      ProcedureCall(u"Qvmx_自助机智慧医保", psn_no, patient, Argument::Number(cover.insutype))
          .Add(card.凭证类型, card.凭证号码, cover.area)
          .Add(card.卡片类型, card.人员证件类型, card.人员姓名, card.证件号码, card.社保卡令牌);
  ExecuteProcedure(gateway.his, call, u"自助机");
  gateway.logs.WriteTraceLog(u"【保存自助机智慧医保数据】", call.text());
}

// A patient without an address gets the employer's name as one.
void FillMissingAddress(His& his, int32_t patient, TextView employer) {
  const RecordSet housed =
      OpenSQLRecord(his, u"select a.病人id  from 病人信息 a where  a.病人id=[1] and a.家庭地址 is not null",
                    u"获取病人id", patient);
  if (RecordIsEmpty(housed)) {
    ExecuteSQL(his, u"update 病人信息 set 家庭地址 = ? where 病人id = ?", {employer, patient});
  }
}

// The HIS wants the values in quotes. Its copy of the balance is always 0.
void ResetAccountItems(His& his, int32_t patient) {
  constexpr TextView kProcedure = u"qv_保险帐户_更新信息";
  ExecuteProcedure(his, ProcedureCall(kProcedure, patient, kInsuranceType, u"人员身份", u"''"),
                   u"更新人员类别");
  ExecuteProcedure(his, ProcedureCall(kProcedure, patient, kInsuranceType, u"帐户余额", u"'0'"),
                   u"更新帐户余额");
}

}  // namespace

IdentifiedPatient IdentifyInsured(Gateway& gateway, Credential credential) {
  if (credential == Credential::kCard) {
    ReadSocialSecurityCard(gateway);
  } else {
    ReadElectronicVoucher(gateway);
  }
  gateway.context.gstr凭证类型 = gateway.gtypCardIdentity.凭证类型;
  gateway.context.gstr凭证号码 = gateway.gtypCardIdentity.凭证号码;

  const InsuredPerson person = GetPersonInsureInfo(gateway);
  const Cover cover = ChooseCover(person);
  const PatientOrReason patient =
      BuildPatiInfo(gateway, AgeMode::kAtAdmission, PatientInfo(person.baseinfo, cover), 0, kInsuranceType);
  if (patient.id == 0) Refuse(patient.mstrErrDesc);

  SaveCardReading(gateway, patient.id, person.baseinfo.TextAt(u"psn_no"), cover);
  FillMissingAddress(gateway.his, patient.id, cover.employer);
  ResetAccountItems(gateway.his, patient.id);
  return {patient.id, cover.balance};
}

}  // namespace brellin
