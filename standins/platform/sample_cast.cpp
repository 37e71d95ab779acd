/*
 * Builds the platform's starting state: six sample people under fixed keys, with the one at the
 * card reader named by key. A helper derives the birthday, card and token fields from the person
 * number and certificate number, so the table gives only what tells the people apart. Identities
 * and chronic registrations are added to the finished map afterwards, since the helper takes only
 * insurances.
 */
#include "platform/records.h"

namespace brellin::standin {
namespace {

Person NewPerson(const std::string& psn_no, const std::string& name, const std::string& certno,
                 const std::string& gend, std::vector<Insurance> insurances) {
  // The birthday is cut out of `certno` at fixed places: "530000198005170011" gives "1980", "05"
  // and "17", so 1980-05-17. A `certno` of fewer than 12 characters makes substr throw.
  return {
      .psn_no = psn_no,
      .psn_name = name,
      .certno = certno,
      .gend = gend,
      .brdy = certno.substr(6, 4) + "-" + certno.substr(10, 2) + "-" + certno.substr(12, 2),
      .cardno = "K" + psn_no,
      .card_sn = "530100D156" + psn_no,
      .cardtoken = "SAMPLE-CARD-TOKEN-" + psn_no + "-7f3a9c1e5b2d4086",
      .ectoken = "SAMPLE-VOUCHER-TOKEN-" + psn_no + "-c48e20b6d7a1935f",
      .insurances = std::move(insurances),
  };
}

}  // namespace

PlatformState SampleState() {
  std::map<std::string, Person> cast = {
      {"employee", NewPerson("53000001", "张示例", "530000198005170011", "1",
                             {{.insutype = "310", .balance = 500'00, .emp_name = "示例科技公司(A123)"}})},
      {"resident", NewPerson("53000002", "李样本", "530000199203080022", "2",
                             {{.insutype = "390", .emp_name = "示例社区", .psn_type = "15"}})},
      {"cadre", NewPerson("53000003", "王离休", "530000193501010033", "1",
                          {{.insutype = "310", .emp_name = "示例机关", .psn_type = "13"},
                           {.insutype = "340", .emp_name = "示例机关", .psn_type = "13"}})},
      {"lapsed", NewPerson("53000004", "赵停保", "530000197507070044", "2",
                           {{.insutype = "310", .psn_insu_stas = "2", .paus_insu_date = "2024-06-30"}})},
      {"newcomer", NewPerson("53000005", "钱新来", "530000200012120055", "1",
                             {{.insutype = "310", .balance = 30'00, .emp_name = "示例商贸公司"}})},
      {"chronic", NewPerson("53000006", "孙慢病", "530000196009090066", "1",
                            {{.insutype = "310", .balance = 100'00, .emp_name = "示例机械厂"}})},
  };
  // The key must already be in the cast, because operator[] would otherwise add a blank person
  // without a word.
  cast["employee"].identities = {{"23", "231", "示例身份", "2020-01-01 00:00:00", "2099-12-31 23:59:59"}};
  cast["chronic"].chronic_registrations = {{"M03900", "高血压", "2020-01-01", "2099-12-31"}};
  return {.persons = std::move(cast), .at_reader = "employee"};
}

}  // namespace brellin::standin
