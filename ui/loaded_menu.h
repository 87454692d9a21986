#pragma once
// A popup menu loaded from the resources for one opening, and its marks applied.
#include <windows.h>

#include "ui/menu_checks.h"

// Destroyed with its submenus when it goes.
class LoadedMenu {
 public:
  explicit LoadedMenu(int resource) : menu_(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource))) {}
  ~LoadedMenu() {
    if (menu_ != nullptr) DestroyMenu(menu_);
  }
  LoadedMenu(const LoadedMenu&) = delete;
  LoadedMenu& operator=(const LoadedMenu&) = delete;
  HMENU popup() const { return menu_ != nullptr ? GetSubMenu(menu_, 0) : nullptr; }

 private:
  HMENU menu_;
};

// Check marks by command on the menu shown, by position on the whole menu; greyed items.
inline void applyMarks(HMENU shown, HMENU whole, const vistelo::MenuMarks& marks) {
  for (std::int32_t id : marks.checkedIds) CheckMenuItem(shown, static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED);
  for (std::int32_t position : marks.checkedPositions)
    CheckMenuItem(whole, static_cast<UINT>(position), MF_BYPOSITION | MF_CHECKED);
  for (std::int32_t id : marks.grayedIds) EnableMenuItem(shown, static_cast<UINT>(id), MF_BYCOMMAND | MF_GRAYED);
}
