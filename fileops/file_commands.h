#pragma once
// What the file commands need of the file system beyond their Viewer operations.

#include <string>

// Whether a file or folder of that name exists, or cannot be looked at (then it is not
// free to take either).
bool nameTakenOnDisk(const std::wstring& path);
