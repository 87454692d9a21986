// The commands that rebuild, reorder or step through the exhibit by folder.
#include "app/viewer.h"
#include "exhibit/folder_steps.h"

// The command table has checked each command's conditions (idle, entries, real file).
bool Viewer::dispatchExhibitCommand(int id) {
  bool vistelo::Settings::*formatSwitch = nullptr;
  switch (id) {
    case 1101:
      openFolder(exhibit.exhibitRoot.c_str(), true);
      return true;
    case 1102:
      openFolder(settings.desktop.c_str(), false);
      return true;
    case 1103:
      if (!settings.favorites.empty()) openFolder(settings.favorites.c_str(), false);
      return true;
    case 1104:
      if (!settings.archive.empty()) openFolder(settings.archive.c_str(), false);
      return true;
    case 1105:
      openFolder(vistelo::folderOf(exhibit.currentPath.c_str()).c_str(), false);
      return true;
    case 1106:
      viewLinkTarget();
      return true;
    case 1111:
      pickExhibitRoot(true);
      showCurrent(true);
      if (settings.autorefresh) startWatcher();
      return true;
    case 1112:
      // Refresh also looks again for decoders installed meanwhile.
      findSystemCodecs();
      openFolder(exhibit.exhibitRoot.c_str(), false);
      return true;
    case 1113:
    case 1114:
      if (id == 1113) {
        settings.subfolders = !settings.subfolders;
      } else {
        settings.hidden = !settings.hidden;
      }
      openFolder(exhibit.viewedFolder.c_str(), false);
      return true;
    case 1121: formatSwitch = &vistelo::Settings::bmp; break;
    case 1122: formatSwitch = &vistelo::Settings::emf; break;
    case 1123: formatSwitch = &vistelo::Settings::gif; break;
    case 1124: formatSwitch = &vistelo::Settings::ico; break;
    case 1125: formatSwitch = &vistelo::Settings::jpg; break;
    case 1126: formatSwitch = &vistelo::Settings::png; break;
    case 1127: formatSwitch = &vistelo::Settings::tif; break;
    case 1128: formatSwitch = &vistelo::Settings::system; break;
    case 1040:
    case 1041:
    case 1042:
      settings.sort = id - 1040;
      sortExhibit();
      updateStatus();
      return true;
    case 1043: case 1044: case 1045: case 1046: case 1047: case 1048:
      settings.sortby = id - 1043;
      if (settings.sort != 2) {
        sortExhibit();
        updateStatus();
      }
      return true;
    case 1049:
      settings.sortcase = !settings.sortcase;
      if (settings.sort != 2) {
        sortExhibit();
        updateStatus();
      }
      return true;
    case 1056:
    case 1057:
      exhibit.currentIndex = id == 1056 ? vistelo::nextFolderIndex(exhibit.entries, exhibit.currentIndex)
                                        : vistelo::prevFolderIndex(exhibit.entries, exhibit.currentIndex);
      showCurrent(true);
      return true;
    default:
      return false;
  }
  // A format switch changes what the folder holds for the exhibit. A walk that is
  // running is never doubled: the rebuild follows its end.
  settings.*formatSwitch = !(settings.*formatSwitch);
  if (exhibit.scanBusy) {
    rebuildAfterScan = true;
  } else {
    openFolder(exhibit.viewedFolder.c_str(), false);
  }
  return true;
}
