#pragma once
// Numbers of the program's resources, shared by the resource script and the code.

#define IDD_MAIN 1000
#define IDI_MAIN 1000
#define IDR_ACCELERATORS 1000
#define IDR_MAIN_MENU 1000
#define IDR_CATALOG_MENU 104
#define IDD_CATALOG 104

#define CMD_SAVE_NOW 1501
#define CMD_SAVE_AS 1502
#define CMD_SAVE_ON_EXIT 1503
#define CMD_SAVE_FOLDER 1504
#define CMD_EXIT 1515

// The small dialogs and their controls.
#define IDD_ABOUT 101
#define IDD_NUMBER 102
#define IDD_TEXT 103
#define IDD_FIND 300
#define IDC_DIALOG_LABEL 201
#define IDC_DIALOG_EDIT 202
#define IDC_BROWSE 203
#define IDC_ABOUT_NOTE 204
#define IDC_ABOUT_LANGUAGE 205
#define IDC_FIND_FILENAME 301
#define IDC_FIND_CASE 302
#define IDC_FIND_FIND 303
#define IDC_FIND_FILTER 304
#define IDC_FIND_EXCLUDE 305

// The show/hide hotkey dialog: the prompt is IDC_DIALOG_LABEL, the modifiers are four
// check boxes in a row (Control, Shift, Alt, Win), Cancel has a number of its own.
#define IDD_HOTKEY 410
#define IDC_HOTKEY_CONTROL 411
#define IDC_HOTKEY_SHIFT 412
#define IDC_HOTKEY_ALT 413
#define IDC_HOTKEY_WIN 414
#define IDC_HOTKEY_CANCEL 203

// The codec list: the system's decoders, and the types System Codecs adds.
#define IDD_CODECS 420
#define IDC_CODECS_DECODERS 421
#define IDC_CODECS_ADDED 422
