// The Viewer as the host of the view (view/picture_view.h) and of the mouse
// (window/mouse.h).
#include "app/viewer.h"

vistelo::ShortText Viewer::clockText() const { return clock.text(); }

bool Viewer::pictureOverflowsView() const { return view.pictureOverflowsView(); }

void Viewer::scrollViewBy(int dx, int dy) { view.scrollTo(view.state.scrollX + dx, view.state.scrollY + dy, true); }
