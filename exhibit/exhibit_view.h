#pragma once
// The settings an exhibit is built with, as a saved exhibit keeps them.
#include "config/settings.h"
#include "exhibit/exhibit_list.h"

namespace vistelo {

inline ExhibitView exhibitViewOf(const Settings& settings) {
  return {settings.sort, settings.sortby, settings.sortcase, settings.subfolders, settings.hidden};
}

}  // namespace vistelo
