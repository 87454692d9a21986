#pragma once
// The program's icon in the notification area.
#include <windows.h>
#include <shellapi.h>

#include "config/settings.h"

// The icon's notifications to the main window.
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 1;

// The wallpaper mode keeps an icon whatever `trayicon` says: it is the way back to the
// hidden program.
inline bool hasTrayIcon(const vistelo::Settings& settings) { return settings.trayicon || settings.layer == 2; }

class TrayIcon {
 public:
  // The icon of `window`, which gets its notifications; nothing is shown yet.
  void prepare(HWND window, HICON icon, const wchar_t* tip);
  // Shows it, with the window's caption as its tip; and takes it away.
  void add();
  void remove();
  // `trayicon`: the icon in the notification area, or a button on the taskbar.
  void applySetting(bool trayicon);
  void updateTip(const wchar_t* caption);

 private:
  NOTIFYICONDATAW data_ = {};
};
