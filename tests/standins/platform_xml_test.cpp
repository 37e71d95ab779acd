#include <gmock/gmock.h>

#include "platform/health_code_service.h"
#include "platform/strict_xml.h"
#include "support/raises.h"

namespace brellin::standin {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(StrictXml, KeepsBlanksAndRefusesWhatIsNotWellFormed) {
  pugi::xml_document document;
  ASSERT_TRUE(LoadStrictXml("<?xml version='1.0'?>\r\n<a> <b>&lt;&#x4E2D;</b><![CDATA[&]]> </a>\r\n<!--&-->",
                            document));
  EXPECT_EQ(XmlText(document.child("a")), " <中& ");

  for (const char* xml :
       {"", "text", "<a>", "<a></b>", "<a/><a/>", "<a/>x", "x<a/>", "<!DOCTYPE a><a/>", "<a>&</a>",
        "<a>&nbsp;</a>", "<a>&#1;</a>", "<a>\x01</a>", "<a>]]></a>", "<a b='1' b='2'/>"}) {
    EXPECT_FALSE(LoadStrictXml(xml, document)) << xml;
  }
}

TEST(HealthCodeService, NamesTheOwnerOfAKnownCodeInASoundRequest) {
  HealthCodeService service;
  service.AddCode("A&B", "42");
  const auto verify = [&](const std::string& content, std::string_view url = HealthCodeService::kUrl) {
    return service.Handle(url, "verify",
                          "<IN><med><medKs>9900</medKs><channelCode>02</channelCode><medStepCode>010105"
                          "</medStepCode></med><ecContent>" +
                              content + "</ecContent></IN>");
  };
  EXPECT_THAT(verify("A&amp;B"), testing::AllOf(StartsWith("1|<OUT>"), HasSubstr("<idNo>42</idNo>")));
  for (const char* content : {"unknown", "A&B", "HC-EMPLOYEE</ecContent><ecContent>"}) {
    EXPECT_THAT(verify(content), StartsWith("0|")) << content;
  }
  EXPECT_RAISES(verify("HC-EMPLOYEE", "http://elsewhere.invalid"), 0x80004005);

  service.SetDocumentForm({.indent = " ", .default_namespace = "urn:x"});
  EXPECT_EQ(verify("A&amp;B"),
            "1|<OUT xmlns=\"urn:x\">\n <bizContent>\n  <people>\n   <idType>\n    01\n   </idType>\n"
            "   <idNo>\n    42\n   </idNo>\n  </people>\n </bizContent>\n</OUT>\n");
}

}  // namespace
}  // namespace brellin::standin
