// Terminal bytes -> DOS keys; see terminal_key_decoder.h.
#include "pc/keyboard/terminal_key_decoder.h"

#include <algorithm>

#include "pc/keyboard/cp437_stand_in.h"
#include "pc/keyboard/extended_key.h"
#include "pc/text/cp437.h"

namespace pc {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kCtrlC = 0x03;
constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kEnter = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kStringTerminator = 0x9C;  // ST as a C1 control
constexpr unsigned kLargestParameter = 9999;  // larger values mean nothing to a key

KeyEvent Character(std::uint8_t code) { return {KeyEvent::Kind::Character, code}; }
KeyEvent Extended(std::uint8_t scan_code) { return {KeyEvent::Kind::Extended, scan_code}; }

bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// The bytes that follow Esc to open a terminal string: OSC, DCS, SOS, PM and APC.
bool IsStringIntroducer(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

// The byte a typed character is stored as. A glyph that is a control code on the PC (the arrow
// "←" is 27, the note "♪" 13) would act as Esc or Enter, not be typed: it has no byte.
std::optional<std::uint8_t> TypedCharacter(char32_t code_point) {
  std::optional<std::uint8_t> code = UnicodeToCp437(code_point);
  if (!code) code = Cp437StandInFor(code_point);
  if (code && *code < 0x20) return std::nullopt;
  return code;
}

// A key a sequence names, and the modifiers the sequence itself implies.
struct NamedKey {
  ExtendedKey key;
  std::uint8_t modifiers = 0;
};

// The keys of the letter-final sequences, CSI and SS3 alike: ESC [ A, ESC O P, ESC [ 1 ; 5 H...
std::optional<ExtendedKey> LetterKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A': return ExtendedKey::Up;
    case 'B': return ExtendedKey::Down;
    case 'C': return ExtendedKey::Right;
    case 'D': return ExtendedKey::Left;
    case 'H': return ExtendedKey::Home;
    case 'F': return ExtendedKey::End;
    case 'P': return ExtendedKey::F1;
    case 'Q': return ExtendedKey::F2;
    case 'R': return ExtendedKey::F3;
    case 'S': return ExtendedKey::F4;
    default: return std::nullopt;
  }
}

// rxvt's arrows with a modifier: ESC [ a (Shift+Up) and ESC O a (Ctrl+Up) and so on.
std::optional<ExtendedKey> LowerCaseArrow(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'a': return ExtendedKey::Up;
    case 'b': return ExtendedKey::Down;
    case 'c': return ExtendedKey::Right;
    case 'd': return ExtendedKey::Left;
    default: return std::nullopt;
  }
}

// The numbered keys, ESC [ n ~: VT220 and the Linux console (1 and 4 are Home and End), rxvt (7
// and 8), and the function keys. The Linux console and rxvt send Shift+F3..F10 as F13..F20
// (Shift+F1 and F2 are the same bytes as F11 and F12, which win).
std::optional<NamedKey> NumberedKey(unsigned number) {
  constexpr std::uint8_t kShift = KeyModifiers::kShift;
  switch (number) {
    case 1: return NamedKey{ExtendedKey::Home};
    case 2: return NamedKey{ExtendedKey::Insert};
    case 3: return NamedKey{ExtendedKey::Delete};
    case 4: return NamedKey{ExtendedKey::End};
    case 5: return NamedKey{ExtendedKey::PageUp};
    case 6: return NamedKey{ExtendedKey::PageDown};
    case 7: return NamedKey{ExtendedKey::Home};
    case 8: return NamedKey{ExtendedKey::End};
    case 11: return NamedKey{ExtendedKey::F1};
    case 12: return NamedKey{ExtendedKey::F2};
    case 13: return NamedKey{ExtendedKey::F3};
    case 14: return NamedKey{ExtendedKey::F4};
    case 15: return NamedKey{ExtendedKey::F5};
    case 17: return NamedKey{ExtendedKey::F6};
    case 18: return NamedKey{ExtendedKey::F7};
    case 19: return NamedKey{ExtendedKey::F8};
    case 20: return NamedKey{ExtendedKey::F9};
    case 21: return NamedKey{ExtendedKey::F10};
    case 23: return NamedKey{ExtendedKey::F11};
    case 24: return NamedKey{ExtendedKey::F12};
    case 25: return NamedKey{ExtendedKey::F3, kShift};
    case 26: return NamedKey{ExtendedKey::F4, kShift};
    case 28: return NamedKey{ExtendedKey::F5, kShift};
    case 29: return NamedKey{ExtendedKey::F6, kShift};
    case 31: return NamedKey{ExtendedKey::F7, kShift};
    case 32: return NamedKey{ExtendedKey::F8, kShift};
    case 33: return NamedKey{ExtendedKey::F9, kShift};
    case 34: return NamedKey{ExtendedKey::F10, kShift};
    default: return std::nullopt;
  }
}

