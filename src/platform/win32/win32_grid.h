// The side panel's table on Win32, drawn by hand: the page the window logic shows, whatever its
// shape (WindowLogic::Cells), the first row and column fixed, scrolled by whole cells. It shows the logic's cells and highlighted cell, hands it the clicks, and offers
// the logic's copy and CSV save on its menu.
#pragma once

#include <vector>

#include "platform/win32/windows_api.h"
#include "ui/window_description.h"
#include "ui/window_logic.h"

namespace tovrin {

class Win32Grid {
 public:
  explicit Win32Grid(WindowLogic& logic) : logic_(logic) {}
  ~Win32Grid();
  Win32Grid(const Win32Grid&) = delete;
  Win32Grid& operator=(const Win32Grid&) = delete;

  // The window class, once per process.
  static bool Register(HINSTANCE instance);
  // The control, as a child of `parent`, drawing its texts in `font`.
  HWND Create(HWND parent, HINSTANCE instance, HFONT font);
  HWND Hwnd() const { return hwnd_; }
  void SetFont(HFONT font);
  // The screen density now and when the logic measured the cells, in dots per inch.
  void SetDensity(UINT dpi, UINT measuredDpi);
  // The page, the texts, the highlighted cell or the cell sizes have changed.
  void Refresh();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT On(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HWND hwnd);
  // The table's cell sizes, and the widths of the columns of the page shown, at the current
  // density.
  TTableGeometry Cells() const;
  std::vector<int> Columns() const;
  // The table's cell at a client point: row and column from 0, headers included.
  bool CellAt(int x, int y, int& row, int& col) const;
  void ContextMenu(HWND hwnd, LPARAM lp);

  WindowLogic& logic_;
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  HBRUSH standOut_ = nullptr;  // the rows that need the client's agreement
  SidePage shownPage_ = kPages[0].page;  // the page shown last
  UINT dpi_ = 96;
  UINT measuredDpi_ = 96;
  // The first row and column shown below and right of the fixed ones.
  int firstRow_ = 1;
  int firstCol_ = 1;
};

}  // namespace tovrin
