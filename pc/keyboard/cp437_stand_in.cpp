// Stand-ins for characters code page 437 lacks; see cp437_stand_in.h. The table is generated
// from the Unicode character database by tools/generate_cp437_stand_ins.py.
#include "pc/keyboard/cp437_stand_in.h"

#include <algorithm>

namespace pc {
namespace {

constexpr Cp437StandIn kStandIns[] = {
#include "pc/keyboard/cp437_stand_in_table.inc"
};

}  // namespace

std::span<const Cp437StandIn> Cp437StandIns() { return kStandIns; }

std::optional<std::uint8_t> Cp437StandInFor(char32_t code_point) {
  const auto* found = std::lower_bound(
      std::begin(kStandIns), std::end(kStandIns), code_point,
      [](const Cp437StandIn& entry, char32_t wanted) { return entry.code_point < wanted; });
  if (found == std::end(kStandIns) || found->code_point != code_point) return std::nullopt;
  return found->byte;
}

}  // namespace pc
