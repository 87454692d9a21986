// The main window's status bar at the window's DPI.
#include "window/status_bar_dpi.h"

#include <commctrl.h>

#include "view/view_texts.h"
#include "window/dpi_awareness.h"

int fitStatusBarToDpi(HWND statusBar, UINT dpi, bool frameShown, HFONT& statusFont) {
  HFONT font = createSystemFont(SystemFont::kStatus, dpi);
  if (font != nullptr) {
    SendMessageW(statusBar, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (statusFont != nullptr) DeleteObject(statusFont);
    statusFont = font;
  }
  vistelo::StatusEdges edges = vistelo::statusPartEdges(dpi, frameShown);
  SendMessageW(statusBar, SB_SETPARTS, vistelo::kStatusPartCount, reinterpret_cast<LPARAM>(edges.edge));
  // The bar takes the height of its font as it follows the window.
  SendMessageW(statusBar, WM_SIZE, 0, 0);
  RECT bar;
  GetWindowRect(statusBar, &bar);
  InvalidateRect(statusBar, nullptr, TRUE);
  return bar.bottom - bar.top;
}

