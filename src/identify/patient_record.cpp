#include "identify/patient_record.h"

#include <optional>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/procedure_call.h"
#include "gateway/handler_frame.h"

namespace brellin {
namespace {

constexpr TextView kAgeCaption = u"取年龄";
constexpr TextView kPatientCaption = u"医保接口";

class Fields {
 public:
  explicit Fields(const std::vector<Text>& info) : info_(info) {}

  TextView operator[](size_t field) const { return field <= info_.size() ? info_[field - 1] : TextView(); }
  double Number(size_t field) const { return LeadingNumber((*this)[field]); }

  TextView name() const { return (*this)[4]; }
  TextView sex() const { return (*this)[5]; }
  TextView birth() const { return (*this)[6]; }
  TextView identity_number() const { return (*this)[7]; }
  TextView employer() const { return (*this)[8]; }

  // The A123 of "Company(A123)".
  TextView employer_code() const {
    const size_t open = employer().rfind(u'(');
    if (open == TextView::npos) return {};
    const TextView rest = employer().substr(open + 1);
    return rest.substr(0, rest.empty() ? 0 : rest.size() - 1);
  }

 private:
  const std::vector<Text>& info_;
};

struct Age {
  DateTime birth;
  DateTime reference_date;
  Text text{};
};

std::optional<DateTime> LatestAdmission(His& his, int32_t patient) {
  const RecordSet latest = OpenSQLRecord(
      his, u"select max(入院时间) as 入院时间 from 病人信息 where 病人id=[1]", kAgeCaption, patient);
  if (RecordIsEmpty(latest) || latest[u"入院时间"].IsNull()) return std::nullopt;
  return latest[u"入院时间"].ToDateTime();
}

Age CountAge(His& his, AgeMode mode, int32_t patient, DateTime birth, DateTime now) {
  if (mode != AgeMode::kToday && mode != AgeMode::kAtAdmission && mode != AgeMode::kAlsoToday) {
    return {birth, now};
  }

  std::optional<DateTime> day = mode == AgeMode::kAtAdmission ? LatestAdmission(his, patient) : std::nullopt;
  if (!day) day = OpenSQLRecord(his, u"select sysdate as a  from dual", kAgeCaption)[u"a"].ToDateTime();
  const RecordSet age = OpenSQLRecord(his, u"select Qv_Age_Calc(0, [1], [2]) as 年龄 from dual", kAgeCaption,
                                      birth, day->Date());
  return {birth, day->Date(), Text(Trim(age[u"年龄"].TextOrEmpty()))};
}

// The HIS may hold one person several times: an open bill of today decides, else the latest visit.
RecordSet FindPatient(Gateway& gateway, const Fields& info) {
  constexpr TextView kByOpenBill =
      u"select nvl(max(a.病人ID), 0) as 病人ID from 病人信息 a, 门诊费用记录 b"
      u" where a.病人id = b.病人id and a.身份证号 = [1] and a.姓名 = [2]"
      u" and b.记录状态 = 0 and b.登记时间 > trunc(sysdate)";
  constexpr TextView kByLatestVisit =
      u"select * from 病人信息 where 身份证号 = [1] and 姓名 = [2] order by 就诊时间 desc nulls last";
  const auto look_up = [&](TextView trace, TextView sql, TextView caption) {
    gateway.logs.WriteTraceLog(trace, Join({sql, info.identity_number(), info.name()}, u"|"));
    return OpenSQLRecord(gateway.his, sql, caption, info.identity_number(), info.name());
  };

  const int32_t billed = look_up(u"【获取病人id】", kByOpenBill, u"取病人id")[u"病人ID"].ToLong();
  gateway.logs.WriteTraceLog(u"【获取病人id】", IntegerText(billed));
  if (billed == 0) return look_up(u"【获取最近就诊病人信息】", kByLatestVisit, kPatientCaption);
  return OpenSQLRecord(gateway.his, u"select * from 病人信息 where 病人ID = [1]", kPatientCaption, billed);
}

int32_t InsertPatient(Gateway& gateway, const Fields& info, const Age& age, int16_t intInsure) {
  const int32_t patient =
      OpenSQLRecord(gateway.his, u"select Nextno(1) as 病人id from dual", kPatientCaption)[u"病人id"]
          .ToLong();
  const ProcedureCall call =
      ProcedureCall(u"qv_病人信息_Insert", patient, kNull, kNull, u"城镇职工基本医疗保险")
          .Add(info.name(), info.sex(), age.text, Argument::Day(age.birth))
          .Add(kNull, info.identity_number())
          .AddNulls(14)
          .Add(info.employer())
          .AddNulls(6)
          .Add(intInsure, age.reference_date)
          .AddNulls(13);
  gateway.logs.WriteTraceLog(u"【qv_病人信息_Insert】", call.text());
  ExecuteProcedure(gateway.his, call, u"病人信息");
  return patient;
}

// Empty when the stored patient may be rewritten.
Text ObjectionTo(const RecordSet& stored, const Fields& info) {
  if (!stored[u"停用时间"].IsNull()) return u"该病人的信息已经停用。";
  const Value& name = stored[u"姓名"];
  if (name.IsNull() || name.ToText() == info.name()) return {};
  return Concat(u"病人原有登记的姓名是 ", name.ToText(), u" ，与刷卡得到的姓名 ", info.name(), u" 不符!");
}

// The procedure writes every column, so those that the card does not know go back as they are stored.
void UpdatePatient(His& his, int32_t patient, const RecordSet& stored, const Fields& info, const Age& age,
                   int16_t intInsure) {
  const auto text = [&](TextView column) { return stored[column].TextOrEmpty(); };
  const auto number = [&](TextView column) { return Argument::Number(stored[column]); };
  ExecuteProcedure(
      his,
      ProcedureCall(u"qv_病人信息_Update", patient, number(u"门诊号"), number(u"住院号"), text(u"费别"),
                    text(u"医疗付款方式"))
          .Add(info.name(), info.sex(), age.text, Argument::Day(age.birth), text(u"出生地点"),
               info.identity_number())
          .Add(text(u"身份"), text(u"职业"), text(u"民族"), text(u"国籍"), text(u"学历"), text(u"婚姻状况"))
          .Add(text(u"家庭地址"), text(u"家庭电话"), text(u"户口地址邮编"))
          .Add(text(u"联系人姓名"), text(u"联系人关系"), text(u"联系人地址"), text(u"联系人电话"))
          .Add(number(u"合同单位ID"), info.employer())
          .Add(text(u"单位电话"), text(u"单位邮编"), text(u"单位开户行"), text(u"单位帐号"))
          .Add(text(u"担保人"), number(u"担保额"), intInsure),
      u"病人信息更新");
}

void WriteAccount(His& his, int32_t patient, const Fields& info, DateTime reference_date, int16_t intInsure) {
  ExecuteProcedure(his,
                   ProcedureCall(u"qv_保险帐户_insert", patient, intInsure, ToLong(info.Number(9)))
                       .Add(info[1] == u"-1" ? info[2] : info[1], info[2], info[3])
                       .Add(info[10], info[16], info[11], info.employer_code())
                       .Add(info.Number(12), info.Number(13))
                       .Add(info.Number(14) == 0 ? Argument(kNull) : Argument(info.Number(14)))
                       .Add(info.Number(15) == 0 ? 1 : info.Number(15))
                       .Add(0, info[18], reference_date),
                   u"保险帐户");

  ProcedureCall yearly(u"qv_帐户年度信息_Insert", patient, intInsure, reference_date.ToFields().year);
  for (const size_t field : {19, 20, 21, 22, 23, 25, 26, 27}) yearly.Add(info.Number(field));
  ExecuteProcedure(his, yearly, u"帐户年度信息");
}

// Gives a reason only before it has written anything.
PatientOrReason WritePatient(Gateway& gateway, AgeMode mode, const Fields& info, int32_t patient,
                             int16_t intInsure) {
  const DateTime now = GetServerDate(gateway.his);
  const std::optional<DateTime> birth = DateTime::Parse(info.birth());
  if (!birth) return {0, u"该病人的医保卡读取病人出生日期错误,请检查！"};
  const Age age = CountAge(gateway.his, mode, patient, birth->Date(), now);

  const RecordSet stored = FindPatient(gateway, info);
  if (RecordIsEmpty(stored)) {
    patient = InsertPatient(gateway, info, age, intInsure);
  } else {
    if (Text objection = ObjectionTo(stored, info); !objection.empty()) return {0, objection};
    if (patient == 0) patient = stored[u"病人ID"].ToLong();
    UpdatePatient(gateway.his, patient, stored, info, age, intInsure);
  }
  WriteAccount(gateway.his, patient, info, age.reference_date, intInsure);
  return {patient};
}

}  // namespace

PatientOrReason BuildPatiInfo(Gateway& gateway, AgeMode mode, const std::vector<Text>& info, int32_t patient,
                              int16_t intInsure) {
  if (info.empty()) return {patient};
  try {
    BeginHandlerTransaction(gateway);
    PatientOrReason result = WritePatient(gateway, mode, Fields(info), patient, intInsure);
    if (result.id != 0) {
      CommitHandlerTransaction(gateway);
    } else {
      RollBackHandlerTransaction(gateway);
    }
    return result;
  } catch (...) {
    const Error error = CurrentError();
    RollBackHandlerTransaction(gateway);
    LogFailure(gateway, {u"mdl读卡", u"BuildPatiInfo"}, error);
    return {0, UserMessage(error)};
  }
}

PatientOrReason BuildPatiInfo(Gateway& gateway, AgeMode mode, TextView info, int32_t patient,
                              int16_t intInsure) {
  return BuildPatiInfo(gateway, mode, Split(Trim(info).empty() ? TextView() : info, u';'), patient,
                       intInsure);
}

}  // namespace brellin
