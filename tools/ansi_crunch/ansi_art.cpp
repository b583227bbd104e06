// The .ans reader; see ansi_art.h.
//
// One pass over the bytes before 0x1A with a pen (foreground, background, bright) and a cursor
// (row, column). Glyphs fill the cell under the cursor; CR LF moves to the next row; SGR
// sequences change the pen. Then the end: 25 rows, byte 0x1A, the SAUCE record and its width.
#include "tools/ansi_crunch/ansi_art.h"

#include <algorithm>

namespace ansi_crunch {
namespace {

constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kEndOfFile = 0x1A;
constexpr std::uint8_t kEscape = 0x1B;

constexpr std::size_t kSauceSize = 128;
constexpr std::size_t kSauceWidthOffset = 96;  // TInfo1, 16 bits little endian
constexpr std::string_view kSauceId = "SAUCE00";
constexpr int kSauceWidth = 80;

// A parameter value past this is out of every accepted range; capping keeps the sum from overflow.
constexpr int kParameterCap = 1000;

// ANSI colour numbers put red in bit 0 and blue in bit 2; the PC's attribute the other way round.
constexpr std::uint8_t PcColour(int ansi_colour) {
  return static_cast<std::uint8_t>(((ansi_colour & 1) << 2) | (ansi_colour & 2) |
                                   ((ansi_colour & 4) >> 2));
}

struct Pen {
  std::uint8_t foreground = 7;  // 0..7; bright adds 8
  std::uint8_t background = 0;
  bool bright = false;

  std::uint8_t Attribute() const {
    return static_cast<std::uint8_t>((background << 4) | (bright ? 8 : 0) | foreground);
  }
};

std::string Hex(std::uint8_t byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

bool IsSauceRecord(std::span<const std::uint8_t> bytes) {
  return bytes.size() == kSauceSize && std::equal(kSauceId.begin(), kSauceId.end(), bytes.begin());
}

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> file) : file_(file) {}

  ParsedArt Read() {
    const bool has_sauce = file_.size() >= kSauceSize && IsSauceRecord(file_.last(kSauceSize));
    const std::size_t sauce_start = has_sauce ? file_.size() - kSauceSize : file_.size();
    const auto art_begin = file_.begin();
    const auto end_of_file = std::find(art_begin, art_begin + sauce_start, kEndOfFile);
    const bool has_end_of_file = end_of_file != art_begin + sauce_start;
    art_ = file_.first(static_cast<std::size_t>(end_of_file - art_begin));

    while (!result_.error && position_ < art_.size()) Step();
    if (result_.error) return std::move(result_);

    if (row_ != pc::kTextRows) {
      Fail("the art has " + std::to_string(row_) + " rows ended by CR LF; 25 are needed");
    } else if (!has_end_of_file) {
      Fail(has_sauce ? "no byte 0x1A between the art and the SAUCE record"
                     : "the art is not followed by byte 0x1A and a SAUCE record");
    } else if (!has_sauce) {
      Fail("no SAUCE record (\"SAUCE00\", 128 bytes) at the end of the file");
    } else {
      const auto sauce = file_.subspan(sauce_start);
      const int width = sauce[kSauceWidthOffset] | (sauce[kSauceWidthOffset + 1] << 8);
      if (width != kSauceWidth) {
        Fail("the SAUCE record gives the width " + std::to_string(width) + "; 80 is needed");
      }
    }
    return std::move(result_);
  }

 private:
  void Fail(std::string message) {
    result_.error = ArtError{row_ + 1, column_ + 1, std::move(message)};
  }

  void Step() {
    const std::uint8_t byte = art_[position_];
    if (byte == kEscape) {
      ReadEscape();
    } else if (byte == kCarriageReturn) {
      if (position_ + 1 >= art_.size() || art_[position_ + 1] != kLineFeed) {
        return Fail("CR not followed by LF");
      }
      if (row_ == pc::kTextRows) return Fail("more than 25 rows");
      ++row_;
      column_ = 0;
      position_ += 2;
    } else if (byte == kLineFeed) {
      Fail("LF without CR before it");
    } else {
      if (row_ == pc::kTextRows) return Fail("more than 25 rows");
      if (column_ == pc::kTextColumns) return Fail("row longer than 80 cells");
      result_.cells[row_ * pc::kTextColumns + column_] = ArtCell{byte, pen_.Attribute(), true};
      ++column_;
      ++position_;
    }
  }

