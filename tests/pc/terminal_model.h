// A tiny terminal for the presenter tests: it interprets the bytes a presenter sends - cursor
// moves (CUP, CUU, CUD, CUF, CUB, CR), SGR colours (24-bit and 256), cursor visibility and shape,
// synchronized output and UTF-8 glyphs - into a screen of cells, as a terminal of exactly that
// size with autowrap would. Anything else it meets is a fault: a control byte, an unknown or
// malformed sequence, bad UTF-8, a wrap or a scroll. Tests then check what the screen shows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/text/rgb.h"
#include "pc/text/xterm_colours.h"

namespace pc_test {

struct ModelCell {
  char32_t glyph = U'?';
  std::optional<pc::Rgb> fg;  // empty: the terminal's default colour
  std::optional<pc::Rgb> bg;
};

class TerminalModel {
 public:
  TerminalModel(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

  void Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        i = Escape(bytes, i);
      } else if (byte == '\r') {
        column_ = 0;
        wrap_pending_ = false;
        ++i;
      } else if (byte < 0x20 || byte == 0x7F) {
        Fault("control byte " + std::to_string(byte));
        ++i;
      } else {
        i = Glyph(bytes, i);
      }
    }
  }

  // Fills the screen with marks and moves the cursor away, as a terminal whose contents were lost.
  void Scramble() {
    for (ModelCell& cell : cells_) cell = ModelCell{U'#', pc::Rgb{1, 2, 3}, pc::Rgb{4, 5, 6}};
    fg_ = bg_ = std::nullopt;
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

 private:
  void Fault(std::string what) { faults.push_back(std::move(what)); }

  std::size_t Glyph(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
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
    cells_[row_ * columns_ + column_] = ModelCell{glyph, fg_, bg_};
    if (column_ + 1 < columns_) {
      ++column_;
    } else {
      wrap_pending_ = true;
    }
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
      cursor_shape = Param(params, 0, 0);
      return;
    }
    if (!intermediates.empty()) return unknown();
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
      default: return unknown();
    }
    wrap_pending_ = false;
  }

  void Colours(const std::vector<int>& params, const std::string& text) {
    if (params.empty()) {
      fg_ = bg_ = std::nullopt;
      return;
    }
    for (std::size_t k = 0; k < params.size();) {
      const int code = params[k];
      if (code == 0) {
        fg_ = bg_ = std::nullopt;
        ++k;
        continue;
      }
      if ((code != 38 && code != 48) || k + 1 >= params.size()) {
        Fault("unexpected SGR ESC" + text.substr(1));
        return;
      }
      std::optional<pc::Rgb>& target = code == 38 ? fg_ : bg_;
      if (params[k + 1] == 2 && k + 4 < params.size()) {
        target = pc::Rgb{static_cast<std::uint8_t>(params[k + 2]),
                         static_cast<std::uint8_t>(params[k + 3]),
                         static_cast<std::uint8_t>(params[k + 4])};
        k += 5;
      } else if (params[k + 1] == 5 && k + 2 < params.size() && params[k + 2] >= 16 &&
                 params[k + 2] <= 255) {
        target = pc::XtermColour(params[k + 2]);
        k += 3;
      } else {
        Fault("unexpected SGR ESC" + text.substr(1));
        return;
      }
    }
  }

  int columns_;
  int rows_;
  std::vector<ModelCell> cells_;
  int column_ = 0;
  int row_ = 0;
  bool wrap_pending_ = false;
  std::optional<pc::Rgb> fg_;
  std::optional<pc::Rgb> bg_;
};

}  // namespace pc_test
