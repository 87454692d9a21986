// The dispatch of the window commands of the Window and Screen menus: decoration, Auto
// Center, Roam, Corral, Center, the presets, On Projector and the fullscreen name and
// cursor.
#include <windows.h>

#include <cstdlib>

#include "app/command_runner.h"
#include "app/viewer.h"
#include "view/view_geometry_core.h"
#include "window/window_frame.h"

using vistelo::CommandAction;

namespace {

// The two changeStyle arguments swap with the new decorate value: one gets these three title-bar
// styles and the other gets zero.
constexpr LONG_PTR kDecorationStyles = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

}  // namespace

// Layer 1 counts as fullscreen. In that layer the centring, roaming and corral steps do nothing,
// and the projector and screen-name steps act only there.
void CommandRunner::windowCommand(CommandAction action, std::int32_t value) {
  const bool fullscreen = viewer_.settings.layer == 1;
  switch (action) {
    case CommandAction::kDecorate: {
      // Layer 2 refuses the toggle, so the decorate flag keeps its value.
      if (viewer_.settings.layer == 2) return;
      // The flag is flipped before changeStyle so that both arguments below follow the new state.
      viewer_.settings.decorate = !viewer_.settings.decorate;
      ShowWindow(viewer_.mainWindow, SW_HIDE);
      changeStyle(viewer_.mainWindow, viewer_.settings.decorate ? kDecorationStyles : 0,
                  viewer_.settings.decorate ? 0 : kDecorationStyles);
      ShowWindow(viewer_.mainWindow, SW_SHOW);
      break;
    }
    case CommandAction::kAutoCenter:
      // Acts only when autocenter is set, and then clears roamwindow. The two settings are kept
      // exclusive, and kRoam does the same in reverse.
      if (!viewer_.settings.autocenter) return;
      viewer_.settings.roamwindow = false;
      if (viewer_.settings.wrap && !fullscreen) viewer_.place.centre();
      break;
    case CommandAction::kRoam:
      if (!viewer_.settings.roamwindow) return;
      viewer_.settings.autocenter = false;
      if (viewer_.settings.wrap && !fullscreen) {
        RECT window;
        GetWindowRect(viewer_.mainWindow, &window);
        // roamedRect gets the window's current screen rectangle and the work area. The result
        // becomes the new place.
        viewer_.place.moveTo(toRect32(roamedRect(window, viewer_.place.workArea)));
      }
      break;
    case CommandAction::kCorral:
      // Only refreshes. The corral itself is applied by refreshView when the setting is on.
      if (viewer_.settings.corral && !fullscreen) viewer_.refreshView();
      break;
    case CommandAction::kCenter:
      if (!fullscreen) viewer_.place.centre();
      break;
    case CommandAction::kSavePreset:
      viewer_.savePreset(value);
      break;
    case CommandAction::kRestorePreset:
      viewer_.restorePreset(value);
      break;
    case CommandAction::kProjector:
      // A projector is sought only with at least two monitors. Otherwise the window returns to its
      // home monitor.
      if (viewer_.settings.projector && GetSystemMetrics(SM_CMONITORS) >= 2) {
        viewer_.place.findProjector();
      } else {
        // Back to the monitor the window was on; nothing may have filled it yet.
        if (viewer_.place.homeMonitorRect.right <= viewer_.place.homeMonitorRect.left) {
          viewer_.place.detectMonitor();
          viewer_.place.homeMonitorRect = viewer_.place.monitorRect;
        }
        viewer_.place.monitorRect = viewer_.place.homeMonitorRect;
      }
      // A fullscreen view moves to the chosen monitor.
      if (fullscreen) {
        // The monitor rectangle is settled first, then the window covers it, then the view is
        // redrawn at the new size.
        viewer_.place.coverMonitor();
        viewer_.refreshView();
      }
      break;
    case CommandAction::kScreenName:
      // Repaints the whole client area so the name is drawn or cleared.
      if (fullscreen) InvalidateRect(viewer_.mainWindow, nullptr, FALSE);
      break;
    case CommandAction::kScreenCursor:
      // ShowCursor adjusts a display counter by one per call, TRUE raising and FALSE lowering it.
      if (fullscreen) ShowCursor(viewer_.settings.fullscreencursor ? TRUE : FALSE);
      break;
    default:
      break;
  }
}
