#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/text.h"

namespace brellin {

// A text that grows in whole chunks. Lengths count UTF-16 code units. A failed operation changes nothing.
class clsStringBuilder {
 public:
  enum class Compare { kExact, kIgnoringCase };

  int32_t Length() const { return used_; }
  int32_t Capacity() const { return static_cast<int32_t>(buffer_.size()); }

  // A size below 1 raises "invalid argument".
  int32_t ChunkSize() const { return chunk_; }
  void ChunkSize(int32_t size);

  Text toString() const { return Text(View()); }
  void TheString(TextView text);
  void Clear();

  void AppendNL(TextView text);
  void Append(TextView text) {
    if (used_ + text.size() > buffer_.size()) MakeRoom(used_ + text.size());
    std::copy(text.begin(), text.end(), buffer_.begin() + used_);
    used_ += static_cast<int32_t>(text.size());
  }
  void AppendByVal(TextView text) { Append(Text(text)); }

  // Indexes count from 0. One outside the text raises "subscript out of range".
  void Insert(int32_t index, TextView text);
  void InsertByVal(int32_t index, TextView text) { Insert(index, Text(text)); }
  void Remove(int32_t index, int32_t count);

  // Positions count from 1; 0 means that the text does not occur at or after `start`.
  int32_t Find(TextView text, int32_t start = 1, Compare compare = Compare::kExact) const;

  // Gives back spare room until at most one chunk of it is left.
  void HeapMinimize();

 private:
  TextView View() const { return {buffer_.data(), static_cast<size_t>(used_)}; }
  void MakeRoom(size_t length);

  std::vector<char16_t> buffer_;
  int32_t chunk_ = 8'192;
  int32_t used_ = 0;
};

}  // namespace brellin
