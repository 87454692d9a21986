// The small modal dialogs: number input, text input with a program picker, find/filter
// and the about box. Each procedure keeps its record in the dialog's DWLP_USER slot
// from WM_INITDIALOG on; messages that come before it find none and are left alone.
#include "ui/small_dialogs.h"

#include <cderr.h>
#include <commdlg.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "app/app_info.h"
#include "config/string_tables.h"
#include "resources/resource_ids.h"
#include "ui/dialog_kinds.h"
#include "ui/number_field.h"

const wchar_t* const kHomePage = L"https://vistelo.example/";

namespace {

constexpr int kOkTextString = 0;
constexpr int kFindTitleString = 20;
constexpr int kFindFirstControlString = 21;  // 301 to 305 take 21 to 25
constexpr int kAboutNoteString = 33;
constexpr int kAboutLanguageString = 34;

const wchar_t* dialogString(std::int32_t number) {
  return number == vistelo::kNoDialogString ? L"" : vistelo::langTable().dialogText(number);
}

template <class Record>
Record* recordOf(HWND dialog) {
  return reinterpret_cast<Record*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void keepRecord(HWND dialog, LPARAM record) { SetWindowLongPtrW(dialog, DWLP_USER, record); }

// The whole text of a control, however long: a field cut to a buffer could read as
// another number.
std::wstring controlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

INT_PTR CALLBACK numberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    keepRecord(dialog, lParam);
    const auto* request = reinterpret_cast<const NumberRequest*>(lParam);
    const vistelo::NumberDialogStrings strings = vistelo::numberDialogStrings(request->kind);
    SetWindowTextW(dialog, dialogString(strings.title));
    SetDlgItemTextW(dialog, IDC_DIALOG_LABEL, dialogString(strings.label));
    SetDlgItemTextW(dialog, IDOK, dialogString(kOkTextString));
    wchar_t number[16];
    swprintf(number, 16, L"%u", static_cast<unsigned>(request->value));
    SetDlgItemTextW(dialog, IDC_DIALOG_EDIT, number);
    return TRUE;
  }
  auto* request = recordOf<NumberRequest>(dialog);
  if (request == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          request->value = vistelo::readNumberField(controlText(dialog, IDC_DIALOG_EDIT).c_str(), request->value);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK textDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    keepRecord(dialog, lParam);
    const auto* request = reinterpret_cast<const TextRequest*>(lParam);
    SetWindowTextW(dialog, dialogString(vistelo::textDialogTitle(request->kind)));
    SetDlgItemTextW(dialog, IDOK, dialogString(kOkTextString));
    // No more can be typed than the buffer takes back.
    SendDlgItemMessageW(dialog, IDC_DIALOG_EDIT, EM_LIMITTEXT, TextRequest::kCapacity - 1, 0);
    SetDlgItemTextW(dialog, IDC_DIALOG_EDIT, request->buffer);
    return TRUE;
  }
  auto* request = recordOf<TextRequest>(dialog);
  if (request == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_BROWSE:
          // The picker writes the buffer itself: a program chosen stays even when the
          // dialog is then cancelled.
          pickProgram(dialog, request->buffer);
          SetDlgItemTextW(dialog, IDC_DIALOG_EDIT, request->buffer);
          return TRUE;
        case IDOK:
          GetDlgItemTextW(dialog, IDC_DIALOG_EDIT, request->buffer, TextRequest::kCapacity);
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK findDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    keepRecord(dialog, lParam);
    const auto* record = reinterpret_cast<const vistelo::FindRecord*>(lParam);
    SetWindowTextW(dialog, dialogString(kFindTitleString));
    for (int id = IDC_FIND_FILENAME; id <= IDC_FIND_EXCLUDE; ++id) {
      SetDlgItemTextW(dialog, id, dialogString(kFindFirstControlString + (id - IDC_FIND_FILENAME)));
    }
    SendDlgItemMessageW(dialog, IDC_DIALOG_EDIT, EM_LIMITTEXT, vistelo::FindRecord().text.capacity - 1, 0);
    SetDlgItemTextW(dialog, IDC_DIALOG_EDIT, record->text.c_str());
    CheckDlgButton(dialog, IDC_FIND_FILENAME, record->filenameOnly ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FIND_CASE, record->matchCase ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  auto* record = recordOf<vistelo::FindRecord>(dialog);
  if (record == nullptr) return FALSE;
  if (message == WM_CLOSE) {
    record->action = vistelo::kFindActionCancelled;
    EndDialog(dialog, record->action);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const std::int32_t action = vistelo::findActionForCommand(LOWORD(wParam));
  if (action < 0) return FALSE;
  if (action != vistelo::kFindActionCancelled) {
    // Text and options are taken only when a search is chosen; Cancel keeps the old.
    GetDlgItemTextW(dialog, IDC_DIALOG_EDIT, record->text.chars, static_cast<int>(record->text.capacity));
    record->filenameOnly = IsDlgButtonChecked(dialog, IDC_FIND_FILENAME) == BST_CHECKED;
    record->matchCase = IsDlgButtonChecked(dialog, IDC_FIND_CASE) == BST_CHECKED;
  }
  record->action = action;
  EndDialog(dialog, action);
  return TRUE;
}

// The about box takes no record. Its first three lines are fixed in the template; at
// opening, the two lines below them get the translatable note and the language line,
// so a translation can show who translated it.
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextW(dialog, IDC_ABOUT_NOTE, dialogString(kAboutNoteString));
      SetDlgItemTextW(dialog, IDC_ABOUT_LANGUAGE, dialogString(kAboutLanguageString));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // The box stays open; the focus leaves the button so it shows as pressed no
          // longer while the browser comes up. The shell reports its own failures.
          SetFocus(dialog);
          ShellExecuteW(dialog, nullptr, kHomePage, nullptr, nullptr, SW_SHOWNORMAL);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

INT_PTR runDialog(HWND owner, int templateId, DLGPROC procedure, LPARAM record) {
  return DialogBoxParamW(appInfo.instance, MAKEINTRESOURCEW(templateId), owner, procedure, record);
}

}  // namespace

bool runNumberDialog(HWND owner, NumberRequest& request) {
  return runDialog(owner, IDD_NUMBER, numberDialogProc, reinterpret_cast<LPARAM>(&request)) == IDOK;
}

bool runTextDialog(HWND owner, TextRequest& request) {
  return runDialog(owner, IDD_TEXT, textDialogProc, reinterpret_cast<LPARAM>(&request)) == IDOK;
}

std::int32_t runFindFilterDialog(HWND owner, vistelo::FindRecord& record) {
  if (runDialog(owner, IDD_FIND, findDialogProc, reinterpret_cast<LPARAM>(&record)) == -1) {
    record.action = vistelo::kFindActionCancelled;
  }
  return record.action;
}

void runAboutBox(HWND owner) { runDialog(owner, IDD_ABOUT, aboutDialogProc, 0); }

bool pickProgram(HWND owner, wchar_t* buffer) {
  // Chosen into a copy: the buffer changes only when a file is picked.
  wchar_t chosen[TextRequest::kCapacity];
  lstrcpynW(chosen, buffer, TextRequest::kCapacity);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  // Owned by the dialog that asks, so that dialog cannot be answered or asked again
  // while the picker is open.
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = L"EXE Files (*.exe)\0*.exe\0";
  dialog.lpstrFile = chosen;
  dialog.nMaxFile = TextRequest::kCapacity;
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  dialog.lpstrDefExt = L"exe";
  if (!GetOpenFileNameW(&dialog)) {
    // A text that is no file name (quotes, arguments) makes the picker refuse to open
    // at all; it then opens without one.
    if (CommDlgExtendedError() != FNERR_INVALIDFILENAME || chosen[0] == 0) return false;
    chosen[0] = 0;
    if (!GetOpenFileNameW(&dialog)) return false;
  }
  lstrcpynW(buffer, chosen, TextRequest::kCapacity);
  return true;
}
