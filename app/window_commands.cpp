// The dispatch of the window commands of the Window and Screen menus: decoration, Auto
// Center, Roam, Corral, Center, the presets, On Projector and the fullscreen name and
// cursor.
#include <windows.h>

#include <cstdlib>

#include "app/viewer.h"
#include "view/view_geometry_core.h"
#include "window/window_frame.h"

using vistelo::CommandAction;

namespace {

constexpr LONG_PTR kDecorationStyles = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

}  // namespace

void Viewer::windowCommand(CommandAction action, std::int32_t value) {
  const bool fullscreen = settings.layer == 1;
  switch (action) {
    case CommandAction::kDecorate: {
      if (settings.layer == 2) return;
      settings.decorate = !settings.decorate;
      ShowWindow(mainWindow, SW_HIDE);
      changeStyle(mainWindow, settings.decorate ? kDecorationStyles : 0, settings.decorate ? 0 : kDecorationStyles);
      ShowWindow(mainWindow, SW_SHOW);
      break;
    }
    case CommandAction::kAutoCenter:
      if (!settings.autocenter) return;
      settings.roamwindow = false;
      if (settings.wrap && !fullscreen) place.centre();
      break;
    case CommandAction::kRoam:
      if (!settings.roamwindow) return;
      settings.autocenter = false;
      if (settings.wrap && !fullscreen) {
        RECT window;
        GetWindowRect(mainWindow, &window);
        place.moveTo(toRect32(roamedRect(window, place.workArea)));
      }
      break;
    case CommandAction::kCorral:
      if (settings.corral && !fullscreen) refreshView();
      break;
    case CommandAction::kCenter:
      if (!fullscreen) place.centre();
      break;
    case CommandAction::kSavePreset:
      savePreset(value);
      break;
    case CommandAction::kRestorePreset:
      restorePreset(value);
      break;
    case CommandAction::kProjector:
      if (settings.projector && GetSystemMetrics(SM_CMONITORS) >= 2) {
        place.findProjector();
      } else {
        // Back to the monitor the window was on; nothing may have filled it yet.
        if (place.homeMonitorRect.right <= place.homeMonitorRect.left) {
          place.detectMonitor();
          place.homeMonitorRect = place.monitorRect;
        }
        place.monitorRect = place.homeMonitorRect;
      }
      // A fullscreen view moves to the chosen monitor.
      if (fullscreen) {
        SetWindowPos(mainWindow, nullptr, place.monitorRect.left, place.monitorRect.top, place.monitorRect.right - place.monitorRect.left,
                     place.monitorRect.bottom - place.monitorRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        refreshView();
      }
      break;
    case CommandAction::kScreenName:
      if (fullscreen) InvalidateRect(mainWindow, nullptr, FALSE);
      break;
    case CommandAction::kScreenCursor:
      if (fullscreen) ShowCursor(settings.fullscreencursor ? TRUE : FALSE);
      break;
    default:
      break;
  }
}
