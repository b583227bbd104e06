// A tiny terminal for the presenter tests: it interprets the bytes a presenter sends - cursor
// moves (CUP, CUU, CUD, CUF, CUB, CR), cells moved along the row (ICH, DCH), SGR colours (24-bit,
// 256, 16 and 8, bold, blink, reverse), cursor visibility and shape, synchronized output, and
// glyphs in UTF-8 or in an 8-bit set - into a screen of cells, as a terminal of exactly that size
// with autowrap would. Anything else it meets is a fault: a control byte, an unknown or malformed
// sequence, bad UTF-8, a wrap or a scroll. It notes every SGR parameter and every other sequence
// it was sent, so tests can check that only the ones a kind of terminal knows were used. Its
// sixteen colours are the VGA's, and bold makes the eight plain ones bright, as on a PC. The
// blanks ICH and DCH leave are marked (kBlankedCell), so a test sees any the presenter did not
// send again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pc/present/terminal/xterm_colours.h"
#include "pc/rgb.h"
#include "pc/text/cp437.h"
#include "pc/text/text_palette.h"

namespace pc_test {

struct ModelCell {
  char32_t glyph = U'?';
  std::optional<pc::Rgb> fg;  // empty: the terminal's default colour
  std::optional<pc::Rgb> bg;
  bool bold = false;
  bool reverse = false;
};

// What the model shows where ICH or DCH left a blank.
inline constexpr char32_t kBlankedCell = U'\u00a4';

// How the model reads bytes that are not part of a sequence.
enum class ModelCharset {
  kUtf8,    // UTF-8; C0 controls but CR, DEL and C1 controls are faults
  kCp437,   // one byte a glyph, the CP437 glyph; bytes a PC-ANSI terminal acts on are faults
  kLatin1,  // one byte a glyph, ISO-8859-1; C0, DEL and C1 controls are faults
};

class TerminalModel {
 public:
  TerminalModel(int columns, int rows, ModelCharset charset = ModelCharset::kUtf8)
      : columns_(columns),
        rows_(rows),
        charset_(charset),
        cells_(static_cast<std::size_t>(columns * rows)) {}

