// The desktop wallpaper: the program's own wallpaper file made from the picture on
// screen, the styles, Clear and Restore.
#include <windows.h>

#include "fileops/wallpaper.h"

#include "fileops/desktop_values_win.h"
#include "fileops/wallpaper_steps.h"

namespace {

// Clear and Restore tell the desktop at once; the values alone change nothing on screen.
void reloadDesktop(const vistelo::DesktopReload& reload) {
  if (!reload.needed) return;
  void* path = reload.fromValues ? nullptr : const_cast<wchar_t*>(reload.path.c_str());
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, path, 0);
}

}  // namespace

void setWallpaperFromFile(const std::wstring& wallpaperPath, int style) {
  RegistryDesktopValues values;
  if (vistelo::setWallpaperStyle(values, wallpaperPath, style))
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, nullptr, 0);
}

void clearWallpaper() {
  RegistryDesktopValues values;
  reloadDesktop(vistelo::clearWallpaper(values));
}

void restoreWallpaper() {
  RegistryDesktopValues values;
  reloadDesktop(vistelo::restoreWallpaper(values));
}

void showWrittenWallpaper(const std::wstring& wallpaperPath, int style) {
  if (style != 0) {
    RegistryDesktopValues values;
    vistelo::setWallpaperStyle(values, wallpaperPath, style);
  }
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(wallpaperPath.c_str()), SPIF_UPDATEINIFILE);
}
