// Painting the view, the caption and the status bar.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "exhibit/shell_link.h"
#include "view/background_brush.h"
#include "view/picture_view.h"
#include "view/scrolling.h"
#include "view/view_geometry_core.h"
#include "view/view_texts.h"

void PictureView::paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(mainWindow, &paint);
  if (dc == nullptr) return;
  if (settings.ontop)
    SetWindowPos(mainWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(mainWindow, &client);
  client.bottom -= status.height();
  HBRUSH background = brushOrBlack(backgroundBrush);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // A view with no room, or nothing to show, is the background only.
  if (width <= 0 || height <= 0 || exhibit.empty() || onScreen == nullptr) {
    effects.finishOn(dc);
    if (settings.layer == 1) {
      const RECT monitor = place.monitorClient();
      FillRect(dc, &monitor, background);
    } else {
      updateCaption();
      FillRect(dc, &paint.rcPaint, background);
      updateStatus();
    }
    state.composed = {};
    if (settings.layer == 1 && settings.fullscreenname) drawScreenName(dc);
    EndPaint(mainWindow, &paint);
    return;
  }
  if (settings.collage) {
    const bool preparedForTiles = collage.paint(dc, width, height, collageParts());
    if (settings.layer == 1 && settings.fullscreenname) drawScreenName(dc);
    EndPaint(mainWindow, &paint);
    if (settings.title) updateCaption();
    updateStatus();
    if (!preparedForTiles) host_.prepareShownAgain();
    return;
  }
  // The view is laid out and scaled only when something it depends on has changed;
  // uncovering the window copies the composed view again.
  const ComposedView wanted = {shownGeneration, state.viewVersion, width,   height, state.zoomPercent, settings.layout,
                               settings.bgcolor, state.scrollX,     state.scrollY, animation.framesShown, true};
  // A picture that moves repaints for each frame: only its pixels change, not its texts.
  ComposedView sameFrame = wanted;
  sameFrame.animationFrame = state.composed.animationFrame;
  const bool onlyNewFrame = state.composed.animationFrame != animation.framesShown && state.composed == sameFrame;
  // An effect under way goes on through a repaint of the same view: a transition also
  // through the same picture prepared again (it then comes on from the new pixels).
  // Anything else ends it on its last frame before the view is laid out anew.
  const RECT whole = {0, 0, width, height};
  bool effectGoesOn = false;
  if (effects.effect.running() && EqualRect(&effects.effect.area(), &whole)) {
    effectGoesOn = effects.effect.kind() == ViewEffect::Kind::kTransition ? !showsNewPicture() : state.composed == wanted;
  }
  if (!effectGoesOn) effects.finishOn(dc);
  const bool canvas = viewCanvas.ensure(width, height);
  HDC target = canvas ? viewCanvas.dc() : dc;
  bool preparedForOtherView = false;
  std::vector<vistelo::Point32> autoscroll;
  if (!canvas || !(state.composed == wanted)) {
    FillRect(target, &client, background);
    const bool allowNegative = settings.autoscroll && settings.quietautoscroll;
    vistelo::DrawRect placed = vistelo::layoutPicture(
        onScreen->facts.turned, {0, 0, width, height}, state.zoomPercent, {settings.squeeze, settings.shrink, settings.stretch},
        settings.layout, allowNegative, &std::rand);
    if (!placed.blank()) {
      // A picture larger than the view is seen through it at the scroll position; the
      // first time, Autoscroll brings its centre into view (at once when "quietly").
      const vistelo::Size32 overflow = vistelo::overflowOf({placed.width, placed.height}, {width, height});
      state.overflowX = overflow.width;
      state.overflowY = overflow.height;
      if ((overflow.width > 0 || overflow.height > 0) && !state.scrollEstablished && settings.autoscroll) {
        const vistelo::Point32 centre{overflow.width / 2, overflow.height / 2};
        if (!settings.quietautoscroll) autoscroll = vistelo::autoscrollFrames(centre, overflow, place.scaled(1));
        state.scrollX = centre.x;
        state.scrollY = centre.y;
        state.scrollEstablished = true;
      }
      const vistelo::Point32 scroll = vistelo::clampScroll({state.scrollX, state.scrollY}, overflow);
      state.scrollX = scroll.x;
      state.scrollY = scroll.y;
      if (overflow.width > 0) placed.x = -state.scrollX;
      if (overflow.height > 0) placed.y = -state.scrollY;
      drawPrepared(target, spareDC, *onScreen, placed);
      state.shownPlace = placed;
      state.zoomPercent = placed.zoom;
      preparedForOtherView = placed.width != onScreen->width() || placed.height != onScreen->height();
    }
    state.composed = wanted;
    state.composed.zoomPercent = state.zoomPercent;
    state.composed.scrollX = state.scrollX;
    state.composed.scrollY = state.scrollY;
    state.composed.valid = canvas;
  }
  // A new picture comes on by a transition (which then also brings a large picture in
  // at its centre), or the view is copied at once. Either runs on from the window's timer.
  const int effect = canvas && !effectGoesOn ? chosenTransition() : -1;
  if (effectGoesOn) {
    effects.effect.repaint(dc);
  } else if (effect >= 0) {
    if (effects.effect.startTransition(dc, whole, viewCanvas, effect, transitionLatencies(),
                                   settings.overlap ? nullptr : background)) {
      effects.started();
    }
  } else if (canvas && !autoscroll.empty() && !preparedForOtherView) {
    // The autoscroll's frames are copies from the picture alone.
    const POINT at = {std::max(0, state.shownPlace.x + state.scrollX), std::max(0, state.shownPlace.y + state.scrollY)};
    const SIZE part = {std::min(width, onScreen->width()), std::min(height, onScreen->height())};
    if (effects.effect.startAutoscroll(dc, whole, std::move(autoscroll), onScreen->bitmap(), spareDC, at, part,
                                   viewCanvas)) {
      effects.started();
    }
  } else if (canvas) {
    BitBlt(dc, 0, 0, width, height, viewCanvas.dc(), 0, 0, SRCCOPY);
  }
  state.lastShownIndex = state.onScreenIndex;
  state.lastShownPath = onScreen->facts.path;
  if (settings.layer == 1 && settings.fullscreenname) drawScreenName(dc);
  EndPaint(mainWindow, &paint);
  if (onlyNewFrame) return;
  if (settings.title) updateCaption();
  updateStatus();
  if (preparedForOtherView) host_.prepareShownAgain();
}

