/*
 * Turns a record of facts about the current picture into the window's texts: the caption, the tray
 * tooltip, the seven status bar parts, the fullscreen name and the size readout. Numbers are
 * written by decimalText, fractionText2 and secondsText2, which build their digits by hand from
 * integers so the output matches printf's forms. Each finished text passes through bounded, which
 * cuts it to the fixed buffer of its kind. statusShowsFrame decides whether part 2 carries a frame
 * number, and the same answer, passed to statusPartEdges, decides whether that part is widened.
 */
#include "view/view_texts.h"

#include <cmath>

#include "config/string_tables.h"
#include "exhibit/exhibit_list.h"
#include "window/dpi_scale.h"

namespace vistelo {
namespace {

const wchar_t kAppName[] = L"Vistelo";

// Cuts to what the buffer holds, dropping a lone high surrogate at the end of the cut.
template <std::size_t N>
FixedText<N> bounded(std::wstring text) {
  // A text with an embedded NUL is cut at the NUL first, so the surrogate check below looks at the
  // last character that remains.
  if (const std::size_t nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
  if (text.size() > N - 1) {
    // With N = 128 the cut keeps 127 characters; if the 127th is a high surrogate, its low half
    // would be lost, so only 126 are kept.
    std::size_t keep = N - 1;
    const wchar_t last = text[keep - 1];
    if (last >= 0xD800 && last <= 0xDBFF) --keep;
    text.resize(keep);
  }
  FixedText<N> out;
  out.assign(text);
  return out;
}

// Only the last two decimal digits are written: 7 gives "07" and 123 gives "23", so callers pass a
// value below 100.
std::wstring twoDigits(std::uint64_t value) {
  std::wstring out;
  out += static_cast<wchar_t>(L'0' + value / 10 % 10);
  out += static_cast<wchar_t>(L'0' + value % 10);
  return out;
}

// Hundredths become a fixed-point text with two decimals: 12345 gives "123.45" and 5 gives "0.05".
std::wstring fixed2(std::uint64_t hundredths) {
  return decimalText(static_cast<std::int64_t>(hundredths / 100)) + L"." + twoDigits(hundredths % 100);
}

// The shown name: the whole path, or the bare file name without its extension. A
// shortcut reads "*" and its file name, ".lnk" being the extension cut off.
std::wstring captionName(const std::wstring& path, bool fullname) {
  const bool shortcut = isShortcutPath(path);
  if (fullname || path == kClipboardPath) return shortcut ? L"*" + path : path;
  // Only a backslash separates folders, so "C:\a\b.png" gives "b"; only the last dot is cut, so
  // "x.tar.gz" gives "x.tar".
  const std::size_t slash = path.rfind(L'\\');
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return shortcut ? L"*" + name : name;
}

std::wstring sizePart(const ViewTextFacts& f) {
  if (f.currentPath == kClipboardPath) return std::wstring(L"\t") + langTable().messageText(kMsgNotAFile);
  const wchar_t* kb = langTable().messageText(kMsgKilobytes);
  // An unknown size still shows the kilobyte unit, with "!" in place of the number.
  if (!f.fileSizeKnown) return std::wstring(L"\t!") + kb;
  // Kilobytes with two decimals, rounded half to even: 1536 bytes gives "1.50" followed by the
  // unit.
  return L"\t" + fractionText2(f.fileSize, 1024) + kb;
}

std::wstring zoomPart(const ViewTextFacts& f) {
  if (f.collage) {
    // Unsigned, as a tile is never narrower than nothing; no width means no ratio.
    const std::uint64_t tile = f.collageTileWidth > 0 ? static_cast<std::uint64_t>(f.collageTileWidth) : 0;
    const std::uint64_t width = f.image.width > 0 ? static_cast<std::uint64_t>(f.image.width) : 0;
    // The collage shows its tile as a share of the picture's width: a tile 300 wide over a picture
    // 1200 wide reads "25%".
    const std::uint64_t percent = width == 0 ? 0 : tile * 100 / width;
    return L"\t" + decimalText(static_cast<std::int64_t>(percent)) + L"%";
  }
  // A zoom lock that the user has not overridden by hand marks the percentage: with lock 50 at
  // zoom 50 the part reads "\t!50%".
  const bool locked = f.zoomLock > 0 && !f.manualZoom;
  return (locked ? L"\t!" : L"\t") + decimalText(f.zoomPercent) + L"%";
}

std::int64_t scrollSteps(std::int32_t overflow, std::int32_t step) {
  // The number of scroll positions along an axis: an overflow of 250 at a step of 100 gives 250 /
  // 100 + 1 = 3. Without a usable step, any overflow counts as 1.
  if (overflow <= 0) return 0;
  return step > 0 ? overflow / step + 1 : 1;
}

std::wstring scrollPart(const ViewTextFacts& f) {
  if (f.collage) return std::wstring(L"\t") + langTable().messageText(kMsgCollage);
  // While squeeze applies and the zoom was not set by hand, the part is left empty.
  if (f.squeeze && !f.manualZoom) return L"";
  return L"\t H:" + decimalText(scrollSteps(f.overflowX, f.scrollStep)) +
         L" V:" + decimalText(scrollSteps(f.overflowY, f.scrollStep));
}

std::wstring positionPart(const ViewTextFacts& f) {
  const std::wstring count = decimalText(f.count);
  if (f.currentPath == kClipboardPath) return L"\t?/" + count;
  // currentIndex counts from 0 but is shown from 1, so index 4 of 10 reads "\t5/10". The widening
  // to 64 bits keeps the largest index from wrapping to 0.
  return L"\t" + decimalText(static_cast<std::int64_t>(f.currentIndex) + 1) + L"/" + count;
}

}  // namespace

std::wstring decimalText(std::int64_t value) {
  // Built from the unsigned magnitude so that the smallest value has a positive twin.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // 24 characters hold the 20 digits of the largest 64-bit magnitude.
  wchar_t digits[24];
  std::size_t n = 0;
  // The do-while loop makes 0 still yield one digit.
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::wstring out = value < 0 ? L"-" : L"";
  while (n > 0) out += digits[--n];
  return out;
}

std::wstring fractionText2(std::uint64_t numerator, std::uint64_t denominator) {
  // A zero denominator gives "0.00" instead of dividing by zero.
  if (denominator == 0) return L"0.00";
  // Exact for numerators below 2^57; file sizes are 32-bit.
  const std::uint64_t scaled = numerator * 100;
  // Rounding works from the remainder, ties to even. For 1/8 the value is 12.5 hundredths,
  // remainder 4, twice 8 equals 8, and 12 is even, so the text is "0.12". For 3/8 the value is
  // 37.5, and 37 is odd, so the text is "0.38".
  std::uint64_t hundredths = scaled / denominator;
  const std::uint64_t twice = scaled % denominator * 2;
  if (twice > denominator || (twice == denominator && hundredths % 2 == 1)) ++hundredths;
  return fixed2(hundredths);
}

std::wstring secondsText2(std::int32_t milliseconds) {
  const std::int64_t signedMs = milliseconds;
  // The value is widened before it is negated, so the most negative 32-bit value still has a
  // magnitude; the sign goes back on the text at the end.
  const std::uint64_t ms = static_cast<std::uint64_t>(signedMs < 0 ? -signedMs : signedMs);
  // Milliseconds are rounded to hundredths: 2514 ms gives 251 with rest 4, which stays at 251, and
  // 2516 gives 252.
  std::uint64_t hundredths = ms / 10;
  const std::uint64_t rest = ms % 10;
  bool up = rest > 5;
  if (rest == 5) {
    // A half that printf sees through the double nearest to ms / 1000: the sign of the
    // exact residue tells on which side of the half that double lies.
    const double seconds = static_cast<double>(ms) / 1000.0;
    // fma rounds only once, so the residue is seconds * 1000 - ms without a second rounding error,
    // and its sign is exact.
    const double residue = std::fma(seconds, 1000.0, -static_cast<double>(ms));
    up = residue > 0 || (residue == 0 && hundredths % 2 == 1);
  }
  if (up) ++hundredths;
  const std::wstring text = fixed2(hundredths);
  return milliseconds < 0 ? L"-" + text : text;
}

CaptionText captionText(const ViewTextFacts& f) {
  const std::wstring suffix = std::wstring(L" - ") + kAppName;
  // Without the title setting, the caption is the application's name alone.
  if (!f.title) return bounded<kPathCapacity>(kAppName);
  // An empty exhibit shows the folder being viewed, with the application's name after it.
  if (f.count == 0) return bounded<kPathCapacity>(f.viewedFolder + suffix);
  std::wstring text = captionName(f.currentPath, f.fullname) + suffix;
  // The zoom belongs to a picture on screen; none is while the first one is prepared.
  if (f.zoomPercent != 100 && !f.collage && f.pictureHeld)
    text += L" (Zoom: " + decimalText(f.drawn.width) + L" x " + decimalText(f.drawn.height) + L")";
  return bounded<kPathCapacity>(text);
}

// The caption is bounded again, so a caption of 259 characters is cut to 127 with the same care
// for surrogates.
ShortText tooltipText(const CaptionText& caption) { return bounded<128>(caption.c_str()); }

ShortText countdownText(ClockShow clock, std::int32_t remainingMs) {
  switch (clock) {
    case ClockShow::kCounting:
      return bounded<128>(L"\t" + secondsText2(remainingMs));
    case ClockShow::kStopped:
      return bounded<128>(L"\t...");
    case ClockShow::kOff:
      break;
  }
  // kOff, and any value outside the enum, ends here as "\t!".
  return bounded<128>(L"\t!");
}

StatusEdges statusPartEdges(std::uint32_t dpi, bool frameShown) {
  StatusEdges edges;
  for (std::int32_t i = 0; i < kStatusPartCount; ++i) {
    // Only the edges of part 2 and the parts after it widen, so the later parts move right rather
    // than shrink. At 96 DPI, part 2's edge with a frame shown is 200 + 56 = 256 before
    // scaleToDpi.
    const std::int32_t edge = kStatusPartEdges[i] + (frameShown && i >= 2 && kStatusPartEdges[i] >= 0 ? kStatusFrameRoom : 0);
    // The -1 of the last part stays -1 and is not scaled.
    edges.edge[i] = kStatusPartEdges[i] < 0 ? -1 : scaleToDpi(edge, dpi);
  }
  return edges;
}

ShortText keyHintText() { return bounded<128>(L"\tF1 menu | Esc exit"); }

bool statusShowsFrame(const ViewTextFacts& f) {
  // A frame number shows only for a stopped picture of more than one frame whose index is in
  // range, never for a collage, without a picture, or with an empty exhibit.
  return f.pictureHeld && f.count != 0 && !f.collage && f.frameStopped && f.frameCount > 1 && f.frame < f.frameCount;
}

StatusParts statusParts(const ViewTextFacts& f) {
  StatusParts s;
  // The clock and the key hint are filled before the early return, so they show even when no
  // picture is held.
  s.part[5] = countdownText(f.clock, f.slideRemaining);
  s.part[6] = keyHintText();
  if (!f.pictureHeld || f.count == 0) return s;
  s.part[0] = bounded<128>(sizePart(f));
  s.part[1] = bounded<128>(L"\t" + decimalText(f.image.width) + L"x" + decimalText(f.image.height) + L"x" +
                           decimalText(f.bitsPerPixel));
  std::wstring zoom = zoomPart(f);
  // The frame index counts from 0 but is shown from 1: frame 2 of 5 adds " 3/5" after the zoom.
  if (statusShowsFrame(f)) zoom += L" " + decimalText(f.frame + 1) + L"/" + decimalText(f.frameCount);
  s.part[2] = bounded<128>(zoom);
  s.part[3] = bounded<128>(scrollPart(f));
  s.part[4] = bounded<128>(positionPart(f));
  return s;
}

CaptionText screenNameText(const ViewTextFacts& f) {
  if (f.count == 0) return bounded<kPathCapacity>(f.viewedFolder);
  return bounded<kPathCapacity>(isShortcutPath(f.currentPath) ? L"*" + f.currentPath : f.currentPath);
}

std::wstring sizeReadoutText(std::int32_t width, std::int32_t height) {
  return decimalText(width) + L" x " + decimalText(height);
}

}  // namespace vistelo
