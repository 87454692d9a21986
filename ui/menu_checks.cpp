/*
 * Works out the check marks, greyed items and checked submenu titles for the main and catalog
 * popup menus from a settings record and the running state. A local Marker appends command ids to
 * the lists: check adds one id when a flag holds, and choice adds one id out of a run of
 * consecutive ids, picked by a value. mainMenuMarks goes through the settings group by group, adds
 * the Pin marks, adds submenu-title positions only for the whole menu, and greys two wallpaper
 * items on older Windows. catalogMenuMarks reuses the sort rows and pins for the smaller catalog
 * menu.
 */
#include "ui/menu_checks.h"

namespace vistelo {

namespace {

// Positions of the submenu titles that carry a mark of their own.
constexpr std::int32_t kSlideshowTitle = 2;
constexpr std::int32_t kZoomTitle = 17;
constexpr std::int32_t kRotateTitle = 18;

// Command ids of the wallpaper Fit and Fill items, greyed when wallpaperFitAndFillAvailable
// returns false.
constexpr std::int32_t kWallpaperFit = 1385;
constexpr std::int32_t kWallpaperFill = 1386;

class Marker {
 public:
  explicit Marker(MenuMarks& marks) : marks_(marks) {}
  void check(bool when, std::int32_t id) {
    if (when) marks_.checkedIds.push_back(id);
  }
  // One of a row of choices: `first` + value, when the value names one of them.
  void choice(std::int32_t value, std::int32_t first, std::int32_t count) {
    // A value outside 0 to count - 1 adds nothing, so a bad setting never marks a neighbouring id:
    // choice(2, 1031, 3) adds 1033, while 3 or -1 adds none.
    if (value >= 0 && value < count) marks_.checkedIds.push_back(first + value);
  }

