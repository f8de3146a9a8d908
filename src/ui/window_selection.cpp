/*
 * Turns clicks on the side panel's tables and the blocks line into a list of elements, and walks
 * that list one element at a time. Fill must run first, since clicks pick from the lists it makes.
 * A click becomes a filter or a ready list, and Select stores the result or, on a repeat, clears
 * it. Step then walks the selected elements, or the counted ones while nothing is selected.
 */
#include "ui/window_selection.h"

#include "data/tally.h"
#include "ui/inside_page.h"
#include "ui/window_description.h"

namespace tovrin {

TCountedFilter TableCellFilter(int32_t row, int32_t col) {
  TCountedFilter f;
  // Row 3 gives user type 19; a row outside 1 to 16 leaves the type unset, so the filter doesn't
  // narrow by it.
  if (row >= 1 && row <= 16) f.userType = row + 16;
  if (col >= 1 && col <= 6) f.column = col - 1;
  return f;
}

void WindowSelection::Fill(const TJGdata& jg, bool counted) {
  const SidePage page = page_;
  const TInsideBlocks* inside = inside_;
  *this = WindowSelection{};
  inside_ = inside;
  page_ = page;
  if (!counted) return;
  counted_ = CountedElements(jg);
  typeRows_ = TallyEveryLineType(jg);
  blocks_ = BlockElements(jg);
}

bool WindowSelection::CellClicked(const TJGdata& jg, SidePage page, int32_t row, int32_t col) {
  if (page == SidePage::kAllTypes) {
    TCountedFilter f;
    if (!TypesCellFilter(typeRows_, row, col, f)) return false;
    if (!typedMade_) {
      typed_ = ElementsOfLineTypes(jg, [](int32_t) { return true; });
      typedMade_ = true;
    }
    Select(Source::kTypesTable, f, typed_, TTableCell{row, col});
    return true;
  }
  if (page == SidePage::kInsideBlocks) {
    std::vector<TCountedElement> elements;
    if (!inside_ || !InsideCellElements(*inside_, row, col, elements)) return false;
    // Cells of this page differ by more than a filter can say (a definition's row): the same
    // cell again shows all.
    const TTableCell cell{row, col};
    if (hasSelection_ && source_ == Source::kInside && highlighted_ == cell) {
      Clear();
      return true;
    }
    Select(Source::kInside, {}, {}, cell);
    // Must follow Select, which overwrites selected_ with its own filtered list, empty here.
    selected_ = std::move(elements);
    return true;
  }
  if (row < 0 || row >= kUserTableRows || col < 0 || col >= kUserTableCols) return false;
  Select(Source::kUserTable, TableCellFilter(row, col), counted_, TTableCell{row, col});
  return true;
}

bool WindowSelection::BlocksLineClicked() {
  if (blocks_.empty()) return false;
  Select(Source::kBlocks, {}, blocks_, std::nullopt);
  return true;
}

void WindowSelection::Select(Source source, const TCountedFilter& filter, const std::vector<TCountedElement>& from,
                             std::optional<TTableCell> cell) {
  // Repeats are told by filter, not cell: a column's header and its total undo each other. Inside
  // cells all pass an empty filter, so without the exception a different cell would clear the
  // selection.
  if (hasSelection_ && source_ == source && filter_ == filter && source != Source::kInside) {
    Clear();
    return;
  }
  filter_ = filter;
  source_ = source;
  hasSelection_ = true;
  highlighted_ = cell;
  selected_ = FilterCounted(from, filter);
  stepPosition_ = 0;
}

void WindowSelection::Clear() {
  filter_ = {};
  hasSelection_ = false;
  source_ = Source::kNone;
  highlighted_.reset();
  selected_.clear();
  stepPosition_ = 0;
}

bool WindowSelection::ShowPage(SidePage page) {
  if (page_ == page) return false;
  page_ = page;
  return true;
}

std::optional<TTableCell> WindowSelection::HighlightedCell(SidePage page) const {
  const Source table = page == SidePage::kAllTypes        ? Source::kTypesTable
                       : page == SidePage::kInsideBlocks ? Source::kInside
                                                         : Source::kUserTable;
  return From() == table ? highlighted_ : std::nullopt;
}

std::optional<TCountedElement> WindowSelection::Step(int32_t direction) {
  const std::vector<TCountedElement>& list = StepList();
  if (list.empty()) return std::nullopt;
  const size_t n = list.size();
  // With three elements, the first step back lands on 3, and a step forward from 3 returns to 1.
  if (stepPosition_ == 0 || stepPosition_ > n) {
    stepPosition_ = direction > 0 ? 1 : n;
  } else if (direction > 0) {
    stepPosition_ = stepPosition_ == n ? 1 : stepPosition_ + 1;
  } else {
    stepPosition_ = stepPosition_ == 1 ? n : stepPosition_ - 1;
  }
  return list[stepPosition_ - 1];
}

}  // namespace tovrin
