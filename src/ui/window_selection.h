// The window's selection and stepping: what the drawing counts, what a click on a table's cell or
// on the blocks line selects out of it, the cell shown highlighted, the page the side panel shows
// and the element the steps have reached. Decides only; the window logic redraws and relabels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/counted_elements.h"
#include "data/inside_blocks.h"
#include "data/line_types.h"
#include "data/tjg_data.h"
#include "ui/side_tables.h"

namespace tovrin {

// What a click on the user types' table's cell (row, col), headers included, stands for: a count
// cell its line type and kind; a row header or row total the row's line type; a column header or
// column total the column's kind; the corner or the grand total every counted element.
TCountedFilter TableCellFilter(int32_t row, int32_t col);

// A cell of a table, headers included: row 0 and column 0 are the headers.
struct TTableCell {
  int32_t row = 0, col = 0;
  bool operator==(const TTableCell&) const = default;
};

class WindowSelection {
 public:
  // Where the selection came from.
  // kInside: the ブロック内 page, whose elements are those the block references place (indices
  // into TInsideBlocks::placed, not into the drawing).
  enum class Source { kNone, kUserTable, kTypesTable, kBlocks, kInside };

  // The drawing's counted elements, its line types and block references, nothing selected; a
  // drawing not read whole (`counted` false) is counted as empty.
  void Fill(const TJGdata& jg, bool counted);
  // What the block references place, for the ブロック内 page; kept by the caller while filled.
  void FillInside(const TInsideBlocks* inside) { inside_ = inside; }

  // A click on the page's cell (row, col): selects what it stands for, or nothing when it is the
  // selection already. False when the cell stands for nothing (nothing changes).
  bool CellClicked(const TJGdata& jg, SidePage page, int32_t row, int32_t col);
  // A click on the blocks line: the block references, or nothing when they are selected already.
  // False when there are none.
  bool BlocksLineClicked();
  // Nothing selected: every counted element is stepped through and marked.
  void Clear();

  // The page the side panel shows; true when it changed.
  bool ShowPage(SidePage page);
  SidePage Page() const { return page_; }

  Source From() const { return hasSelection_ ? source_ : Source::kNone; }
  bool HasSelection() const { return hasSelection_; }
  const TCountedFilter& Filter() const { return filter_; }
  // The cell the page's table shows highlighted: the one whose selection is on, none while that
  // table selects nothing.
  std::optional<TTableCell> HighlightedCell(SidePage page) const;

  const std::vector<TCountedElement>& Counted() const { return counted_; }
  const std::vector<TCountedElement>& Selected() const { return selected_; }
  const std::vector<TLineTypeRow>& TypeRows() const { return typeRows_; }
  int32_t BlockCount() const { return static_cast<int32_t>(blocks_.size()); }

  // The elements the steps go through: the selection's, else every counted element.
  const std::vector<TCountedElement>& StepList() const { return hasSelection_ ? selected_ : counted_; }
  // The position in StepList() of the element stepped to last, from 1; 0 before the first step
  // and after every change of the selection.
  size_t StepPosition() const { return stepPosition_; }
  // One step forward (direction > 0) or back, wrapping around; the element stepped to, none when
  // the list is empty.
  std::optional<TCountedElement> Step(int32_t direction);

 private:
  void Select(Source source, const TCountedFilter& filter, const std::vector<TCountedElement>& from,
              std::optional<TTableCell> cell);

  std::vector<TCountedElement> counted_;  // every counted element, in stepping order
  std::vector<TLineTypeRow> typeRows_;    // the table of every line type
  std::vector<TCountedElement> typed_;    // elements of every line type, made when first asked
  bool typedMade_ = false;
  std::vector<TCountedElement> blocks_;   // the block references, in file order
  const TInsideBlocks* inside_ = nullptr;  // the ブロック内 page's
  SidePage page_ = SidePage::kUserTypes;
  Source source_ = Source::kNone;
  std::vector<TCountedElement> selected_;  // those of the selection
  TCountedFilter filter_;
  bool hasSelection_ = false;
  std::optional<TTableCell> highlighted_;
  size_t stepPosition_ = 0;
};

}  // namespace tovrin
