#pragma once
// Where the main window goes: the monitor it is on, the projector, Corral, centring,
// rectangles from the settings made usable, and what leaving fullscreen gives back.
// Plain arithmetic over rectangles; the window side only reads the system and applies
// the result.

#include <cstdint>
#include <vector>

#include "config/settings.h"
#include "view/view_geometry_core.h"

namespace vistelo {

struct MonitorArea {
  Rect32 monitor;
  Rect32 work;
  bool operator==(const MonitorArea& o) const { return monitor == o.monitor && work == o.work; }
};

// The centre of a rectangle, the halves truncated.
Point32 centreOf(const Rect32& r);

// The first monitor whose rectangle holds the point; -1 when none does.
int monitorAt(const std::vector<MonitorArea>& monitors, Point32 point);

// The monitor a window belongs on: the one holding its centre, else the one it overlaps
// most, else the nearest; -1 only when there is no monitor.
int monitorFor(const std::vector<MonitorArea>& monitors, const Rect32& window);

// The projector: the first monitor whose left and top are not both 0 (not the primary
// one); -1 when there is none.
int projectorMonitor(const std::vector<MonitorArea>& monitors);

// Corral: the window, at least 100 x 100, kept on the monitor; an edge may stand 10
// pixels over the monitor's before it is pulled back. Both sizes are at 96 DPI and
// scale with `dpi`.
Rect32 corralled(const Rect32& window, const Rect32& monitor, std::uint32_t dpi = 96);

// The window's size centred in the work area.
Rect32 centred(const Rect32& window, const Rect32& work);

// The window made no larger than the work area and moved the least that puts it inside.
Rect32 keptWithin(const Rect32& window, const Rect32& work);

// A rectangle from the settings or a preset as it can be used: one that is inverted,
// empty, smaller than `minimum` or on no monitor is put on the primary work area (and
// made at least `minimum`, at most the work area).
Rect32 usableRect(const Rect32& r, const std::vector<MonitorArea>& monitors, const Rect32& primaryWork,
                  Size32 minimum);

// What the window was before fullscreen, kept to be given back.
struct WindowedState {
  Rect32 windowRect;
  std::int32_t layout = 0;
};

// How the window comes back from fullscreen: to its old rectangle, always (with Wrap it
// then wraps itself around the picture again from there, not from the monitor's corner).
struct LeaveFullscreen {
  Rect32 rect;
  std::int32_t layout = 0;
  bool rewrap = false;  // the refresh sizes it around the picture
};
LeaveFullscreen leaveFullscreen(const WindowedState& saved, bool wrap, bool collage);

}  // namespace vistelo
