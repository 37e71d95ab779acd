#include "identify/health_code.h"

#include <memory>
#include <optional>

#include "foundation/database.h"
#include "foundation/number_text.h"
#include "foundation/product.h"
#include "gateway/kiosk_answer.h"
#include "identify/patient_lookup.h"

namespace brellin {
namespace {

// The report's name must be configured too, although nothing here prints it.
Text LoadServiceUrl(His& his) {
  RecordSet rows =
      OpenSQLRecord(his, u"select 参数名, 参数值 from 第三方外挂参数 where 外挂名 = '云南省电子健康码'",
                    u"获取医院电子健康码配置");
  if (RecordIsEmpty(rows)) Refuse(u"获取不到电子健康码配置!");
  Text url;
  Text report;
  for (; !rows.AtEnd(); rows.MoveNext()) {
    const Text name = rows[u"参数名"].TextOrEmpty();
    if (name == u"调用服务URL") url = Nvl(rows[u"参数值"]);
    if (name == u"打印二维码报表") report = Nvl(rows[u"参数值"]);
  }
  if (url.empty()) Refuse(u"请先配置[调用服务UR]参数！");
  if (report.empty()) Refuse(u"请先配置[打印二维码报表]参数！");
  return url;
}

Text VerificationRequest(TextView scanned) {
  return Concat(u"<IN><med>", MakeXmlNode(u"medKs", u"9900"), MakeXmlNode(u"channelCode", u"02"),
                MakeXmlNode(u"medStepCode", u"010105"), u"</med>", MakeXmlNode(u"ecContent", scanned),
                u"</IN>");
}

[[noreturn]] void ShowAndRefuse(Gateway& gateway, TextView message) {
  gateway.ports.dialogs.Show(message, Dialogs::kSystemModal, kProductName);
  Refuse(message);
}

// OUT/bizContent/people/idNo, whatever namespace the service declares for its document. The document may be
// indented, so the number is read without the white space around it.
constexpr TextView kIdentityNumberPath =
    u"//*[local-name()='OUT']/*[local-name()='bizContent']/*[local-name()='people']/*[local-name()='idNo']";

// The reply is a code, "|", and the document or, after the code 0, the reason for the refusal.
Text VerifiedIdentityNumber(Gateway& gateway, TextView url, TextView scanned) {
  const Text request = VerificationRequest(scanned);
  gateway.logs.WriteTraceLog(u"【二维码验证接口】【入参】", request);
  const Text reply = gateway.ports.health_code.BusinessHandle(url, u"verify", request);
  const Text body = Piece(reply, u'|', 1);
  gateway.logs.WriteTraceLog(u"【二维码验证接口】【出参】", body);
  if (ToNumber(Piece(reply, u'|', 0)) == 0) {
    ShowAndRefuse(gateway, Concat(u"【二维码验证接口】报错,错误原因:", body));
  }

  const std::unique_ptr<XmlDocument> document = gateway.ports.xml.Parse(body);
  if (!document) ShowAndRefuse(gateway, u"【二维码验证接口】【出参】不是XML格式,请检查!");
  const std::optional<Text> number = document->SelectText(kIdentityNumberPath);
  if (!number) throw Error(Fault::kObjectNotSet, u"//OUT/bizContent/people/idNo");
  return Text(Trim(*number, kWhiteSpace));
}

}  // namespace

int32_t IdentifyByHealthCode(Gateway& gateway, TextView scanned) {
  const Text url = LoadServiceUrl(gateway.his);
  return FindByIdentityCard(gateway.his, VerifiedIdentityNumber(gateway, url, scanned));
}

Text MakeXmlNode(TextView name, TextView value) {
  const Text tag = Replace(Replace(Without(name, u" "), u"<", u"〈"), u">", u"〉");
  return Concat(u"<", tag, u">", EscapeXml(value), u"</", tag, u">");
}

}  // namespace brellin
