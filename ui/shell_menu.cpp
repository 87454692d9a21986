#include "ui/shell_menu.h"

#include "exhibit/shell_link.h"

namespace {

constexpr UINT kFirstShellCommand = 1;
constexpr UINT kLastShellCommand = 30000;

// While a menu of version 2 or 3 is open, its owner's window procedure is replaced by
// one that hands the menu's own drawing messages to the shell. One such menu at a time.
WNDPROC replacedProcedure = nullptr;
IContextMenu2* forwardTo = nullptr;

LRESULT CALLBACK forwardingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool forMenu = message == WM_INITMENUPOPUP ||
                       ((message == WM_DRAWITEM || message == WM_MEASUREITEM) && wParam == 0);
  if (forMenu && forwardTo != nullptr) {
    forwardTo->HandleMenuMsg(message, wParam, lParam);
    return 0;
  }
  return CallWindowProcW(replacedProcedure, window, message, wParam, lParam);
}

// A popup menu destroyed when it goes.
class PopupMenu {
 public:
  PopupMenu() : menu_(CreatePopupMenu()) {}
  ~PopupMenu() {
    if (menu_ != nullptr) DestroyMenu(menu_);
  }
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  HMENU get() const { return menu_; }

 private:
  HMENU menu_;
};

bool invoke(IContextMenu* menu, LPCSTR verb) {
  CMINVOKECOMMANDINFO info = {};
  info.cbSize = sizeof info;
  info.lpVerb = verb;
  info.nShow = SW_SHOWNORMAL;
  return SUCCEEDED(menu->InvokeCommand(&info));
}

// The best interface the shell offers for this menu: 3, else 2, else the plain one.
void upgrade(ShellContextMenu& record) {
  void* better = nullptr;
  if (SUCCEEDED(record.menu->QueryInterface(IID_IContextMenu3, &better))) {
    record.version = 3;
  } else if (SUCCEEDED(record.menu->QueryInterface(IID_IContextMenu2, &better))) {
    record.version = 2;
  }
  if (better != nullptr) {
    record.menu->Release();
    record.menu = static_cast<IContextMenu*>(better);
  }
}

}  // namespace

void ShellContextMenu::release() {
  if (menu != nullptr) menu->Release();
  menu = nullptr;
  version = 0;
}

int showShellMenu(ShellContextMenu& record, const std::vector<std::wstring>& paths, int x, int y, HWND owner) {
  if (paths.empty()) return 0;
  record.release();
  record.paths = &paths;
  const std::vector<std::wstring> copy = paths;  // the shell may outlast the caller's list changing
  if (!shellObjectFor(copy, IID_IContextMenu, reinterpret_cast<void**>(&record.menu)) || record.menu == nullptr)
    return 0;
  record.version = 1;
  upgrade(record);

  PopupMenu popup;
  if (popup.get() == nullptr ||
      FAILED(record.menu->QueryContextMenu(popup.get(), 0, kFirstShellCommand, kLastShellCommand, CMF_EXPLORE)))
    return 0;

  const bool forwarding = record.version >= 2 && replacedProcedure == nullptr;
  if (forwarding) {
    // Both versions 2 and 3 derive from IContextMenu2, which handles these messages.
    forwardTo = static_cast<IContextMenu2*>(record.menu);
    replacedProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(forwardingProcedure)));
  }
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner, nullptr));
  if (forwarding) {
    SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacedProcedure));
    replacedProcedure = nullptr;
    forwardTo = nullptr;
  }
  if (chosen < kFirstShellCommand || chosen > kLastShellCommand) return 0;
  invoke(record.menu, MAKEINTRESOURCEA(chosen - kFirstShellCommand));
  return static_cast<int>(chosen);
}

bool invokeShellVerb(const std::vector<std::wstring>& paths, const char* verb) {
  IContextMenu* menu = nullptr;
  const std::vector<std::wstring> copy = paths;
  if (!shellObjectFor(copy, IID_IContextMenu, reinterpret_cast<void**>(&menu)) || menu == nullptr) return false;
  const bool done = invoke(menu, verb);
  menu->Release();
  return done;
}