// The numeric keypad in application mode, ESC O p..y and ESC O n: with Num Lock off its keys are
// the cursor block, as on the PC's keypad (0 Ins, 1 End, 2 Down, ... 9 PgUp, . Del).
std::optional<ExtendedKey> KeypadCursorKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'p': return ExtendedKey::Insert;
    case 'q': return ExtendedKey::End;
    case 'r': return ExtendedKey::Down;
    case 's': return ExtendedKey::PageDown;
    case 't': return ExtendedKey::Left;
    case 'v': return ExtendedKey::Right;
    case 'w': return ExtendedKey::Home;
    case 'x': return ExtendedKey::Up;
    case 'y': return ExtendedKey::PageUp;
    case 'n': return ExtendedKey::Delete;
    default: return std::nullopt;
  }
}

// The keypad's other application-mode keys, which type what their caps show.
std::optional<std::uint8_t> KeypadCharacter(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'M': return kEnter;
    case 'j': return '*';
    case 'k': return '+';
    case 'm': return '-';
    case 'o': return '/';
    default: return std::nullopt;
  }
}

// A terminal's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4 (Meta 8 has no PC key and is
// ignored). Anything above 16 is no modifier parameter at all.
std::optional<std::uint8_t> ModifierBits(unsigned parameter) {
  if (parameter <= 1) return 0;
  if (parameter > 16) return std::nullopt;
  return static_cast<std::uint8_t>((parameter - 1) & 7);
}

}  // namespace

void TerminalKeyDecoder::Feed(std::span<const std::uint8_t> bytes, Micros now,
                              std::vector<KeyEvent>& out) {
  for (const std::uint8_t byte : bytes) Decode(byte, now, out);
  if (!bytes.empty()) last_byte_time_ = now;
}

void TerminalKeyDecoder::Expire(Micros now, std::vector<KeyEvent>& out) {
  const auto deadline = Deadline();
  if (deadline && now >= *deadline) ResolvePending(out);
}

std::optional<Micros> TerminalKeyDecoder::Deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return last_byte_time_ + kPendingTimeout;
}

void TerminalKeyDecoder::Decode(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out) {
  // Telnet clients send Enter as CR LF or CR NUL. The CR is Enter at once, so a CR at the end of
  // a read is never held back; the LF or NUL, if it comes next and soon, is swallowed.
  const bool follows_carriage_return =
      carriage_return_time_ && now - *carriage_return_time_ <= kPendingTimeout;
  carriage_return_time_.reset();
  switch (state_) {
    case State::Ground:
      if ((byte == kLineFeed || byte == 0) && follows_carriage_return) return;
      DecodeGround(byte, now, out);
      return;
    case State::Escape: DecodeEscape(byte, now, out); return;
    case State::Csi:
    case State::Ss3: DecodeSequence(byte, now, out); return;
    case State::LinuxFunctionKey: DecodeLinuxFunctionKey(byte, now, out); return;
    case State::Utf8: DecodeUtf8(byte, now, out); return;
    case State::String: DecodeString(byte); return;
    case State::StringEscape: DecodeStringEscape(byte, now, out); return;
    case State::MouseReport: DecodeMouseReport(); return;
  }
}

