// The messages about operators and insured persons.
#include "common/utf8.h"
#include "platform/message.h"

namespace brellin::standin {
namespace {

constexpr const char* kIdentityCard = "01";  // A psn_cert_type.

// An empty date goes out as JSON null, not as an empty text.
Output TextOrNull(const std::string& text) { return text.empty() ? Output() : Output(text); }

int AgeOf(const Person& person, DateTime now) {
  const std::optional<DateTime> birth = DateTime::Parse(FromUtf8(person.brdy));
  // A birth date that cannot be parsed gives the age 0, not a refusal.
  if (!birth) return 0;
  // The comparison takes one year off until the birthday is reached. For a birth on 1980-05-17,
  // the day 2024-05-16 gives 44 - 1 = 43, as "0516" sorts before "0517", and the next day gives
  // 44.
  return now.ToFields().year - birth->ToFields().year - (now.Format(u"MMdd") < birth->Format(u"MMdd"));
}

// The holder of the credential, who must also be the one that the message describes.
const Person& DescribedPerson(const Message& message, const Members& data) {
  const Person& person = PersonByCredential(message, data);
  // The credential alone finds the person, but certno must then match too, whatever the credential
  // type. psn_name must be filled but is not compared.
  data.RequireEqual("psn_cert_type", kIdentityCard);
  data.RequireEqual("certno", person.certno);
  data.Filled("psn_name");
  return person;
}

}  // namespace

Output BaseInfo(const Person& person, DateTime now) {
  return {{"psn_no", person.psn_no}, {"psn_cert_type", kIdentityCard},
          {"certno", person.certno}, {"psn_name", person.psn_name},
          {"gend", person.gend},     {"naty", "01"},
          {"brdy", person.brdy},     {"age", AgeOf(person, now)}};
}

Person& PersonByNumber(const Message& message, const Members& data) {
  for (auto& [key, person] : message.state.persons) {
    if (person.psn_no == data.Filled("psn_no")) return person;
  }
  throw Refusal("未查询到参保人信息");
}

Person& PersonByCredential(const Message& message, const Members& data) {
  const std::string& type = data.Filled("mdtrt_cert_type");
  // With the type settled here, the last branch of the choice below can stand for 03.
  Require(type == "01" || type == "02" || type == "03", "就诊凭证类型不正确");
  for (auto& [key, person] : message.state.persons) {
    const std::string& credential = type == "01"   ? person.ectoken
                                    : type == "02" ? person.certno
                                                   : person.cardno;
    // Filled refuses an empty number, so none can match a person whose own credential is empty.
    if (credential == data.Filled("mdtrt_cert_no")) return person;
  }
  throw Refusal("就诊凭证无效");
}

Output SignIn(const Message& message) {
  const Members data = message.input.Object("signIn");
  const std::string& opter = message.header.Filled("opter");
  // The sign-in is stored for the header's operator, with whom CheckHeader compares later
  // messages, so the input must name the same one.
  data.RequireEqual("opter_no", opter);
  data.TextOrEmpty("mac");
  data.TextOrEmpty("ip");

  // Drawn after the checks, so a refused sign-in uses up no number. Earlier sign-ins of the
  // operator stay valid, as the new entry is added beside them.
  const std::string sign_no = NextId(message.state, "Q");
  message.state.sign_ins[sign_no] = opter;
  return {{"signinoutb", {{"sign_time", TimeText(message.now)}, {"sign_no", sign_no}}}};
}

Output SignOut(const Message& message) {
  const Members data = message.input.Object("signOut");
  const auto sign_in = message.state.sign_ins.find(data.Filled("sign_no"));
  Require(sign_in != message.state.sign_ins.end(), "签到流水号无效");
  data.RequireEqual("opter_no", sign_in->second);

  // From now on CheckHeader refuses this number in messages that need a sign-in.
  message.state.sign_ins.erase(sign_in);
  return {{"signoutoutb", {{"sign_time", TimeText(message.now)}}}};
}

Output ReadCredential(const Message& message) {
  const Members data = message.input.Object("data");
  // The person is the one at the reader, whatever the request says. at() relies on a known key,
  // which StandAtReader checks before it sets one.
  const Person& person = message.state.persons.at(message.state.at_reader);
  if (data.Filled("mdtrt_cert_type") == "03") {
    data.RequireEqual("cardtype", "0");
    return {{"cardinfo",
             {{"cardno", person.cardno},
              {"card_sn", person.card_sn},
              {"psn_name", person.psn_name},
              {"psn_cert_type", kIdentityCard},
              {"cardtoken", person.cardtoken},
              {"ssn_code", person.certno},
              {"insuplc_admdvs", person.insuplc_admdvs}}}};
  }
  // What is left must be 01. The type 02 is refused here, though PersonByCredential accepts it.
  data.RequireEqual("mdtrt_cert_type", "01");
  data.RequireFilled({"businesstype", "operatorid", "operatorname", "officeid", "officename"});
  return {{"ecinfo",
           {{"ectoken", person.ectoken},
            {"username", person.psn_name},
            {"psn_cert_type", kIdentityCard},
            {"idno", person.certno},
            {"insuorg", person.insuplc_admdvs}}}};
}

Output QueryPerson(const Message& message) {
  const Members data = message.input.Object("data");
  const Person& person = DescribedPerson(message, data);
  // card_sn is asked for only with type 03, for which ReadCredential gives it out.
  if (data.Filled("mdtrt_cert_type") == "03") data.RequireEqual("card_sn", person.card_sn);

  // Made an array at once, so a person without insurances gets [] and not null.
  Output insurances = Output::array();
  for (const Insurance& insurance : person.insurances) {
    insurances.push_back({{"balc", Yuan(insurance.balance)},
                          {"insutype", insurance.insutype},
                          {"psn_type", insurance.psn_type},
                          {"psn_insu_stas", insurance.psn_insu_stas},
                          {"psn_insu_date", insurance.psn_insu_date},
                          {"paus_insu_date", TextOrNull(insurance.paus_insu_date)},
                          {"cvlserv_flag", insurance.cvlserv_flag},
                          {"insuplc_admdvs", insurance.insuplc_admdvs},
                          {"emp_name", insurance.emp_name}});
  }
  Output identities = Output::array();
  for (const Identity& identity : person.identities) {
    identities.push_back({{"psn_idet_type", identity.psn_idet_type},
                          {"psn_type_lv", identity.psn_type_lv},
                          {"memo", identity.memo},
                          {"begntime", identity.begntime},
                          {"endtime", identity.endtime}});
  }
  return {{"baseinfo", BaseInfo(person, message.now)}, {"insuinfo", insurances}, {"idetinfo", identities}};
}

Output VerifyIdentity(const Message& message) {
  const Members data = message.input.Object("data");
  const Person& person = DescribedPerson(message, data);
  // The input has an infno of its own beside the header's, and 2207 is the one value accepted.
  data.RequireEqual("infno", "2207");
  if (data.Filled("mdtrt_cert_type") == "03") {
    data.RequireEqual("cardtype", "0");
    data.RequireEqual("cardtoken", person.cardtoken);
  }

  // What is stored is the person's number, not the credential that was shown.
  message.state.verified.insert(person.psn_no);
  // An empty object and not null, as CutShort looks for the brace that opens output.
  return Output::object();
}

Output QueryChronicDiseases(const Message& message) {
  // No credential is asked for here; psn_no is enough.
  const Person& person = PersonByNumber(message, message.input.Object("data"));
  Output registrations = Output::array();
  for (const ChronicRegistration& registration : person.chronic_registrations) {
    registrations.push_back({{"opsp_dise_code", registration.opsp_dise_code},
                             {"opsp_dise_name", registration.opsp_dise_name},
                             {"begndate", registration.begndate},
                             {"enddate", TextOrNull(registration.enddate)}});
  }
  return {{"feedetail", registrations}};
}

}  // namespace brellin::standin
