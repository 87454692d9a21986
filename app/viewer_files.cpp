// The Viewer's side of the commands on the file shown (fileops/file_commands.h).
#include <windows.h>

#include "app/viewer.h"

FileCommands Viewer::fileCommands() {
  return FileCommands({exhibit, folderScan.walkChanges(), settings, paths.archiveLogPath, paths.saveAsPath}, *this);
}

void Viewer::letGoOfCurrentFile() {
  // The worker reads each file whole, shared for deleting, so nothing holds the file
  // open; what it prepared or is preparing under the old path is of no use any more.
  pictures.forgetAll();
}

std::unique_ptr<PreparedPicture> Viewer::shownPictureOpaque() {
  if (onScreen == nullptr) return nullptr;
  return opaquePictureAt(*onScreen, view.shownPictureSize(), settings.bgcolor);
}
