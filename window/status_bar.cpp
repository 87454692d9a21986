/*
 * Owns the main window's status bar control and its font. create makes the bar and fits it to the
 * DPI; fitStatusBar swaps the font, sets the part edges and measures the height that results;
 * showParts and showClock write text into parts. Each method after create checks bar_ first, so
 * calls while the bar is destroyed do nothing. destroy leaves the font for the next fit to
 * replace, and the destructor deletes it.
 */
#include "window/status_bar.h"

#include <commctrl.h>

#include "app/app_info.h"
#include "window/dpi_awareness.h"

namespace {

constexpr int kClockPart = 5;
constexpr int kKeyHintPart = 6;
constexpr INT_PTR kStatusBarId = 500;

}  // namespace

StatusBar::~StatusBar() {
  if (font_ != nullptr) DeleteObject(font_);
}

bool StatusBar::create(HWND parent, UINT dpi, bool clockStopped) {
  bar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(kStatusBarId), appInfo.instance, nullptr);
  if (bar_ == nullptr) return false;
  fitToDpi(dpi);
  SendMessageW(bar_, SB_SETTEXTW, kKeyHintPart | SBT_NOBORDERS,
               reinterpret_cast<LPARAM>(vistelo::keyHintText().c_str()));
  // A stopped clock shows a tab and "!" in part 5 from the start; a tab in a status bar part's
  // text centres what follows it.
  if (clockStopped) showClock(L"\t!");
  return true;
}

void StatusBar::destroy() {
  if (bar_ != nullptr) DestroyWindow(bar_);
  bar_ = nullptr;
}

int fitStatusBar(HWND bar, UINT dpi, HFONT& font, const int* edges, int count) {
  HFONT fitted = createSystemFont(SystemFont::kStatus, dpi);
  if (fitted != nullptr) {
    SendMessageW(bar, WM_SETFONT, reinterpret_cast<WPARAM>(fitted), FALSE);
    if (font != nullptr) DeleteObject(font);
    font = fitted;
  }
  SendMessageW(bar, SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(edges));
  // The bar takes the height of its font as it follows the window.
  SendMessageW(bar, WM_SIZE, 0, 0);
  RECT area = {};
  GetWindowRect(bar, &area);
  return area.bottom - area.top;
}

void StatusBar::fitToDpi(UINT dpi) {
  if (bar_ == nullptr) return;
  const vistelo::StatusEdges edges = vistelo::statusPartEdges(dpi, frameShown_);
  height_ = fitStatusBar(bar_, dpi, font_, edges.edge, vistelo::kStatusPartCount);
  InvalidateRect(bar_, nullptr, TRUE);
}

void StatusBar::followWindow() {
  if (bar_ != nullptr) SendMessageW(bar_, WM_SIZE, 0, 0);
}

void StatusBar::showParts(const vistelo::StatusParts& parts, bool frameShown, UINT dpi) {
  if (bar_ == nullptr) return;
  // The edges are sent again only when the frame flag changes; the font and height are not
  // refitted here.
  if (frameShown != frameShown_) {
    frameShown_ = frameShown;
    const vistelo::StatusEdges edges = vistelo::statusPartEdges(dpi, frameShown);
    SendMessageW(bar_, SB_SETPARTS, vistelo::kStatusPartCount, reinterpret_cast<LPARAM>(edges.edge));
  }
  // Only parts 0 to 4 are written, so the clock and key hint keep the text set elsewhere.
  for (int i = 0; i < kClockPart; ++i)
    SendMessageW(bar_, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(parts.part[i].c_str()));
}

void StatusBar::showClock(const wchar_t* text) {
  if (bar_ != nullptr) SendMessageW(bar_, SB_SETTEXTW, kClockPart, reinterpret_cast<LPARAM>(text));
}
