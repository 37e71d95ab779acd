/*
 * Checks how a scanned health code, card type "8", leads to a patient. The kiosk checks its
 * configuration, sends the code in an XML request, splits the reply at "|" into a status and a
 * document, and looks up the idNo found there in the HIS. Tests either fix the whole reply or
 * register a code with the hospital's service. Failures come back as refusals, with a message box
 * for some of them.
 */
#include "identify/health_code.h"

#include "identification.h"

namespace brellin::test {
namespace {

using HealthCode = Identification;

const std::string kOwner =
    "<OUT><bizContent><people><idNo>530000199203080022</idNo></people></bizContent></OUT>";

TEST_F(HealthCode, FindsTheOwnerByIdentityCard) {
  const std::string request =
      "<IN><med><medKs>9900</medKs><channelCode>02</channelCode><medStepCode>010105</medStepCode></med>"
      "<ecContent>ABC</ecContent></IN>";
  // A status other than 0 is a success, and the part after the second "|" is dropped, as the trace
  // shows.
  kiosk.health_code.reply = "7|" + kOwner + "|ignored";

  const Answer answer = Query("8", "ABC");

  EXPECT_EQ(answer["patid"], "1002");
  EXPECT_EQ(answer["ybye"], "0");
  EXPECT_THAT(kiosk.health_code.requests, ElementsAre(request));
  ExpectTracedInOrder(
      kiosk, {"【二维码验证接口】【入参】：" + request, "【二维码验证接口】【出参】：" + kOwner + "\r\n"});
}

TEST_F(HealthCode, ReadsTheOwnerWhateverNamespaceOrIndentationTheReplyHas) {
  // Elements are found by local name, with a default namespace or with a prefix, and the white
  // space around the number is trimmed.
  const Texts documents = {
      R"(<OUT xmlns="urn:example:health-code"><bizContent><people>)"
      R"(<idNo>530000199203080022</idNo></people></bizContent></OUT>)",
      R"(<h:OUT xmlns:h="urn:example:health-code"><h:bizContent><h:people>)"
      R"(<h:idNo>530000199203080022</h:idNo></h:people></h:bizContent></h:OUT>)",
      "<?xml version=\"1.0\"?>\r\n<OUT>\r\n\t<bizContent>\r\n\t\t<people>\r\n\t\t\t<idNo>\r\n"
      "\t\t\t\t530000199203080022 \r\n\t\t\t</idNo>\r\n\t\t</people>\r\n\t</bizContent>\r\n</OUT>\r\n",
  };
  for (const std::string& document : documents) {
    kiosk.health_code.reply = "1|" + document;
    EXPECT_EQ(Query("8", "ABC")["patid"], "1002") << document;
  }
}

TEST_F(HealthCode, AScannedTextCannotRewriteTheRequest) {
  // The text would close ecContent and add elements of its own. It is registered as one code, so
  // the owner is found only if it arrives unchanged.
  const std::string crafted = "HC-EMPLOYEE</ecContent><x>&</x><ecContent>";
  hospital.health_code.AddCode(crafted, "530000199203080022");

  EXPECT_EQ(Query("8", crafted)["patid"], "1002");
  // A name loses its spaces and gets look-alike brackets, since it can't hold escapes; content
  // keeps its spaces and has "<" escaped.
  EXPECT_EQ(MakeXmlNode(u" a <b> ", u" 1<2 "), u"<a〈b〉> 1&lt;2 </a〈b〉>");
}

TEST_F(HealthCode, AnOwnerWithoutAnIdentityCardRowIsNotFound) {
  // The service knows the owner, but no patient has this identity number on an identity card row.
  hospital.health_code.AddCode("HC-CHRONIC", "530000196009090066");

  EXPECT_THAT(Query("8", "HC-CHRONIC"), IsRefusal("未查询到病人信息！"));
}

TEST_F(HealthCode, ChecksTheConfigurationBeforeItCalls) {
  // The steps add up, and the newest gap is named first: the plug-in's settings are checked before
  // the URL, and the URL before the report.
  const Table steps = {
      {"UPDATE 第三方外挂参数 SET 参数值 = NULL WHERE 参数名 = '打印二维码报表'",
       "请先配置[打印二维码报表]参数！"},
      {"DELETE FROM 第三方外挂参数 WHERE 参数名 = '调用服务URL'", "请先配置[调用服务UR]参数！"},
      {"UPDATE 第三方外挂参数 SET 外挂名 = '别的外挂'", "获取不到电子健康码配置!"},
  };
  ASSERT_TRUE(Query("8", "HC-EMPLOYEE").ok());
  for (const Texts& step : steps) {
    hospital.his.RunScript(step[0]);
    EXPECT_THAT(Query("8", "HC-EMPLOYEE"), IsRefusal(step[1]));
  }
  // The one request comes from the successful query, so the refused ones never reached the
  // service.
  EXPECT_EQ(kiosk.health_code.requests.size(), 1u);
}

TEST_F(HealthCode, ShowsARefusalAndAReplyThatIsNoSafeXml) {
  const std::string not_xml = "【二维码验证接口】【出参】不是XML格式,请检查!";
  const Table cases = {
      {"0|已过期", "【二维码验证接口】报错,错误原因:已过期"},
      {"00|已过期", "【二维码验证接口】报错,错误原因:已过期"},
      {"1|plain text", not_xml},
      {"1|<!DOCTYPE OUT [<!ENTITY e SYSTEM 'file:///c:/secret'>]>" + kOwner, not_xml},
  };
  for (const Texts& c : cases) {
    kiosk.dialogs.boxes.clear();
    kiosk.health_code.reply = c[0];
    EXPECT_THAT(Query("8", "ABC"), IsRefusal(c[1]));
    EXPECT_THAT(kiosk.dialogs.boxes, ElementsAre(Box{c[1], 4096, "Brellin"}));
  }
}

TEST_F(HealthCode, AnUnreadableReplyEndsInTheErrorAnswer) {
  // An empty reply, one without a document, a status that is no number and a document without idNo
  // end in the error answer without a message box, unlike the refusals above.
  for (const std::string& reply : Texts{"", "1", "ok|" + kOwner, "1|<OUT><bizContent/></OUT>"}) {
    kiosk.health_code.reply = reply;
    EXPECT_THAT(Query("8", "ABC"), IsRefusal(Not(IsEmpty()))) << reply;
  }
  EXPECT_THAT(kiosk.dialogs.boxes, IsEmpty());
}

TEST_F(HealthCode, AnUnreachableServiceIsABusinessErrorWithTheClientsText) {
  hospital.his.RunScript(
      "UPDATE 第三方外挂参数 SET 参数值 = 'http://nowhere.invalid/' WHERE 参数名 = '调用服务URL'");

  EXPECT_THAT(Query("8", "HC-EMPLOYEE"), IsRefusal(HasSubstr("WSDL")));
  // The client's text is logged under 9999, the number used for business errors, and so lands in
  // their file.
  EXPECT_THAT(RefusalLog(), HasSubstr("错误号：9999\r\n错误描述：WSDLReader"));
}

}  // namespace
}  // namespace brellin::test
