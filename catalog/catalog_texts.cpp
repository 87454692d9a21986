/*
 * Builds the catalog's display texts: a thumbnail's label from its path, the window title, and the
 * status bar's parts from a snapshot of facts. Each result passes through bounded, so no text
 * exceeds kCatalogTextLimit.
 */
#include "catalog/catalog_texts.h"

#include "view/view_texts.h"

namespace vistelo {
namespace {

// Cuts a text to the limit, dropping a high surrogate the cut would leave alone.
std::wstring bounded(std::wstring text) {
  if (text.size() > kCatalogTextLimit) {
    std::size_t keep = kCatalogTextLimit;
    const wchar_t last = text[keep - 1];
    // With the limit of 259, a high surrogate at index 258 is dropped too, keeping 258 characters
    // so its low half is not cut away.
    if (last >= 0xD800 && last <= 0xDBFF) --keep;
    text.resize(keep);
  }
  return text;
}

wchar_t asciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool isLnk(const std::wstring& extension) {
  static const wchar_t kLnk[] = L"lnk";
  // The comparison ignores ASCII case, so "LNK" matches but "lnk2" does not.
  if (extension.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (asciiLower(extension[i]) != kLnk[i]) return false;
  return true;
}

}  // namespace

bool catalogLabel(const std::wstring& path, std::wstring& label) {
  const std::size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos) {
    label.clear();
    return false;
  }
  const std::size_t slash = path.rfind(L'\\');
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  label = bounded(isLnk(path.substr(dot + 1)) ? L"*" + name : name);
  return true;
}

std::wstring catalogTitle(const std::wstring& viewedFolder, const std::wstring& caption) {
  return bounded(viewedFolder + L" - " + caption);
}

CatalogStatus catalogStatus(const CatalogStatusFacts& facts) {
  CatalogStatus status;
  if (facts.scanBusy) {
    // The count so far; the focused item's path stays as it was until the scan ends.
    if (facts.entries != 0) status.part1 = bounded(L"\t" + decimalText(facts.entries) + L" ...");
    return status;
  }
  status.setFocusPath = true;
  if (facts.focused >= 0) status.focusPath = bounded(facts.focusedPath);
  status.setPart2 = true;
  if (facts.selected > 1)
    status.part2 = bounded(status.focusPath + L"  (" + decimalText(facts.selected) + L"  items selected)");
  else
    status.part2 = status.focusPath;
  // The focused item is shown 1-based: item 4 of 20 gives "5/20", and with none focused -1 + 1
  // gives "0/20".
  if (facts.entries != 0)
    status.part1 =
        bounded(L"\t" + decimalText(static_cast<std::int64_t>(facts.focused) + 1) + L"/" + decimalText(facts.items));
  return status;
}

}  // namespace vistelo
