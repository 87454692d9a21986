// The view's commands: Wrap and Crop, the zoom and fit commands, turning the picture,
// the status bar switch and the background colour.
#include <windows.h>
#include <commdlg.h>

#include "view/picture_view.h"
#include "view/view_geometry_core.h"
#include "window/window_frame.h"

namespace {

// Cropping removes these caption and border styles. Uncropping restores them, adding the
// system-menu and box styles when decorate is set.
constexpr LONG_PTR kFrameStyles = WS_CAPTION | WS_THICKFRAME;
constexpr LONG_PTR kDecorationStyles = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The chooser's custom colours last for the run.
COLORREF customColours[16] = {};

}  // namespace

void PictureView::toggleWrap() {
  // Leaving collage always turns wrap on rather than flipping it.
  if (settings.collage) {
    settings.collage = false;
    settings.wrap = true;
    InvalidateRect(mainWindow, nullptr, FALSE);
  } else {
    settings.wrap = !settings.wrap;
  }
  // When layer is 1, the zoom goes back to the saved one and the view is refreshed; the window is
  // not wrapped.
  if (settings.layer == 1) {
    state.zoomPercent = settings.zoom;
    host_.refreshView();
  } else if (settings.wrap) {
    // A zoom set by hand is kept.
    if (!state.manualZoom) state.zoomPercent = settings.zoom;
    wrapWindow();
    InvalidateRect(mainWindow, nullptr, FALSE);
  } else {
    // Turning wrap off records the window's current screen rectangle in the settings.
    RECT window;
    GetWindowRect(mainWindow, &window);
    settings.windowRect = {window.left, window.top, window.right, window.bottom};
  }
}

void PictureView::toggleCrop() {
  if (settings.layer == 1) {
    // Matters again when the window comes back.
    settings.crop = !settings.crop;
    return;
  }
  // In layer 2, crop stays as it is.
  if (settings.layer == 2) return;
  if (!state.manualZoom) state.zoomPercent = settings.zoom;
  settings.crop = !settings.crop;
  // Uncropping brings the styles back, recreates the status bar when its setting is on, and
  // removes the window region.
  if (!settings.crop) {
    changeStyle(mainWindow, settings.decorate ? kFrameStyles | kDecorationStyles : kFrameStyles, 0);
    if (settings.statusbar && !status.shown()) createStatusBar();
    SetWindowRgn(mainWindow, nullptr, TRUE);
    ShowWindow(mainWindow, SW_SHOW);
    SetForegroundWindow(mainWindow);
    BringWindowToTop(mainWindow);
    if (!settings.wrap) {
      host_.refreshView();
    } else if (!settings.collage) {
      wrapWindow();
    }
    return;
  }
  status.destroy();
  // Cropping drops the status bar and changes the styles while the window is hidden.
  ShowWindow(mainWindow, SW_HIDE);
  changeStyle(mainWindow, 0, kFrameStyles);
  ShowWindow(mainWindow, SW_SHOW);
  // This runs after crop is switched on, because setPictureRegion returns early while crop is off.
  setPictureRegion();
  if (settings.wrap && !settings.collage) wrapWindow();
  InvalidateRect(mainWindow, nullptr, FALSE);
}

void PictureView::setPictureRegion() {
  if (!settings.crop || settings.layer == 1 || settings.collage || onScreen == nullptr) return;
  RECT window;
  GetWindowRect(mainWindow, &window);
  // The region is in window coordinates, so the layout uses the window's own size with its origin
  // at 0, 0.
  const vistelo::Rect32 area = {0, 0, window.right - window.left, window.bottom - window.top};
  // Roaming has no fixed place to clip to: it is clipped like Top Left.
  const vistelo::DrawRect placed =
      vistelo::layoutPicture(onScreen->facts.turned, area, state.zoomPercent,
                             {settings.squeeze, settings.shrink, settings.stretch}, settings.layout, true, nullptr);
  // An empty placement leaves whatever region the window already had.
  if (placed.blank()) return;
  HRGN region = CreateRectRgn(placed.x, placed.y, placed.x + placed.width, placed.y + placed.height);
  // The window owns the region once it is set; it is ours to free only on failure.
  if (region != nullptr && SetWindowRgn(mainWindow, region, TRUE) == 0) DeleteObject(region);
}