void TerminalKeyDecoder::DecodeGround(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out) {
  if (byte == kEsc) {
    state_ = State::Escape;
  } else if (byte == kCtrlC) {
    out.push_back({KeyEvent::Kind::Break, 0});
  } else if (byte == 0) {
    out.push_back(Extended(kCtrlAtScanCode));
  } else if (byte == kDelete || byte == kBackspace) {
    out.push_back(Character(kBackspace));
  } else if (byte == kEnter) {
    out.push_back(Character(kEnter));
    carriage_return_time_ = now;
  } else if (byte < 0x80) {
    out.push_back(Character(byte));  // LF among them: 10, as Ctrl+J and Ctrl+Enter give it
  } else if (encoding_ == Encoding::EightBit) {
    DecodeEightBit(byte, out);
  } else if (encoding_ == Encoding::Cp437) {
    out.push_back(Character(byte));
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    StartUtf8(byte);
  }
  // Other bytes from 0x80 up cannot begin a UTF-8 character: dropped.
}

void TerminalKeyDecoder::DecodeEightBit(std::uint8_t byte, std::vector<KeyEvent>& out) {
  if (byte < 0xA0) {
    StartC1Control(byte);
  } else if (const auto alt = AltScanCode(static_cast<char>(byte & 0x7F))) {
    out.push_back(Extended(*alt));
  }
  // Other bytes with Meta are keys DOS has no Alt code for: dropped.
}

void TerminalKeyDecoder::StartC1Control(char32_t control) {
  switch (control) {
    case 0x9B: StartSequence(State::Csi, 0); break;
    case 0x8F: StartSequence(State::Ss3, 0); break;
    case 0x90:  // DCS
    case 0x98:  // SOS
    case 0x9D:  // OSC
    case 0x9E:  // PM
    case 0x9F:  // APC
      StartString(0);
      break;
    default: break;  // every other C1 control, a stray string terminator among them: dropped
  }
}

void TerminalKeyDecoder::DecodeEscape(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out) {
  if (byte == '[' || byte == 'O') {
    StartSequence(byte == '[' ? State::Csi : State::Ss3, byte);
  } else if (IsStringIntroducer(byte)) {
    StartString(byte);
  } else if (byte == kEsc) {
    // Esc Esc: the first is the Esc key, pressed just before the key that follows. (rxvt's Alt
    // prefix looks the same; taking it as Alt would swallow a quick Esc.)
    out.push_back(Character(kEsc));
  } else if (const auto alt = AltScanCode(static_cast<char>(byte))) {
    // Terminals send Alt with a typing key as Esc and the key's character.
    out.push_back(Extended(*alt));
    Reset();
  } else {
    AbortPending(byte, now, out);
  }
}

void TerminalKeyDecoder::StartSequence(State state, std::uint8_t introducer) {
  state_ = state;
  introducer_ = introducer;
  sequence_ = {};
}

void TerminalKeyDecoder::StartString(std::uint8_t introducer) {
  state_ = State::String;
  introducer_ = introducer;
  string_empty_ = true;
  string_after_c2_ = false;
}

void TerminalKeyDecoder::DecodeString(std::uint8_t byte) {
  const bool after_c2 = string_after_c2_;
  string_after_c2_ = false;
  // ST as a C1 control is the byte 0x9C, or U+009C (C2 9C) in UTF-8, where 0x9C alone is the
  // last byte of characters such as U+201C.
  const bool terminator =
      byte == kStringTerminator && (encoding_ == Encoding::EightBit || after_c2);
  if (byte == kBell || terminator) {
    Reset();  // xterm ends a string with BEL as well as with ST
  } else if (byte == kEsc) {
    state_ = State::StringEscape;
  } else {
    string_empty_ = false;
    string_after_c2_ = byte == 0xC2;
  }
}

void TerminalKeyDecoder::DecodeStringEscape(std::uint8_t byte, Micros now,
                                            std::vector<KeyEvent>& out) {
  if (byte == '\\') {
    Reset();  // ST
    return;
  }
  // Any other byte: the string ended unterminated, and its Esc begins what follows.
  if (string_empty_) ResolveIntroducer(out);
  state_ = State::Escape;
  DecodeEscape(byte, now, out);
}

void TerminalKeyDecoder::DecodeMouseReport() {
  if (--mouse_bytes_left_ == 0) Reset();
}

