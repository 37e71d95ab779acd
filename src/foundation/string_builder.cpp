/*
 * Edits one growing text in a buffer that is larger than the text. `used_` counts the characters
 * in use, and whatever lies behind them is spare room. MakeRoom enlarges the buffer in whole
 * chunks and HeapMinimize gives spare chunks back.
 */
#include "foundation/string_builder.h"

#include <algorithm>
#include <limits>

#include "foundation/error.h"

namespace brellin {
namespace {

// Its length in bytes must fit a signed 32-bit number.
constexpr size_t kLongestText = std::numeric_limits<int32_t>::max() / 2;

}  // namespace

void clsStringBuilder::ChunkSize(int32_t size) {
  // A chunk of 0 would divide by zero in MakeRoom and never end the loop in HeapMinimize.
  if (size < 1) throw Error(Fault::kInvalidArgument);
  if (static_cast<size_t>(size) > kLongestText) throw Error(Fault::kOverflow);
  chunk_ = size;
}

void clsStringBuilder::TheString(TextView text) {
  if (text.empty()) return Clear();
  // Comes before the reset, so an overflow raises while the old text still stands.
  MakeRoom(text.size());
  used_ = 0;
  Append(text);
}

void clsStringBuilder::Clear() {
  buffer_ = std::vector<char16_t>();
  used_ = 0;
}

void clsStringBuilder::AppendNL(TextView text) {
  Append(text);
  Append(kCrLf);
}

void clsStringBuilder::Insert(int32_t index, TextView text) {
  if (index < 0 || index > used_) throw Error(Fault::kSubscriptOutOfRange);
  const int32_t old_length = used_;
  Append(text);
  // Inserting "XY" at 1 into "abcd" first gives "abcdXY", then the rotation makes it "aXYbcd".
  std::rotate(buffer_.begin() + index, buffer_.begin() + old_length, buffer_.begin() + used_);
}

void clsStringBuilder::Remove(int32_t index, int32_t count) {
  // The subtraction cannot overflow as index + count could, and it also catches an index past the
  // end.
  if (index < 0 || count < 0 || count > used_ - index) throw Error(Fault::kSubscriptOutOfRange);
  std::shift_left(buffer_.begin() + index, buffer_.begin() + used_, count);
  used_ -= count;
}

// Positions count from 1, which leaves 0 for "not found": "bc" in "abcabc" from 3 is found at 5.
int32_t clsStringBuilder::Find(TextView text, int32_t start, Compare compare) const {
  const size_t from = std::max(start, 1) - 1;
  const size_t at =
      compare == Compare::kExact ? View().find(text, from) : ToUpper(View()).find(ToUpper(text), from);
  return at == TextView::npos ? 0 : static_cast<int32_t>(at) + 1;
}

void clsStringBuilder::HeapMinimize() {
  // With 10 characters, chunks of 16 and a capacity of 64, this stops at 16.
  int32_t capacity = Capacity();
  while (capacity - used_ > chunk_) capacity -= chunk_;
  buffer_.resize(capacity);
  buffer_.shrink_to_fit();
}

// The vector underneath grows geometrically, so a long text still costs linear time.
void clsStringBuilder::MakeRoom(size_t length) {
  if (length <= buffer_.size()) return;
  // Rounds up: from 16 to at least 40 with chunks of 16 takes 2 chunks, giving 48.
  const size_t chunks = (length - buffer_.size() + chunk_ - 1) / chunk_;
  const size_t capacity = buffer_.size() + chunks * chunk_;
  if (capacity > kLongestText) throw Error(Fault::kOverflow);
  buffer_.resize(capacity);
}

}  // namespace brellin
