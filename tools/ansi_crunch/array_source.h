// The C++ text of a crunched screen: a header declaring it as a constant byte array of its exact
// length, and the source file defining it. The build compiles these into the generator.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ansi_crunch {

// True for a name that can stand as a C++ identifier.
bool IsIdentifier(std::string_view name);

// "extern const std::array<std::uint8_t, N> name;" with a note of the art it came from.
std::string ArrayHeader(std::string_view name, std::size_t length, std::string_view art_name);

// The definition of the array with the bytes, including the header by header_include.
std::string ArrayDefinition(std::string_view name, std::span<const std::uint8_t> bytes,
                            std::string_view art_name, std::string_view header_include);

}  // namespace ansi_crunch