void TerminalKeyDecoder::DecodeSequence(std::uint8_t byte, Micros now,
                                        std::vector<KeyEvent>& out) {
  // Parameter, intermediate and final bytes continue a sequence; any other byte ends it unread.
  const bool continues = byte >= 0x20 && byte <= 0x7E;
  if (!continues || sequence_.length >= kMaxSequenceBytes - 2) {
    AbortPending(byte, now, out);
    return;
  }
  ++sequence_.length;
  if (state_ == State::Csi && sequence_.length == 1 && byte == '[') {
    state_ = State::LinuxFunctionKey;
  } else if (byte >= 0x30 && byte <= 0x3F) {
    AddParameterByte(byte);
  } else if (byte >= 0x20 && byte <= 0x2F) {
    // rxvt ends Shift+key with '$' (ESC [ 3 $), which elsewhere only begins a longer reply such
    // as ESC [ 4 ; 2 $ y; a single plain parameter tells them apart.
    const bool rxvt_shift_key = state_ == State::Csi && byte == '$' &&
                                sequence_.parameter_count == 1 && !sequence_.intermediate &&
                                !sequence_.unusual;
    if (rxvt_shift_key) {
      FinishSequence(byte, out);
    } else {
      sequence_.intermediate = true;
    }
  } else {
    FinishSequence(byte, out);  // a final byte
  }
}

void TerminalKeyDecoder::AddParameterByte(std::uint8_t byte) {
  Sequence& s = sequence_;
  if (s.intermediate) s.unusual = true;  // parameters after intermediates: not a key
  if (byte == ';') {
    s.parameter_count = std::max(s.parameter_count, 1) + 1;
  } else if (byte >= '0' && byte <= '9') {
    s.parameter_count = std::max(s.parameter_count, 1);
    if (s.parameter_count <= Sequence::kMaxParameters) {
      unsigned& value = s.parameters[s.parameter_count - 1];
      value = std::min(value * 10 + (byte - '0'), kLargestParameter);
    }
  } else {
    s.unusual = true;  // sub-parameters and private markers: replies and extended protocols
  }
  if (s.parameter_count > Sequence::kMaxParameters) s.unusual = true;
}

void TerminalKeyDecoder::FinishSequence(std::uint8_t final_byte, std::vector<KeyEvent>& out) {
  const Sequence& s = sequence_;
  const bool csi = state_ == State::Csi;
  if (csi && final_byte == 'M' && s.parameter_count == 0 && !s.intermediate && !s.unusual) {
    // An X10 mouse report: CSI M and three bytes of button and position, any values at all.
    state_ = State::MouseReport;
    mouse_bytes_left_ = 3;
    return;
  }
  std::optional<NamedKey> named;
  std::optional<std::uint8_t> modifiers;  // from the parameters
  std::optional<KeyEvent> other;          // a key outside the table of extended keys

  // Letter-final keys carry their modifier as ESC [ 1 ; m X or, from older terminals, ESC [ m X.
  const auto letter_modifiers = [&s]() -> std::optional<std::uint8_t> {
    if (s.parameter_count == 0) return 0;
    if (s.parameter_count == 1) return ModifierBits(s.parameters[0]);
    if (s.parameter_count == 2 && s.parameters[0] <= 1) return ModifierBits(s.parameters[1]);
    return std::nullopt;
  };

  if (!s.unusual && !s.intermediate) {
    if (csi && (final_byte == '~' || final_byte == '^' || final_byte == '@' || final_byte == '$')) {
      // ESC [ n ~ and ESC [ n ; m ~; rxvt's ESC [ n ^ (Ctrl), n @ (Ctrl+Shift) and n $ (Shift).
      if (s.parameter_count == 1 || (s.parameter_count == 2 && final_byte == '~')) {
        named = NumberedKey(s.parameters[0]);
        modifiers = s.parameter_count == 2 ? ModifierBits(s.parameters[1]) : 0;
      }
      if (modifiers && final_byte == '^') *modifiers |= KeyModifiers::kCtrl;
      if (modifiers && final_byte == '@') *modifiers |= KeyModifiers::kCtrl | KeyModifiers::kShift;
      if (modifiers && final_byte == '$') *modifiers |= KeyModifiers::kShift;
    } else if (const auto arrow = LowerCaseArrow(final_byte); arrow && s.parameter_count == 0) {
      named = NamedKey{*arrow, csi ? KeyModifiers::kShift : KeyModifiers::kCtrl};
      modifiers = 0;
    } else if (const auto key = LetterKey(final_byte)) {
      named = NamedKey{*key};
      modifiers = letter_modifiers();
    } else if (csi && final_byte == 'Z' && letter_modifiers()) {
      other = Extended(kShiftTabScanCode);
    } else if (const auto keypad = KeypadCursorKey(final_byte); !csi && keypad) {
      named = NamedKey{*keypad};
      modifiers = letter_modifiers();
    } else if (const auto typed = KeypadCharacter(final_byte); !csi && typed &&
                                                                letter_modifiers()) {
      other = Character(*typed);
    }
  }

  if (named && modifiers) {
    const std::uint8_t bits = named->modifiers | *modifiers;
    out.push_back(Extended(DosScanCode(named->key, KeyModifiers{bits})));
    Reset();
  } else if (other) {
    out.push_back(*other);
    Reset();
  } else {
    ResolvePending(out);
  }
}