bool PictureView::showsNewPicture() const {
  return onScreen != nullptr && !(state.lastShownIndex == state.onScreenIndex && state.lastShownPath == onScreen->facts.path);
}

int PictureView::chosenTransition() const {
  if (!settings.transitions || enabledTransitions.empty() || onScreen == nullptr) return -1;
  // Uncovering the window, or the picture prepared again for a changed view, shows the
  // same entry: only a change of picture is animated.
  if (!showsNewPicture()) return -1;
  return enabledTransitions[static_cast<std::size_t>(std::rand()) % enabledTransitions.size()];
}

vistelo::TransitionLatencies PictureView::transitionLatencies() const {
  vistelo::TransitionLatencies l;
  l.shutter = settings.shutterLatency;
  l.wipe = settings.wipeLatency;
  l.slide = settings.slideLatency;
  l.quadrantSlide = settings.quadrantSlideLatency;
  l.quadrantWipe = settings.quadrantWipeLatency;
  l.dissolve = settings.dissolveLatency;
  l.crossfade = settings.crossfadeLatency;
  return l;
}

void PictureView::drawScreenName(HDC target) {
  if (screenNameFont == nullptr) {
    LOGFONTW font = {};
    font.lfHeight = place.scaled(vistelo::kScreenNameHeight);
    font.lfPitchAndFamily = VARIABLE_PITCH;
    screenNameFont = CreateFontIndirectW(&font);
  }
  const vistelo::CaptionText name = vistelo::screenNameText(viewTextFacts());
  HGDIOBJ oldFont = screenNameFont != nullptr ? SelectObject(target, screenNameFont) : nullptr;
  const int oldMode = SetBkMode(target, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(target, RGB(0, 0, 0));
  TextOutW(target, place.scaled(3), place.scaled(3), name.c_str(), static_cast<int>(name.length()));
  SetTextColor(target, RGB(255, 255, 255));
  TextOutW(target, place.scaled(4), place.scaled(4), name.c_str(), static_cast<int>(name.length()));
  SetTextColor(target, oldColour);
  SetBkMode(target, oldMode);
  if (oldFont != nullptr) SelectObject(target, oldFont);
}

vistelo::ViewTextFacts PictureView::viewTextFacts() const {
  vistelo::ViewTextFacts facts;
  // The texts name the picture on screen; the one asked for replaces it when it is ready.
  facts.currentPath = onScreen != nullptr ? onScreen->facts.path : std::wstring(exhibit.currentPath.c_str());
  facts.viewedFolder = exhibit.viewedFolder.c_str();
  facts.currentIndex = exhibit.currentIndex;
  facts.count = exhibit.count();
  facts.pictureHeld = onScreen != nullptr;
  facts.title = settings.title;
  facts.fullname = settings.fullname;
  facts.collage = settings.collage;
  facts.zoomPercent = state.zoomPercent;
  facts.zoomLock = settings.zoom;
  facts.manualZoom = state.manualZoom;
  facts.squeeze = settings.squeeze;
  if (onScreen != nullptr) {
    facts.image = {onScreen->facts.turned.width, onScreen->facts.turned.height};
    facts.bitsPerPixel = onScreen->facts.bitsPerPixel;
  }
  facts.drawn = {state.shownPlace.width, state.shownPlace.height};
  facts.overflowX = state.overflowX;
  facts.overflowY = state.overflowY;
  facts.scrollStep = place.scaled(state.scrollBase);
  facts.collageTileWidth = state.shownPlace.width;
  // A picture that moves, stopped (or shown still, Animate being off): its frame.
  if (animation.player.active()) {
    facts.frameCount = animation.player.frameCount();
    facts.frame = animation.player.frame();
    facts.frameStopped = animation.player.stopped(animationNow());
  } else if (onScreen != nullptr && onScreen->facts.frameCount > 1) {
    facts.frameCount = onScreen->facts.frameCount;
    facts.frameStopped = true;
  }
  return facts;
}

void PictureView::updateCaption() {
  const vistelo::CaptionText caption = vistelo::captionText(viewTextFacts());
  wchar_t current[vistelo::kPathCapacity] = L"";
  GetWindowTextW(mainWindow, current, vistelo::kPathCapacity);
  if (caption == current) return;
  SetWindowTextW(mainWindow, caption.c_str());
  if (hasTrayIcon(settings)) trayIcon.updateTip(caption.c_str());
}

void PictureView::createStatusBar() {
  if (!status.create(mainWindow, place.dpi, !settings.slide)) settings.statusbar = false;
}

void PictureView::updateStatus() {
  if (!status.shown()) return;
  vistelo::ViewTextFacts facts = viewTextFacts();
  // The size on disk, of a shortcut's target for a shortcut.
  std::wstring file = facts.currentPath;
  if (vistelo::isShortcutPath(file)) {
    ShellLink link;
    wchar_t target[MAX_PATH] = L"";
    file = SUCCEEDED(link.open()) && SUCCEEDED(link.resolve(file.c_str(), target, false)) ? target : L"";
  }
  if (!file.empty() && !exhibit.showsClipboardPicture()) {
    const DWORD size = GetCompressedFileSizeW(file.c_str(), nullptr);
    facts.fileSizeKnown = size != INVALID_FILE_SIZE;
    facts.fileSize = size;
  }
  status.showParts(vistelo::statusParts(facts), vistelo::statusShowsFrame(facts), place.dpi);
  // The status bar's part 5 belongs to the slideshow clock: what it showed last.
  status.showClock(host_.clockText().c_str());
}

// The paint covers the whole client area, so the background is never erased apart.
BOOL PictureView::eraseBackground(HDC) { return TRUE; }

HBRUSH PictureView::dialogBrush() {
  return brushOrBlack(backgroundBrush);
}

void PictureView::onSize(int width, int height) {
  if (place.sizeMoveActive && !place.applyingDpiChange) {
    // Sizing by hand ends Wrap; the new client size shows while the frame is dragged.
    settings.wrap = false;
    RECT window;
    GetWindowRect(mainWindow, &window);
    settings.windowRect = {window.left, window.top, window.right, window.bottom};
    InvalidateRect(mainWindow, nullptr, FALSE);
    UpdateWindow(mainWindow);
    const std::wstring readout =
        vistelo::sizeReadoutText(width, height - status.height());
    HDC dc = GetDC(mainWindow);
    if (dc != nullptr) {
      TextOutW(dc, place.scaled(3), place.scaled(3), readout.c_str(), static_cast<int>(readout.size()));
      ReleaseDC(mainWindow, dc);
    }
  } else {
    InvalidateRect(mainWindow, nullptr, FALSE);
  }
  status.followWindow();
}
