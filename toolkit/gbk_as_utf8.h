// A GBK text in UTF-8, for engines that match characters, with the way
// back from UTF-8 byte offsets to GBK byte offsets. Every GBK character
// (and every byte that is not one) is exactly one UTF-8 character here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumo::toolkit {

class GbkAsUtf8 {
 public:
  explicit GbkAsUtf8(std::string_view gbk);

  const std::string& utf8() const { return utf8_; }

  // Rewrites each UTF-8 offset (at a character start, or -1 for none) as
  // the GBK offset of the same character, in one pass over the text.
  void ToGbkOffsets(std::vector<int*>& offsets) const;

 private:
  std::string_view gbk_;
  std::string utf8_;
};

}  // namespace lumo::toolkit
