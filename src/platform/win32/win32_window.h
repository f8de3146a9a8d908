// The main window on Win32: docked panels as child windows, two splitters, the note, the tally
// table and the OK button, laid out as the host window is. It only turns messages into calls of
// the window logic and shows the pictures and texts the logic makes.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/win32/gdi_surface.h"
#include "platform/win32/win32_grid.h"
#include "platform/win32/windows_api.h"
#include "ui/window_logic.h"
#include "ui/window_shell.h"

namespace tovrin {

class Win32Window final : public WindowShell {
 public:
  // The settings file is programPath with ".dat"; tempFile is the selection to read (empty:
  // JWC_TEMP.TXT in the program's folder).
  Win32Window(HINSTANCE instance, const std::filesystem::path& programPath,
              const std::filesystem::path& tempFile = {});
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates and shows the window and runs the message loop until it is closed; the exit code.
  int Run(int showCommand);

  std::unique_ptr<Surface> MakeSurface(int32_t w, int32_t h) override;
  void InvalidatePaintArea() override;
  int32_t PaintWidth() const override;
  int32_t PaintHeight() const override;
  double DevicePixelRatio() const override { return 1; }
  std::optional<PixelPoint> CursorPos() const override;
  TPixelRect SidePanelRect() const override;
  bool TableHasFocus() const override;
  void SetClipboardText(std::u16string_view text) override;
  std::optional<std::filesystem::path> AskSaveFileName(const TSaveDialog& dialog) override;
  std::optional<std::filesystem::path> AskOpenFileName(const TOpenDialog& dialog) override;
  // A file dropped on the window (WM_DROPFILES): the first one opens in it.
  void FilesDropped(WPARAM drop);
  void ShowWarning(std::u16string_view title, std::u16string_view text) override;
  PrintOutcome PrintPage(std::u16string_view documentName,
                         const std::function<void(Canvas& canvas, const RecordPage& page)>& draw,
                         std::u16string& reason) override;  // win32_dialogs.cpp
  bool EscapeHeld() override { return EscapeKeyHeld(); }
  bool AbortRequested() override { return EscapeKeyHeld(); }
  void SchedulePending() override;
  void PaintNow() override;
  TUiMetrics UiMetrics() override;
  int32_t UiTextWidth(std::u16string_view text) override;
  TScreenArea WorkAreaAt(int32_t x, int32_t y) override;
  void PlaceWindow(const TSettings& s) override;
  void TextsChanged() override;
  void CloseWindow() override;

 private:
  struct Controls;
  template <LRESULT (Win32Window::*Handler)(HWND, UINT, WPARAM, LPARAM)>
  static LRESULT CALLBACK Route(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMain(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnPaintArea(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnSplitter(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // A layout size in pixels at the window's screen density (96 dpi: as given).
  int S(int pixels) const;
  void MakeFont();
  void DpiChanged(UINT dpi, const RECT& suggested);
  bool RegisterClasses();
  void CreateControls();
  void Layout();
  bool PreviewMessage(const MSG& msg);
  TWindowPlacement Placement() const;
  // The main window, null before it is made and once it is gone.
  HWND MainHwnd() const;
  // The push button that has the keyboard focus (Enter presses it).
  TButton FocusedButton() const;
  // The two labels' texts, each fitted to its label's one line.
  void ShowLabels();

  HINSTANCE instance_;
  std::unique_ptr<WindowLogic> logic_;
  std::unique_ptr<Controls> ui_;
  std::unique_ptr<Win32Grid> grid_;
  int32_t p3w_ = TSettings{}.p3w;  // the side panel's width
  int32_t p4h_ = TSettings{}.p4h;  // the table part's height
  bool closing_ = false;
  // Screen density now and when the table was measured, in dots per inch.
  UINT dpi_ = 96;
  UINT measuredDpi_ = 96;
};

}  // namespace tovrin
