// Save As: the picture as the view shows it, written as a JPEG or BMP file.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "app/app_info.h"
#include "app/viewer.h"
#include "config/file_io_win.h"
#include "config/string_tables.h"
#include "exhibit/entry_from_file.h"
#include "fileops/file_commands.h"
#include "fileops/file_names.h"
#include "fileops/wallpaper_steps.h"
#include "view/picture_encoder.h"

namespace {

// The pixels on screen over the background colour (formats without alpha), encoded.
bool encodeShown(const PreparedPicture& picture, std::int32_t background, std::uint32_t fileType,
                 vistelo::Bytes& bytes) {
  const std::size_t count = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
  std::vector<std::uint32_t> pixels(picture.pixels(), picture.pixels() + count);
  vistelo::flattenOnto(pixels.data(), count, background);
  return encodePixels(pixels.data(), picture.width(), picture.height(), fileType == 1 ? L"image/jpeg" : L"image/bmp",
                      bytes);
}

}  // namespace

void Viewer::saveAsImage() {
  if (onScreen == nullptr) return;
  if (saveAsPath.empty()) saveAsPath.assign(exhibit.viewedFolder.c_str());
  std::vector<wchar_t> name(kDialogNameLength, L'\0');
  if (exhibit.showsClipboardPicture()) {
    lstrcpynW(name.data(), vistelo::kClipboardPath, kDialogNameLength);
  } else if (GetFileTitleW(exhibit.currentPath.c_str(), name.data(), MAX_PATH) != 0) {
    name[0] = 0;
  }
  static const wchar_t kFilter[] = L"JPG/JPEG Files (*.jpg)\0*.jpg;*jpeg\0BMP Files (*.bmp)\0*.bmp\0\0";
  OPENFILENAMEW dialog = saveDialogFor(mainWindow, kFilter, name.data(), saveAsPath.c_str());
  std::wstring target;
  for (;;) {
    enterNestedLoop();
    const BOOL chosen = GetSaveFileNameW(&dialog);
    leaveNestedLoop();
    if (!chosen || closing() || onScreen == nullptr) return;
    // The name is made whole, with the type's extension, before anything is looked at:
    // one past the limit is refused, never cut to fit.
    target = vistelo::savedImageName(name.data(), dialog.nFilterIndex);
    if (target.size() > vistelo::kLongestPath) {
      showMessage((std::wstring(vistelo::langTable().messageText(vistelo::kMsgSaveFailed)) + L"\n\n" + target).c_str(),
                  MB_ICONEXCLAMATION);
      return;
    }
    // The dialog asked about the name it returned; a name the type's extension makes
    // anew is put back to it, so that the dialog asks about that one before it is
    // replaced.
    if (target.empty() || target == name.data() || !nameTakenOnDisk(target)) break;
    lstrcpynW(name.data(), target.c_str(), kDialogNameLength);
  }
  vistelo::Bytes bytes;
  if (target.empty() || !encodeShown(*onScreen, settings.bgcolor, dialog.nFilterIndex, bytes) ||
      !writeFileSafely(target, bytes)) {
    showMessage((std::wstring(vistelo::langTable().messageText(vistelo::kMsgSaveFailed)) + L"\n\n" + target).c_str(),
                MB_ICONEXCLAMATION);
    return;
  }
  saveAsPath.assign(vistelo::folderPart(target));
  vistelo::ExhibitEntry entry;
  if (exhibit.findPath(target) == vistelo::Exhibit::kNotFound && entryFromFile(target, entry)) {
    if (exhibit.currentIndex > exhibit.count()) exhibit.currentIndex = exhibit.count();
    exhibit.insert(exhibit.currentIndex, entry);
  }
  showCurrent(true);
}
