// The Viewer as the host of the mouse (window/mouse.h).
#include "app/viewer.h"

void Viewer::scrollViewBy(int dx, int dy) { view.scrollTo(view.state.scrollX + dx, view.state.scrollY + dy, true); }
