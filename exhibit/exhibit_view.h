#pragma once
// The settings an exhibit is built with, as a saved exhibit keeps them.
#include "config/settings.h"
#include "exhibit/exhibit_list.h"

namespace vistelo {

inline ExhibitView exhibitViewOf(const Settings& settings) {
  return {settings.sort, settings.sortby, settings.sortcase, settings.subfolders, settings.hidden};
}

// The settings take back the view a saved exhibit was built with.
inline void applyExhibitView(const ExhibitView& view, Settings& settings) {
  settings.sort = view.sort;
  settings.sortby = view.sortby;
  settings.sortcase = view.sortcase;
  settings.subfolders = view.subfolders;
  settings.hidden = view.hidden;
}

}  // namespace vistelo
