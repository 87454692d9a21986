#pragma once
// The auto refresh's host (exhibit/auto_refresh.h): what the refresh asks of the main
// window, the catalog and the picture show.
#include <windows.h>

#include <string>

#include "exhibit/auto_refresh.h"

class Viewer;

class ViewerRefreshHost final : public AutoRefreshHost {
 public:
  explicit ViewerRefreshHost(Viewer& viewer) : viewer_(viewer) {}

  HWND hostWindow() const override;
  bool closing() const override;
  bool busyBeyondCatalog() const override;
  void buildForRefresh(const wchar_t* folder) override;
  void showCurrent(bool forward) override;
  void tellPlaceAnew() override;
  const std::wstring* shownPath() const override;
  void tellCatalogRebuild(bool done) override;

 private:
  Viewer& viewer_;
};
