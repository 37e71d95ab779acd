/*
 * Checks searching, splitting, trimming and cutting of texts. Half of the tests are about plain
 * UTF-16 text; the AnsiBytes ones measure by ANSI bytes, of which a Chinese character takes two.
 * Those run with a connected terminal, because a bad length there shows a message box instead of
 * raising.
 */
#include "foundation/text.h"

#include "connected_his.h"
#include "foundation/ansi_bytes.h"

namespace brellin::test {
namespace {

using namespace std::string_view_literals;

TEST(Text, FindIsNotMisledByHalfACharacter) {
  // Both bytes of U+6161 are that of "a".
  EXPECT_EQ(Find(u"\u6161\u6100ab", u"ab"), 2);
  // Positions count from 0, and the search from 2 passes over the match at 1.
  EXPECT_EQ(Find(u"a\u4E00b\u4E00", u"\u4E00", 2), 3);
  EXPECT_EQ(Find(u"aba", u"ab", 1), TextView::npos);
  EXPECT_EQ(Find(u"a", u"a", 5), TextView::npos);
}

TEST(Text, SplittingKeepsEmptyPieces) {
  EXPECT_EQ(Split(u"|a||", u'|'), (std::vector<Text>{u"", u"a", u"", u""}));
  EXPECT_RAISES(Piece(u"a|b", u'|', 2), Fault::kSubscriptOutOfRange);
  // An empty text has no pieces, not even an empty first one.
  EXPECT_RAISES(Piece(u"", u'|', 0), Fault::kSubscriptOutOfRange);
}

TEST(Text, ABufferEndsAtItsFirstNul) {
  // The sv suffix keeps the characters behind the NUL; a plain literal would end there before the
  // function saw it.
  EXPECT_EQ(TruncAtNul(u" abc \0 x\0"sv), u" abc ");
  EXPECT_EQ(TrimAtNul(u" abc \0 x\0"sv), u"abc");
  // Blanks alone are trimmed here, so the tab and line feed stay.
  EXPECT_EQ(TrimAtNul(u" \tabc\n "), u"\tabc\n");
  EXPECT_EQ(TrimAtNul(u"   "), u"");
}

TEST(Text, TrimsWhiteSpaceWhereAsked) {
  EXPECT_EQ(Trim(u"\r\n\t a\tb \n", kWhiteSpace), u"a\tb");
  EXPECT_EQ(Trim(u" \r\n ", kWhiteSpace), u"");
}

using AnsiBytes = ConnectedHis;

TEST_F(AnsiBytes, LeftDropsACharacterThatTheLimitCuts) {
  // The index is the byte limit: 3 gives just 中, as 文 would need a fourth byte.
  const TextView by_count[] = {u"", u"", u"中", u"中", u"中文", u"中文A", u"中文AB", u"中文AB"};
  for (int count = 0; count < std::ssize(by_count); ++count) {
    EXPECT_EQ(LeftAnsiBytes(his, u"中文AB", count), by_count[count]) << count;
  }
  EXPECT_EQ(LeftAnsiBytes(his, kNull, 5), u"");
  EXPECT_EQ(LeftAnsiBytes(his, 12, 1), u"1");
  // The NUL uses up one of the three bytes but is left out of the result.
  EXPECT_EQ(LeftAnsiBytes(his, u"a\0bc"sv, 3), u"ab");

  EXPECT_EQ(LeftAnsiBytes(his, u"abc", -1), u"");
  EXPECT_EQ(terminal.dialogs.boxes, (std::vector<Box>{{"无效的过程调用或参数", 4096}}));
}

TEST_F(AnsiBytes, MidBlanksACharacterThatTheRangeCuts) {
  const struct {
    TextView text;
    int32_t start;
    int32_t count;
    TextView range;
  } cases[] = {
      {u"abcdef", 2, 3, u"bcd"}, {u"abcdef", 5, INT32_MAX, u"ef"}, {u"abcdef", 7, 3, u""},
      {u"abcdef", 0, 3, u""},    {u"abcdef", 1, -1, u""},          {u"abcdef", INT32_MAX, INT32_MAX, u""},
      {u"中文", 1, 3, u"中 "},   {u"中文A", 3, 3, u"文A"},         {u"a\0b"sv, 1, 3, u"a b"},
  };
  // Starts count from 1. Three bytes of 中文 are 中 and half of 文, which turns into a blank, as a NUL
  // does. The largest start and count must not overflow when combined.
  for (const auto& c : cases) EXPECT_EQ(MidAnsiBytes(his, c.text, c.start, c.count), c.range) << c.start;
  // Unlike LeftAnsiBytes, a negative count gives an empty text without a box.
  EXPECT_THAT(terminal.dialogs.boxes, testing::IsEmpty());
}

}  // namespace
}  // namespace brellin::test
