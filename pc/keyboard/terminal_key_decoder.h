// Turns the bytes a Linux terminal sends for keys into DOS keys: characters as their CP437 byte,
// the cursor block and function keys as extended keys with their scan code, Alt with a typing key
// as the extended key DOS gives it, Ctrl+C as the break request. The decoder is incremental (a key
// may arrive split over many reads) and a pure function of the bytes and the times they arrived,
// so every decision - Esc alone, Alt and a key, or the start of a sequence - can be replayed in a
// test.
//
// Pipeline of one byte: plain bytes and control bytes become keys at once (CR is Enter, and an LF
// or NUL right behind it belongs to the same Enter); UTF-8 lead bytes and Esc open a pending key
// that later bytes complete. Esc and a letter, digit or punctuation key is that key with Alt, as
// terminals send it. Known escape sequences (xterm, VT220, rxvt and Linux console; CSI and SS3
// forms, with modifiers) become extended keys; any other well-formed sequence - terminal replies,
// paste markers, mouse reports - is dropped whole, and so are terminal strings (OSC, DCS, SOS, PM,
// APC) up to their terminator. A pending key that no byte completes within kPendingTimeout is
// resolved by Expire: a lone Esc becomes 27, an Esc and a sequence's first byte alone become that
// key with Alt, anything cut off is dropped.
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
  // What the terminal's bytes from 0x80 up are, as its locale says.
  enum class Encoding : std::uint8_t {
    // Characters in UTF-8; those CP437 lacks become a stand-in or nothing. U+0080 to U+009F are
    // C1 controls.
    Utf8,
    // An 8-bit charset: a byte from 0xA0 up is a typing key with Meta (Alt) held, 0x80 | its
    // character; 0x80 to 0x9F are C1 controls.
    EightBit,
    // Code page 437, as PC-ANSI and BBS terminals send it: a byte from 0x80 up is the character
    // of that byte.
    Cp437,
  };

  explicit TerminalKeyDecoder(Encoding encoding = Encoding::Utf8) : encoding_(encoding) {}

  // How long a pending Esc, partial sequence or terminal string waits for its next byte.
  static constexpr Micros kPendingTimeout = 50'000;
  // The longest escape sequence kept; a longer one is garbage and is dropped. (Terminal strings
  // are not kept at all, so any length of them is dropped whole.)
  static constexpr int kMaxSequenceBytes = 64;

  // Decodes bytes that arrived at time now; appends complete keys to out. Bytes always join what
  // is pending, however late: the caller resolves a timeout with Expire before it reads again.
  void Feed(std::span<const std::uint8_t> bytes, Micros now, std::vector<KeyEvent>& out);

  // Resolves what is pending once its timeout has passed (a lone Esc becomes 27, an Esc with
  // only the first byte of a sequence after it that key with Alt - Esc [ is Alt+[ -, and a
  // sequence or string cut off later is dropped whole); call when no bytes came before
  // Deadline(). Earlier, it does nothing.
  void Expire(Micros now, std::vector<KeyEvent>& out);

  // When Expire must be called, if anything is pending.
  std::optional<Micros> Deadline() const;

 private:
  enum class State : std::uint8_t {
    Ground, Escape, Csi, Ss3, LinuxFunctionKey, Utf8,
    String,        // the body of an OSC, DCS, SOS, PM or APC string
    StringEscape,  // an Esc inside a string: ST if a backslash follows
    MouseReport,   // the three bytes after CSI M
  };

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
  void DecodeEightBit(std::uint8_t byte, std::vector<KeyEvent>& out);
  void DecodeString(std::uint8_t byte);
  void DecodeStringEscape(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void DecodeMouseReport();
  void StartUtf8(std::uint8_t lead);
  void StartSequence(State state, std::uint8_t introducer);
  void StartString(std::uint8_t introducer);
  void StartC1Control(char32_t control);
  void AddParameterByte(std::uint8_t byte);
  void FinishSequence(std::uint8_t final_byte, std::vector<KeyEvent>& out);
  // Ends what is pending without a key of its own: an Esc stays a key, and so does an Esc typed
  // right before a sequence; Esc and a sequence's first byte with nothing after it are that key
  // typed with Alt; the rest of a sequence, string or partial character is dropped.
  void ResolvePending(std::vector<KeyEvent>& out);
  // The key of an Esc and the byte that opened a sequence or string, when nothing else came.
  void ResolveIntroducer(std::vector<KeyEvent>& out) const;
  // Resolves what is pending and decodes the byte that could not continue it afresh.
  void AbortPending(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out);
  void Reset();

  Encoding encoding_;
  State state_ = State::Ground;
  Sequence sequence_{};
  std::uint8_t introducer_ = 0;  // the byte after Esc that opened the sequence or string; 0 for C1
  bool string_empty_ = true;     // no byte of the string's body yet
  bool string_after_c2_ = false;  // in UTF-8, C2 9C (U+009C) is the string terminator
  int mouse_bytes_left_ = 0;
  char32_t code_point_ = 0;        // UTF-8 character so far
  int continuation_bytes_left_ = 0;
  std::uint8_t continuation_min_ = 0x80;  // range of the next continuation byte, which rules
  std::uint8_t continuation_max_ = 0xBF;  // out overlong forms, surrogates and > U+10FFFF
  Micros last_byte_time_ = 0;
  std::optional<Micros> carriage_return_time_;  // an LF or NUL right after a CR is the same Enter
};

}  // namespace pc
