// The best sideways shift of a row's cells; see row_shift.h.
#include "pc/present/terminal/row_shift.h"

#include <algorithm>

namespace pc {
namespace {

// A number that stands for a look in the search: equal looks give equal keys, and different looks
// different ones but for colour codes that no depth uses (only a colour's top byte is shared with
// the character). A clash would only make one shift look better than it is.
std::uint64_t Key(const CellLook& look) {
  return (std::uint64_t{look.fg} << 32 | look.bg) ^ (std::uint64_t{look.character} << 24);
}

}  // namespace

// For each n, spans moved n columns left: for each last moved-into column, the span that ends
// there and gains the most (the least running sum, as in the maximum-subarray scan), then the n
// cells the terminal blanks after it; and the mirror image to the right, scanned from the row's
// end, whose first n cells are blanked. A blanked cell costs one where it would not have differed.
RowShift RowShiftFinder::Find(std::span<const CellLook> shown, std::span<const CellLook> next,
                              int max_count, int min_saving) {
  const int width = static_cast<int>(shown.size());
  shown_keys_.resize(shown.size());
  next_keys_.resize(shown.size());
  unchanged_before_.assign(shown.size() + 1, 0);
  int differing = 0;
  for (int column = 0; column < width; ++column) {
    const auto i = static_cast<std::size_t>(column);
    shown_keys_[i] = Key(shown[i]);
    next_keys_[i] = Key(next[i]);
    const int differs = shown_keys_[i] != next_keys_[i] ? 1 : 0;
    differing += differs;
    unchanged_before_[i + 1] = unchanged_before_[i] + 1 - differs;
  }
  // A shift spares at most the cells that differ.
  if (differing < min_saving) return {};
  const std::uint64_t* const shown_keys = shown_keys_.data();
  const std::uint64_t* const next_keys = next_keys_.data();
  const int* const unchanged_before = unchanged_before_.data();
  const auto differs = [&](int next_column, int shown_column) {
    return next_keys[next_column] != shown_keys[shown_column] ? 1 : 0;
  };
  const auto blanked_cost = [&](int first, int n) {
    return unchanged_before[first + n] - unchanged_before[first];
  };

  int best_delta = 1 - min_saving;
  RowShift best;
  for (int n = 1; n <= max_count; ++n) {
    int run = 0;
    int run_first = 0;
    for (int column = 0; column + n < width; ++column) {
      const int gain = differs(column, column + n) - differs(column, column);
      if (column == 0 || run > 0) {
        run = gain;
        run_first = column;
      } else {
        run += gain;
      }
      const int delta = run + blanked_cost(column + 1, n);
      if (delta < best_delta) {
        best_delta = delta;
        best = {run_first, column + n, -n};
      }
    }
    int run_last = width - 1;
    for (int column = width - 1; column >= n; --column) {
      const int gain = differs(column, column - n) - differs(column, column);
      if (column == width - 1 || run > 0) {
        run = gain;
        run_last = column;
      } else {
        run += gain;
      }
      const int delta = run + blanked_cost(column - n, n);
      if (delta < best_delta) {
        best_delta = delta;
        best = {column - n, run_last, n};
      }
    }
  }
  return best;
}

void ApplyRowShift(const RowShift& shift, std::span<CellLook> shown, ShiftSeams seams) {
  if (shift.count == 0) return;
  const int n = shift.Columns();
  const bool marked = seams == ShiftSeams::kMarked;
  const int width = static_cast<int>(shown.size());
  const auto at = [&](int column) -> CellLook& { return shown[static_cast<std::size_t>(column)]; };
  const auto edge_among = [&](int first, int last) {
    for (int column = std::max(first, 0); column <= std::min(last, width - 1); ++column) {
      if (DrawnPastItsCell(at(column))) return true;
    }
    return false;
  };
  const auto forget = [&](int column) {
    if (column >= 0 && column < width) at(column) = kUnknownLook;
  };

  // DCH: the n cells from the column go, the rest of the row closes up, and cells from beyond
  // the grid come in at its end.
  const int deleted = shift.DeleteColumn();
  const bool delete_seam = marked && edge_among(deleted - 1, deleted + n);
  std::copy(shown.begin() + deleted + n, shown.end(), shown.begin() + deleted);
  std::fill(shown.end() - n, shown.end(), kUnknownLook);
  if (delete_seam) {
    forget(deleted - 1);
    forget(deleted);
  }

  // ICH: n blanks at the column push the rest of the row on, its last cells out of the grid.
  const int inserted = shift.InsertColumn();
  const bool insert_seam = marked && edge_among(inserted - 1, inserted);
  std::copy_backward(shown.begin() + inserted, shown.end() - n, shown.end());
  std::fill(shown.begin() + inserted, shown.begin() + inserted + n, kBlankedLook);
  if (insert_seam) {
    forget(inserted - 1);
    forget(inserted + n);
  }
}

}  // namespace pc
