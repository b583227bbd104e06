// Fuzzes the console font reader with any bytes: gzip (when the bytes start with its magic), then
// PSF1 or PSF2 and their Unicode tables, then the CP437 font built from whatever was read. A
// refusal is a normal outcome; a crash, a sanitizer report, or a font that breaks what the reader
// promises stops the run. Seeds: the console fonts in /usr/share/consolefonts, packed or not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "tools/console_font/cp437_font.h"
#include "tools/console_font/drawn_glyphs.h"
#include "tools/console_font/font_error.h"
#include "tools/console_font/gzip_bytes.h"
#include "tools/console_font/psf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const std::vector<std::uint8_t> bytes = console_font::Gunzip({data, size});
    if (bytes.size() > console_font::kMostUncompressedBytes) std::abort();
    const console_font::PsfFont font = console_font::DecodePsfFont(bytes);
    const std::size_t glyph_bytes =
        static_cast<std::size_t>(font.height) * static_cast<std::size_t>(font.bytes_per_row);
    if (font.bitmaps.size() != static_cast<std::size_t>(font.glyph_count) * glyph_bytes) {
      std::abort();
    }
    for (const auto& [code_point, glyph] : font.glyph_of) {
      if (glyph < 0 || glyph >= font.glyph_count || code_point > 0x10FFFF) std::abort();
      (void)font.Row(glyph, font.height - 1);
    }
    console_font::BuildCp437Font(font, console_font::DrawnGlyphs());
  } catch (const console_font::FontError&) {
  }
  return 0;
}
