#include "window/show_hide.h"

namespace vistelo {

ShowHidePlan planShowHide(const ShowHideFacts& facts) {
  ShowHidePlan plan;
  if (!facts.catalogOpen) {
    // The wallpaper has no window to show or hide.
    if (facts.wallpaperMode) return plan;
    if (facts.mainVisible) {
      plan.suspendClock = true;
      plan.hideMain = true;
      plan.invalidateDesktop = true;
    } else {
      plan.showMain = true;
      plan.front = ShowHideFront::kMain;
      // A resume would end the pause of a dialog that is still open.
      plan.resumeClock = !facts.modalPause;
    }
    return plan;
  }
  // With the catalog open, the catalog's own visibility decides, and the two go
  // together.
  if (facts.catalogVisible) {
    plan.hideMain = facts.mainVisible;
    plan.hideCatalog = true;
    plan.invalidateDesktop = true;
  } else {
    plan.showMain = !facts.hideViewer && !facts.wallpaperMode;
    plan.showCatalog = true;
    plan.front = ShowHideFront::kCatalog;
  }
  return plan;
}

}  // namespace vistelo
