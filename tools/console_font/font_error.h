// The refusal of the console font converter: what is wrong with the font, in one line.
#pragma once

#include <stdexcept>

namespace console_font {

struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace console_font
