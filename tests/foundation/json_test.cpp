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
  JsonAddString(u"input", u"psn_no", u"a'b'c", message);
  JsonAddString(u"input", u"Psn_No", u"12", message);
  JsonAddObject(u"input", u"data", message);
  JsonAddArray(u"input", u"feedetail", message);
  const Json entry = JsonNewObject();
  JsonAddItem(u"feedetail", entry, input);
  entry.Add(u"cnt", Json(-1));

  EXPECT_EQ(JsonToString(message),
            uR"({"msgid":"it's","input":{"psn_no":"abc","Psn_No":"12","data":{},"feedetail":[{"cnt":-1}]}})");
  EXPECT_EQ(input.Item(u"feedetail").Item(1).TextAt(u"cnt"), u"-1");
}

TEST(JsonTree, AFailedAddOrLookupChangesNothing) {
  constexpr TextView kText = uR"({"input":{"a":"first"},"list":[]})";
  const Json message = JsonParse(kText);

  EXPECT_RAISES(JsonAddString(u"input", u"a", u"second", message), Fault::kDuplicateKey);
  EXPECT_RAISES(JsonAddObject(u"missing", u"a", message), Fault::kObjectNotSet);
  EXPECT_RAISES(JsonAddArray(u"list", u"a", message), Fault::kObjectNotSet);
  EXPECT_RAISES(JsonAddItem(u"input", Json(1), message), Fault::kObjectNotSet);
  EXPECT_RAISES(message.Item(u"list").Item(1), Fault::kSubscriptOutOfRange);
  EXPECT_RAISES(message.Item(u"missing").Item(u"a"), Fault::kObjectNotSet);
  EXPECT_EQ(message.TextAt(u"missing"), u"");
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
  ExpectReadings({
      {u"// note {\n /* a [ \n b */ ({a:1}) trailing {", uR"({"a":1})"},
      {uR"({'a':'x"y' "b c":2, "d:e":/ 3})", uR"({"a":"x\"y","bc":2,"d:e":3})"},
      {u"[,1 2]", u"[1,2]"},
  });
}

TEST(JsonReader, AFaultLeavesTheTreeReadSoFar) {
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
  for (const TextView text : {u"", u"abc", u"42", u"\"{}\"", u"// {}"}) {
    EXPECT_FALSE(JsonParse(text).IsContainer());
  }
}

TEST(JsonReader, ReadsWholeOnlyATextThatItReadsToTheEndOfItsRoot) {
  const Text too_deep = Text(129, u'[') + Text(129, u']');
  for (const TextView text :
       {TextView(uR"({"a":1,"a":2})"), TextView(uR"({"a":{"b":1e99},"c":1})"), TextView(uR"({"a":[1,nul]})"),
        TextView(uR"({"a":1)"), TextView(u"abc"), TextView(too_deep)}) {
    EXPECT_FALSE(JsonParseWhole(text).IsContainer()) << testing::PrintToString(text);
  }
  EXPECT_EQ(JsonToString(JsonParseWhole(u"// note\n({a:'x' 'b':[1 2]}) trailing {")),
            uR"({"a":"x","b":[1,2]})");
}

TEST(JsonReader, NestingEndsAt128Levels) {
  EXPECT_EQ(JsonToString(JsonParse(Text(1'000'000, u'['))), Text(128, u'[') + Text(128, u']'));
}

TEST(JsonReader, TellsATextThatEndsInsideItsRoot) {
  constexpr TextView kWhole = uR"({"a":"}]\"}","b":['}',{"c":"it's"}] /* } */ ,"d":"\\"})";
  for (size_t length = 1; length < kWhole.size(); ++length) {
    EXPECT_TRUE(JsonEndsInsideRoot(kWhole.substr(0, length))) << length;
  }
  EXPECT_FALSE(JsonEndsInsideRoot(kWhole));
  EXPECT_FALSE(JsonEndsInsideRoot(u"{} {"));
}

// With a search through the members for each key this would take minutes.
TEST(JsonReader, CopesWithAHundredThousandKeys) {
  Text members;
  for (int i = 0; i < 100'000; ++i) {
    members += Concat(i == 0 ? u"\"" : u",\"", IntegerText(i), u"\":", IntegerText(-i));
  }
  const Json object = JsonParse(Concat(u"{", members, uR"(,"7":"repeated"})"));

  EXPECT_EQ(object.TextAt(u"7"), u"-7");
  EXPECT_EQ(object.TextAt(u"99999"), u"-99999");
  EXPECT_TRUE(JsonToString(object) == Concat(u"{", members, u"}"));
}

}  // namespace
}  // namespace brellin::test
