/*
 * Builds a fixed table at compile time that maps each menu and key number to the guards it needs,
 * how it pauses the slideshow, its action, an optional bool of Settings to flip, and a parameter
 * value. Three constexpr builders fill the rows: plain runs, toggles, and valued choices.
 * findCommandRow finds a row by binary search, so the table must stay in ascending id order.
 * commandRows exposes the whole table. commandFilteredOut decides which user-sent numbers the
 * "-noshell" and "-nomenu" switches drop.
 */
#include "app/command_table.h"

#include <algorithm>
#include <iterator>

#include "app/command_ids.h"

namespace vistelo {
namespace {

using A = CommandAction;
using P = CommandPause;
using S = Settings;

// One-letter guard bits keep the rows compact and combine with |. For example, E | F | O is 1 + 4
// + 16 = 21, which means the exhibit must not be empty, the current entry must not be the
// clipboard picture, and the command acts on the picture on screen.
constexpr std::uint8_t E = kNeedsEntries;
// Rows carrying I, such as the folder views 1101 to 1104 and Refresh 1112, are refused while a
// folder scan runs.
constexpr std::uint8_t I = kNeedsIdle;
constexpr std::uint8_t F = kNeedsRealFile;
constexpr std::uint8_t C = kNeedsNoCollage;
// CommandHold queues a row with O behind an awaited picture. The steps 1051 to 1054 lack it, so an
// awaited picture does not hold them.
constexpr std::uint8_t O = kActsOnPicture;  // on the picture on screen

// Builds a row without a toggle. Guards, pause and value default to none or zero, so run(1051,
// A::kNext) is a bare action. Dialog rows such as 1172 and 1214 pass a value that the action
// reads.
constexpr CommandRow run(std::int32_t id, A action, std::uint8_t guards = 0, P pause = P::kNone,
                         std::int32_t value = 0) {
  return {id, guards, pause, action, nullptr, value};
}

// Builds a row whose Settings member is flipped before the action runs. The pause is always kNone
// and the value always 0, and the action defaults to kNothing for switches that need nothing more.
constexpr CommandRow toggle(std::int32_t id, bool S::*setting, A action = A::kNothing,
                            std::uint8_t guards = 0) {
  return {id, guards, P::kNone, action, setting, 0};
}

// Builds a row for one choice among siblings sharing an action, such as loop modes 0, 1 and 2. It
// has no pause and no toggle.
constexpr CommandRow valued(std::int32_t id, A action, std::int32_t value, std::uint8_t guards = 0) {
  return {id, guards, P::kNone, action, nullptr, value};
}

// Ordered by id, which findCommandRow relies on.
constexpr CommandRow kRows[] = {
    // Items that only document modifier keys.
    run(901, A::kNothing), run(902, A::kNothing), run(903, A::kNothing), run(904, A::kNothing),
    run(905, A::kNothing), run(906, A::kNothing), run(907, A::kNothing),

    // Slideshow and loop.
    toggle(1001, &S::slide, A::kSlideshow),
    run(1002, A::kTimerDialog, 0, P::kDialog, 2),
    valued(1011, A::kWindowMode, 0),
    valued(1012, A::kWindowMode, 1),
    run(1013, A::kNothing),
    toggle(1014, &S::ontop, A::kStayOnTop),
    valued(1031, A::kLoopMode, 0),
    valued(1032, A::kLoopMode, 1),
    valued(1033, A::kLoopMode, 2),
    toggle(1034, &S::loopshuffle),

    // Sort.
    run(1040, A::kExhibit), run(1041, A::kExhibit), run(1042, A::kExhibit), run(1043, A::kExhibit),
    run(1044, A::kExhibit), run(1045, A::kExhibit), run(1046, A::kExhibit), run(1047, A::kExhibit),
    run(1048, A::kExhibit), run(1049, A::kExhibit),

    // Navigate and scroll.
    run(1051, A::kNext),
    run(1052, A::kPrevious),
    run(1053, A::kFirst),
    run(1054, A::kLast),
    run(1055, A::kCurrent),
    run(1056, A::kExhibit, E | F),
    run(1057, A::kExhibit, E | F),
    toggle(1058, &S::wheelnav),
    valued(1061, A::kScroll, 0, C), valued(1062, A::kScroll, 1, C), valued(1063, A::kScroll, 2, C),
    valued(1064, A::kScroll, 3, C),
    toggle(1065, &S::autoscroll),
    toggle(1066, &S::quietautoscroll),

    // View another folder.
    run(1101, A::kExhibit, I),
    run(1102, A::kExhibit, I),
    run(1103, A::kExhibit, I),
    run(1104, A::kExhibit, I),
    run(1105, A::kExhibit, E | I | F | O),
    run(1106, A::kExhibit, E | I | O),

    // Exhibit and formats.
    run(1111, A::kExhibit, I, P::kDialog),
    run(1112, A::kExhibit, I),
    run(1113, A::kExhibit, I),
    run(1114, A::kExhibit, I),
    toggle(1115, &S::autorefresh, A::kAutoRefresh),
    valued(1116, A::kAutofindType, 1), valued(1117, A::kAutofindType, 2), valued(1118, A::kAutofindType, 3),
    run(1121, A::kExhibit), run(1122, A::kExhibit), run(1123, A::kExhibit), run(1124, A::kExhibit),
    run(1125, A::kExhibit), run(1126, A::kExhibit), run(1127, A::kExhibit), run(1128, A::kExhibit),
    run(1129, A::kCodecList, 0, P::kDialog),
    toggle(1131, &S::removefail),
    toggle(1132, &S::logerrors),
    toggle(1133, &S::loglnkfail),

    // Find, filters and bookmarks.
    run(1141, A::kFind, 0, P::kDialog),
    run(1142, A::kFindNext, 0, P::kDialog),
    run(1143, A::kLandscape),
    run(1144, A::kPortrait),
    run(1145, A::kBookmark, I | O),
    run(1146, A::kGoToMark),
    toggle(1147, &S::markexit),
    run(1148, A::kGoTo, E, P::kDialog),

    // Favorites and archive.
    run(1151, A::kSendShortcut, E | F | O, P::kDialog, 0),
    run(1152, A::kSendCopy, E | F | O, P::kDialog, 0),
    run(1153, A::kPickFolder, 0, P::kDialog, 0),
    run(1154, A::kSendShortcut, E | F | O, P::kClock, 1),
    run(1155, A::kSendCopy, E | F | O, P::kClock, 1),
    run(1161, A::kMoveToArchive, I | E | F | O, P::kClock),
    run(1162, A::kSendCopy, E | F | O, P::kDialog, 2),
    toggle(1163, &S::confirmarchive),
    run(1164, A::kPickFolder, 0, P::kDialog, 1),
    toggle(1165, &S::archivelog),

    // Catalog.
    run(1171, A::kCatalog, 0, P::kDialog),
    run(1172, A::kNumberDialog, 0, P::kDialog, 8),
    toggle(1173, &S::hideViewer),
    toggle(1174, &S::launch),

    // Fitting, zoom, rotation, collage.
    run(1201, A::kWrap),
    run(1202, A::kCrop),
    valued(1203, A::kFit, 0, C),  // squeeze
    valued(1204, A::kFit, 1, C),  // shrink
    valued(1205, A::kFit, 2, C),  // stretch
    run(1211, A::kZoomIn, C | O),
    run(1212, A::kZoomOut, C | O),
    run(1213, A::kActualSize, C | O),
    run(1214, A::kNumberDialog, 0, P::kDialog, 10),
    run(1215, A::kZoomLock, C | O),
    valued(1216, A::kZoomQuality, 0), valued(1217, A::kZoomQuality, 2), valued(1218, A::kZoomQuality, 7),
    toggle(1219, &S::wheelnav),
    valued(1221, A::kRotate, 90, O),
    valued(1222, A::kRotate, 270, O),
    run(1223, A::kRotateLock, O),
    toggle(1224, &S::rotateaspect),
    run(1225, A::kFlip, O),
    toggle(1226, &S::exiforient, A::kExifOrientation, O),
    toggle(1227, &S::animate, A::kAnimate),
    run(1231, A::kCollage),
    run(1232, A::kNumberDialog, 0, P::kDialog, 12),

    // Transitions.
    toggle(1250, &S::transitions),
    valued(1251, A::kTransition, 0), valued(1252, A::kTransition, 1), valued(1253, A::kTransition, 2),
    valued(1254, A::kTransition, 3), valued(1255, A::kTransition, 4), valued(1256, A::kTransition, 5),
    valued(1257, A::kTransition, 6), valued(1258, A::kTransition, 7), valued(1259, A::kTransition, 8),
    valued(1260, A::kTransition, 9), valued(1261, A::kTransition, 10), valued(1262, A::kTransition, 11),
    valued(1263, A::kTransition, 12), valued(1264, A::kTransition, 13), valued(1265, A::kTransition, 14),
    run(1266, A::kAllTransitions),
    run(1267, A::kNoTransitions),
    toggle(1268, &S::overlap),

    // Window.
    toggle(1301, &S::title, A::kCaption),
    toggle(1302, &S::fullname, A::kCaption),
    run(1303, A::kStatusBar),
    run(1304, A::kTrayIcon),
    run(1305, A::kDecorate),
    run(1306, A::kBackgroundColour, 0, P::kDialog),
    toggle(1311, &S::autocenter, A::kAutoCenter), toggle(1312, &S::roamwindow, A::kRoam),
    toggle(1313, &S::corral, A::kCorral),
    toggle(1314, &S::draggable),
    run(1315, A::kCenter),
    valued(1321, A::kSavePreset, 1), valued(1322, A::kSavePreset, 2), valued(1323, A::kSavePreset, 3),
    valued(1324, A::kSavePreset, 4), valued(1325, A::kSavePreset, 5),
    valued(1331, A::kRestorePreset, 1), valued(1332, A::kRestorePreset, 2), valued(1333, A::kRestorePreset, 3),
    valued(1334, A::kRestorePreset, 4), valued(1335, A::kRestorePreset, 5),
    valued(1341, A::kLayout, 0), valued(1342, A::kLayout, 1), valued(1343, A::kLayout, 2),
    valued(1344, A::kLayout, 3), valued(1345, A::kLayout, 4), valued(1346, A::kLayout, 5),
    run(1351, A::kHotkeyDialog, 0, P::kDialog),
    toggle(1352, &S::singleinstance),
    run(1353, A::kCloseOtherInstances),

    // Screen and wallpaper.
    valued(1371, A::kWindowMode, 1),
    toggle(1372, &S::fullscreenname, A::kScreenName),
    toggle(1373, &S::fullscreencursor, A::kScreenCursor),
    valued(1374, A::kFullscreenLayout, 0), valued(1375, A::kFullscreenLayout, 5),
    toggle(1376, &S::projector, A::kProjector),
    valued(1382, A::kWallpaper, 1, O), valued(1383, A::kWallpaper, 2, O), valued(1384, A::kWallpaper, 3, O),
    valued(1385, A::kWallpaper, 4, O), valued(1386, A::kWallpaper, 5, O),
    run(1387, A::kClearWallpaper), run(1388, A::kRestoreWallpaper),

    // Shell and files.
    run(1401, A::kShellView, E | F | O),
    run(1402, A::kShellExplore, O),
    run(1403, A::kOpenWith, E | F | O, P::kDialog),
    run(1411, A::kCopyOrMove, I | E | F | O, P::kDialog, 0),
    run(1412, A::kCopyOrMove, I | E | F | O, P::kDialog, 1),
    run(1413, A::kSaveAsImage, I | O, P::kDialog),
    run(1421, A::kCopyImage, O), run(1422, A::kCopyView, O),
    // Paste replaces the picture on screen: it comes after the one awaited, not before.
    run(1423, A::kPaste, O),
    run(1431, A::kRecycle, I | E | F | O, P::kClock),
    toggle(1432, &S::confirmdelete),
    run(1441, A::kProgramDialog, 0, P::kDialog, 18),
    run(1442, A::kProgramDialog, 0, P::kDialog, 19),

    // Settings, info and exit.
    run(1501, A::kSaveNow),
    run(1502, A::kSaveAs, 0, P::kDialog),
    toggle(1503, &S::savesettings),
    toggle(1504, &S::savefolder),
    run(1511, A::kMenu),
    toggle(1512, &S::atCursor),
    run(1513, A::kHelp),
    run(1514, A::kAbout, 0, P::kDialog),
    run(1515, A::kExit),

    // Pins of the whole menu, its submenus and the third-level submenus.
    run(2000, A::kPin), run(2002, A::kPin), run(2003, A::kPin), run(2004, A::kPin), run(2006, A::kPin),
    run(2007, A::kPin), run(2008, A::kPin), run(2009, A::kPin), run(2010, A::kPin), run(2017, A::kPin),
    run(2018, A::kPin), run(2019, A::kPin), run(2020, A::kPin), run(2022, A::kPin), run(2023, A::kPin),
    run(2024, A::kPin), run(2026, A::kPin), run(2027, A::kPin), run(3012, A::kPin), run(3116, A::kPin),
    run(3213, A::kPin), run(3310, A::kPin), run(3416, A::kPin), run(3417, A::kPin),
};

}  // namespace

// lower_bound returns the first row whose id is not below the one asked for, and the id check
// turns a near miss into null. For example, 1050 lands on row 1051, which does not match, so the
// result is null. Ids above the last pin, 3417, reach end and also give null.
const CommandRow* findCommandRow(std::int32_t id) {
  const CommandRow* end = std::end(kRows);
  // The comparator takes the row first and the id second, the order in which lower_bound passes
  // them.
  const CommandRow* found =
      std::lower_bound(std::begin(kRows), end, id, [](const CommandRow& r, std::int32_t v) { return r.id < v; });
  return found != end && found->id == id ? found : nullptr;
}

// Returns the static array itself with its length through count, so the pointer stays valid for
// the whole program.
const CommandRow* commandRows(std::int32_t& count) {
  count = static_cast<std::int32_t>(std::size(kRows));
  return kRows;
}

// With "-noshell", both the File range 1401 to 1456 and the Catalog command 1171 are dropped.
bool commandFilteredOut(std::int32_t id, bool noShell, bool noMenu) {
  if (noShell && ((id >= kCmdFileFirst && id <= kCmdFileLast) || id == kCmdCatalog)) return true;
  // "-nomenu" leaves the menu itself and what comes after Help (Exit).
  if (noMenu && id <= kCmdHelp && id != kCmdMenu) return true;
  // Under "-nomenu" alone, the menu command 1511 passes, as do 1514 About, 1515 Exit and the pins
  // from 2000, while 1512 and the catalog's small numbers such as 1 and 2 are dropped. When both
  // switches are set, 1401 is already dropped by the first test.
  return false;
}

}  // namespace vistelo
