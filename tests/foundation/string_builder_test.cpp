/*
 * Checks a text buffer whose capacity moves in whole chunks, 8,192 characters unless ChunkSize
 * sets another size. Insert and Remove count positions from 0, whereas Find counts from 1 and
 * gives 0 for no match.
 */
#include "foundation/string_builder.h"

#include <gtest/gtest.h>

#include "support/raises.h"

namespace brellin::test {
namespace {

TEST(StringBuilder, GrowsAndShrinksInWholeChunks) {
  clsStringBuilder builder;
  builder.Append(u"");
  EXPECT_EQ(builder.Capacity(), 0);
  builder.Append(Text(8'192, u'a'));
  EXPECT_EQ(builder.Capacity(), 8'192);
  builder.Append(Text(11'808, u'b'));
  EXPECT_EQ(builder.Length(), 20'000);
  // 20,000 characters need three chunks of 8,192.
  EXPECT_EQ(builder.Capacity(), 24'576);

  builder.TheString(u"abc");
  EXPECT_EQ(builder.Capacity(), 24'576);
  // A shorter text keeps the old room until this call, but an empty text gives it up at once.
  builder.HeapMinimize();
  EXPECT_EQ(builder.Capacity(), 8'192);
  EXPECT_EQ(builder.toString(), u"abc");
  builder.TheString(u"");
  EXPECT_EQ(builder.Capacity(), 0);
  EXPECT_RAISES(builder.ChunkSize(0), Fault::kInvalidArgument);
}

TEST(StringBuilder, EditsOnlyWithinItsText) {
  clsStringBuilder builder;
  builder.ChunkSize(2);
  builder.AppendNL(u"bc");
  builder.Insert(0, u"a");
  // Position 5 is the end of the text, which is allowed. The text is now eight characters, four
  // chunks of 2, and seven after the removal.
  builder.Insert(5, u"xyz");
  builder.Remove(1, 1);
  EXPECT_EQ(builder.Capacity(), 8);

  EXPECT_RAISES(builder.Insert(8, u"!"), Fault::kSubscriptOutOfRange);
  EXPECT_RAISES(builder.Insert(-1, u"!"), Fault::kSubscriptOutOfRange);
  EXPECT_RAISES(builder.Remove(2, 6), Fault::kSubscriptOutOfRange);
  // Start plus count would overflow 32 bits if it were simply added up.
  EXPECT_RAISES(builder.Remove(1, INT32_MAX), Fault::kSubscriptOutOfRange);
  EXPECT_EQ(builder.toString(), u"ac\r\nxyz");
}

TEST(StringBuilder, FindsNothingInItsSpareRoom) {
  clsStringBuilder builder;
  builder.Append(u"abcabd");
  // Takes off the final d, which may linger in the spare room; bd must not be found there.
  builder.Remove(5, 1);

  // A start below 1 counts as the beginning.
  EXPECT_EQ(builder.Find(u"c", -3), 3);
  EXPECT_EQ(builder.Find(u"ab", 2), 4);
  EXPECT_EQ(builder.Find(u"C"), 0);
  EXPECT_EQ(builder.Find(u"C", 1, clsStringBuilder::Compare::kIgnoringCase), 3);
  EXPECT_EQ(builder.Find(u"bd"), 0);
}

}  // namespace
}  // namespace brellin::test
