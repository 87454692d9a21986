#pragma once
// The codec list dialog: the system's decoders and the file types they add.
#include <windows.h>

#include <string>

#include "app/app_info.h"

// Shows the list modally, owned by `owner`, inside the program's nested loops.
void showCodecListDialog(HWND owner, NestedLoops& loops, const std::wstring& decoders, const std::wstring& added);
