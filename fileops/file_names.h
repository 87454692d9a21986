#pragma once
// Naming the files the file commands make: numbered names on collisions, the name a
// Save As writes, the archive log's record. No file system here: whether a name is
// taken is asked of the caller.

#include <cstdint>
#include <functional>
#include <string>

namespace vistelo {

// The longest path the program makes (a path buffer less its terminator).
constexpr std::size_t kLongestPath = 259;

// `path` with "-NN" (01 to 99) before the extension of its file name, or at its end
// when the file name has no "."; a "." in a folder name never counts.
std::wstring numberedName(const std::wstring& path, std::uint32_t number);

using NameTaken = std::function<bool(const std::wstring&)>;

// `path` when it is free, else the first free numbered name. False when all 99 are
// taken or a candidate would not fit kLongestPath (the path is then left as it was).
bool uniqueName(std::wstring& path, const NameTaken& taken);

// The text from the last backslash on (the backslash included), or all of it.
std::wstring fileNamePart(const std::wstring& path);
// The text before the last backslash; empty when there is none.
std::wstring folderPart(const std::wstring& path);
// `folder` and the file name of `file` joined by one backslash.
std::wstring pathInFolder(const std::wstring& folder, const std::wstring& file);

// Two paths naming the same file as far as their text tells: letter case does not
// count, nor a doubled or trailing backslash.
bool samePath(const std::wstring& a, const std::wstring& b);

// Save As: the name the dialog returned with the type's extension appended unless it
// already ends in it (letter case does not count). Type 1 is JPEG (".jpg"), type 2 BMP
// (".bmp"); any other type gives an empty name.
std::wstring savedImageName(const std::wstring& chosen, std::uint32_t fileType);

// One line of the archive log: where the file was, " -> ", the archive folder.
std::wstring archiveLogRecord(const std::wstring& source, const std::wstring& archiveFolder);

}  // namespace vistelo
