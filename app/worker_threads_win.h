#pragma once
// The Windows side of the workers' building block: their threads, and the message that
// tells a window a result waits.

#include <windows.h>

#include <functional>

// Starts threads for a worker. Nobody waits for them by their handles: the block knows
// by its own state when they have ended. With `com`, each thread runs in a single-
// threaded apartment of its own (the shell's link object and file operation need one).
std::function<bool(std::function<void()> body)> workerThreadStarter(bool com);

// Posts `message`, which carries nothing, to `window`.
std::function<void()> postsTo(HWND window, UINT message);