  void Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        i = Escape(bytes, i);
      } else if (byte == '\r') {
        column_ = 0;
        wrap_pending_ = false;
        ++i;
      } else if (charset_ == ModelCharset::kUtf8) {
        i = Utf8Glyph(bytes, i);
      } else {
        SingleByteGlyph(byte);
        ++i;
      }
    }
  }

  // Fills the screen with marks and moves the cursor away, as a terminal whose contents were lost.
  void Scramble() {
    for (ModelCell& cell : cells_) cell = ModelCell{U'#', pc::Rgb{1, 2, 3}, pc::Rgb{4, 5, 6}};
    fg_ = bg_ = std::nullopt;
    bold_ = reverse_ = false;
    column_ = columns_ / 2;
    row_ = rows_ / 2;
    cursor_visible = false;
    cursor_shape = 0;
  }

  const ModelCell& At(int column, int row) const { return cells_[row * columns_ + column]; }
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }

  bool cursor_visible = true;
  int cursor_shape = 0;       // DECSCUSR; 0 is the terminal's own
  bool synchronized = false;  // inside ESC [ ? 2026 h ... l
  std::vector<std::string> faults;
  std::set<int> sgr_parameters;   // every SGR parameter sent
  std::set<std::string> sequences;  // every other sequence, as its private mark and final bytes

 private:
  void Fault(std::string what) { faults.push_back(std::move(what)); }

  std::size_t Utf8Glyph(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x20 || lead == 0x7F) {
      Fault("control byte " + std::to_string(lead));
      return i + 1;
    }
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > bytes.size()) {
      Fault("bad UTF-8");
      return i + 1;
    }
    char32_t code_point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        Fault("bad UTF-8");
        return i + 1;
      }
      code_point = (code_point << 6) | (next & 0x3F);
    }
    if (code_point >= 0x80 && code_point <= 0x9F) Fault("C1 control " + std::to_string(code_point));
    if (code_point >= 0xD800 && code_point <= 0xDFFF) Fault("surrogate");
    Print(code_point);
    return i + length;
  }

  void SingleByteGlyph(unsigned char byte) {
    if (charset_ == ModelCharset::kCp437) {
      constexpr unsigned char kActedOn[] = {0, 7, 8, 9, 10, 12, 13, 27, 127};
      if (std::find(std::begin(kActedOn), std::end(kActedOn), byte) != std::end(kActedOn)) {
        Fault("byte a PC-ANSI terminal acts on: " + std::to_string(byte));
      }
      Print(pc::Cp437ToUnicode(byte));
      return;
    }
    if (byte < 0x20 || (byte >= 0x7F && byte <= 0x9F)) Fault("control byte " + std::to_string(byte));
    Print(byte);
  }

  void Print(char32_t glyph) {
    if (wrap_pending_) {
      Fault("wrapped past the last column");
      wrap_pending_ = false;
      column_ = 0;
      if (++row_ == rows_) {
        Fault("scrolled");
        row_ = rows_ - 1;
      }
    }
    cells_[row_ * columns_ + column_] = ModelCell{glyph, ShownFg(), bg_, bold_, reverse_};
    if (column_ + 1 < columns_) {
      ++column_;
    } else {
      wrap_pending_ = true;
    }
  }

  // Bold brightens the eight plain colours.
  std::optional<pc::Rgb> ShownFg() const {
    if (bold_ && fg_index_ >= 0 && fg_index_ < 8) return pc::kTextPalette[fg_index_ + 8];
    return fg_;
  }

  // Parses ESC [ private? parameters intermediates final and acts on it.
  std::size_t Escape(std::string_view bytes, std::size_t i) {
    const std::size_t start = i;
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      Fault("escape that is not a control sequence");
      return i + 1;
    }
    i += 2;
    bool private_mode = false;
    if (i < bytes.size() && bytes[i] == '?') {
      private_mode = true;
      ++i;
    }
    std::vector<int> params;
    std::string current;
    for (; i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';'); ++i) {
      if (bytes[i] == ';') {
        params.push_back(current.empty() ? -1 : std::stoi(current));
        current.clear();
      } else {
        current += bytes[i];
      }
    }
    if (!current.empty() || !params.empty())
      params.push_back(current.empty() ? -1 : std::stoi(current));
    std::string intermediates;
    for (; i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F; ++i) intermediates += bytes[i];
    if (i >= bytes.size() || bytes[i] < 0x40 || bytes[i] > 0x7E) {
      Fault("unfinished control sequence");
      return i;
    }
    Act(private_mode, params, intermediates, bytes[i],
        std::string(bytes.substr(start, i + 1 - start)));
    return i + 1;
  }

  static int Param(const std::vector<int>& params, std::size_t n, int fallback) {
    return n < params.size() && params[n] > 0 ? params[n] : fallback;
  }

  void Act(bool private_mode, const std::vector<int>& params, const std::string& intermediates,
           char final_byte, const std::string& text) {
    const auto unknown = [&] { Fault("unknown sequence ESC" + text.substr(1)); };
    if (private_mode) {
      if (!intermediates.empty() || params.size() != 1 ||
          (final_byte != 'h' && final_byte != 'l')) {
        return unknown();
      }
      sequences.insert("?" + std::to_string(params[0]) + final_byte);
      const bool set = final_byte == 'h';
      if (params[0] == 25) {
        cursor_visible = set;
      } else if (params[0] == 2026) {
        if (set && synchronized) Fault("synchronized output begun twice");
        synchronized = set;
      } else {
        unknown();
      }
      return;
    }
    if (intermediates == " " && final_byte == 'q') {
      sequences.insert(" q");
      cursor_shape = Param(params, 0, 0);
      return;
    }
    if (!intermediates.empty()) return unknown();
    if (final_byte != 'm') sequences.insert(std::string(1, final_byte));
    const int n = Param(params, 0, 1);
    switch (final_byte) {
      case 'H':
        row_ = std::min(n, rows_) - 1;
        column_ = std::min(Param(params, 1, 1), columns_) - 1;
        break;
      case 'A': row_ = std::max(row_ - n, 0); break;
      case 'B': row_ = std::min(row_ + n, rows_ - 1); break;
      case 'C': column_ = std::min(column_ + n, columns_ - 1); break;
      case 'D': column_ = std::max(column_ - n, 0); break;
      case 'm': Colours(params, text); break;
      case '@': MoveAlongRow(n); break;
      case 'P': MoveAlongRow(-n); break;
      default: return unknown();
    }
    wrap_pending_ = false;
  }

  // ICH (n > 0) pushes the cells from the cursor on to the right, those past the last column
  // lost; DCH (n < 0) pulls the cells after the deleted ones to the cursor.
  void MoveAlongRow(int n) {
    const auto row = cells_.begin() + row_ * columns_;
    const int count = std::min(n < 0 ? -n : n, columns_ - column_);
    const ModelCell kBlanked{kBlankedCell, std::nullopt, std::nullopt};
    if (n > 0) {
      std::move_backward(row + column_, row + columns_ - count, row + columns_);
      std::fill(row + column_, row + column_ + count, kBlanked);
    } else {
      std::move(row + column_ + count, row + columns_, row + column_);
      std::fill(row + columns_ - count, row + columns_, kBlanked);
    }
  }

  // ANSI colour numbers have red 1 and blue 4; the palette is in PC order, blue 1 and red 4.
  static int PcColour(int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); }

  void SetFg(int pc_index) {
    fg_index_ = pc_index;
    fg_ = pc::kTextPalette[pc_index];
  }

  void Colours(const std::vector<int>& params, const std::string& text) {
    if (params.empty()) {
      sgr_parameters.insert(0);
      Reset();
      return;
    }
    for (std::size_t k = 0; k < params.size();) {
      const int code = params[k];
      sgr_parameters.insert(code);
      if (code == 0 || code == -1) {
        Reset();
      } else if (code == 1) {
        bold_ = true;
      } else if (code == 5) {
        // blink: the model shows blinking cells as steady
      } else if (code == 7) {
        reverse_ = true;
      } else if (code >= 30 && code <= 37) {
        SetFg(PcColour(code - 30));
      } else if (code >= 90 && code <= 97) {
        SetFg(PcColour(code - 90) + 8);
      } else if (code >= 40 && code <= 47) {
        bg_ = pc::kTextPalette[PcColour(code - 40)];
      } else if (code >= 100 && code <= 107) {
        bg_ = pc::kTextPalette[PcColour(code - 100) + 8];
      } else if ((code == 38 || code == 48) && k + 1 < params.size()) {
        std::optional<pc::Rgb> colour;
        if (params[k + 1] == 2 && k + 4 < params.size()) {
          colour = pc::Rgb{static_cast<std::uint8_t>(params[k + 2]),
                           static_cast<std::uint8_t>(params[k + 3]),
                           static_cast<std::uint8_t>(params[k + 4])};
          k += 4;
        } else if (params[k + 1] == 5 && k + 2 < params.size() && params[k + 2] >= 16 &&
                   params[k + 2] <= 255) {
          colour = pc::XtermColour(params[k + 2]);
          k += 2;
        } else {
          Fault("unexpected SGR ESC" + text.substr(1));
          return;
        }
        if (code == 38) {
          fg_ = colour;
          fg_index_ = -1;
        } else {
          bg_ = colour;
        }
      } else {
        Fault("unexpected SGR ESC" + text.substr(1));
        return;
      }
      ++k;
    }
  }

  void Reset() {
    fg_ = bg_ = std::nullopt;
    fg_index_ = -1;
    bold_ = reverse_ = false;
  }

  int columns_;
  int rows_;
  ModelCharset charset_;
  std::vector<ModelCell> cells_;
  int column_ = 0;
  int row_ = 0;
  bool wrap_pending_ = false;
  std::optional<pc::Rgb> fg_;
  int fg_index_ = -1;  // of the sixteen, when set by SGR 30-37 or 90-97
  std::optional<pc::Rgb> bg_;
  bool bold_ = false;
  bool reverse_ = false;
};

}  // namespace pc_test
