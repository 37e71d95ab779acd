/*
 * Checks rows held in memory, whose fields are declared in a text of name, type and size, parted
 * by bars. RecordAddRow matches a list of field names with a list of values by position and
 * converts each value to its field's type. Values are then read from the current row, which
 * MoveNext, MoveFirst and SetFilter move.
 */
#include "foundation/record_set.h"

#include <gtest/gtest.h>

#include "support/raises.h"

namespace brellin::test {
namespace {

class RecordSets : public testing::Test {
 protected:
  // A size of 0 is not boundless: psn_no takes ten characters and overflows at eleven in the tests
  // below. The field note holds three.
  RecordSets() { RecordInit(rows, u"psn_no,200,0|age,5,0|begndate,135,0|note,200,3"); }

  // The column from the current row to the end.
  std::vector<Value> Read(TextView column) {
    std::vector<Value> values;
    // Leaves the rows past their end, so a second pass needs MoveFirst or a new filter first.
    for (; !RecordIsEmpty(rows); rows.MoveNext()) values.push_back(rows[column]);
    return values;
  }

  RecordSet rows;
};

TEST_F(RecordSets, ValuesAreConvertedToTheirFieldsTypes) {
  // Names may come in any order and case; note is not named and so stays null.
  RecordAddRow(rows, u"begndate|AGE|psn_no", u"2025-03-24|44.5|0123456789");

  EXPECT_EQ(rows[u"PSN_NO"], u"0123456789");
  EXPECT_EQ(rows[u"age"], 44.5);
  EXPECT_EQ(rows[u"begndate"], ToDateTime(u"2025-03-24"));
  EXPECT_EQ(rows[u"note"], kNull);
}

TEST_F(RecordSets, BlanksAndTheWordNullAreNullsAndLineBreaksGo) {
  for (const TextView values : {u"1|NULL", u"2|null", u"3|", u"4|   ", u"5| a\r\nb "}) {
    RecordAddRow(rows, u"age|psn_no", values);
  }
  // A value of nothing but blanks is null, yet the blanks around ab are kept; just the line break
  // goes.
  EXPECT_EQ(Read(u"psn_no"), (std::vector<Value>{kNull, kNull, kNull, kNull, u" ab "}));
}

TEST_F(RecordSets, ABarInAListedValueShiftsNoColumn) {
  // Values given as a list are not split at bars, unlike those given as one text.
  RecordAddRow(rows, u"psn_no|note", std::vector<Text>{u"a|b", u"c"});

  EXPECT_EQ(rows[u"psn_no"], u"a|b");
  EXPECT_EQ(rows[u"note"], u"c");
}

TEST_F(RecordSets, ABadRowOrFieldListRaisesAndAddsNothing) {
  EXPECT_RAISES(RecordAddRow(rows, u"psn_no|age", u"a"), Fault::kSubscriptOutOfRange);
  EXPECT_RAISES(RecordAddRow(rows, u"psn_no|other", u"a|b"), Fault::kNoSuchColumn);
  EXPECT_RAISES(RecordAddRow(rows, u"psn_no|age", u"a|old"), Fault::kTypeMismatch);
  EXPECT_RAISES(RecordAddRow(rows, u"psn_no|age", u"01234567890|1"), Fault::kOverflow);
  EXPECT_RAISES(RecordAddRow(rows, u"psn_no|note", u"a|abcd"), Fault::kOverflow);
  // Several of these rows have a good psn_no beside the bad field, and no half-filled row may stay
  // behind.
  EXPECT_EQ(rows.RecordCount(), 0);
  EXPECT_RAISES(rows[u"psn_no"], Fault::kNoCurrentRow);

  EXPECT_RAISES(RecordInit(rows, u"a,200"), Fault::kSubscriptOutOfRange);
  EXPECT_RAISES(RecordInit(rows, u"a,text,0"), Fault::kTypeMismatch);
}

TEST_F(RecordSets, AFilterNarrowsTheRowsAndTheirCountUntilItIsCleared) {
  for (const TextView values : {u"1|5", u"2|7", u"3|", u"4|7", u"5|77"}) {
    RecordAddRow(rows, u"age|note", values);
  }

  rows.SetFilter(u"note='7'");
  EXPECT_EQ(rows.RecordCount(), 2);
  // The comparison is with the whole value, so the row with 77 is left out.
  EXPECT_EQ(Read(u"age"), (std::vector<Value>{2, 4}));
  EXPECT_RAISES(rows.MoveNext(), Fault::kNoCurrentRow);
  rows.MoveFirst();
  EXPECT_EQ(rows[u"age"], 2);

  rows.SetFilter(u"");
  // Clearing the filter goes back to the first row, as all five are read without a MoveFirst.
  EXPECT_EQ(Read(u"age"), (std::vector<Value>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace brellin::test
