// The catalog's labels and thumbnails. The list view asks for a label when it lays an
// item out; thumbnails are drawn over the cells after the list view has painted them,
// from the cache, and asked of the workers when they are not there yet.
#include <algorithm>

#include "catalog/catalog_texts.h"
#include "catalog/catalog_window.h"
#include "config/string_tables.h"
#include "window/dpi_scale.h"

namespace {

RECT itemRect(HWND listView, std::int32_t item, int part) {
  RECT rect = {};
  rect.left = part;
  if (!SendMessageW(listView, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect)))
    return RECT{};
  return rect;
}

// Items of the first row all share its top; how many there are is found by halving.
std::uint32_t itemsInFirstRow(HWND listView, std::uint32_t count, LONG firstTop) {
  std::uint32_t inRow = 1;  // item 0
  std::uint32_t beyond = std::min<std::uint32_t>(count, 4096);
  while (inRow < beyond) {
    const std::uint32_t middle = inRow + (beyond - inRow) / 2;
    if (itemRect(listView, static_cast<std::int32_t>(middle), LVIR_BOUNDS).top == firstTop) {
      inRow = middle + 1;
    } else {
      beyond = middle;
    }
  }
  return inRow;
}

}  // namespace

void CatalogWindow::giveItemText(NMLVDISPINFOW& info) {
  if (scanBusy() && listStale_) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    setStatusPart(2, vistelo::langTable().messageText(vistelo::kMsgSearching));
    return;
  }
  if (info.item.iItem < 0 || static_cast<std::uint32_t>(info.item.iItem) >= entryCount()) return;
  if ((info.item.mask & LVIF_TEXT) == 0 || info.item.pszText == nullptr || info.item.cchTextMax <= 0) return;
  std::wstring label;
  if (!vistelo::catalogLabel(parts_.exhibit.entries[static_cast<std::size_t>(info.item.iItem)].path, label)) return;
  lstrcpynW(info.item.pszText, label.c_str(), info.item.cchTextMax);
}

vistelo::ItemRange CatalogWindow::itemsInView() const {
  const std::uint32_t count = static_cast<std::uint32_t>(SendMessageW(listView_, LVM_GETITEMCOUNT, 0, 0));
  if (count == 0) return {};
  const RECT first = itemRect(listView_, 0, LVIR_BOUNDS);
  const std::uint32_t columns = itemsInFirstRow(listView_, count, first.top);
  const LONG spacing = HIWORD(SendMessageW(listView_, LVM_GETITEMSPACING, FALSE, 0));
  const LONG rowHeight = columns < count
                             ? itemRect(listView_, static_cast<std::int32_t>(columns), LVIR_BOUNDS).top - first.top
                             : spacing;
  RECT client = {};
  GetClientRect(listView_, &client);
  return vistelo::visibleItems(first.top, rowHeight > 0 ? rowHeight : spacing, columns, client.bottom,
                               std::min(count, entryCount()));
}

void CatalogWindow::scheduleThumbnails() {
  // While an operation on the selection runs, the cells in view show files on their way
  // out one after the other: making their thumbnails would only slow the operation
  // down (by half under Wine, whose file calls all go through one server).
  if (cell_ == 0 || parts_.thumbnailWorker == nullptr || (scanBusy() && listStale_) || selection_ != nullptr) return;
  const vistelo::ScheduleOrders orders =
      scheduler_.update(parts_.exhibit.entries, cell_, itemsInView(), parts_.thumbnailCache);
  parts_.thumbnailWorker->cancel(orders.cancel);
  for (const vistelo::ThumbJob& job : orders.submit) {
    ThumbnailRequest request;
    request.id = job.id;
    request.item = job.item;
    request.key = job.key;
    request.exifOrientation = parts_.settings.exiforient;
    request.background = background_;
    parts_.thumbnailWorker->submit(request);
  }
}

void CatalogWindow::takeThumbnails() {
  if (parts_.thumbnailWorker == nullptr) return;
  ThumbnailResult result;
  while (parts_.thumbnailWorker->takeResult(result)) {
    scheduler_.finished(result.id);
    parts_.thumbnailCache.insert(result.key, std::move(result.thumbnail));
    // The cell is drawn again if it still shows that picture.
    if (result.item < entryCount() && vistelo::thumbKeyOf(parts_.exhibit.entries[result.item], cell_) == result.key) {
      RECT cell = itemRect(listView_, static_cast<std::int32_t>(result.item), LVIR_BOUNDS);
      InvalidateRect(listView_, &cell, FALSE);
    }
  }
  scheduleThumbnails();
}

void CatalogWindow::stopThumbnails() {
  if (parts_.thumbnailWorker == nullptr) return;
  parts_.thumbnailWorker->cancel(scheduler_.cancelAll());
  parts_.thumbnailWorker->tell(nullptr);
}

LRESULT CatalogWindow::customDraw(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      scheduleThumbnails();
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
      drawThumbnail(draw.nmcd.hdc, static_cast<std::int32_t>(draw.nmcd.dwItemSpec));
      return CDRF_DODEFAULT;
    default:
      return CDRF_DODEFAULT;
  }
}

void CatalogWindow::drawThumbnail(HDC dc, std::int32_t item) {
  if (item < 0 || static_cast<std::uint32_t>(item) >= entryCount() || cell_ == 0 || (scanBusy() && listStale_)) return;
  const vistelo::Thumbnail* thumbnail =
      parts_.thumbnailCache.find(vistelo::thumbKeyOf(parts_.exhibit.entries[static_cast<std::size_t>(item)], cell_));
  if (thumbnail == nullptr || !thumbnail->loaded()) return;
  const vistelo::ThumbFit& fit = thumbnail->fit;
  const RECT icon = itemRect(listView_, item, LVIR_ICON);
  // The cell of the thumbnail is where the list view would draw an image of the list's
  // size: centred in the icon area.
  const int cellLeft = icon.left + std::max<int>(0, (icon.right - icon.left - static_cast<int>(cell_)) / 2);
  const int cellTop = icon.top + std::max<int>(0, (icon.bottom - icon.top - static_cast<int>(cell_)) / 2);
  const int x = cellLeft + static_cast<int>(fit.dx);
  const int y = cellTop + static_cast<int>(fit.dy);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(fit.width);
  info.bmiHeader.biHeight = -static_cast<LONG>(fit.height);  // rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, x, y, fit.width, fit.height, 0, 0, 0, fit.height, thumbnail->pixels.data(), &info,
                    DIB_RGB_COLORS);
  // A selected thumbnail is framed in the selection's colour.
  const UINT state = static_cast<UINT>(SendMessageW(listView_, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED));
  if ((state & LVIS_SELECTED) != 0) {
    HBRUSH frame = GetSysColorBrush(COLOR_HIGHLIGHT);
    const int width = vistelo::scaleToDpi(2, dpi_);
    RECT around = {x - width, y - width, x + static_cast<int>(fit.width) + width,
                   y + static_cast<int>(fit.height) + width};
    for (int i = 0; i < width; ++i) {
      FrameRect(dc, &around, frame);
      InflateRect(&around, -1, -1);
    }
  }
}
