// Screenshots of the emulated screen at its own resolution (720 x 400 in text mode, 320 x 200 in
// mode 13h), written as indexed PNG files into the current directory. A screenshot never replaces
// a file: it takes the first free name of the program's numbered series, creating the file only
// if no file of that name exists (O_EXCL), so two programs saving at once cannot clash either.
#pragma once

#include <string>
#include <string_view>

#include "pc/present/picture/screen_image.h"

namespace pc {

inline constexpr int kMostScreenshots = 9999;

// The name of a program's screenshot number 1..9999: "generator_0001.png".
std::string ScreenshotName(std::string_view program, int number);

struct SavedScreenshot {
  bool saved = false;
  std::string name;   // the file's name within the directory, when saved
  std::string error;  // why not, when not
};

// Writes the image into a new file in the directory, under the first free name.
SavedScreenshot SaveScreenshot(const ScreenImage& image, std::string_view program,
                               const std::string& directory = ".");

}  // namespace pc
