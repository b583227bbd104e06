// The rule and its key help; see status_line.h.
#include "generator/app/status_line.h"

#include <cstddef>
#include <string>

#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "generator/console/markup.h"

namespace {

constexpr int kStatusRow = 23;
constexpr int kStatusRuleColumn = 45;  // the rule covers columns 45 to 77
constexpr std::size_t kStatusRuleLength = 33;
constexpr char kHorizontalLine = '\xC4';

}  // namespace

void ShowStatusLine(int column, std::string_view message) {
  MoveCursor(kStatusRuleColumn, kStatusRow);
  WriteMarkup(Markup("{5}") + std::string(kStatusRuleLength, kHorizontalLine));
  MoveCursor(column, kStatusRow);
  WriteMarkup(message);
}