void TerminalKeyDecoder::DecodeLinuxFunctionKey(std::uint8_t byte, Micros now,
                                                std::vector<KeyEvent>& out) {
  // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
  if (byte >= 'A' && byte <= 'E') {
    const auto key = static_cast<ExtendedKey>(static_cast<int>(ExtendedKey::F1) + (byte - 'A'));
    out.push_back(Extended(DosScanCode(key, KeyModifiers{})));
    Reset();
  } else if (IsFinalByte(byte)) {
    ResolvePending(out);
  } else {
    AbortPending(byte, now, out);
  }
}

void TerminalKeyDecoder::StartUtf8(std::uint8_t lead) {
  state_ = State::Utf8;
  continuation_min_ = 0x80;
  continuation_max_ = 0xBF;
  if (lead < 0xE0) {
    code_point_ = lead & 0x1F;
    continuation_bytes_left_ = 1;
  } else if (lead < 0xF0) {
    code_point_ = lead & 0x0F;
    continuation_bytes_left_ = 2;
    if (lead == 0xE0) continuation_min_ = 0xA0;  // below: overlong
    if (lead == 0xED) continuation_max_ = 0x9F;  // above: surrogates
  } else {
    code_point_ = lead & 0x07;
    continuation_bytes_left_ = 3;
    if (lead == 0xF0) continuation_min_ = 0x90;  // below: overlong
    if (lead == 0xF4) continuation_max_ = 0x8F;  // above: beyond U+10FFFF
  }
}

void TerminalKeyDecoder::DecodeUtf8(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out) {
  if (byte < continuation_min_ || byte > continuation_max_) {
    AbortPending(byte, now, out);  // the broken character is dropped, the byte is its own
    return;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  continuation_min_ = 0x80;
  continuation_max_ = 0xBF;
  if (--continuation_bytes_left_ > 0) return;
  const char32_t code_point = code_point_;
  Reset();
  if (code_point < 0xA0) {
    StartC1Control(code_point);  // U+0080 to U+009F: the C1 controls
  } else if (const auto code = TypedCharacter(code_point)) {
    out.push_back(Character(*code));
  }
}

void TerminalKeyDecoder::ResolvePending(std::vector<KeyEvent>& out) {
  switch (state_) {
    case State::Escape: out.push_back(Character(kEsc)); break;
    case State::Csi:
    case State::Ss3:
      if (sequence_.length == 0) ResolveIntroducer(out);
      break;
    case State::String:
      if (string_empty_) ResolveIntroducer(out);
      break;
    case State::StringEscape:
      if (string_empty_) ResolveIntroducer(out);
      out.push_back(Character(kEsc));  // the string ended, and nothing followed its Esc
      break;
    default: break;
  }
  Reset();
}

void TerminalKeyDecoder::ResolveIntroducer(std::vector<KeyEvent>& out) const {
  if (introducer_ == 0) return;  // a C1 control, which no key types
  if (const auto alt = AltScanCode(static_cast<char>(introducer_))) {
    out.push_back(Extended(*alt));  // Alt+[, Alt+O, Alt+P, Alt+X, Alt+]
  } else {
    out.push_back(Character(kEsc));  // Esc, then ^ or _
    out.push_back(Character(introducer_));
  }
}

void TerminalKeyDecoder::AbortPending(std::uint8_t byte, Micros now, std::vector<KeyEvent>& out) {
  ResolvePending(out);
  Decode(byte, now, out);
}

void TerminalKeyDecoder::Reset() {
  state_ = State::Ground;
}

}  // namespace pc
