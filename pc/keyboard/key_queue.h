// The PC's keyboard buffer as programs see it: DOS key codes one byte at a time, an extended key
// as 0 followed by its scan code. Unbounded, so a long paste loses nothing.
#pragma once

#include <cstdint>
#include <deque>

namespace pc {

class KeyQueue {
 public:
  void PushCharacter(std::uint8_t code) { codes_.push_back(code); }
  void PushExtended(std::uint8_t scan_code) {
    codes_.push_back(0);
    codes_.push_back(scan_code);
  }
  bool Empty() const { return codes_.empty(); }
  std::size_t Size() const { return codes_.size(); }
  // Precondition: !Empty().
  std::uint8_t Pop() {
    const std::uint8_t code = codes_.front();
    codes_.pop_front();
    return code;
  }
  void Clear() { codes_.clear(); }

 private:
  std::deque<std::uint8_t> codes_;
};

}  // namespace pc
