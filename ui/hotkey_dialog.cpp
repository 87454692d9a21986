// The hotkey dialog polls the keyboard every 50 ms: whatever key is held down (of those
// a hotkey can have) becomes the candidate, so any key can be chosen, Esc included.
#include "ui/hotkey_dialog.h"

#include "app/app_info.h"
#include "config/string_tables.h"
#include "resources/resource_ids.h"

namespace {

// Timer id for the key poll, killed whenever the dialog answers, cancels or is destroyed.
constexpr UINT_PTR kKeyPollTimer = 1030;
constexpr UINT kKeyPollMilliseconds = 50;

constexpr int kOkString = 0;
constexpr int kCancelString = 1;
constexpr int kTitleString = 26;
constexpr int kPromptString = 27;
// Strings 28 to 31 label the four boxes, in the order in which the box ids count up.
constexpr int kFirstBoxString = 28;  // Control, Shift, Alt, Win
constexpr int kHotkeyUnavailable = 22;

// The loops over the boxes add i to IDC_HOTKEY_CONTROL, so the four ids must be consecutive.
static_assert(IDC_HOTKEY_SHIFT == IDC_HOTKEY_CONTROL + 1 && IDC_HOTKEY_ALT == IDC_HOTKEY_CONTROL + 2 &&
                  IDC_HOTKEY_WIN == IDC_HOTKEY_CONTROL + 3,
              "the modifier boxes are numbered in their order");

// Gives the hotkey code the live keyboard: key states, scan codes and key names.
class SystemKeyboard : public vistelo::KeyboardProbe {
 public:
  bool keyDown(std::uint32_t virtualKey) const override {
    // The high bit is set while the key is down at the moment of the call.
    return (GetAsyncKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0;
  }
  std::uint32_t scanCode(std::uint32_t virtualKey) const override {
    return MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  }
  bool keyName(std::int32_t nameParam, vistelo::KeyNameText& name) const override {
    return GetKeyNameTextW(nameParam, name.chars, static_cast<int>(name.capacity)) > 0;
  }
};

// While the dialog is open the keys pressed are there to be picked, not to act on the
// dialog: Esc would cancel it, a letter would press the button it is the mnemonic of,
// Space would flip a check box. Only Enter still reaches it, for OK.
HWND keyFilteredDialog = nullptr;
// One filtered dialog at a time: the hook and its dialog are file-wide globals, set in initialise
// and cleared at WM_DESTROY.
HHOOK keyFilter = nullptr;

bool reachesTheDialog(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Of the key messages only Enter passes; every other kind of message passes untouched.
      return message.wParam == VK_RETURN;
    case WM_CHAR:
    case WM_SYSCHAR:
      return message.wParam == L'\r';
    default:
      return true;
  }
}

LRESULT CALLBACK filterDialogKeys(int code, WPARAM wParam, LPARAM lParam) {
  // Only messages for the dialog and its children are looked at; an owned message box is not a
  // child, so its keys pass.
  if (code == MSGF_DIALOGBOX && keyFilteredDialog != nullptr) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    const bool inDialog = message.hwnd == keyFilteredDialog || IsChild(keyFilteredDialog, message.hwnd);
    // Returning TRUE swallows the message so it is never dispatched; the poll still sees the key
    // through GetAsyncKeyState.
    if (inDialog && !reachesTheDialog(message)) return TRUE;
  }
  return CallNextHookEx(keyFilter, code, wParam, lParam);
}

void startKeyFilter(HWND dialog) {
  keyFilteredDialog = dialog;
  // Hooked for this thread alone, which runs the dialog's loop.
  keyFilter = SetWindowsHookExW(WH_MSGFILTER, filterDialogKeys, nullptr, GetCurrentThreadId());
}

void stopKeyFilter() {
  if (keyFilter != nullptr) UnhookWindowsHookEx(keyFilter);
  keyFilter = nullptr;
  keyFilteredDialog = nullptr;
}

const wchar_t* dialogString(int number) { return vistelo::langTable().dialogText(number); }

