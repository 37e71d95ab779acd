/*
 * Checks JSON trees through the text that comes back from them: a test builds or parses a tree,
 * writes it out with JsonToString and compares. The builder tests also hold the failures that must
 * leave a tree as it was, and the writer test covers quoting. On the reading side JsonParse is
 * lenient and keeps what it had read before a fault, while JsonParseWhole gives a container just
 * for a text read without one. JsonEndsInsideRoot answers a separate question, whether a text
 * stops before its root is closed.
 */
#include "foundation/json.h"

#include <gtest/gtest.h>

#include "foundation/json_reader.h"
#include "foundation/number_text.h"
#include "support/raises.h"

namespace brellin::test {
namespace {

// A text, and the tree that is read from it as the writer spells it.
struct Reading {
  TextView text;
  TextView tree;
};

// The source text goes into the failure message because several readings share one tree: four of
// the faulty texts below all come out as [1].
void ExpectReadings(std::initializer_list<Reading> readings) {
  for (const Reading& reading : readings) {
    EXPECT_EQ(JsonToString(JsonParse(reading.text)), reading.tree) << testing::PrintToString(reading.text);
  }
}

TEST(JsonTree, BuildersFillOneLevelDownInOrderAndHoldNodesByReference) {
  const Json message = JsonNewObject();
  message.Add(u"msgid", Json(u"it's"));
  message.Add(u"input", JsonNewObject());
  const Json input = message.Item(u"input");
  // The first argument is looked up among the direct members of the last one. The apostrophes of
  // a'b'c are dropped on this path, whereas it's keeps its own through Add. Keys differ by case,
  // so psn_no and Psn_No can stand side by side.
  JsonAddString(u"input", u"psn_no", u"a'b'c", message);
  JsonAddString(u"input", u"Psn_No", u"12", message);
  JsonAddObject(u"input", u"data", message);
  JsonAddArray(u"input", u"feedetail", message);
  const Json entry = JsonNewObject();
  JsonAddItem(u"feedetail", entry, input);
  // The entry is already in the list when it gets its member, and the member still shows in the
  // written text. A Json is a handle on a shared node, so const on the handle does not stop Add.
  entry.Add(u"cnt", Json(-1));

  EXPECT_EQ(JsonToString(message),
            uR"({"msgid":"it's","input":{"psn_no":"abc","Psn_No":"12","data":{},"feedetail":[{"cnt":-1}]}})");
  // Array items count from 1, and TextAt gives a number as text.
  EXPECT_EQ(input.Item(u"feedetail").Item(1).TextAt(u"cnt"), u"-1");
}

TEST(JsonTree, AFailedAddOrLookupChangesNothing) {
  constexpr TextView kText = uR"({"input":{"a":"first"},"list":[]})";
  const Json message = JsonParse(kText);

  EXPECT_RAISES(JsonAddString(u"input", u"a", u"second", message), Fault::kDuplicateKey);
  EXPECT_RAISES(JsonAddObject(u"missing", u"a", message), Fault::kObjectNotSet);
  // A parent of the wrong kind fails like a missing one: an array takes no named member, and in
  // the next line an object takes no unnamed item.
  EXPECT_RAISES(JsonAddArray(u"list", u"a", message), Fault::kObjectNotSet);
  EXPECT_RAISES(JsonAddItem(u"input", Json(1), message), Fault::kObjectNotSet);
  EXPECT_RAISES(message.Item(u"list").Item(1), Fault::kSubscriptOutOfRange);
  EXPECT_RAISES(message.Item(u"missing").Item(u"a"), Fault::kObjectNotSet);
  // TextAt on a missing key gives an empty text, where going through Item to a deeper member
  // raises.
  EXPECT_EQ(message.TextAt(u"missing"), u"");
  // The source can serve as the expected text because it is already in the writer's spelling,
  // without blanks.
  EXPECT_EQ(JsonToString(message), kText);
}

TEST(JsonWriter, NoValueOrKeyCanBreakOutOfItsQuotes) {
  const Json item = JsonNewObject();
  item.Add(u"name", Json(uR"(3"针","pric":"0\)"));
  item.Add(u"a\"b", Json(u"x\r\n\ty\x01\x1F"));

  EXPECT_EQ(JsonToString(item),
            u"{\"name\":\"3\\\"针\\\",\\\"pric\\\":\\\"0\\\\\",\"a\\\"b\":\"xy\\u0001\\u001f\"}");
}

TEST(JsonReader, ReadsEveryKindOfValueAndKeepsNumbersExact) {
  // Numbers are respelled without exponents or closing zeros: 12.50 becomes 12.5 and -5E-3 becomes
  // -0.005. The last one has 22 digits, more than a double can hold, and must come back unchanged.
  ExpectReadings({
      {uR"( { "a" : [ true, false, null, { }, [ ] ], "b" : "中" } )",
       uR"({"a":[true,false,null,{},[]],"b":"中"})"},
      {u"[12.50,1e2,-5E-3,12345678901234567890.01]", u"[12.5,100,-0.005,12345678901234567890.01]"},
  });
  const Json strings = JsonParse(u"['\\u0041\\u4e2D\\u4zzz!','\\n\\r\\t\\b\\f\\/\\\\\\\"\\'\\q']");
  EXPECT_EQ(strings.Item(1).Scalar(), u"A中\x04!");
  EXPECT_EQ(strings.Item(2).Scalar(), u"\n\r\t\b\f/\\\"'q");
}

TEST(JsonReader, IsLenient) {
  // Comments and round brackets are skipped, keys may lack quotes and members may lack commas.
  // Blanks inside a key are dropped, so b c becomes bc, and the lone slash before 3 is passed
  // over.
  ExpectReadings({
      {u"// note {\n /* a [ \n b */ ({a:1}) trailing {", uR"({"a":1})"},
      {uR"({'a':'x"y' "b c":2, "d:e":/ 3})", uR"({"a":"x\"y","bc":2,"d:e":3})"},
      {u"[,1 2]", u"[1,2]"},
  });
}

TEST(JsonReader, AFaultLeavesTheTreeReadSoFar) {
  // The fault ends the whole reading, not just the member: after the repeated a, the sound member
  // b is lost too. A string cut short keeps its characters up to the end of the text.
  ExpectReadings({
      {uR"({"a":1,"a":2,"b":3})", uR"({"a":1})"},
      {u"[1,2,x]", u"[1,2]"},
      {u"[1,nul,2]", u"[1]"},
      {u"[1,1-2,3]", u"[1]"},
      {u"[1,1e999999999,3]", u"[1]"},
      {u"[1,1e-999999999,3]", u"[1]"},
      {uR"({"a":True})", u"{}"},
      {uR"({"a":"bc)", uR"({"a":"bc"})"},
      {uR"({"a":"bc\)", uR"({"a":"bc"})"},
      {uR"({"a":12)", uR"({"a":})"},
  });
  // Brackets inside quotes or a comment open no root, and a bare number is no root either.
  for (const TextView text : {u"", u"abc", u"42", u"\"{}\"", u"// {}"}) {
    EXPECT_FALSE(JsonParse(text).IsContainer());
  }
}

// The lenient forms keep their meaning, and are read whole. A comma or bracket out of place runs one member
// into another, and an infcode so lost leaves a refusal that reads as a success.
TEST(JsonReader, ReadsWholeOnlyATextThatClosesItsRootAndKeepsItsMembersApart) {
  // One level more than the reader accepts, with every bracket closed, so depth is the sole reason
  // for the refusal.
  const Text too_deep = Text(129, u'[') + Text(129, u']');
  const struct {
    const char* name;
    TextView text;
    TextView tree;  // Empty when the text is not whole.
  } cases[] = {
      {"a settlement",
       uR"({"infcode":0,"err_msg":null,"output":{"setlinfo":{"setl_id":"S1","psn_name":"张示例",)"
       uR"("hifp_pay":48.25,"acct_pay":24.12},"setldetail":[)"
       uR"({"fund_pay_type":"310100","fund_pay_type_name":"\u7edf\u7b79\u57fa\u91d1","fund_payamt":48.25},)"
       uR"({"fund_pay_type":"310200","fund_pay_type_name":"\u4e2a\u4eba\u8d26\u6237","fund_payamt":24.12}]}})",
       uR"({"infcode":0,"err_msg":null,"output":{"setlinfo":{"setl_id":"S1","psn_name":"张示例",)"
       uR"("hifp_pay":48.25,"acct_pay":24.12},"setldetail":[)"
       uR"({"fund_pay_type":"310100","fund_pay_type_name":"统筹基金","fund_payamt":48.25},)"
       uR"({"fund_pay_type":"310200","fund_pay_type_name":"个人账户","fund_payamt":24.12}]}})"},
      {"lenient, a comment after the root", u"// note\n({a:'x' 'b':[1 2]}) // x", uR"({"a":"x","b":[1,2]})"},
      {"a block comment and blanks after the root", u"[,1 2] /* } */\r\n", u"[1,2]"},
      {"commas and brackets inside quotes", uR"({'a[0],{b}':"[1],{2}"})", uR"({"a[0],{b}":"[1],{2}"})"},
      {"a trailing comma", uR"({"output":{"a":1,},"infcode":-1,"err_msg":"停保"})", u""},
      {"a closing bracket too many", uR"({"output":{"a":1}},"infcode":-1})", u""},
      {"a stray bracket before a key", uR"({"output":{"a":1}]"infcode":-1})", u""},
      {"a doubled comma", uR"({"infcode":0,"output":{"setlinfo":{"hifp_pay":60,,"acct_pay":3}}})", u""},
      {"text after the root", u"// note\n({a:'x' 'b':[1 2]}) trailing {", u""},
      {"a quote in an apostrophe key, which takes the rest", uR"({'a"b':1})", u""},
      {"a repeated key", uR"({"a":1,"a":2})", u""},
      {"a number out of range", uR"({"a":{"b":1e99},"c":1})", u""},
      {"a misspelt literal", uR"({"a":[1,nul]})", u""},
      {"cut short", uR"({"a":1)", u""},
      {"no root", u"abc", u""},
      {"too deep", too_deep, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused text gives a value that is no container and that JsonToString writes as an empty
    // text, hence the empty tree in the table.
    const Json whole = JsonParseWhole(c.text);
    EXPECT_EQ(whole.IsContainer(), !c.tree.empty());
    EXPECT_EQ(JsonToString(whole), c.tree);
  }
}

TEST(JsonReader, NestingEndsAt128Levels) {
  // A million open brackets could exhaust the stack of a reader that recursed without a limit. The
  // 128 levels kept are closed by the writer, as the text has no closing bracket at all.
  EXPECT_EQ(JsonToString(JsonParse(Text(1'000'000, u'['))), Text(128, u'[') + Text(128, u']'));
}

TEST(JsonReader, TellsATextThatEndsInsideItsRoot) {
  // Holds brackets in strings and in a comment, an apostrophe inside quotes and a string that ends
  // in an escaped backslash. Miscounting one of these would make some prefix look closed.
  constexpr TextView kWhole = uR"({"a":"}]\"}","b":['}',{"c":"it's"}] /* } */ ,"d":"\\"})";
  // Starts at 1 because the empty prefix has not opened a root.
  for (size_t length = 1; length < kWhole.size(); ++length) {
    EXPECT_TRUE(JsonEndsInsideRoot(kWhole.substr(0, length))) << length;
  }
  EXPECT_FALSE(JsonEndsInsideRoot(kWhole));
  // Once the first root is closed, a further open bracket does not count.
  EXPECT_FALSE(JsonEndsInsideRoot(u"{} {"));
}

// With a search through the members for each key this would take minutes.
TEST(JsonReader, CopesWithAHundredThousandKeys) {
  Text members;
  for (int i = 0; i < 100'000; ++i) {
    members += Concat(i == 0 ? u"\"" : u",\"", IntegerText(i), u"\":", IntegerText(-i));
  }
  // The repeated 7 comes after all the other keys, so the reader has to notice a duplicate of an
  // early member at the very end.
  const Json object = JsonParse(Concat(u"{", members, uR"(,"7":"repeated"})"));

  EXPECT_EQ(object.TextAt(u"7"), u"-7");
  EXPECT_EQ(object.TextAt(u"99999"), u"-99999");
  // Compared as a truth value, so that a failure does not print two texts of more than a million
  // characters.
  EXPECT_TRUE(JsonToString(object) == Concat(u"{", members, u"}"));
}

}  // namespace
}  // namespace brellin::test
