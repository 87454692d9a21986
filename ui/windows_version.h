#pragma once
// The version of Windows the program runs on, 0 when it cannot be read.
int windowsMajorVersion();
int windowsMinorVersion();
