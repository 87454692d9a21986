// Save As: the picture as the view shows it, written as a JPEG or BMP file.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_info.h"
#include "config/file_io_win.h"
#include "config/string_tables.h"
#include "exhibit/entry_from_file.h"
#include "exhibit/list_changes.h"
#include "fileops/file_commands.h"
#include "fileops/file_names.h"
#include "fileops/wallpaper_steps.h"
#include "view/picture_encoder.h"

namespace {

// The picture as the view shows it, over the background colour (formats without alpha),
// encoded.
bool encodeShown(const PreparedPicture& shown, std::uint32_t fileType, vistelo::Bytes& bytes) {
  return encodePixels(shown.pixels(), shown.width(), shown.height(), fileType == 1 ? L"image/jpeg" : L"image/bmp",
                      bytes);
}

}  // namespace

void FileCommands::saveAsImage() {
  if (!host_.pictureOnScreen()) return;
  // The entry the saved file goes before, named before the dialog opens.
  const vistelo::EntryKey current = exhibit_.keyOfCurrent();
  if (saveAsPath_.empty()) saveAsPath_.assign(exhibit_.viewedFolder.c_str());
  std::vector<wchar_t> name(kDialogNameLength, L'\0');
  if (exhibit_.showsClipboardPicture()) {
    lstrcpynW(name.data(), vistelo::kClipboardPath, kDialogNameLength);
  } else if (GetFileTitleW(exhibit_.currentPath.c_str(), name.data(), MAX_PATH) != 0) {
    name[0] = 0;
  }
  static const wchar_t kFilter[] = L"JPG/JPEG Files (*.jpg)\0*.jpg;*jpeg\0BMP Files (*.bmp)\0*.bmp\0\0";
  OPENFILENAMEW dialog = saveDialogFor(host_.hostWindow(), kFilter, name.data(), saveAsPath_.c_str());
  std::wstring target;
  for (;;) {
    host_.enterNestedLoop();
    const BOOL chosen = GetSaveFileNameW(&dialog);
    host_.leaveNestedLoop();
    if (!chosen || host_.closing() || !host_.pictureOnScreen()) return;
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
  // The pixels on screen, not the file: a pasted picture has none, and the view may
  // show the picture scaled, turned or zoomed.
  vistelo::Bytes bytes;
  std::unique_ptr<PreparedPicture> shown = target.empty() ? nullptr : host_.shownPictureOpaque();
  if (shown == nullptr || !encodeShown(*shown, dialog.nFilterIndex, bytes) || !writeFileSafely(target, bytes)) {
    showMessage((std::wstring(vistelo::langTable().messageText(vistelo::kMsgSaveFailed)) + L"\n\n" + target).c_str(),
                MB_ICONEXCLAMATION);
    return;
  }
  saveAsPath_.assign(vistelo::folderPart(target));
  vistelo::ExhibitEntry entry;
  if (vistelo::copyNeedsEntry(exhibit_, target) && entryFromFile(target, entry))
    vistelo::placeCopiedEntry(exhibit_, current, entry);
  host_.showCurrent(true);
}
