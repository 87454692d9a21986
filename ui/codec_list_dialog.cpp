// The codec list: which decoders the system has, and which file types the System Codecs
// switch adds to the seven of the Formats menu. Shows what was found at start or at the
// last Refresh.
#include <windows.h>

#include <string>

#include "app/app_info.h"
#include "ui/codec_list_dialog.h"
#include "resources/resource_ids.h"

namespace {

struct CodecTexts {
  std::wstring decoders;
  std::wstring added;
};

INT_PTR CALLBACK codecListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* texts = reinterpret_cast<const CodecTexts*>(lParam);
      SetDlgItemTextW(dialog, IDC_CODECS_DECODERS, texts->decoders.c_str());
      SetDlgItemTextW(dialog, IDC_CODECS_ADDED, texts->added.c_str());
      // The button has the focus: a list given the focus would show all its text selected.
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void showCodecListDialog(HWND owner, NestedLoops& loops, const std::wstring& decoders, const std::wstring& added) {
  CodecTexts texts{decoders, added};
  loops.enterNestedLoop();
  DialogBoxParamW(appInfo.instance, MAKEINTRESOURCEW(IDD_CODECS), owner, codecListProc, reinterpret_cast<LPARAM>(&texts));
  loops.leaveNestedLoop();
}
