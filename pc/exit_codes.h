// The exit code of a program ended by the break request (Ctrl+C, Ctrl+Break) or by its terminal or
// window going away, as DOS's Ctrl+Break handler ends it.
#pragma once

namespace pc {

inline constexpr int kBreakExitCode = 255;

}  // namespace pc