void PictureView::zoomCommand(ZoomAction action, std::int32_t fitMode, bool alt) {
  // The command works on a ZoomState copy of state and settings, and every result is written back
  // before anything is redrawn.
  vistelo::ZoomState zoom;
  zoom.zoomPercent = state.zoomPercent;
  zoom.zoom = settings.zoom;
  zoom.zoomstep = settings.zoomstep;
  zoom.manualZoom = state.manualZoom;
  zoom.modes = {settings.squeeze, settings.shrink, settings.stretch};
  // Fit toggles always refresh. Zoom in and out refresh only when they report a change, and that
  // same result decides whether the slideshow clock restarts.
  bool changed = true;
  bool restartsClock = false;
  switch (action) {
    case ZoomAction::kFit:
      if (fitMode == 0) zoom.toggleSqueeze();
      if (fitMode == 1) zoom.toggleShrink();
      if (fitMode == 2) zoom.toggleStretch();
      break;
    case ZoomAction::kZoomIn:
      changed = restartsClock = zoom.zoomIn(alt, onScreen != nullptr ? onScreen->facts.turned : vistelo::Size32{});
      break;
    case ZoomAction::kZoomOut:
      changed = restartsClock = zoom.zoomOut(alt);
      break;
    case ZoomAction::kActualSize:
      restartsClock = zoom.toggleActualSize();
      break;
    case ZoomAction::kZoomLock:
      zoom.lockZoom();
      break;
    default:
      return;
  }
  state.zoomPercent = zoom.zoomPercent;
  settings.zoom = zoom.zoom;
  state.manualZoom = zoom.manualZoom;
  settings.squeeze = zoom.modes.squeeze;
  settings.shrink = zoom.modes.shrink;
  settings.stretch = zoom.modes.stretch;
  // Zoom lock changes nothing on view, so only the status bar is updated.
  if (action == ZoomAction::kZoomLock) {
    updateStatus();
    return;
  }
  // Actual size resets the scroll to the top left unless squeeze and autoscroll are both on.
  if (action == ZoomAction::kActualSize && !(settings.squeeze && settings.autoscroll)) {
    state.scrollX = state.scrollY = 0;
    state.scrollEstablished = false;
  }
  if (!changed) return;
  if (restartsClock && settings.slide) host_.restartClock();
  host_.refreshView();
}

void PictureView::turnPicture(int degrees) {
  if (onScreen == nullptr) return;
  // Any degrees other than 90 or 270 mean a horizontal flip, and appliedRotation stays unchanged.
  vistelo::RotateFlip turn = vistelo::RotateFlip::RotateNoneFlipX;
  if (degrees == 90) {
    state.appliedRotation = (state.appliedRotation + 90) % 360;
    turn = vistelo::RotateFlip::Rotate90FlipNone;
  } else if (degrees == 270) {
    state.appliedRotation = (state.appliedRotation + 270) % 360;
    turn = vistelo::RotateFlip::Rotate270FlipNone;
  }
  state.userTurn = vistelo::combineTurns(state.userTurn, turn);
  // The picture on screen turns at once; a quarter turn changes its fit, so it is then
  // prepared again from the file at its new size.
  onScreen->turn(turn);
  ++shownGeneration;
  // A picture that moves gets its frames made again for the new turn.
  if (animation.player.active()) {
    animation.player.hold();
    host_.prepareShownAgain();
  }
  // Only quarter turns swap the stored width and height.
  if (vistelo::swapsSides(turn)) onScreen->facts.turned = {onScreen->facts.turned.height, onScreen->facts.turned.width};
  // A fitted picture is fitted again in its new shape.
  if ((settings.squeeze || settings.shrink || settings.stretch) && !state.manualZoom) {
    state.zoomPercent = 0;
    settings.zoom = 0;
    state.manualZoom = false;
  }
  host_.refreshView();
}

void PictureView::toggleStatusBar() {
  const bool wasOn = settings.statusbar;
  settings.statusbar = !settings.statusbar;
  // The bar is destroyed when switched off, or when switched on while cropped or in layer 1;
  // toggleCrop creates it later, when crop ends with the setting on.
  if (wasOn || settings.crop || settings.layer == 1) {
    status.destroy();
  } else if (!status.shown()) {
    createStatusBar();
    status.followWindow();
    updateStatus();
  }
  if (settings.layer == 0) host_.refreshView();
}

void PictureView::chooseBackgroundColour() {
  CHOOSECOLORW choice = {};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = mainWindow;
  choice.rgbResult = static_cast<COLORREF>(settings.bgcolor);
  choice.lpCustColors = customColours;
  choice.Flags = CC_RGBINIT | CC_FULLOPEN;
  // The colour chooser runs its own modal message loop, so it sits between enterNestedLoop and
  // leaveNestedLoop.
  loops.enterNestedLoop();
  const BOOL chosen = ChooseColorW(&choice);
  loops.leaveNestedLoop();
  if (!chosen) return;
  // The brush is made first, so if that fails both the setting and the old brush stay as they
  // were.
  HBRUSH brush = CreateSolidBrush(choice.rgbResult);
  if (brush == nullptr) return;
  // Only the low 24 bits, the RGB part, are kept.
  settings.bgcolor = static_cast<std::int32_t>(choice.rgbResult & 0xFFFFFF);
  // The old brush is freed only once its replacement exists.
  if (backgroundBrush != nullptr) DeleteObject(backgroundBrush);
  backgroundBrush = brush;
  if (settings.collage) collage.reset(collageParts());
  InvalidateRect(mainWindow, nullptr, FALSE);
  host_.refreshView();
}
