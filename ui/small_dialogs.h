#pragma once
// The small modal dialogs. Each takes a record: the dialog opens with what the record
// holds and writes the user's answer back into it. The command that opened it acts on
// the answer.

#include <windows.h>

#include <cstdint>

#include "exhibit/find_record.h"

// The number input (dialog 102): the kind picks the title and label.
struct NumberRequest {
  std::int32_t kind;
  std::uint32_t value;  // the number shown, and the answer; kept when cancelled
};

// The text input with a program picker (dialog 103).
struct TextRequest {
  static constexpr int kCapacity = 260;  // wide characters, terminator included
  std::int32_t kind;
  wchar_t* buffer;  // kCapacity characters: the text shown, and the answer
};

// The page the about box's button opens.
extern const wchar_t* const kHomePage;

// Each runs its dialog over `owner` until the user closes it. True when the user
// answered with OK; false when the dialog was cancelled or could not be opened.
bool runNumberDialog(HWND owner, NumberRequest& request);
bool runTextDialog(HWND owner, TextRequest& request);
// Returns the chosen action, also stored in the record (cancelled when the dialog
// could not be opened).
std::int32_t runFindFilterDialog(HWND owner, vistelo::FindRecord& record);
void runAboutBox(HWND owner);

// An open-file dialog for a program: the full path of the ".exe" chosen replaces the
// buffer (TextRequest::kCapacity characters); without a choice it stays as it was.
bool pickProgram(HWND owner, wchar_t* buffer);
