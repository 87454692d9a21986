#pragma once
// The desktop wallpaper's decisions: the registry sequences behind the five styles,
// Clear and Restore over the per-user desktop values, the view the wallpaper picture is
// rendered for, and its pixels made opaque for a format without alpha.

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/fixed_text.h"
#include "view/view_rule.h"

namespace vistelo {

// The per-user desktop values; the Windows build keeps them in the registry, tests in a
// map that fails on demand.
class DesktopValues {
 public:
  enum class Read : std::uint8_t {
    kValue,    // `value` holds it
    kMissing,  // no such value
    kTooLong,  // it needs more than `capacity` units; `needed` says how many, or 0
    kFailed,   // not text, or unreadable
  };

  virtual ~DesktopValues() = default;
  // Opens the values for reading and writing, creating them when missing; false when
  // that cannot be done.
  virtual bool open() = 0;
  // Reads a text value of at most `capacity` units, its terminator included.
  virtual Read read(const wchar_t* name, std::size_t capacity, std::wstring& value, std::size_t& needed) = 0;
  virtual bool write(const wchar_t* name, const std::wstring& value) = 0;
};

// The first buffer of the tile value: one digit and its terminator. Paths get kPathCapacity.
constexpr std::size_t kTileCapacity = 2;

// A value as long as it is: one longer than `capacity` is read again with the room it
// needs. Missing or unreadable values are empty.
std::wstring readDesktopText(DesktopValues& values, const wchar_t* name, std::size_t capacity);

// "TileWallpaper" and "WallpaperStyle" of styles 1 (center) to 5 (fill); false outside.
bool wallpaperStyleTexts(std::int32_t style, const wchar_t*& tile, const wchar_t*& placement);

// Makes `ownPath` the wallpaper with `style`, remembering the wallpaper it replaces
// unless that was already `ownPath` (in any letter case). False when the values cannot
// be opened or the style is unknown: nothing is written then.
bool setWallpaperStyle(DesktopValues& values, const std::wstring& ownPath, std::int32_t style);

// What the desktop must be told after Clear or Restore.
struct DesktopReload {
  bool needed = false;
  bool fromValues = true;  // reload what the values name; otherwise load `path`
  std::wstring path;
};

// Removes the wallpaper, remembering it; nothing when there is none.
DesktopReload clearWallpaper(DesktopValues& values);
// Puts the remembered wallpaper back and keeps remembering it; nothing when none is.
DesktopReload restoreWallpaper(DesktopValues& values);

// How the window shows the picture, as far as the wallpaper's size depends on it.
struct WallpaperViewFacts {
  ViewRule shown;  // the rule of the picture on screen
  std::int32_t windowMode = 0;  // 0 windowed, 1 fullscreen, 2 wallpaper mode
  bool wrap = false;
  Rect32 monitor;
  Rect32 window;  // the window's outer rectangle
  bool manualZoom = false;
  std::int32_t zoomLock = 0;
};

// The rule the wallpaper is rendered by: the shown picture's fit switches laid out on
// the whole monitor (with Wrap, fullscreen or the wallpaper mode) or on the window. A
// zoom the user chose stays; otherwise the lock or the fit switches size it for that
// area, not the zoom the window's own area came to.
ViewRule wallpaperViewRule(const WallpaperViewFacts& facts);

// Premultiplied BGRA pixels over an opaque background (a COLORREF, 0x00BBGGRR): what
// shows through translucent parts in the view, for a file format without alpha.
void flattenOnto(std::uint32_t* pixels, std::size_t count, std::int32_t background);

}  // namespace vistelo