  // ESC [ parameter bytes (0x30-0x3F), intermediate bytes (0x20-0x2F), a final byte (0x40-0x7E).
  void ReadEscape() {
    const std::size_t start = position_;
    if (start + 1 >= art_.size()) return Fail("escape sequence cut off by the end of the art");
    if (art_[start + 1] != '[') {
      return Fail("unsupported escape sequence: ESC followed by byte " + Hex(art_[start + 1]));
    }
    std::size_t end = start + 2;
    while (end < art_.size() && art_[end] >= 0x20 && art_[end] <= 0x3F) ++end;
    if (end == art_.size()) return Fail("escape sequence cut off by the end of the art");
    if (art_[end] < 0x40 || art_[end] > 0x7E) return Fail("malformed escape sequence");

    const std::string sequence(art_.begin() + start + 1, art_.begin() + end + 1);
    const std::string_view parameters(sequence.data() + 1, sequence.size() - 2);
    const bool select_graphic_rendition =
        art_[end] == 'm' && std::all_of(parameters.begin(), parameters.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
    if (!select_graphic_rendition) {
      return Fail("unsupported escape sequence ESC" + sequence + "; only colours (ESC[...m)");
    }
    if (ApplyColours(parameters, "ESC" + sequence)) position_ = end + 1;
  }

  // Applies "p;p;...;p" to the pen; false (with the error set) on a parameter that is refused.
  bool ApplyColours(std::string_view parameters, const std::string& sequence) {
    std::size_t field_start = 0;
    while (true) {
      const std::size_t field_end = std::min(parameters.find(';', field_start), parameters.size());
      int value = 0;
      for (std::size_t i = field_start; i < field_end; ++i) {
        value = std::min(value * 10 + (parameters[i] - '0'), kParameterCap);
      }
      if (!ApplyColour(value)) {
        if (value == 5) {
          Fail("blink (parameter 5 in " + sequence + ") is refused: the screens do not blink");
        } else {
          const std::string shown = value == kParameterCap ? "too large" : std::to_string(value);
          Fail("unsupported colour parameter " + shown + " in " + sequence);
        }
        return false;
      }
      if (field_end == parameters.size()) return true;
      field_start = field_end + 1;
    }
  }

  bool ApplyColour(int value) {
    if (value == 0) {
      pen_ = Pen{};
    } else if (value == 1) {
      pen_.bright = true;
    } else if (value == 22) {
      pen_.bright = false;
    } else if (value >= 30 && value <= 37) {
      pen_.foreground = PcColour(value - 30);
    } else if (value == 39) {
      pen_.foreground = Pen{}.foreground;
    } else if (value >= 40 && value <= 47) {
      pen_.background = PcColour(value - 40);
    } else if (value == 49) {
      pen_.background = Pen{}.background;
    } else {
      return false;
    }
    return true;
  }

  std::span<const std::uint8_t> file_;
  std::span<const std::uint8_t> art_;  // the bytes before 0x1A (or before the SAUCE record)
  std::size_t position_ = 0;
  int row_ = 0;     // 0-based; 25 once the last row is ended
  int column_ = 0;  // 0-based; 80 in a full row
  Pen pen_;
  ParsedArt result_;
};

}  // namespace

ParsedArt ParseAnsiArt(std::span<const std::uint8_t> file) { return Reader(file).Read(); }

std::string FormatArtError(std::string_view file_name, const ArtError& error) {
  return std::string(file_name) + ":" + std::to_string(error.row) + ":" +
         std::to_string(error.column) + ": " + error.message;
}

}  // namespace ansi_crunch