 private:
  MenuMarks& marks_;
};

// Shared by both menus, so the sort rows carry the same ids in each: order at 1040 to 1042,
// sort-by at 1043 to 1048, case at 1049.
void markSortRows(Marker& mark, const Settings& s) {
  mark.choice(s.sort, 1040, 3);
  mark.choice(s.sortby, 1043, 6);
  mark.check(s.sortcase, 1049);
}

void markPins(Marker& mark, const MenuPins& pins) {
  // checkedPins fills its unused places with 0, and the id != 0 test keeps those out of the list.
  for (std::int32_t id : pins.checkedPins().ids) mark.check(id != 0, id);
}

}  // namespace

// 5.x and below give false, 6.0 gives false, and 6.1 or any later major gives true; an unread
// version (0.0) also gives false, so the items are greyed.
bool wallpaperFitAndFillAvailable(std::int32_t major, std::int32_t minor) {
  if (major <= 5) return false;
  if (major == 6 && minor < 1) return false;
  return true;
}

MenuMarks mainMenuMarks(const MenuFacts& facts, bool wholeMenu) {
  MenuMarks marks;
  Marker mark(marks);
  const Settings& s = facts.settings;

  // Slideshow
  mark.check(s.slide, 1001);
  // Layer 1 marks two ids, 1012 and 1371; a layer other than 0 or 1 marks none of the three.
  mark.check(s.layer == 0, 1011);
  mark.check(s.layer == 1, 1012);
  mark.check(s.layer == 1, 1371);
  mark.check(s.ontop, 1014);
  mark.choice(s.loop, 1031, 3);
  mark.check(s.loopshuffle, 1034);
  // Sort
  markSortRows(mark, s);
  // Navigate and Scroll; the wheel either steps (Navigate) or zooms (Zoom).
  mark.check(s.wheelnav, 1058);
  mark.check(!s.wheelnav, 1219);
  mark.check(s.autoscroll, 1065);
  mark.check(s.quietautoscroll, 1066);
  // Exhibit and Formats
  mark.check(s.subfolders, 1113);
  mark.check(s.hidden, 1114);
  mark.check(s.autorefresh, 1115);
  // autofindtype 1 marks 1116 and 3 marks 1118; 0 or anything above 3 leaves the row unmarked.
  if (s.autofindtype >= 1) mark.choice(s.autofindtype - 1, 1116, 3);
  const bool formats[] = {s.bmp, s.emf, s.gif, s.ico, s.jpg, s.png, s.tif};
  // The seven flags map in array order onto 1121 to 1127; the count 7 must match the array.
  for (std::int32_t i = 0; i < 7; ++i) mark.check(formats[i], 1121 + i);
  mark.check(s.system, 1128);
  mark.check(s.removefail, 1131);
  mark.check(s.logerrors, 1132);
  mark.check(s.loglnkfail, 1133);
  // Find: the two filters exclude each other, Landscape winning.
  mark.check(facts.landscapeOnly, 1143);
  // With both filters set, only 1143 is checked.
  mark.check(!facts.landscapeOnly && facts.portraitOnly, 1144);
  mark.check(s.markexit, 1147);
  // Favorites / Archive, Catalog
  mark.check(s.confirmarchive, 1163);
  mark.check(s.archivelog, 1165);
  mark.check(s.hideViewer, 1173);
  mark.check(s.launch, 1174);
  // Fitting, Zoom, Rotate, Collage
  mark.check(s.wrap, 1201);
  mark.check(s.crop, 1202);
  mark.check(s.squeeze, 1203);
  mark.check(s.shrink, 1204);
  mark.check(s.stretch, 1205);
  mark.check(s.zoom != 0, 1215);
  mark.check(s.zoomquality == 0, 1216);
  // Only zoom qualities 0, 2 and 7 have a row; any other value checks none of the three.
  mark.check(s.zoomquality == 2, 1217);
  mark.check(s.zoomquality == 7, 1218);
  mark.check(s.rotation != 0, 1223);
  mark.check(s.rotateaspect, 1224);
  mark.check(s.exiforient, 1226);
  mark.check(s.animate, 1227);
  mark.check(s.collage, 1231);
  // Transitions
  mark.check(s.transitions, 1250);
  // Several transitions can be checked at once, one id (1251 + n) for each; numbers outside 0 to
  // kTransitionCount - 1 are skipped.
  for (int n : facts.enabledTransitions) mark.choice(n, 1251, kTransitionCount);
  mark.check(s.overlap, 1268);
  // Window, Presets and Layout
  mark.check(s.title, 1301);
  mark.check(s.fullname, 1302);
  mark.check(s.statusbar, 1303);
  mark.check(s.trayicon, 1304);
  mark.check(s.decorate, 1305);
  mark.check(s.autocenter, 1311);
  mark.check(s.roamwindow, 1312);
  mark.check(s.corral, 1313);
  mark.check(s.draggable, 1314);
  mark.choice(s.layout, 1341, 6);
  mark.check(facts.hotkeyRegistered, 1351);
  mark.check(s.singleinstance, 1352);
  // Screen
  mark.check(s.fullscreenname, 1372);
  mark.check(s.fullscreencursor, 1373);
  mark.check(s.fullscreenlayout == 0, 1374);
  mark.check(s.fullscreenlayout == 5, 1375);
  mark.check(s.projector, 1376);
  // Shell, Settings, Info
  mark.check(s.confirmdelete, 1432);
  mark.check(s.savesettings, 1503);
  mark.check(s.savefolder, 1504);
  mark.check(s.atCursor, 1512);
  markPins(mark, facts.pins);

  // Title positions apply to the whole menu; when a pinned submenu is shown alone, its titles are
  // not visible, so none are added.
  if (wholeMenu) {
    if (s.slide) marks.checkedPositions.push_back(kSlideshowTitle);
    if (facts.manualZoom) marks.checkedPositions.push_back(kZoomTitle);
    // Uses the rotation applied to the picture shown, not s.rotation, which drives 1223.
    if (facts.appliedRotation != 0) marks.checkedPositions.push_back(kRotateTitle);
  }
  // Greyed whether or not the whole menu is shown.
  if (!wallpaperFitAndFillAvailable(facts.windowsMajor, facts.windowsMinor)) {
    marks.grayedIds.push_back(kWallpaperFit);
    marks.grayedIds.push_back(kWallpaperFill);
  }
  return marks;
}

// Only subfolders, the sort rows, autorefresh and the catalog's own pins; the ids are the same as
// the main menu's.
MenuMarks catalogMenuMarks(const Settings& settings, const MenuPins& catalogPins) {
  MenuMarks marks;
  Marker mark(marks);
  mark.check(settings.subfolders, 1113);
  markSortRows(mark, settings);
  mark.check(settings.autorefresh, 1115);
  markPins(mark, catalogPins);
  return marks;
}

}  // namespace vistelo
