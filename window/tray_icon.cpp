// The program's icon in the notification area.
#include "window/tray_icon.h"

// Fills the fields that add, remove and updateTip send; uID stays 0, so this window and that id
// name the one icon to the shell.
void TrayIcon::prepare(HWND window, HICON icon, const wchar_t* tip) {
  data_.cbSize = sizeof data_;
  data_.hWnd = window;
  data_.uID = 0;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data_.uCallbackMessage = WM_TRAY_NOTIFY;
  data_.hIcon = icon;
  lstrcpynW(data_.szTip, tip, ARRAYSIZE(data_.szTip));
}

void TrayIcon::add() {
  // The tip given to prepare is replaced by the window's current caption each time the icon is
  // added.
  GetWindowTextW(data_.hWnd, data_.szTip, ARRAYSIZE(data_.szTip));
  Shell_NotifyIconW(NIM_ADD, &data_);
}

void TrayIcon::remove() { Shell_NotifyIconW(NIM_DELETE, &data_); }

void TrayIcon::applySetting(bool trayicon) {
  HWND window = data_.hWnd;
  // The taskbar takes a changed WS_EX_APPWINDOW into account only when the window
  // shows again.
  ShowWindow(window, SW_HIDE);
  // The style is read after hiding; the app-window bit is then cleared for a tray icon or set for
  // a taskbar button.
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (trayicon) {
    SetWindowLongPtrW(window, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW));
    add();
  } else {
    SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_APPWINDOW);
    remove();
  }
  ShowWindow(window, SW_SHOW);
}

void TrayIcon::updateTip(const wchar_t* caption) {
  lstrcpynW(data_.szTip, caption, ARRAYSIZE(data_.szTip));
  Shell_NotifyIconW(NIM_MODIFY, &data_);
}
