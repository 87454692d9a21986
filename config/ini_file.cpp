/*
 * Reads and writes settings as key=value lines grouped under bracketed headers, through a table of
 * rows that each pair a key with a typed target. IniReader splits the text into lines once.
 * readSection finds the header, then feeds each key=value line, up to the next line starting with
 * a bracket, to every row with that key. IniWriter appends a header and one line per row, in forms
 * the reader accepts. Number scanning and formatting never depend on the user's locale, and
 * scanInteger is shared with the command line.
 */
#include "config/ini_file.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "config/text_codec.h"

namespace vistelo {
namespace {

bool isSeparator(wchar_t c) { return c == L'=' || c == L'\r' || c == L'\n'; }
bool isLineEnd(wchar_t c) { return c == L'\r' || c == L'\n'; }
bool isBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// 99 is above every base used, so a non-digit ends any scan and digitValue(c) < base serves as the
// digit test.
int digitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'z') return c - L'a' + 10;
  if (c >= L'A' && c <= L'Z') return c - L'A' + 10;
  return 99;
}

bool startsWith(const std::wstring& line, const wchar_t* prefix) {
  const std::size_t n = std::wcslen(prefix);
  return line.size() >= n && line.compare(0, n, prefix) == 0;
}

// Keeps the low bits in two's complement. For example, lowBits<std::uint16_t>(70000) is 4464 and
// lowBits<std::uint16_t>(-1) is 65535.
template <typename T>
T lowBits(std::int64_t v) {
  return static_cast<T>(static_cast<std::uint64_t>(v));
}

std::int32_t clampToInt32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Locale-independent, so that a decimal comma of the user's locale never enters a file.
bool scanFloating(const std::wstring& text, double& value) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  // from_chars takes a minus but not a plus, so one plus is skipped here. At most 64 ASCII
  // characters are copied, and the first other character ends the copy.
  if (i < text.size() && text[i] == L'+') ++i;
  std::string narrow;
  for (; i < text.size() && narrow.size() < 64; ++i) {
    const wchar_t c = text[i];
    if (c > 0x7F) break;
    narrow.push_back(static_cast<char>(c));
  }
  const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  // False when nothing was read or the number is outside double's range. Trailing text such as
  // "1.5px" is ignored.
  return result.ec == std::errc() && result.ptr != narrow.data();
}

std::wstring formatFloating(double value) {
  char buffer[64];
  // Six significant digits: 0.1 gives "0.1" and 1234567 gives "1.23457e+06".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::wstring(buffer, result.ptr);
}

std::wstring formatInteger(std::int64_t value, int base) {
  if (value == 0) return L"0";
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the int64 minimum from overflowing. Digits are lower
  // case with no prefix, so 255 in base 16 gives "ff".
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::wstring digits;
  while (magnitude != 0) {
    digits.insert(digits.begin(), L"0123456789abcdef"[magnitude % static_cast<unsigned>(base)]);
    magnitude /= static_cast<unsigned>(base);
  }
  if (negative) digits.insert(digits.begin(), L'-');
  return digits;
}

}  // namespace

bool scanInteger(const wchar_t* text, int base, std::int64_t& value) {
  const wchar_t* p = text;
  while (isBlank(*p)) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') {
    negative = *p == L'-';
    ++p;
  }
  // The 0x prefix is skipped only in base 16 and only when a hex digit follows, so "0x" alone
  // reads as 0.
  if (base == 16 && p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && digitValue(p[2]) < 16) p += 2;
  if (digitValue(*p) >= base) return false;
  // While v is below max/64, v times any base up to 36 plus a digit stays within int64. Once v
  // reaches the limit, later digits are consumed but no longer added, so long strings cannot
  // overflow.
  const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 64;
  std::int64_t v = 0;
  for (; digitValue(*p) < base; ++p) {
    if (v < limit) v = v * base + digitValue(*p);
  }
  value = negative ? -v : v;
  return true;
}

