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
  if (clockStopped) showClock(L"\t!");
  return true;
}

void StatusBar::destroy() {
  if (bar_ != nullptr) DestroyWindow(bar_);
  bar_ = nullptr;
}

void StatusBar::fitToDpi(UINT dpi) {
  if (bar_ == nullptr) return;
  HFONT font = createSystemFont(SystemFont::kStatus, dpi);
  if (font != nullptr) {
    SendMessageW(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (font_ != nullptr) DeleteObject(font_);
    font_ = font;
  }
  const vistelo::StatusEdges edges = vistelo::statusPartEdges(dpi, frameShown_);
  SendMessageW(bar_, SB_SETPARTS, vistelo::kStatusPartCount, reinterpret_cast<LPARAM>(edges.edge));
  // The bar takes the height of its font as it follows the window.
  SendMessageW(bar_, WM_SIZE, 0, 0);
  RECT bar;
  GetWindowRect(bar_, &bar);
  height_ = bar.bottom - bar.top;
  InvalidateRect(bar_, nullptr, TRUE);
}

void StatusBar::followWindow() {
  if (bar_ != nullptr) SendMessageW(bar_, WM_SIZE, 0, 0);
}

void StatusBar::showParts(const vistelo::StatusParts& parts, bool frameShown, UINT dpi) {
  if (bar_ == nullptr) return;
  if (frameShown != frameShown_) {
    frameShown_ = frameShown;
    const vistelo::StatusEdges edges = vistelo::statusPartEdges(dpi, frameShown);
    SendMessageW(bar_, SB_SETPARTS, vistelo::kStatusPartCount, reinterpret_cast<LPARAM>(edges.edge));
  }
  for (int i = 0; i < kClockPart; ++i)
    SendMessageW(bar_, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(parts.part[i].c_str()));
}

void StatusBar::showClock(const wchar_t* text) {
  if (bar_ != nullptr) SendMessageW(bar_, SB_SETTEXTW, kClockPart, reinterpret_cast<LPARAM>(text));
}
