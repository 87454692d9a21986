// Save As: the picture as the view shows it, written as a JPEG or BMP file.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_info.h"
#include "app/viewer.h"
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

vistelo::Size32 Viewer::shownPictureSize() const {
  const vistelo::Size32 own{onScreen->width(), onScreen->height()};
  // The collage canvas, and the wallpaper mode's hidden view, draw no single picture.
  if (settings.collage || settings.layer == 2) return own;
  RECT client;
  GetClientRect(mainWindow, &client);
  if (statusBar != nullptr) client.bottom -= statusBarHeight;
  const vistelo::DrawnSize drawn = vistelo::fitSize(onScreen->facts.turned, {0, 0, client.right, client.bottom},
                                                    zoomPercent, {settings.squeeze, settings.shrink, settings.stretch});
  if (drawn.blank()) return own;
  // As large as a picture is ever prepared; beyond that its own pixels are what there is.
  const vistelo::Size32 capped = vistelo::cappedPreparedSize({drawn.width, drawn.height});
  return capped.width == drawn.width && capped.height == drawn.height ? capped : own;
}

void Viewer::saveAsImage() {
  if (onScreen == nullptr) return;
  // The entry the saved file goes before, named before the dialog opens.
  const vistelo::EntryKey current = exhibit.keyOfCurrent();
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
  // The pixels on screen, not the file: a pasted picture has none, and the view may
  // show the picture scaled, turned or zoomed.
  vistelo::Bytes bytes;
  std::unique_ptr<PreparedPicture> shown =
      target.empty() ? nullptr : opaquePictureAt(*onScreen, shownPictureSize(), settings.bgcolor);
  if (shown == nullptr || !encodeShown(*shown, dialog.nFilterIndex, bytes) || !writeFileSafely(target, bytes)) {
    showMessage((std::wstring(vistelo::langTable().messageText(vistelo::kMsgSaveFailed)) + L"\n\n" + target).c_str(),
                MB_ICONEXCLAMATION);
    return;
  }
  saveAsPath.assign(vistelo::folderPart(target));
  vistelo::ExhibitEntry entry;
  if (vistelo::copyNeedsEntry(exhibit, target) && entryFromFile(target, entry))
    vistelo::placeCopiedEntry(exhibit, current, entry);
  showCurrent(true);
}