// Leading '=' and line ends are skipped; the key runs to the next separator and is not trimmed;
// the value runs to CR or LF. So "a=1\r" gives a and 1, and "=x=1" gives x and 1. "a=" and "a"
// return false and leave key and value untouched.
bool splitKeyValue(const std::wstring& line, std::wstring& key, std::wstring& value) {
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n && isSeparator(line[i])) ++i;
  const std::size_t keyStart = i;
  while (i < n && !isSeparator(line[i])) ++i;
  if (i == keyStart || i == n || line[i] != L'=') return false;
  const std::size_t valueStart = i + 1;
  std::size_t valueEnd = valueStart;
  while (valueEnd < n && !isLineEnd(line[valueEnd])) ++valueEnd;
  if (valueEnd == valueStart) return false;
  key.assign(line, keyStart, i - keyStart);
  value.assign(line, valueStart, valueEnd - valueStart);
  return true;
}

// A value that does not parse returns false and leaves the target as it was. A Switch takes only
// TRUE or FALSE.
bool convertValue(const SettingsRow& row, const std::wstring& value, std::size_t maxLength) {
  std::int64_t number = 0;
  switch (row.type) {
    case SettingType::Switch:
      if (equalsIgnoringCase(value, L"TRUE")) *static_cast<bool*>(row.target) = true;
      else if (equalsIgnoringCase(value, L"FALSE")) *static_cast<bool*>(row.target) = false;
      else return false;
      return true;
    // The value is clamped to int32 and then cut to 16 bits: "-1" gives 65535 and "70000" gives
    // 4464.
    case SettingType::Word:
      if (!scanInteger(value.c_str(), 10, number)) return false;
      *static_cast<std::uint16_t*>(row.target) = lowBits<std::uint16_t>(clampToInt32(number));
      return true;
    // The low 16 bits are kept as signed and widened into an int32 target, so "40000" gives
    // -25536.
    case SettingType::Short:
      if (!scanInteger(value.c_str(), 10, number)) return false;
      *static_cast<std::int32_t*>(row.target) = lowBits<std::int16_t>(clampToInt32(number));
      return true;
    case SettingType::Long:
      if (!scanInteger(value.c_str(), 10, number)) return false;
      *static_cast<std::int32_t*>(row.target) = clampToInt32(number);
      return true;
    // Octal and hex skip the int32 clamp and take the low bits straight from the int64.
    case SettingType::OctalWord:
    case SettingType::HexWord:
      if (!scanInteger(value.c_str(), row.type == SettingType::HexWord ? 16 : 8, number)) return false;
      *static_cast<std::uint16_t*>(row.target) = lowBits<std::uint16_t>(number);
      return true;
    case SettingType::OctalLong:
    case SettingType::HexLong:
      if (!scanInteger(value.c_str(), row.type == SettingType::HexLong ? 16 : 8, number)) return false;
      *static_cast<std::uint32_t*>(row.target) = lowBits<std::uint32_t>(number);
      return true;
    case SettingType::Float: {
      double d = 0;
      if (!scanFloating(value, d)) return false;
      *static_cast<float*>(row.target) = static_cast<float>(d);
      return true;
    }
    case SettingType::Double: {
      double d = 0;
      if (!scanFloating(value, d)) return false;
      *static_cast<double*>(row.target) = d;
      return true;
    }
    case SettingType::Text: {
      // At most limit - 1 characters are kept, plus the terminator. For example, a capacity of 100
      // and a maxLength of 12 keep up to 11 characters.
      std::size_t limit = row.capacity < maxLength ? row.capacity : maxLength;
      if (limit == 0) return false;
      std::size_t count = value.size() < limit - 1 ? value.size() : limit - 1;
      // A cut never leaves the first half of a surrogate pair without its second.
      if (count < value.size() && count > 0 && value[count - 1] >= 0xD800 && value[count - 1] <= 0xDBFF) --count;
      auto* buffer = static_cast<wchar_t*>(row.target);
      value.copy(buffer, count);
      buffer[count] = 0;
      return true;
    }
    case SettingType::None:
      break;
  }
  return false;
}

