// console_font: converts a console font and the drawn glyphs into the window's text-mode font.
//
//   console_font FONT.psf[.gz] text_font_data.h text_font_data.cpp glyph_sheet.png
//
// Exit status 0 on success, 1 when the font is refused or a file cannot be read or written, 2 on
// a wrong command line. A refusal is one line on standard error: "font: what is wrong".
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "pc/present/picture/png/indexed_png_writer.h"
#include "tools/console_font/cp437_font.h"
#include "tools/console_font/font_error.h"
#include "tools/console_font/font_source.h"
#include "tools/console_font/glyph_sheet.h"
#include "tools/console_font/gzip_bytes.h"
#include "tools/console_font/psf_font.h"
#include "tools/tool_files/tool_files.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 4) {
    std::cerr << "usage: console_font FONT.psf[.gz] out.h out.cpp glyph_sheet.png\n";
    return kExitUsage;
  }
  const std::string name = std::filesystem::path(args[0]).filename().string();
  const std::optional<std::vector<std::uint8_t>> bytes = tool_files::ReadFile(args[0]);
  if (!bytes) {
    std::cerr << "console_font: cannot read " << args[0] << "\n";
    return kExitRefused;
  }
  console_font::Cp437Font font;
  try {
    const console_font::PsfFont console =
        console_font::DecodePsfFont(console_font::Gunzip(*bytes));
    font = console_font::BuildCp437Font(console, console_font::DrawnGlyphs());
  } catch (const console_font::FontError& refusal) {
    std::cerr << name << ": " << refusal.what() << "\n";
    return kExitRefused;
  }
  const std::optional<std::vector<std::uint8_t>> sheet =
      pc::EncodeIndexedPng(console_font::GlyphSheet(font.glyphs));
  if (!sheet || !tool_files::WriteFile(args[1], console_font::FontDataHeader(name)) ||
      !tool_files::WriteFile(args[2], console_font::FontDataSource(font, name)) ||
      !tool_files::WriteFile(args[3], std::string(sheet->begin(), sheet->end()))) {
    return kExitRefused;
  }
  return 0;
}
