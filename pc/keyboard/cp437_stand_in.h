// What a typed character that code page 437 has no glyph for is stored as: the base letter of a
// letter with marks (ã a, Ł L, ő o, ǖ ü - the nearest letter CP437 has), or a stand-in for a few
// common signs (curly quotes as straight ones, dashes as "-", the euro sign as "E"). Characters
// CP437 has keep their own byte (ñ stays ñ); the rest have no byte and are dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pc {

struct Cp437StandIn {
  char32_t code_point;
  std::uint8_t byte;  // printable: never a control code
};

// Every stand-in, in code point order. None is for a code point CP437 has a byte for.
std::span<const Cp437StandIn> Cp437StandIns();

// The stand-in byte of a code point CP437 has no byte for, if it has one.
std::optional<std::uint8_t> Cp437StandInFor(char32_t code_point);

}  // namespace pc
