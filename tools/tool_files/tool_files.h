// Whole-file reading and writing for the build-time converters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tool_files {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);

// Writes the text as the whole file; on failure says so on standard error and returns false.
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace tool_files
