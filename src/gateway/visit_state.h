// What one step of an insured visit leaves for the next. A pre-settlement and its settlement are two calls on
// one thread, and this is all that connects them.
#pragma once

#include <cstdint>

#include "foundation/date_time.h"
#include "foundation/decimal.h"
#include "foundation/record_set.h"
#include "foundation/text.h"

namespace brellin {

// The insurance type under which the kiosk settles, and whose configuration every message uses.
inline constexpr int16_t kInsuranceType = 450;

inline constexpr TextView kSocialSecurityCard = u"03-社会保障卡";
inline constexpr TextView kElectronicVoucher = u"01-医保电子凭证";
inline constexpr TextView kGeneralOutpatient = u"11-普通门诊";
inline constexpr TextView kSettleByItem = u"01-按项目结算";

// The platform wants the "03" of "03-社会保障卡". An empty text has no code, and raises.
inline Text CodeOf(TextView code_and_label) { return Piece(code_and_label, u'-', 0); }

// The insured person and the visit, as the platform's messages describe them.
struct InsureCallContext {
  // Raises while there is no person number.
  Text psn_no() const { return Piece(gstr个人编号, u'_', 0); }

  Text gstr个人编号;
  Text gstr险种类别;
  Text gstr凭证类型;
  Text gstr凭证号码;
  Text gstr参保地区划;

  // For the identity check before a settlement.
  Text gstr卡片类型;
  Text gstr人员证件类型;
  Text gstr人员姓名;
  Text gstr证件号码;
  Text gstr社保卡令牌;

  Text gstrMedType;
  Text gstrSettleWay;
  Text gstrDiagCode;
  Text gstrDiagName;

  // A general outpatient visit names no disease and no main condition, so these stay empty.
  Text gstrDiseCodg;
  Text gstrDiseName;
  Text gstrMainCondDscr;

  bool gblnUseAccount = false;
};

// What the platform has been told of an unfinished visit, and so what a rollback must take back.
struct VisitSteps {
  bool gblnVisitRegistered = false;  // 2201
  bool gblnFeeUploaded = false;      // 2204
  bool gblnVisitInfoSent = false;    // 2203, sent or skipped
  bool gblnSettled = false;          // 2207
};

// The HIS keys this record by its first four fields.
struct 就诊登记记录 {
  int16_t 险类 = 0;
  int32_t 病人ID = 0;
  int16_t Key3 = 0;
  DateTime 结算时间;
  int16_t Value5 = 0;
  Text 医疗类别;
  Currency Value7;
  int32_t Value8 = 0;
  Text 诊断;
  Text 诊断2;
  Text 凭证;
  Text ipt_otp_no;
  Text mdtrt_id;
  Text 病人信息;
  Text 个人编号;

  // The visit is pre-settled, and has been neither settled, corrected nor cancelled since. Not saved.
  bool awaits_settlement = false;
};

// The fields without a meaningful name are positions that the HIS's procedure requires.
struct 保险结算记录 {
  int16_t 性质 = 0;
  int32_t 记录ID = 0;
  int16_t 险类 = 0;
  int32_t 病人ID = 0;
  int16_t 年度 = 0;
  Currency acct_pay;
  Currency hifes_pay;
  Currency maf_pay;
  Currency hifob_pay;
  int16_t Value10 = 0;
  Currency acct_pay_2;
  Currency oth_pay;
  Currency act_pay_dedc;
  Currency medfee_sumamt;
  Currency fulamt_ownpay_amt;
  Currency preselfpay_amt;
  Currency inscp_scp_amt;
  Currency hifp_pay;
  Currency cvlserv_pay;
  Currency overlmt_selfpay;
  Currency hifmi_pay;
  Text setl_id;
  int32_t Value23 = 0;
  int32_t Value24 = 0;
  Text Text25;
  int16_t 差异标志 = 0;
  Text Text28;
  Text Text29;
  Text Text30;
  int32_t Value31 = 0;
  Text Text32;
  Text Text33;
};

// Who pays what, and the personal account's balance.
struct FundSplit {
  double 统筹支付 = 0;
  double 公补基金 = 0;
  double 企业补助 = 0;
  double 居民大病 = 0;
  double 职工大病 = 0;
  double 医疗救助 = 0;
  double 其他基金 = 0;
  double 个人帐户 = 0;
  double 医院负担 = 0;
  double 余额 = 0;
};

struct 预结算方式 : FundSplit {
  double 医疗费总额 = 0;  // The hospital's own total of the fee rows.
};

using 正式结算方式 = FundSplit;

// The credential that was read at the kiosk.
struct 身份认证信息 {
  Text 凭证类型;
  Text 凭证号码;
  Text 卡片类型;
  Text 人员证件类型;
  Text 人员姓名;
  Text 证件号码;
  Text 社保卡令牌;
  Text 卡序列号;
  Text 参保地区划;
};

// The insurance items and identities of the last person query that completed, and whose they are.
struct PersonRows {
  bool BelongTo(const InsureCallContext& person) const {
    return !gstrPsnNo.empty() && Piece(gstrPsnNo, u'_', 0) == person.psn_no();
  }

  Text gstrPsnNo;
  RecordSet grsInsuInfo;
  RecordSet grsIdetInfo;
};

}  // namespace brellin
