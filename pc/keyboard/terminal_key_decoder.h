// Turns the bytes a Linux terminal sends for keys into DOS keys: characters as their CP437 byte,
// the cursor block and function keys as extended keys with their scan code, Ctrl+C as the break
// request. The decoder is incremental (a key may arrive split over many reads) and a pure
// function of the bytes and the times they arrived, so every decision - Esc alone or the start
// of a sequence - can be replayed in a test.
//
// Pipeline of one byte: plain bytes and control bytes become keys at once; UTF-8 lead bytes and
// Esc open a pending key that later bytes complete. Known escape sequences (xterm, VT220, rxvt and
// Linux console; CSI and SS3 forms, with modifiers) become extended keys; any other well-formed
// sequence - terminal replies, paste markers - is dropped whole. A pending key that no byte
// completes within kPendingTimeout is resolved by Expire: a lone Esc becomes 27, anything cut off
// is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/clock.h"
#include "pc/keyboard/key_event.h"

namespace pc {

class TerminalKeyDecoder {
 public:
  // How long a pending Esc or partial sequence waits for its next byte.
  static constexpr Micros kPendingTimeout = 50'000;
  // The longest escape sequence kept; a longer one is garbage and is dropped.
  static constexpr int kMaxSequenceBytes = 64;

  // Decodes bytes that arrived at time now; appends complete keys to out. Bytes always join what
  // is pending, however late: the caller resolves a timeout with Expire before it reads again.
  void Feed(std::span<const std::uint8_t> bytes, Micros now, std::vector<KeyEvent>& out);

  // Resolves what is pending once its timeout has passed (a lone Esc becomes 27; a sequence cut
  // off is dropped whole); call when no bytes came before Deadline(). Earlier, it does nothing.
  void Expire(Micros now, std::vector<KeyEvent>& out);

  // When Expire must be called, if anything is pending.
  std::optional<Micros> Deadline() const;

 private:
  enum class State : std::uint8_t { Ground, Escape, Csi, Ss3, LinuxFunctionKey, Utf8 };

  // The parameters of the escape sequence being read, kept in fixed space.
  struct Sequence {
    static constexpr int kMaxParameters = 3;
    std::array<unsigned, kMaxParameters> parameters{};
    int parameter_count = 0;  // 0 until a parameter byte arrives
    int length = 0;           // bytes after ESC [ or ESC O
    bool intermediate = false;
    bool unusual = false;     // private markers, sub-parameters, too many parameters
  };

  void Decode(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void DecodeGround(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void DecodeEscape(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void DecodeSequence(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void DecodeLinuxFunctionKey(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void DecodeUtf8(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void StartUtf8(std::uint8_t lead);
  void AddParameterByte(std::uint8_t byte);
  void FinishSequence(std::uint8_t final_byte, std::vector<KeyEvent>& out);
  // Ends what is pending without a key of its own: an Esc stays a key, and so does an Esc typed
  // right before a sequence; the sequence or partial character is dropped.
  void ResolvePending(std::vector<KeyEvent>& out);
  // Resolves what is pending and decodes the byte that could not continue it afresh.
  void AbortPending(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void Reset();

  State state_ = State::Ground;
  Sequence sequence_{};
  char32_t code_point_ = 0;        // UTF-8 character so far
  int continuation_bytes_left_ = 0;
  std::uint8_t continuation_min_ = 0x80;  // range of the next continuation byte, which rules
  std::uint8_t continuation_max_ = 0xBF;  // out overlong forms, surrogates and > U+10FFFF
  Micros last_byte_time_ = 0;
  std::optional<Micros> carriage_return_time_;  // an LF right after a CR is the same Enter
};

}  // namespace pc
