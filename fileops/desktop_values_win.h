#pragma once
// The per-user desktop values in the registry: HKEY_CURRENT_USER "Control Panel\Desktop",
// or another key of the user's (tests).

#include <windows.h>

#include "fileops/wallpaper_steps.h"

class RegistryDesktopValues : public vistelo::DesktopValues {
 public:
  explicit RegistryDesktopValues(const wchar_t* subkey = L"Control Panel\\Desktop") : subkey_(subkey) {}
  ~RegistryDesktopValues() override;
  RegistryDesktopValues(const RegistryDesktopValues&) = delete;
  RegistryDesktopValues& operator=(const RegistryDesktopValues&) = delete;

  bool open() override;
  Read read(const wchar_t* name, std::size_t capacity, std::wstring& value, std::size_t& needed) override;
  // Text values, written with their terminator.
  bool write(const wchar_t* name, const std::wstring& value) override;

 private:
  const wchar_t* subkey_;
  HKEY key_ = nullptr;
};
