#include "view/metafile_check.h"

#include <algorithm>
#include <iterator>

namespace vistelo {
namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kEmfSignatureAt = 40;
constexpr std::size_t kEmfBytesAt = 48;
constexpr std::size_t kEmfRecordsAt = 52;
constexpr std::size_t kEmfHandlesAt = 56;
constexpr std::uint32_t kEmfMinHeaderSize = 88;
constexpr std::uint32_t kEmfMinRecordSize = 8;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;  // METAHEADER, mtHeaderSize 9 words
constexpr std::uint16_t kWmfHeaderWords = 9;
constexpr std::size_t kWmfSizeAt = 6;
constexpr std::uint32_t kWmfMinRecordWords = 3;  // the size and the function
constexpr std::uint16_t kMetaEof = 0x0000;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

bool isWmfHeader(const std::uint8_t* p) {
  const std::uint16_t type = u16(p);
  return (type == 1 || type == 2) && u16(p + 2) == kWmfHeaderWords;
}

// Players index their handle table and read points, bitmaps, strings and regions by the
// counts and offsets a record gives, without weighing them against its size: each rule
// names one such field of a record type and what it must keep to.
enum class Field : std::uint8_t {
  kCreated,   // a: handle index; the object goes into a slot of the table
  kUsed,      // a: handle index; a stock object or a slot
  kDeleted,   // a: handle index; a slot only, as the player clears it without looking for the stock bit
  kArray,     // a: uint32 count, b: first entry, c: bytes an entry
  kArray16,   // the same with a uint16 count
  kPolyPoly,  // a: nPolys, then the total point count, then the counts; c: bytes a point
  kBitmap,    // a: offBmi, cbBmi, offBits, cbBits; b: the scan count when only those rows are read;
              // c: iUsage, what the colour table holds, when the record has one
  kText,      // a: EMRTEXT; c: bytes a character
  kPolyText,  // cStrings at 36, EMRTEXTs from 40; c: bytes a character
  kSmallText,
  kComment,
  kRegion,    // a: cbRgnData, b: RGNDATA; c: 1 when the record may come without a region
  kGradient,
};

struct Rule {
  std::uint32_t type;
  std::uint32_t minSize;  // the fixed part of the record a player reads
  Field field;
  std::uint8_t a;
  std::uint8_t b;
  std::uint8_t c;
};

// Sorted by type; a type may have several rules. Offsets count from the record's start,
// whose type and size take 8 bytes; the fields up to and including those read are named.
constexpr Rule kRules[] = {
    {2, 28, Field::kArray, 24, 28, 8},       // EMR_POLYBEZIER: rclBounds, cptl, aptl
    {3, 28, Field::kArray, 24, 28, 8},       // EMR_POLYGON: the same
    {4, 28, Field::kArray, 24, 28, 8},       // EMR_POLYLINE
    {5, 28, Field::kArray, 24, 28, 8},       // EMR_POLYBEZIERTO
    {6, 28, Field::kArray, 24, 28, 8},       // EMR_POLYLINETO
    {7, 32, Field::kPolyPoly, 24, 0, 8},     // EMR_POLYPOLYLINE: rclBounds, nPolys, cptl, aPolyCounts, aptl
    {8, 32, Field::kPolyPoly, 24, 0, 8},     // EMR_POLYPOLYGON: the same
    {37, 12, Field::kUsed, 8, 0, 0},         // EMR_SELECTOBJECT: ihObject
    {38, 28, Field::kCreated, 8, 0, 0},      // EMR_CREATEPEN: ihPen, lopn
    {39, 24, Field::kCreated, 8, 0, 0},      // EMR_CREATEBRUSHINDIRECT: ihBrush, lb
    {40, 12, Field::kDeleted, 8, 0, 0},      // EMR_DELETEOBJECT: ihObject
    {48, 12, Field::kUsed, 8, 0, 0},         // EMR_SELECTPALETTE: ihPal
    {49, 16, Field::kCreated, 8, 0, 0},      // EMR_CREATEPALETTE: ihPal, lgpl: palVersion (16 bits),
    {49, 16, Field::kArray16, 14, 16, 4},    //   palNumEntries (16 bits), palPalEntry
    {50, 20, Field::kUsed, 8, 0, 0},         // EMR_SETPALETTEENTRIES: ihPal, iStart, cEntries, aPalEntries
    {50, 20, Field::kArray, 16, 20, 4},
    {51, 16, Field::kUsed, 8, 0, 0},         // EMR_RESIZEPALETTE: ihPal, cEntries
    {56, 28, Field::kArray, 24, 28, 9},      // EMR_POLYDRAW: rclBounds, cptl, aptl, then abTypes, a byte a point
    {70, 12, Field::kComment, 8, 12, 0},     // EMR_GDICOMMENT: cbData, Data
    {71, 32, Field::kRegion, 24, 32, 0},     // EMR_FILLRGN: rclBounds, cbRgnData, ihBrush, RgnData
    {71, 32, Field::kUsed, 28, 0, 0},
    {72, 40, Field::kRegion, 24, 40, 0},     // EMR_FRAMERGN: rclBounds, cbRgnData, ihBrush, szlStroke, RgnData
    {72, 40, Field::kUsed, 28, 0, 0},
    {73, 28, Field::kRegion, 24, 28, 0},     // EMR_INVERTRGN: rclBounds, cbRgnData, RgnData
    {74, 28, Field::kRegion, 24, 28, 0},     // EMR_PAINTRGN: the same
    {75, 16, Field::kRegion, 8, 16, 1},      // EMR_EXTSELECTCLIPRGN: cbRgnData, iMode, RgnData; none resets the clip
    // EMR_BITBLT: rclBounds, xDest, yDest, cxDest, cyDest, dwRop, xSrc, ySrc, xformSrc,
    // crBkColorSrc, iUsageSrc, offBmiSrc, cbBmiSrc, offBitsSrc, cbBitsSrc.
    {76, 100, Field::kBitmap, 84, 0, 80},
    {77, 108, Field::kBitmap, 84, 0, 80},    // EMR_STRETCHBLT: as EMR_BITBLT, then cxSrc, cySrc
    // EMR_MASKBLT: as EMR_BITBLT, then xMask, yMask, iUsageMask, offBmiMask, cbBmiMask,
    // offBitsMask, cbBitsMask.
    {78, 128, Field::kBitmap, 84, 0, 80},
    {78, 128, Field::kBitmap, 112, 0, 108},
    // EMR_PLGBLT: rclBounds, aptlDest[3], xSrc, ySrc, cxSrc, cySrc, xformSrc, crBkColorSrc,
    // iUsageSrc, offBmiSrc, cbBmiSrc, offBitsSrc, cbBitsSrc, xMask, yMask, iUsageMask,
    // offBmiMask, cbBmiMask, offBitsMask, cbBitsMask.
    {79, 140, Field::kBitmap, 96, 0, 92},
    {79, 140, Field::kBitmap, 124, 0, 120},
    // EMR_SETDIBITSTODEVICE: rclBounds, xDest, yDest, xSrc, ySrc, cxSrc, cySrc, offBmiSrc,
    // cbBmiSrc, offBitsSrc, cbBitsSrc, iUsageSrc, iStartScan, cScans: only cScans rows are read.
    {80, 76, Field::kBitmap, 48, 72, 64},
    // EMR_STRETCHDIBITS: as EMR_SETDIBITSTODEVICE up to cbBitsSrc, then iUsageSrc, dwRop,
    // cxDest, cyDest.
    {81, 80, Field::kBitmap, 48, 0, 64},
    {82, 104, Field::kCreated, 8, 0, 0},     // EMR_EXTCREATEFONTINDIRECTW: ihFont, elfw, a LOGFONTW at least
    {83, 76, Field::kText, 36, 0, 1},        // EMR_EXTTEXTOUTA: rclBounds, iGraphicsMode, exScale, eyScale, emrtext
    {84, 76, Field::kText, 36, 0, 2},        // EMR_EXTTEXTOUTW: the same
    {85, 28, Field::kArray, 24, 28, 4},      // EMR_POLYBEZIER16: rclBounds, cpts, apts
    {86, 28, Field::kArray, 24, 28, 4},      // EMR_POLYGON16: the same
    {87, 28, Field::kArray, 24, 28, 4},      // EMR_POLYLINE16
    {88, 28, Field::kArray, 24, 28, 4},      // EMR_POLYBEZIERTO16
    {89, 28, Field::kArray, 24, 28, 4},      // EMR_POLYLINETO16
    {90, 32, Field::kPolyPoly, 24, 0, 4},    // EMR_POLYPOLYLINE16: rclBounds, nPolys, cpts, aPolyCounts, apts
    {91, 32, Field::kPolyPoly, 24, 0, 4},    // EMR_POLYPOLYGON16: the same
    {92, 28, Field::kArray, 24, 28, 5},      // EMR_POLYDRAW16: rclBounds, cpts, apts, abTypes
    {93, 32, Field::kCreated, 8, 0, 0},      // EMR_CREATEMONOBRUSH: ihBrush, iUsage, offBmi, cbBmi, offBits, cbBits
    {93, 32, Field::kBitmap, 16, 0, 12},
    {94, 32, Field::kCreated, 8, 0, 0},      // EMR_CREATEDIBPATTERNBRUSHPT: the same
    {94, 32, Field::kBitmap, 16, 0, 12},
    // EMR_EXTCREATEPEN: ihPen, offBmi, cbBmi, offBits, cbBits, elp: elpPenStyle, elpWidth,
    // elpBrushStyle, elpColor (the colour usage of a pattern's bitmap), elpHatch,
    // elpNumEntries, elpStyleEntry.
    {95, 52, Field::kCreated, 8, 0, 0},
    {95, 52, Field::kBitmap, 12, 0, 40},
    {95, 52, Field::kArray, 48, 52, 4},
    {96, 40, Field::kPolyText, 0, 0, 1},     // EMR_POLYTEXTOUTA: rclBounds, iGraphicsMode, exScale, eyScale,
    {97, 40, Field::kPolyText, 0, 0, 2},     //   cStrings, aemrtext; EMR_POLYTEXTOUTW the same
    {99, 12, Field::kCreated, 8, 0, 0},      // EMR_CREATECOLORSPACE: ihCS
    {100, 12, Field::kUsed, 8, 0, 0},        // EMR_SETCOLORSPACE: ihCS
    {101, 12, Field::kUsed, 8, 0, 0},        // EMR_DELETECOLORSPACE: ihCS
    {108, 36, Field::kSmallText, 0, 0, 0},   // EMR_SMALLTEXTOUT: see smallTextFits
    {111, 24, Field::kUsed, 8, 0, 0},        // EMR_COLORCORRECTPALETTE: ihPalette, nFirstEntry, nPalEntries, nReserved
    {114, 108, Field::kBitmap, 84, 0, 80},   // EMR_ALPHABLEND: as EMR_STRETCHBLT
    {116, 108, Field::kBitmap, 84, 0, 80},   // EMR_TRANSPARENTBLT: as EMR_STRETCHBLT
    {118, 36, Field::kGradient, 0, 0, 0},    // EMR_GRADIENTFILL: see gradientFits
    {122, 12, Field::kCreated, 8, 0, 0},     // EMR_CREATECOLORSPACEW: ihCS
};

// Every fixed field a rule reads lies inside the size the rule demands first.
constexpr bool rulesReadInsideTheirMinimum() {
  std::uint32_t lastType = 0;
  for (const Rule& r : kRules) {
    if (r.type < lastType) return false;
    lastType = r.type;
    std::uint32_t end = r.a + 4u;
    switch (r.field) {
      case Field::kArray: end = r.b > end ? r.b : end; break;
      case Field::kArray16: end = r.a + 2u > r.b ? r.a + 2u : r.b; break;
      case Field::kPolyPoly: end = r.a + 8u; break;
      case Field::kBitmap:
        end = r.a + 16u;
        if (r.b + 4u > end) end = r.b + 4u;
        if (r.c + 4u > end) end = r.c + 4u;
        break;
      case Field::kText: end = r.a + 40u; break;
      case Field::kPolyText: end = 40; break;
      case Field::kSmallText: end = 36; break;
      case Field::kRegion: end = r.b > end ? r.b : end; break;
      case Field::kGradient: end = 36; break;
      default: break;
    }
    if (end > r.minSize) return false;
  }
  return true;
}
static_assert(rulesReadInsideTheirMinimum(), "a rule is sorted out of place or reads past its minimum size");

constexpr std::uint32_t kStockObject = 0x80000000;
constexpr std::uint32_t kEmfPlusSignature = 0x2B464D45;  // "EMF+"
constexpr std::uint32_t kEmfPlusHeaderSize = 12;         // Type, Flags, Size, DataSize
constexpr std::uint32_t kEmrTextSize = 40;
constexpr std::uint32_t kEtoPdy = 0x2000;                // the spacing array holds x and y for each character
constexpr std::uint32_t kEtoNoRect = 0x100;              // EMR_SMALLTEXTOUT without its clipping rectangle
constexpr std::uint32_t kEtoSmallChars = 0x200;          // EMR_SMALLTEXTOUT with 8-bit characters
constexpr std::uint32_t kRgnDataHeaderSize = 32;         // RGNDATAHEADER: dwSize, iType, nCount, nRgnSize, rcBound
constexpr std::uint32_t kGradientTriangle = 2;           // GRADIENT_FILL_TRIANGLE: three vertex indices, else two
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kInfoHeaderSize = 40;            // BITMAPINFOHEADER
constexpr std::uint32_t kInfoHeaderWithMasks = 52;       // the three BI_BITFIELDS masks follow a plain one
constexpr std::uint32_t kDibPalColors = 1;               // the colour table holds 16-bit palette indices
constexpr std::uint32_t kDibPalIndices = 2;              // no colour table: monochrome masks and brushes

// `bytes` from `offset` lie inside a record of `size` bytes; 64 bits hold any sum here.
bool fits(std::uint64_t offset, std::uint64_t bytes, std::uint32_t size) {
  return offset <= size && bytes <= size - offset;
}

bool handleFits(std::uint32_t index, std::uint32_t handles) { return index >= 1 && index < handles; }

// Both parts inside the record, and an uncompressed image's rows and colour table inside
// its parts. What compressed bits hold is left to the decoder.
bool bitmapFits(const std::uint8_t* r, std::uint32_t size, std::uint32_t at, std::uint32_t scansAt,
                std::uint32_t usageAt) {
  const std::uint32_t offBmi = u32(r + at);
  const std::uint32_t cbBmi = u32(r + at + 4);
  const std::uint32_t offBits = u32(r + at + 8);
  const std::uint32_t cbBits = u32(r + at + 12);
  // A part of size 0 is read by some players all the same when its offset is not 0.
  if (!fits(offBmi, cbBmi, size) || !fits(offBits, cbBits, size)) return false;
  if (cbBmi == 0) return true;
  if (cbBmi < 4) return false;
  const std::uint8_t* info = r + offBmi;
  const std::uint32_t headerSize = u32(info);
  if (headerSize > cbBmi) return false;
  if (headerSize < kInfoHeaderSize) return true;  // a core header, or one no player takes
  const std::uint32_t compression = u32(info + 16);
  if (compression != kBiRgb && compression != kBiBitfields) return true;
  const auto width = static_cast<std::int32_t>(u32(info + 4));
  const auto height = static_cast<std::int32_t>(u32(info + 8));
  const std::uint16_t bitCount = u16(info + 14);
  if (width <= 0 || height == 0) return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return false;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : static_cast<std::int64_t>(height);
  if (scansAt != 0 && u32(r + scansAt) < rows) rows = u32(r + scansAt);
  if (rows > cbBits / stride) return false;
  std::uint64_t colours = 0;
  if (bitCount <= 8) {
    const std::uint32_t used = u32(info + 32);
    colours = used != 0 ? used : std::uint64_t{1} << bitCount;
  }
  const std::uint32_t usage = usageAt != 0 ? u32(r + usageAt) : 0;
  const std::uint64_t entryBytes = usage == kDibPalIndices ? 0 : usage == kDibPalColors ? 2 : 4;
  const std::uint64_t header =
      compression == kBiBitfields && headerSize < kInfoHeaderWithMasks ? kInfoHeaderWithMasks : headerSize;
  // Players read the colour table right after the header whatever cbBmi says, and some
  // recorders count no table in it for 8 bits and fewer: the table must lie in the record.
  return fits(offBmi, header + colours * entryBytes, size);
}

// An EMRTEXT at `at`: its string and, when the record has one, its spacing array.
bool textFits(const std::uint8_t* r, std::uint32_t size, std::uint32_t at, std::uint32_t charBytes, bool dxAlways) {
  const std::uint64_t chars = u32(r + at + 8);
  const std::uint32_t offString = u32(r + at + 12);
  const std::uint32_t options = u32(r + at + 16);
  const std::uint32_t offDx = u32(r + at + 36);
  if (chars == 0) return true;
  if (!fits(offString, chars * charBytes, size)) return false;
  if (offDx == 0 && !dxAlways) return true;
  return fits(offDx, chars * ((options & kEtoPdy) != 0 ? 8 : 4), size);
}

// EMR_SMALLTEXTOUT: x, y, cChars, fuOptions, iGraphicsMode, exScale, eyScale, then rclClip
// unless ETO_NO_RECT, then the characters, of 8 bits with ETO_SMALL_CHARS.
bool smallTextFits(const std::uint8_t* r, std::uint32_t size) {
  const std::uint64_t chars = u32(r + 16);
  const std::uint32_t options = u32(r + 20);
  return fits((options & kEtoNoRect) != 0 ? 36 : 52, chars * ((options & kEtoSmallChars) != 0 ? 1 : 2), size);
}

// The EMF+ records a comment carries must tile its data; each is walked on its own by
// the player.
bool commentFits(const std::uint8_t* r, std::uint32_t size, std::uint32_t cbAt, std::uint32_t dataAt) {
  const std::uint32_t cbData = u32(r + cbAt);
  if (!fits(dataAt, cbData, size)) return false;
  if (cbData < 4 || u32(r + dataAt) != kEmfPlusSignature) return true;
  const std::uint32_t end = dataAt + cbData;
  std::uint32_t pos = dataAt + 4;
  while (pos < end) {
    if (end - pos < kEmfPlusHeaderSize) return false;
    const std::uint32_t recordSize = u32(r + pos + 4);
    const std::uint32_t dataSize = u32(r + pos + 8);
    if (recordSize < kEmfPlusHeaderSize || recordSize % 4 != 0 || recordSize > end - pos) return false;
    if (dataSize > recordSize - kEmfPlusHeaderSize) return false;
    pos += recordSize;
  }
  return true;
}

bool regionFits(const std::uint8_t* r, std::uint32_t size, const Rule& rule) {
  const std::uint32_t cbRgnData = u32(r + rule.a);
  if (!fits(rule.b, cbRgnData, size)) return false;
  if (cbRgnData == 0) return rule.c != 0;
  if (cbRgnData < kRgnDataHeaderSize) return false;
  const std::uint64_t rects = u32(r + rule.b + 8);
  return rects * 16 <= cbRgnData - kRgnDataHeaderSize;
}

// EMR_GRADIENTFILL: rclBounds, nVer, nTri, ulMode, then nVer TRIVERTEXes of 16 bytes and
// nTri triangles or rectangles of vertex indices, each naming one of the vertices.
bool gradientFits(const std::uint8_t* r, std::uint32_t size) {
  const std::uint32_t vertices = u32(r + 24);
  const std::uint64_t shapes = u32(r + 28);
  const std::uint64_t indices = shapes * (u32(r + 32) == kGradientTriangle ? 3 : 2);
  const std::uint64_t indexAt = 36 + std::uint64_t{vertices} * 16;
  if (!fits(indexAt, indices * 4, size)) return false;
  // Both inside the record now, so within size_t.
  const std::uint8_t* index = r + static_cast<std::size_t>(indexAt);
  for (std::size_t i = 0; i < static_cast<std::size_t>(indices); ++i) {
    if (u32(index + i * 4) >= vertices) return false;
  }
  return true;
}

bool ruleHolds(const Rule& rule, const std::uint8_t* r, std::uint32_t size, std::uint32_t handles) {
  if (size < rule.minSize) return false;
  switch (rule.field) {
    case Field::kCreated: return handleFits(u32(r + rule.a), handles);
    case Field::kUsed: return (u32(r + rule.a) & kStockObject) != 0 || handleFits(u32(r + rule.a), handles);
    case Field::kDeleted: return handleFits(u32(r + rule.a), handles);
    case Field::kArray: return fits(rule.b, std::uint64_t{u32(r + rule.a)} * rule.c, size);
    case Field::kArray16: return fits(rule.b, std::uint64_t{u16(r + rule.a)} * rule.c, size);
    case Field::kPolyPoly: {
      const std::uint64_t polys = u32(r + rule.a);
      const std::uint64_t points = u32(r + rule.a + 4);
      const std::uint32_t countsAt = rule.a + 8u;
      if (!fits(countsAt, polys * 4 + points * rule.c, size)) return false;
      std::uint64_t sum = 0;
      for (std::size_t i = 0; i < static_cast<std::size_t>(polys); ++i) {
        sum += u32(r + countsAt + i * 4);
        if (sum > points) return false;
      }
      return true;
    }
    case Field::kBitmap: return bitmapFits(r, size, rule.a, rule.b, rule.c);
    case Field::kText: return textFits(r, size, rule.a, rule.c, false);
    case Field::kPolyText: {
      const std::uint32_t strings = u32(r + 36);
      if (!fits(40, std::uint64_t{strings} * kEmrTextSize, size)) return false;
      // A player may take the spacing from offDx even when it is 0.
      for (std::uint32_t i = 0; i < strings; ++i) {
        if (!textFits(r, size, 40 + i * kEmrTextSize, rule.c, true)) return false;
      }
      return true;
    }
    case Field::kSmallText: return smallTextFits(r, size);
    case Field::kComment: return commentFits(r, size, rule.a, rule.b);
    case Field::kRegion: return regionFits(r, size, rule);
    case Field::kGradient: return gradientFits(r, size);
  }
  return false;
}

bool fieldsHold(const std::uint8_t* record, std::uint32_t type, std::uint32_t size, std::uint32_t handles) {
  const Rule* rule = std::lower_bound(std::begin(kRules), std::end(kRules), type,
                                      [](const Rule& r, std::uint32_t t) { return r.type < t; });
  for (; rule != std::end(kRules) && rule->type == type; ++rule) {
    if (!ruleHolds(*rule, record, size, handles)) return false;
  }
  return true;
}

bool isSoundEmf(const std::uint8_t* data, std::size_t size) {
  const std::uint32_t headerSize = u32(data + 4);
  if (headerSize < kEmfMinHeaderSize || headerSize % 4 != 0 || headerSize > size) return false;
  // A file longer than nBytes is fine: what follows is never played. An nBytes short of
  // the header fails in the walk, whose first record is the header.
  const std::uint32_t end = u32(data + kEmfBytesAt);
  if (end > size) return false;
  // Slot 0 of the handle table is the metafile itself; players store it there
  // unconditionally, so a table of no slots is overrun.
  const std::uint32_t handles = u16(data + kEmfHandlesAt);
  if (handles < 1) return false;
  std::uint32_t pos = 0;
  std::uint32_t count = 0;
  std::uint32_t lastType = 0;
  while (pos < end) {
    if (end - pos < kEmfMinRecordSize) return false;
    const std::uint32_t type = u32(data + pos);
    const std::uint32_t recordSize = u32(data + pos + 4);
    // Checked against what is left, so pos never passes end nor wraps around.
    if (recordSize < kEmfMinRecordSize || recordSize % 4 != 0 || recordSize > end - pos) return false;
    if (count > 0 && type == kEmrHeader) return false;
    if (!fieldsHold(data + pos, type, recordSize, handles)) return false;
    ++count;
    lastType = type;
    pos += recordSize;
  }
  return count == u32(data + kEmfRecordsAt) && lastType == kEmrEof;
}

bool isSoundWmf(const std::uint8_t* data, std::size_t size) {
  const std::size_t base = u32(data) == kPlaceableKey ? kPlaceableSize : 0;
  if (size < base || size - base < kWmfHeaderSize || !isWmfHeader(data + base)) return false;
  // mtSize counts 16-bit words of the header and the records; 64 bits hold it doubled.
  const std::uint64_t words = u32(data + base + kWmfSizeAt);
  if (words * 2 < kWmfHeaderSize || words * 2 > size - base) return false;
  const std::size_t end = base + static_cast<std::size_t>(words * 2);
  std::size_t pos = base + kWmfHeaderSize;
  while (end - pos >= 6) {  // the record's size and function
    const std::uint64_t recordWords = u32(data + pos);
    const std::uint16_t function = u16(data + pos + 4);
    if (recordWords < kWmfMinRecordWords || recordWords * 2 > end - pos) return false;
    pos += static_cast<std::size_t>(recordWords * 2);
    // Nothing may follow the end record inside mtSize.
    if (function == kMetaEof) return pos == end;
  }
  return false;
}

}  // namespace

MetafileKind metafileKindOf(const std::uint8_t* head, std::size_t size) {
  if (head == nullptr || size < 4) return MetafileKind::kNone;
  if (size >= kMetafileHeadBytes && u32(head) == kEmrHeader && u32(head + kEmfSignatureAt) == kEmfSignature)
    return MetafileKind::kEnhanced;
  if (u32(head) == kPlaceableKey || isWmfHeader(head)) return MetafileKind::kWindows;
  return MetafileKind::kNone;
}

bool isSoundMetafile(const std::uint8_t* data, std::size_t size) {
  switch (metafileKindOf(data, size)) {
    case MetafileKind::kEnhanced: return isSoundEmf(data, size);
    case MetafileKind::kWindows: return isSoundWmf(data, size);
    default: return false;
  }
}

}  // namespace vistelo
