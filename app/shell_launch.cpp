// The small shell launches: the external viewer, the file manager, Open With and Help.
#include <windows.h>
#include <shellapi.h>

#include "app/command_runner.h"
#include "app/shell_texts.h"
#include "app/viewer.h"

namespace {

void shellOpen(HWND owner, const std::wstring& file, const std::wstring& parameters) {
  ShellExecuteW(owner, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(), nullptr,
                SW_SHOWNORMAL);
}

}  // namespace

void CommandRunner::launchShell(vistelo::CommandAction action) {
  const std::wstring current = viewer_.exhibit.currentPath.c_str();
  switch (action) {
    case vistelo::CommandAction::kShellView:
      // Without a viewer of its own the file opens in its associated program; the
      // shell takes the file itself, unquoted.
      if (!viewer_.settings.imageViewer.empty()) {
        shellOpen(viewer_.mainWindow, viewer_.settings.imageViewer.c_str(), vistelo::quotedPath(current));
      } else {
        shellOpen(viewer_.mainWindow, current, L"");
      }
      break;
    case vistelo::CommandAction::kShellExplore: {
      std::wstring folder;
      if (viewer_.exhibit.empty()) {
        folder = viewer_.exhibit.exhibitRoot.c_str();
      } else if (!isNotAFile()) {
        folder = vistelo::folderForShell(current);
      } else {
        return;
      }
      shellOpen(viewer_.mainWindow, viewer_.settings.fileManager.c_str(), vistelo::quotedPath(folder));
      break;
    }
    case vistelo::CommandAction::kOpenWith:
      shellOpen(viewer_.mainWindow, L"rundll32.exe", vistelo::openWithParameter(current));
      break;
    case vistelo::CommandAction::kHelp:
      shellOpen(viewer_.mainWindow, viewer_.paths.helpPath.c_str(), L"");
      break;
    default:
      break;
  }
}
