/*
 * Keeps the wallpaper's registry steps apart from Windows behind DesktopValues. readDesktopText
 * grows its buffer until a value fits. setWallpaperStyle, clearWallpaper and restoreWallpaper read
 * the current wallpaper and save it under the Prev names before writing over it. Clear and Restore
 * return a DesktopReload saying what the desktop must load. wallpaperViewRule picks the area and
 * zoom the file is rendered for, and flattenOnto makes premultiplied pixels opaque.
 */
#include "fileops/wallpaper_steps.h"

#include "config/text_codec.h"

namespace vistelo {
namespace {

// A text value of the registry stays well below this; a longer answer is not believed.
constexpr std::size_t kLongestText = 512 * 1024;
// The value may grow again between two reads.
constexpr int kReadTries = 4;

// The old wallpaper and how it was tiled, for Restore. A wallpaper without a tile value
// was not tiled.
void rememberWallpaper(DesktopValues& values, const std::wstring& wallpaper) {
  std::wstring tile = readDesktopText(values, L"TileWallpaper", kTileCapacity);
  if (tile.empty()) tile = L"0";
  values.write(L"PrevWallpaper", wallpaper);
  values.write(L"PrevTileWallpaper", tile);
}

// Adds the background's share of the uncovered part to a channel that is already premultiplied,
// rounded to nearest. For example, channel 64 at alpha 128 over 255 gives 64 + (127 * 255 + 127) /
// 255 = 64 + 127 = 191. The cap keeps the sum within a byte.
std::uint32_t blendChannel(std::uint32_t premultiplied, std::uint32_t alpha, std::uint32_t background) {
  const std::uint32_t value = premultiplied + ((255 - alpha) * background + 127) / 255;
  return value > 255 ? 255 : value;
}

}  // namespace

std::wstring readDesktopText(DesktopValues& values, const wchar_t* name, std::size_t capacity) {
  // Each try either returns or grows the capacity, so there are at most kReadTries reads, and a
  // capacity past kLongestText ends in empty. For example, capacity 2 with needed 40 reads again
  // with 40; kTooLong with needed 0 doubles 2 to 4.
  for (int attempt = 0; attempt < kReadTries && capacity <= kLongestText; ++attempt) {
    std::wstring value;
    std::size_t needed = 0;
    switch (values.read(name, capacity, value, needed)) {
      case DesktopValues::Read::kValue:
        return value;
      case DesktopValues::Read::kTooLong:
        capacity = needed > capacity ? needed : capacity * 2;
        break;
      case DesktopValues::Read::kMissing:
      case DesktopValues::Read::kFailed:
        return {};
    }
  }
  return {};
}

bool wallpaperStyleTexts(std::int32_t style, const wchar_t*& tile, const wchar_t*& placement) {
  struct StyleTexts {
    const wchar_t* tile;
    const wchar_t* placement;
  };
  static constexpr StyleTexts kStyles[] = {
      {L"0", L"0"},   // center
      {L"1", L"0"},   // tile
      {L"0", L"2"},   // stretch
      {L"0", L"6"},   // fit
      {L"0", L"10"},  // fill
  };
  if (style < 1 || style > 5) return false;
  tile = kStyles[style - 1].tile;
  placement = kStyles[style - 1].placement;
  return true;
}

bool setWallpaperStyle(DesktopValues& values, const std::wstring& ownPath, std::int32_t style) {
  const wchar_t* tile = nullptr;
  const wchar_t* placement = nullptr;
  if (ownPath.empty() || !wallpaperStyleTexts(style, tile, placement) || !values.open()) return false;
  const std::wstring old = readDesktopText(values, L"Wallpaper", kPathCapacity);
  // Windows names files in any letter case: the program's own file, named otherwise,
  // must not become the wallpaper that Restore brings back.
  if (!equalsIgnoringCase(old, ownPath.c_str())) {
    // An empty old value is not remembered, so PrevWallpaper keeps what it held.
    if (!old.empty()) rememberWallpaper(values, old);
    values.write(L"Wallpaper", ownPath);
  }
  // These are written even when the path was already ours, so a change of style alone still takes
  // effect.
  values.write(L"TileWallpaper", tile);
  values.write(L"WallpaperStyle", placement);
  return true;
}

DesktopReload clearWallpaper(DesktopValues& values) {
  DesktopReload reload;
  if (!values.open()) return reload;
  const std::wstring old = readDesktopText(values, L"Wallpaper", kPathCapacity);
  if (old.empty()) return reload;
  rememberWallpaper(values, old);
  // Clear remembers before emptying the value, so a later Restore finds this wallpaper under
  // PrevWallpaper.
  values.write(L"Wallpaper", L"");
  values.write(L"TileWallpaper", L"0");
  reload.needed = true;
  return reload;
}

DesktopReload restoreWallpaper(DesktopValues& values) {
  DesktopReload reload;
  if (!values.open()) return reload;
  const std::wstring previous = readDesktopText(values, L"PrevWallpaper", kPathCapacity);
  if (previous.empty()) return reload;
  std::wstring tile = readDesktopText(values, L"PrevTileWallpaper", kTileCapacity);
  if (tile.empty()) tile = L"0";
  values.write(L"Wallpaper", previous);
  values.write(L"TileWallpaper", tile);
  reload.needed = true;
  // The desktop is told to load the remembered file itself. The Prev values are not touched, so
  // Restore can be repeated.
  reload.fromValues = false;
  reload.path = previous;
  return reload;
}

ViewRule wallpaperViewRule(const WallpaperViewFacts& facts) {
  // For example, windowed (mode 0) without Wrap renders for the window's outer rectangle, while
  // fullscreen or the wallpaper mode renders for the monitor.
  const bool wholeMonitor = facts.wrap || facts.windowMode == 1 || facts.windowMode == 2;
  ViewRule rule;
  rule.wrap = false;
  rule.client = sizeOf(wholeMonitor ? facts.monitor : facts.window);
  rule.modes = facts.shown.modes;
  rule.zoom = facts.manualZoom ? facts.shown.zoom : facts.zoomLock;
  return rule;
}

void flattenOnto(std::uint32_t* pixels, std::size_t count, std::int32_t background) {
  const auto colour = static_cast<std::uint32_t>(background);
  // A COLORREF holds red in its low byte, while the BGRA pixels hold red in bits 16 to 23, so the
  // channels are matched up here.
  const std::uint32_t red = colour & 0xFF;
  const std::uint32_t green = (colour >> 8) & 0xFF;
  const std::uint32_t blue = (colour >> 16) & 0xFF;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    const std::uint32_t alpha = p >> 24;
    // Opaque pixels stay as they are; every other pixel leaves with alpha 255.
    if (alpha == 255) continue;
    pixels[i] = 0xFF000000u | blendChannel((p >> 16) & 0xFF, alpha, red) << 16 |
                blendChannel((p >> 8) & 0xFF, alpha, green) << 8 | blendChannel(p & 0xFF, alpha, blue);
  }
}

}  // namespace vistelo
