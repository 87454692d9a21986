// The window commands of the Window and Screen menus: decoration, Auto Center, Roam,
// Corral, Center, the presets, On Projector and the fullscreen name and cursor.
#include <windows.h>

#include <cstdlib>

#include "app/viewer.h"
#include "view/view_geometry_core.h"

using vistelo::CommandAction;

namespace {

// The caption buttons that kDecorate adds or takes off together; the window's other style bits are
// kept as they are.
constexpr LONG_PTR kDecorationStyles = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

}  // namespace

void Viewer::windowCommand(CommandAction action, std::int32_t value) {
  const bool fullscreen = settings.layer == 1;
  switch (action) {
    case CommandAction::kDecorate: {
      // In wallpaper mode (layer 2) the decoration is not toggled.
      if (settings.layer == 2) return;
      settings.decorate = !settings.decorate;
      const LONG_PTR style = GetWindowLongPtrW(mainWindow, GWL_STYLE);
      ShowWindow(mainWindow, SW_HIDE);
      SetWindowLongPtrW(mainWindow, GWL_STYLE,
                        settings.decorate ? style | kDecorationStyles : style & ~kDecorationStyles);
      // SWP_FRAMECHANGED makes the window recompute its frame for the changed style; without it
      // the old caption buttons would stay drawn.
      SetWindowPos(mainWindow, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      ShowWindow(mainWindow, SW_SHOW);
      break;
    }
    case CommandAction::kAutoCenter:
      // Auto Center and Roam act only when their setting is on, and each switches the other off.
      if (!settings.autocenter) return;
      settings.roamwindow = false;
      if (settings.wrap && !fullscreen) centerWindow();
      break;
    case CommandAction::kRoam:
      if (!settings.roamwindow) return;
      settings.autocenter = false;
      if (settings.wrap && !fullscreen) {
        RECT window;
        GetWindowRect(mainWindow, &window);
        // The window's size and the work area go to roamPosition with rand, which picks the
        // top-left corner; the window keeps its size.
        const vistelo::Point32 at = vistelo::roamPosition(
            {window.right - window.left, window.bottom - window.top},
            {workArea.left, workArea.top, workArea.right, workArea.bottom}, rand);
        moveWindowTo({at.x, at.y, at.x + window.right - window.left, at.y + window.bottom - window.top});
      }
      break;
    case CommandAction::kCorral:
      if (settings.corral && !fullscreen) refreshView();
      break;
    case CommandAction::kCenter:
      if (!fullscreen) centerWindow();
      break;
    case CommandAction::kSavePreset:
      savePreset(value);
      break;
    case CommandAction::kRestorePreset:
      restorePreset(value);
      break;
    case CommandAction::kProjector:
      // A projector is looked for only when there are two or more monitors; otherwise the view
      // goes back to the home monitor.
      if (settings.projector && GetSystemMetrics(SM_CMONITORS) >= 2) {
        findProjector();
      } else {
        // Back to the monitor the window was on; nothing may have filled it yet.
        if (homeMonitorRect.right <= homeMonitorRect.left) {
          // The monitor detected now becomes home and is kept for later calls.
          detectMonitor();
          homeMonitorRect = monitorRect;
        }
        monitorRect = homeMonitorRect;
      }
      // A fullscreen view moves to the chosen monitor.
      if (fullscreen) {
        SetWindowPos(mainWindow, nullptr, monitorRect.left, monitorRect.top, monitorRect.right - monitorRect.left,
                     monitorRect.bottom - monitorRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        refreshView();
      }
      break;
    case CommandAction::kScreenName:
      if (fullscreen) InvalidateRect(mainWindow, nullptr, FALSE);
      break;
    case CommandAction::kScreenCursor:
      // ShowCursor keeps a display counter, so each call moves it by one rather than setting the
      // cursor's visibility outright.
      if (fullscreen) ShowCursor(settings.fullscreencursor ? TRUE : FALSE);
      break;
    default:
      break;
  }
}
