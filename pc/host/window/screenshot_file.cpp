// Numbered screenshot files that never replace one; see screenshot_file.h.
#include "pc/host/window/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "pc/present/picture/png/indexed_png_writer.h"

namespace pc {
namespace {

// Encodes the image as a PNG in memory, then tries numbered names in turn until one can be created
// and writes the bytes there. Failures come back as text in the result. WriteAll loops because one
// write may take fewer bytes than it was given.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string ScreenshotName(std::string_view program, int number) {
  // Room for seven characters and the terminator; 7 gives "0007" and 9999 fills four.
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return std::string(program) + "_" + digits + ".png";
}

SavedScreenshot SaveScreenshot(const ScreenImage& image, std::string_view program,
                               const std::string& directory) {
  // Encoded before any file is created, so a failure here leaves nothing behind.
  const std::optional<std::vector<std::uint8_t>> png = EncodeIndexedPng(image);
  if (!png) return {false, "", "the screen could not be encoded"};
  for (int number = 1; number <= kMostScreenshots; ++number) {
    const std::string name = ScreenshotName(program, number);
    const std::string path = directory + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name moves on to the next number; other errors end the search.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {false, "", name + ": " + std::strerror(errno)};
    const bool written = WriteAll(fd, *png);
    // Kept now because close may overwrite errno.
    const int write_errno = errno;
    // close stands first so that it runs even after a failed write.
    if (::close(fd) != 0 || !written) {
      ::unlink(path.c_str());
      return {false, "", name + ": " + std::strerror(written ? errno : write_errno)};
    }
    return {true, name, ""};
  }
  return {false, "", "every name up to " + ScreenshotName(program, kMostScreenshots) + " is taken"};
}

}  // namespace pc
