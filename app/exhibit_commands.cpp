// The dispatch of the commands that rebuild, reorder or step through the exhibit by
// folder.
#include "app/command_ids.h"
#include "app/viewer.h"
#include "exhibit/folder_steps.h"

// The command table has checked each command's conditions (idle, entries, real file).
bool Viewer::dispatchExhibitCommand(int id) {
  bool vistelo::Settings::*formatSwitch = nullptr;
  switch (id) {
    case vistelo::kCmdViewExhibit:
      openFolder(exhibit.exhibitRoot.c_str(), true);
      return true;
    case vistelo::kCmdViewDesktop:
      openFolder(settings.desktop.c_str(), false);
      return true;
    case vistelo::kCmdViewFavorites:
      if (!settings.favorites.empty()) openFolder(settings.favorites.c_str(), false);
      return true;
    case vistelo::kCmdViewArchive:
      if (!settings.archive.empty()) openFolder(settings.archive.c_str(), false);
      return true;
    case vistelo::kCmdViewImageFolder:
      openFolder(vistelo::folderOf(exhibit.currentPath.c_str()).c_str(), false);
      return true;
    case vistelo::kCmdViewLinkTarget:
      viewLinkTarget();
      return true;
    case vistelo::kCmdNewExhibit:
      pickExhibitRoot(true);
      showCurrent(true);
      if (settings.autorefresh) startWatcher();
      return true;
    case vistelo::kCmdRefresh:
      // Refresh also looks again for decoders installed meanwhile.
      findSystemCodecs();
      openFolder(exhibit.exhibitRoot.c_str(), false);
      return true;
    case vistelo::kCmdSubfolders:
    case vistelo::kCmdHiddenFolders:
      if (id == vistelo::kCmdSubfolders) {
        settings.subfolders = !settings.subfolders;
      } else {
        settings.hidden = !settings.hidden;
      }
      openFolder(exhibit.viewedFolder.c_str(), false);
      return true;
    case vistelo::kCmdFormatBmp: formatSwitch = &vistelo::Settings::bmp; break;
    case vistelo::kCmdFormatEmf: formatSwitch = &vistelo::Settings::emf; break;
    case vistelo::kCmdFormatGif: formatSwitch = &vistelo::Settings::gif; break;
    case vistelo::kCmdFormatIco: formatSwitch = &vistelo::Settings::ico; break;
    case vistelo::kCmdFormatJpg: formatSwitch = &vistelo::Settings::jpg; break;
    case vistelo::kCmdFormatPng: formatSwitch = &vistelo::Settings::png; break;
    case vistelo::kCmdFormatTif: formatSwitch = &vistelo::Settings::tif; break;
    case vistelo::kCmdFormatSystem: formatSwitch = &vistelo::Settings::system; break;
    case vistelo::kCmdSortForward:
    case vistelo::kCmdSortForward + 1:
    case vistelo::kCmdSortRandom:
      settings.sort = id - vistelo::kCmdSortForward;
      folderScan.sortExhibit();
      view.updateStatus();
      return true;
    case vistelo::kCmdSortByTree: case vistelo::kCmdSortByTree + 1: case vistelo::kCmdSortByTree + 2:
    case vistelo::kCmdSortByTree + 3: case vistelo::kCmdSortByTree + 4: case vistelo::kCmdSortByAccessed:
      settings.sortby = id - vistelo::kCmdSortByTree;
      if (settings.sort != 2) {
        folderScan.sortExhibit();
        view.updateStatus();
      }
      return true;
    case vistelo::kCmdSortCase:
      settings.sortcase = !settings.sortcase;
      if (settings.sort != 2) {
        folderScan.sortExhibit();
        view.updateStatus();
      }
      return true;
    case vistelo::kCmdNextFolder:
    case vistelo::kCmdPrevFolder:
      exhibit.currentIndex = id == vistelo::kCmdNextFolder ? vistelo::nextFolderIndex(exhibit.entries, exhibit.currentIndex)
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
    folderScan.rebuildAfterWalk();
  } else {
    openFolder(exhibit.viewedFolder.c_str(), false);
  }
  return true;
}
