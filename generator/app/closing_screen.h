// The closing screen: saving is done, the credits and thanks, which file to check, a last key.
#pragma once

#include <string>

// Continues the " ■ SAVING " row; shows the file name with its first two letters upper-cased.
void ShowClosingScreen(const std::string& file_name);
