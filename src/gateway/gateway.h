// One thread's state, as far as the kiosk's transactions and the HIS plugin share it.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "foundation/error.h"
#include "foundation/his.h"
#include "foundation/json.h"
#include "foundation/logs.h"
#include "foundation/ports.h"
#include "foundation/text.h"
#include "gateway/held_dialogs.h"
#include "gateway/visit_state.h"

namespace brellin {

struct KioskRequestState {
  bool gblnConnected = false;  // The kiosk entry has opened the connection itself.
  std::unique_ptr<XmlDocument> gobjXML;
  Text gstrReqTimestamp;
  Text gstrReqId;
  Text gstrTranCode;
  Text gstrLogDirection;
  bool gblnInTrans = false;  // A handler holds a transaction open.
};

// The hospital's configuration of an insurance type.
struct InsurePara {
  PlatformLibrary::Credentials credentials() const {
    return {gstr医院编码, gstr服务商代码, gstr服务商授权码};
  }

  Text gstr医院编码;
  Text gstr服务商代码;
  Text gstr服务商授权码;  // A secret: it goes to the platform library and nowhere else.
  Text gstr接口版本;
  Text gstr机构名称;
  Text gstr统筹区划;
  Text gstr草药上传成本价控制;
  int32_t glng对照险类 = 0;
  bool gbln分院模式 = false;
  bool gbln门诊限制项目 = false;
  bool gbln门诊限制项目不审批按自费处理 = false;
  bool gbln上传集采价格 = false;
  bool gbln上传集采价格自定义函数获取 = false;
  bool gbln材料不通过材料模块管理 = false;
  bool gbln婴儿费分离结算 = false;
};

struct InsureCallState {
  // The sign-in.
  bool gblnInit = false;
  Text gstrOpterType;
  Text gstrSignNo;
  Text gstrSignDate;
  Text gstrClientIP;
  Text gstrClientMac;

  // The message under construction.
  Text gstrMsgId;
  Json gobjJsonHead;
  bool has_server_clock = true;  // False when its header had to do without the database.

  // The last call. An empty answer leaves `gobjJsonOut` as it was.
  Text gstrJsonOut;
  Json gobjJsonOut;
  int32_t glngInfcode = -1;  // -1 after an empty answer, 1 after one that is no JSON.
  Text gstrInsureErr;
  bool may_have_acted = false;  // The message went out, and the platform's own refusal did not come back.
};

// The visit that the call log files the next messages under.
struct CallLogKey {
  int32_t 险类 = 0;
  Text 病人ID;
  Text psn_no;
  Text ipt_otp_no;
  Text mdtrt_id;
};

// Known only once the HIS has initialised the plugin; the kiosk works as for an old HIS.
struct HisVersion {
  bool gblnHis1026 = false;
  bool gblnHis1034 = false;
};

struct Gateway {
  explicit Gateway(const Ports& outside)
      : screen(outside.dialogs),
        ports{outside.database,    outside.platform,    screen,
              outside.settings,    outside.workstation, outside.xml,
              outside.health_code, outside.components},
        his(ports),
        random(outside.workstation.RandomSeed()) {}
  Gateway(const Gateway&) = delete;
  Gateway& operator=(const Gateway&) = delete;

  // Uniform in [0, 1).
  float NextRandom() { return static_cast<float>(random() >> 8) / (1 << 24); }

  HeldDialogs screen;  // Every box of the thread goes through it.
  Ports ports;
  His his;
  Logs logs{his};
  HisVersion his_version;
  Text app_path;
  std::mt19937 random;
  bool busy = false;

  KioskRequestState request;
  InsurePara para;
  InsureCallState call;
  CallLogKey gtypCallKey;

  InsureCallContext context;
  VisitSteps steps;  // Of the kiosk's registrations. The bills keep a set of their own.
  就诊登记记录 gtypVisitRecord;
  保险结算记录 gtypSettleRecord;
  预结算方式 gtypFundSplit;
  正式结算方式 gtypFundSplitFinal;
  身份认证信息 gtypCardIdentity;
  PersonRows person_rows;
};

// Held by a call that works on the visit. Message boxes and the fee loops let the host run its window
// messages, so it can call again on the same thread; that second call raises here, before it changes
// anything.
class ExclusiveCall {
 public:
  explicit ExclusiveCall(Gateway& gateway) : busy_(gateway.busy) {
    if (busy_) Refuse(u"上一个请求尚未结束，请稍后再试！");
    busy_ = true;
  }
  ExclusiveCall(const ExclusiveCall&) = delete;
  ExclusiveCall& operator=(const ExclusiveCall&) = delete;
  ~ExclusiveCall() { busy_ = false; }

 private:
  bool& busy_;
};

}  // namespace brellin
