// The dispatch of the commands that rebuild, reorder or step through the exhibit by
// folder.
#include "app/command_ids.h"
#include "app/command_runner.h"
#include "app/viewer.h"
#include "exhibit/folder_steps.h"

// The command table has checked each command's conditions (idle, entries, real file).
bool CommandRunner::dispatchExhibitCommand(int id) {
  // formatSwitch stays null in every case that returns inside the switch. Only the format cases
  // break out to the code below, so the pointer is always set when it is dereferenced there.
  bool vistelo::Settings::*formatSwitch = nullptr;
  switch (id) {
    case vistelo::kCmdViewExhibit:
      // Passing true brings back the exhibit's own list, whether as it was kept or built again.
      viewer_.folders.open(viewer_.exhibit.exhibitRoot.c_str(), true);
      return true;
    case vistelo::kCmdViewDesktop:
      viewer_.folders.open(viewer_.settings.desktop.c_str(), false);
      return true;
    case vistelo::kCmdViewFavorites:
      // An unset favourites folder does nothing, but the id still counts as handled.
      if (!viewer_.settings.favorites.empty()) viewer_.folders.open(viewer_.settings.favorites.c_str(), false);
      return true;
    case vistelo::kCmdViewArchive:
      if (!viewer_.settings.archive.empty()) viewer_.folders.open(viewer_.settings.archive.c_str(), false);
      return true;
    case vistelo::kCmdViewImageFolder:
      viewer_.folders.open(vistelo::folderOf(viewer_.exhibit.currentPath.c_str()).c_str(), false);
      return true;
    case vistelo::kCmdViewLinkTarget:
      viewer_.folders.viewLinkTarget();
      return true;
    case vistelo::kCmdNewExhibit:
      viewer_.folders.pickRoot(true);
      viewer_.showCurrent(true);
      if (viewer_.settings.autorefresh) viewer_.startWatcher();
      return true;
    case vistelo::kCmdRefresh:
      // Refresh also looks again for decoders installed meanwhile.
      viewer_.findSystemCodecs();
      viewer_.folders.open(viewer_.exhibit.exhibitRoot.c_str(), false);
      return true;
    case vistelo::kCmdSubfolders:
    case vistelo::kCmdHiddenFolders:
      if (id == vistelo::kCmdSubfolders) {
        viewer_.settings.subfolders = !viewer_.settings.subfolders;
      } else {
        viewer_.settings.hidden = !viewer_.settings.hidden;
      }
      // The folder being viewed is opened again, so that the flipped setting takes effect.
      viewer_.folders.open(viewer_.exhibit.viewedFolder.c_str(), false);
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
      // The sort mode is the id's offset from kCmdSortForward. kCmdSortForward gives 0, the next
      // id gives 1, and kCmdSortRandom gives its own offset.
      viewer_.settings.sort = id - vistelo::kCmdSortForward;
      viewer_.folderScan.sortExhibit();
      viewer_.view.updateStatus();
      return true;
    case vistelo::kCmdSortByTree: case vistelo::kCmdSortByTree + 1: case vistelo::kCmdSortByTree + 2:
    case vistelo::kCmdSortByTree + 3: case vistelo::kCmdSortByTree + 4: case vistelo::kCmdSortByAccessed:
      // The offset from kCmdSortByTree selects the key, from 0 up to kCmdSortByAccessed's offset.
      // The list is sorted again only when sort is not 2.
      viewer_.settings.sortby = id - vistelo::kCmdSortByTree;
      if (viewer_.settings.sort != 2) {
        viewer_.folderScan.sortExhibit();
        viewer_.view.updateStatus();
      }
      return true;
    case vistelo::kCmdSortCase:
      // A change of case sensitivity re-sorts under the same sort != 2 condition as a change of
      // key.
      viewer_.settings.sortcase = !viewer_.settings.sortcase;
      if (viewer_.settings.sort != 2) {
        viewer_.folderScan.sortExhibit();
        viewer_.view.updateStatus();
      }
      return true;
    case vistelo::kCmdNextFolder:
    case vistelo::kCmdPrevFolder: {
      vistelo::Exhibit& exhibit = viewer_.exhibit;
      const std::uint32_t from = exhibit.currentIndex;
      // The new index is worked out from the entries list, starting at the index that was current
      // before the move.
      exhibit.currentIndex = id == vistelo::kCmdNextFolder ? vistelo::nextFolderIndex(exhibit.entries, from)
                                                           : vistelo::prevFolderIndex(exhibit.entries, from);
      viewer_.showCurrent(true);
      return true;
    }
    default:
      // Returning false means the id is not one of these exhibit commands.
      return false;
  }
  // A format switch changes what the folder holds for the exhibit. A walk that is
  // running is never doubled: the rebuild follows its end.
  viewer_.settings.*formatSwitch = !(viewer_.settings.*formatSwitch);
  if (viewer_.exhibit.scanBusy) {
    viewer_.folderScan.rebuildAfterWalk();
  } else {
    viewer_.folders.open(viewer_.exhibit.viewedFolder.c_str(), false);
  }
  return true;
}