std::wstring formatValue(const SettingsRow& row) {
  switch (row.type) {
    case SettingType::Switch:
      return *static_cast<const bool*>(row.target) ? L"TRUE" : L"FALSE";
    case SettingType::Word:
      // A Word is printed as signed 16-bit, so 65535 is written as -1, which reads back as 65535.
      return formatInteger(static_cast<std::int16_t>(*static_cast<const std::uint16_t*>(row.target)), 10);
    case SettingType::Short:
      return formatInteger(static_cast<std::int16_t>(*static_cast<const std::int32_t*>(row.target)), 10);
    case SettingType::Long:
      return formatInteger(*static_cast<const std::int32_t*>(row.target), 10);
    case SettingType::OctalWord:
      return formatInteger(*static_cast<const std::uint16_t*>(row.target), 8);
    case SettingType::OctalLong:
      return formatInteger(*static_cast<const std::uint32_t*>(row.target), 8);
    case SettingType::HexWord:
      return formatInteger(*static_cast<const std::uint16_t*>(row.target), 16);
    case SettingType::HexLong:
      return formatInteger(*static_cast<const std::uint32_t*>(row.target), 16);
    case SettingType::Float:
      return formatFloating(static_cast<double>(*static_cast<const float*>(row.target)));
    case SettingType::Double:
      return formatFloating(*static_cast<const double*>(row.target));
    case SettingType::Text: {
      const auto* text = static_cast<const wchar_t*>(row.target);
      std::size_t n = 0;
      while (n < row.capacity && text[n] != 0) ++n;
      return std::wstring(text, n);
    }
    case SettingType::None:
      break;
  }
  return std::wstring();
}

// Lines are split only on LF, so a CR stays at each line end. A final LF adds no empty line, while
// "a\n\nb" gives three lines with an empty middle one.
IniReader::IniReader(const std::wstring& text) {
  // Whole lines, however long: a line is never cut into pieces that would be read as
  // lines of their own.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    lines_.emplace_back(text, start, end - start);
    start = end + 1;
  }
}

// The header matches as a line prefix, so a trailing CR does not stop it, and the first matching
// line is used. With a null header, reading starts at the first line.
bool IniReader::readSection(const SettingsTable& table, const wchar_t* header, std::size_t maxLength) const {
  std::size_t i = 0;
  if (header != nullptr) {
    while (i < lines_.size() && !startsWith(lines_[i], header)) ++i;
    if (i == lines_.size()) return false;
    ++i;
  }
  std::wstring key;
  std::wstring value;
  for (; i < lines_.size(); ++i) {
    const std::wstring& line = lines_[i];
    if (!line.empty() && line[0] == L'[') break;
    if (!line.empty() && line[0] == L'#') continue;
    if (!splitKeyValue(line, key, value)) continue;
    // The table ends at the first row with a null target.
    for (const SettingsRow& row : table) {
      if (row.target == nullptr) break;
      // Every row with this key gets the value, and a later line with the same key overwrites an
      // earlier one. Failed conversions are ignored.
      if (equalsIgnoringCase(key, row.key)) convertValue(row, value, maxLength);
    }
  }
  return true;
}

void IniWriter::writeSection(const SettingsTable& table, const wchar_t* header) {
  // A blank line separates this section from text already written. Each line ends in CR LF.
  if (!text_.empty()) text_ += L"\r\n";
  if (header != nullptr) {
    text_ += header;
    text_ += L"\r\n";
  }
  for (const SettingsRow& row : table) {
    if (row.target == nullptr) break;
    text_ += row.key;
    text_ += L'=';
    text_ += formatValue(row);
    text_ += L"\r\n";
  }
}

}  // namespace vistelo