// Null until WM_INITDIALOG stores the request, so messages before it are left to the default
// handling.
HotkeyRequest* requestOf(HWND dialog) { return reinterpret_cast<HotkeyRequest*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

void startPolling(HWND dialog) { SetTimer(dialog, kKeyPollTimer, kKeyPollMilliseconds, nullptr); }

void initialise(HWND dialog, HotkeyRequest& request) {
  SetWindowTextW(dialog, dialogString(kTitleString));
  SetDlgItemTextW(dialog, IDC_DIALOG_LABEL, dialogString(kPromptString));
  SetDlgItemTextW(dialog, IDOK, dialogString(kOkString));
  SetDlgItemTextW(dialog, IDC_HOTKEY_CANCEL, dialogString(kCancelString));
  const vistelo::ModifierBoxes boxes = vistelo::boxesFromModifiers(request.record.combo.modifiers);
  for (int i = 0; i < vistelo::kModifierBoxCount; ++i) {
    SetDlgItemTextW(dialog, IDC_HOTKEY_CONTROL + i, dialogString(kFirstBoxString + i));
    CheckDlgButton(dialog, IDC_HOTKEY_CONTROL + i, boxes.checked[i] ? BST_CHECKED : BST_UNCHECKED);
  }
  // The candidate starts as the stored key, with its name in place of the prompt when it has one.
  request.key = request.record.combo.virtualKey;
  const vistelo::KeyNameText name = vistelo::hotkeyKeyName(SystemKeyboard(), request.key);
  if (!name.empty()) SetDlgItemTextW(dialog, IDC_DIALOG_LABEL, name.c_str());
  startKeyFilter(dialog);
  startPolling(dialog);
}

void pollKeys(HWND dialog, HotkeyRequest& request) {
  const vistelo::HeldKey held = vistelo::heldHotkeyKey(SystemKeyboard());
  // Nothing held, or the key already chosen: the label is left as it is.
  if (held.virtualKey == vistelo::kNoKey || held.virtualKey == request.key) return;
  request.key = held.virtualKey;
  SetDlgItemTextW(dialog, IDC_DIALOG_LABEL, held.name.c_str());
}

void answer(HWND dialog, HotkeyRequest& request) {
  // The poll stops while answering, so a key pressed in the message box cannot change the
  // candidate; it restarts below unless the dialog ended.
  KillTimer(dialog, kKeyPollTimer);
  vistelo::ModifierBoxes boxes;
  for (int i = 0; i < vistelo::kModifierBoxCount; ++i)
    boxes.checked[i] = IsDlgButtonChecked(dialog, IDC_HOTKEY_CONTROL + i) == BST_CHECKED;
  const vistelo::HotkeyCombo wanted = {vistelo::modifiersFromBoxes(boxes), request.key};
  // Unchanged or changed ends the dialog with OK; unavailable and nothing chosen keep it open for
  // another choice.
  switch (vistelo::changeHotkey(request.record, wanted, request.host)) {
    case vistelo::HotkeyChange::kUnchanged:
    case vistelo::HotkeyChange::kChanged:
      EndDialog(dialog, IDOK);
      return;
    case vistelo::HotkeyChange::kUnavailable:
      // Owned by the dialog, which waits under it for another choice.
      MessageBoxW(dialog, vistelo::langTable().messageText(kHotkeyUnavailable), appInfo.caption,
                  MB_ICONINFORMATION);
      break;
    case vistelo::HotkeyChange::kNothingChosen:
      break;
  }
  startPolling(dialog);
}

void cancel(HWND dialog) {
  KillTimer(dialog, kKeyPollTimer);
  EndDialog(dialog, IDCANCEL);
}

INT_PTR CALLBACK hotkeyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Stored before initialise so requestOf finds it for every later message.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    initialise(dialog, *reinterpret_cast<HotkeyRequest*>(lParam));
    return TRUE;
  }
  HotkeyRequest* request = requestOf(dialog);
  if (request == nullptr) return FALSE;
  switch (message) {
    case WM_TIMER:
      if (wParam == kKeyPollTimer) pollKeys(dialog, *request);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          answer(dialog, *request);
          return TRUE;
        case IDCANCEL:
        case IDC_HOTKEY_CANCEL:
          cancel(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      cancel(dialog);
      return TRUE;
    case WM_DESTROY:
      // Runs however the dialog ends, so the timer and the hook never outlive it.
      KillTimer(dialog, kKeyPollTimer);
      stopKeyFilter();
      return FALSE;
  }
  return FALSE;
}

}  // namespace

// True only when answer ended the dialog with IDOK; cancel, close and a failure of DialogBoxParamW
// give false.
bool runHotkeyDialog(HWND owner, HotkeyRequest& request) {
  return DialogBoxParamW(appInfo.instance, MAKEINTRESOURCEW(IDD_HOTKEY), owner, hotkeyDialogProc,
                         reinterpret_cast<LPARAM>(&request)) == IDOK;
}
