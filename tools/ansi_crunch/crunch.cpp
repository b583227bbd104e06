// The cruncher; see crunch.h. Row by row: find where the row's visible cells end, then walk the
// cells in runs of equal cells, changing colour before a run where needed and storing each run
// in its shortest allowed form.
#include "tools/ansi_crunch/crunch.h"

namespace ansi_crunch {
namespace {

constexpr std::uint8_t kBackgroundCommand = 0x10;
constexpr std::uint8_t kRowCommand = 0x18;
constexpr std::uint8_t kSpaceRun = 0x19;
constexpr std::uint8_t kRun = 0x1A;
constexpr std::uint8_t kFirstPlainCharacter = 0x20;
constexpr int kShortestRun = 4;
constexpr int kShortestSpaceRun = 3;

constexpr std::uint8_t Foreground(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr std::uint8_t Background(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }

bool SameCell(const ArtCell& a, const ArtCell& b) {
  return a.character == b.character && a.attribute == b.attribute;
}

// The number of cells at the row's start that have to be stored: up to the last one that does
// not look like a cleared screen.
int StoredLength(const ArtCell* row) {
  int length = pc::kTextColumns;
  while (length > 0 && ShowsAsBlank(row[length - 1])) --length;
  return length;
}

class Cruncher {
 public:
  std::vector<std::uint8_t> Crunch(const ArtCells& cells) {
    attribute_ = FirstStoredAttribute(cells);
    out_.push_back(Foreground(attribute_));
    out_.push_back(kBackgroundCommand | Background(attribute_));
    for (int row = 0; row < pc::kTextRows; ++row) {
      const ArtCell* cells_of_row = cells.data() + row * pc::kTextColumns;
      const int length = StoredLength(cells_of_row);
      int column = 0;
      while (column < length) column += StoreRun(cells_of_row + column, length - column);
      out_.push_back(kRowCommand);
    }
    return std::move(out_);
  }

 private:
  static std::uint8_t FirstStoredAttribute(const ArtCells& cells) {
    for (int row = 0; row < pc::kTextRows; ++row) {
      const ArtCell* cells_of_row = cells.data() + row * pc::kTextColumns;
      if (StoredLength(cells_of_row) > 0) return cells_of_row[0].attribute;
    }
    return 0;
  }

  // Stores the run of equal cells that starts at first (at most available cells); its length.
  int StoreRun(const ArtCell* first, int available) {
    int count = 1;
    while (count < available && SameCell(first[count], first[0])) ++count;
    SetAttribute(first[0].attribute);

    const std::uint8_t character = first[0].character;
    const auto count_operand = static_cast<std::uint8_t>(count - 1);
    if (character == ' ' && count >= kShortestSpaceRun) {
      out_.insert(out_.end(), {kSpaceRun, count_operand});
    } else if (character < kFirstPlainCharacter || (character != ' ' && count >= kShortestRun)) {
      out_.insert(out_.end(), {kRun, count_operand, character});
    } else {
      out_.insert(out_.end(), static_cast<std::size_t>(count), character);
    }
    return count;
  }

  void SetAttribute(std::uint8_t attribute) {
    if (Foreground(attribute) != Foreground(attribute_)) out_.push_back(Foreground(attribute));
    if (Background(attribute) != Background(attribute_)) {
      out_.push_back(kBackgroundCommand | Background(attribute));
    }
    attribute_ = attribute;
  }

  std::uint8_t attribute_ = 0;
  std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> CrunchScreen(const ArtCells& cells) { return Cruncher().Crunch(cells); }

}  // namespace ansi_crunch
