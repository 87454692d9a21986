#pragma once
// The desktop wallpaper: the program's own wallpaper file set in a style, Clear and
// Restore. Making the file from the picture on screen is the wallpaper worker's.
#include <string>

// The wallpaper file as the last run left it, in `style`.
void setWallpaperFromFile(const std::wstring& wallpaperPath, int style);
void clearWallpaper();
void restoreWallpaper();
// The file the worker has written goes on the desktop; a style other than 0 is set too.
void showWrittenWallpaper(const std::wstring& wallpaperPath, int style);
