// vdriver: console helper that the end-to-end tests run under Wine beside
// Vistelo.exe, to look at and poke its windows from outside the process.
//
//   vdriver.exe serve          read commands from stdin, one per line
//   vdriver.exe COMMAND ARGS   run one command and exit
//
// Every reply is exactly one line of JSON on stdout, flushed at once.
// Failures answer {"ok":false,"error":"..."}; everything else carries "ok":true.
// Numbers may be written in decimal or with a 0x prefix; window handles are
// printed as "0x..." strings. Texts are UTF-8. CAPTION is the rest of the line,
// so it may hold spaces.
//
//   find MS HIDDEN CAPTION        unowned top-level "#32770" window whose caption is
//                                 CAPTION or holds " - CAPTION",
//                                 waiting up to MS; HIDDEN=1 also
//                                 accepts invisible windows -> {"hwnd":..|null}
//   info HWND                     caption, class, pid, tid, style, exstyle,
//                                 visible, enabled, foreground, owner, parent, rect, client,
//                                 origin (the client area's top left on screen)
//   post HWND MSG WPARAM LPARAM   PostMessageW
//   send HWND MSG WPARAM LPARAM MS
//                                 SendMessageTimeoutW (SMTO_ABORTIFHUNG);
//                                 {"result":N} (N as unsigned) or ok:false with
//                                 the error code when it timed out or the
//                                 window went away meanwhile
//   key HWND VK [MODS]            presses VK with MODS (a '+'-joined set of
//                                 ctrl, shift, alt). When HWND's thread holds
//                                 the foreground, as real input (SendInput, to
//                                 the focus of that thread, which holds the
//                                 menu or dialog the tests aim at),
//                                 modifiers and key in one ordered stream;
//                                 otherwise posted as WM_KEYDOWN/WM_KEYUP (the
//                                 WM_SYSKEY* pair with alt) with the modifiers
//                                 pressed in the target thread's key state
//                                 (AttachThreadInput) while the key goes
//                                 through. Either way it passes through the
//                                 owner's message loop and accelerator table.
//   move HWND X Y [W H]           SetWindowPos: moves (and with W H also sizes)
//                                 the window without activating it
//   gone HWND MS                  waits until HWND no longer exists
//                                 -> {"gone":true|false}
//   dialog MS OWNER EXCLUDE [CAPTION]
//                                 a visible "#32770" window other than EXCLUDE
//                                 whose owner is OWNER (0: any owner) and, when
//                                 given, whose caption is CAPTION; waits up to
//                                 MS -> {"hwnd":..., "caption":..., "texts":[..],
//                                 "buttons":[{"id":N,"text":..}]} or hwnd null
//   children HWND                 every descendant: hwnd, id, class, text,
//                                 style, visible
//   popups MS HWND                visible popup menus of HWND's process, waiting
//                                 up to MS for one -> {"popups":[{hwnd, rect}]}
//   pixel X Y WANTED TOL MS       a screen pixel, polled up to MS until within
//                                 TOL of WANTED (0xRRGGBB; -1: any) ->
//                                 {"matched":bool, "rgb":N}
//   track X Y MS                  a screen pixel watched for MS: each colour it shows, with
//                                 the milliseconds since the watch began when it came
//                                 (at most 4000 changes) -> {"changes":[[ms, rgb], ..]}
//   cover X Y W H / uncover       lays a black window of its own over the
//                                 screen / takes it away again
//   cursor X Y                    SetCursorPos: puts the mouse cursor on the screen
//                                 point (posted mouse messages do not move it)
//                                 -> {"at":[x, y]} where GetCursorPos then finds it
//   settext HWND TEXT             WM_SETTEXT to a control (an edit field), sent
//                                 with a time-out; TEXT is the rest of the line
//   press DLG ID                  clicks the dialog's button ID (1 = IDOK,
//                                 2 = IDCANCEL, 6 = IDYES, 7 = IDNO ...) by
//                                 posting WM_COMMAND(ID, BN_CLICKED) to DLG
//   status HWND                   texts of the parts of the first
//                                 "msctls_statusbar32" below HWND, read through
//                                 memory allocated in the owning process
//                                 and their right edges
//                                 -> {"hwnd":..., "parts":[..], "edges":[..]} or hwnd null
//   items LV FIRST N              a list view's item count, focused item, selected
//                                 items (the first 1000) and the screen rectangles
//                                 of the icons and labels of items FIRST..FIRST+N-1
//                                 (N <= 200) -> {"count", "focused", "selected":[..],
//                                 "rects":[..], "labels":[..]}
//   dropfiles X Y FILE|FILE...    drags the files (all in one folder) with OLE drag and
//                                 drop, as the shell's data object, and drops them at
//                                 the screen point (X, Y), copy and move allowed
//                                 -> {"result":HRESULT, "effect":N}
//   metrics                       screen size, sizing frame, caption height,
//                                 work area, the screen's dots per inch
//   dpichanged HWND DPI L T R B   sends WM_DPICHANGED for DPI with the suggested
//                                 rectangle (L, T, R, B), as a move to a monitor of
//                                 that DPI does
//   pid HWND                      only the owning process id
//   shortcut TARGET|SHORTCUT      writes a shortcut file SHORTCUT pointing at TARGET
//   manifest EXE                  the DPI settings the executable's own manifest gives
//                                 Windows -> {"dpiAware":.., "dpiAwareness":..}
//   hotkey MODS VK                whether RegisterHotKey can take that key now (it is
//                                 let go at once) -> {"free":bool, "error":N}
//   hold VK MS                    holds VK down for MS as real input (SendInput), for
//                                 what polls the keyboard instead of reading messages
//   clipput W H RGB               puts a W x H bitmap of one colour on the clipboard
//   clipdib W H BITS TOP BOTTOM   puts a bottom-up CF_DIB of BITS (24 or 32) per pixel on
//                                 the clipboard, its upper half of colour TOP, its lower
//                                 half BOTTOM (0xRRGGBB), as a program that copies a
//                                 picture would
//   clipget                       the clipboard's bitmap -> {"bitmap":bool, "width":N,
//                                 "height":N, "rgb":N (its top-left pixel), "rgb2":N
//                                 (its bottom-right pixel)}
//   decoy open CAPTION            a visible unowned "#32770" window of the driver's own
//                                 with that caption, as another program's dialog could be
//   decoy count                   how many WM_USER+5 it has been posted since it opened
//                                 or was last counted -> {"closes":N}
//   decoy close                   destroys it
//   tray has HWND ID              whether the notification area holds that window's icon
//                                 ID -> {"icon":bool}
//   tray forget HWND ID           takes the icon out of the notification area behind the
//                                 program's back, as a restarted taskbar would have lost it
//   tray created HWND             posts "TaskbarCreated", as a new taskbar broadcasts it
//   quit                          ends serve mode

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), &s[0], n, nullptr, nullptr);
    return s;
}

std::wstring wide(const std::string& s) {
    if (s.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), (int)s.size(), nullptr, 0);
    std::wstring w(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), (int)s.size(), &w[0], n);
    return w;
}

// JSON string literal of UTF-8 text.
std::string jstr(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += (char)c;
            }
        }
    }
    return out + "\"";
}

std::string jstr(const std::wstring& w) { return jstr(utf8(w)); }

std::string jhwnd(HWND h) {
    if (!h) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "\"0x%llx\"", (unsigned long long)(ULONG_PTR)h);
    return buf;
}

std::string jhex(unsigned long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "\"0x%llx\"", v);
    return buf;
}

std::string jnum(long long v) { return std::to_string(v); }

std::string jrect(const RECT& r) {
    return "[" + jnum(r.left) + "," + jnum(r.top) + "," + jnum(r.right) + "," + jnum(r.bottom) + "]";
}

std::string fail(const std::string& why) { return "{\"ok\":false,\"error\":" + jstr(why) + "}"; }

std::string fail_code(const std::string& why, DWORD code) {
    return "{\"ok\":false,\"error\":" + jstr(why) + ",\"code\":" + jnum(code) + "}";
}

// Splits off the next blank-separated word; the remainder stays in `rest`.
std::string word(std::string& rest) {
    size_t b = rest.find_first_not_of(" \t");
    if (b == std::string::npos) { rest.clear(); return {}; }
    size_t e = rest.find_first_of(" \t", b);
    std::string w = rest.substr(b, e == std::string::npos ? std::string::npos : e - b);
    rest = e == std::string::npos ? std::string() : rest.substr(e + 1);
    return w;
}

bool number(const std::string& s, unsigned long long& out) {
    if (s.empty()) return false;
    bool neg = s[0] == '-';
    const char* p = s.c_str() + (neg ? 1 : 0);
    char* end = nullptr;
    unsigned long long v = std::strtoull(p, &end, 0);
    if (end == p || *end) return false;
    out = neg ? (unsigned long long)(-(long long)v) : v;
    return true;
}

struct Args {
    std::string rest;
    bool bad = false;
    unsigned long long num() {
        unsigned long long v = 0;
        if (!number(word(rest), v)) bad = true;
        return v;
    }
    HWND hwnd() { return (HWND)(ULONG_PTR)num(); }
    std::string text() {  // remainder of the line, leading blanks dropped
        size_t b = rest.find_first_not_of(" \t");
        return b == std::string::npos ? std::string() : rest.substr(b);
    }
};

std::wstring window_text(HWND h) {
    wchar_t buf[4096];
    buf[0] = 0;
    int n = GetWindowTextW(h, buf, 4096);
    return std::wstring(buf, n > 0 ? n : 0);
}

// The text a control holds now (an edit's contents): asked of the window itself, since
// GetWindowText of another process's window gives only the text it was created with.
std::wstring control_text(HWND h) {
    wchar_t buf[4096];
    buf[0] = 0;
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXT, 4096, (LPARAM)buf, SMTO_ABORTIFHUNG, 2000, &copied)) return window_text(h);
    return std::wstring(buf, copied < 4096 ? copied : 0);
}

std::wstring class_name(HWND h) {
    wchar_t buf[256];
    int n = GetClassNameW(h, buf, 256);
    return std::wstring(buf, n > 0 ? n : 0);
}

// Bounded poll: calls `probe` until it is true or `ms` have passed.
template <class F> bool wait_for(DWORD ms, F probe) {
    DWORD start = GetTickCount();
    for (;;) {
        if (probe()) return true;
        if (GetTickCount() - start >= ms) return false;
        Sleep(20);
    }
}

struct TopSearch {
    std::wstring caption;
    bool hidden;
    HWND found;
};

BOOL CALLBACK find_top(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<TopSearch*>(lp);
    if (class_name(h) != L"#32770") return TRUE;
    // Message boxes carry the same caption but always have an owner.
    if (GetWindow(h, GW_OWNER) != nullptr) return TRUE;
    if (!s->hidden && !IsWindowVisible(h)) return TRUE;
    // The program's caption is "Vistelo" alone or after the name of the picture shown.
    const std::wstring text = window_text(h);
    if (text != s->caption && text.find(L" - " + s->caption) == std::wstring::npos) return TRUE;
    s->found = h;
    return FALSE;
}

std::string cmd_find(Args& a) {
    DWORD ms = (DWORD)a.num();
    bool hidden = a.num() != 0;
    std::string caption = a.text();
    if (a.bad) return fail("usage: find MS HIDDEN CAPTION");
    TopSearch s{wide(caption), hidden, nullptr};
    wait_for(ms, [&] {
        s.found = nullptr;
        EnumWindows(find_top, (LPARAM)&s);
        return s.found != nullptr;
    });
    return "{\"ok\":true,\"hwnd\":" + jhwnd(s.found) + "}";
}

std::string cmd_info(Args& a) {
    HWND h = a.hwnd();
    if (a.bad) return fail("usage: info HWND");
    if (!IsWindow(h)) return fail("no such window");
    DWORD pid = 0;
    DWORD tid = GetWindowThreadProcessId(h, &pid);
    RECT wr{}, cr{};
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(h, &wp);
    std::string r = "{\"ok\":true,\"hwnd\":" + jhwnd(h);
    r += ",\"caption\":" + jstr(window_text(h));
    r += ",\"class\":" + jstr(class_name(h));
    r += ",\"pid\":" + jnum(pid) + ",\"tid\":" + jnum(tid);
    r += ",\"style\":" + jhex((DWORD)GetWindowLongW(h, GWL_STYLE));
    r += ",\"exstyle\":" + jhex((DWORD)GetWindowLongW(h, GWL_EXSTYLE));
    r += std::string(",\"visible\":") + (IsWindowVisible(h) ? "true" : "false");
    r += std::string(",\"enabled\":") + (IsWindowEnabled(h) ? "true" : "false");
    r += std::string(",\"iconic\":") + (IsIconic(h) ? "true" : "false");
    r += std::string(",\"zoomed\":") + (IsZoomed(h) ? "true" : "false");
    r += std::string(",\"foreground\":") + (GetForegroundWindow() == h ? "true" : "false");
    r += ",\"owner\":" + jhwnd(GetWindow(h, GW_OWNER));
    r += ",\"parent\":" + jhwnd(GetAncestor(h, GA_PARENT));
    r += ",\"rect\":" + jrect(wr) + ",\"client\":" + jrect(cr);
    POINT origin = {0, 0};
    ClientToScreen(h, &origin);
    r += ",\"origin\":[" + jnum(origin.x) + "," + jnum(origin.y) + "]";
    r += ",\"normal\":" + jrect(wp.rcNormalPosition);
    r += ",\"showcmd\":" + jnum(wp.showCmd);
    return r + "}";
}

std::string cmd_post(Args& a) {
    HWND h = a.hwnd();
    UINT msg = (UINT)a.num();
    WPARAM wp = (WPARAM)a.num();
    LPARAM lp = (LPARAM)a.num();
    if (a.bad) return fail("usage: post HWND MSG WPARAM LPARAM");
    if (!PostMessageW(h, msg, wp, lp)) return fail_code("PostMessage failed", GetLastError());
    return "{\"ok\":true}";
}

std::string cmd_send(Args& a) {
    HWND h = a.hwnd();
    UINT msg = (UINT)a.num();
    WPARAM wp = (WPARAM)a.num();
    LPARAM lp = (LPARAM)a.num();
    UINT ms = (UINT)a.num();
    if (a.bad) return fail("usage: send HWND MSG WPARAM LPARAM MS");
    DWORD_PTR result = 0;
    SetLastError(0);
    if (!SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG | SMTO_BLOCK, ms, &result)) {
        DWORD err = GetLastError();
        return fail_code(IsWindow(h) ? "SendMessageTimeout failed" : "window gone", err);
    }
    return "{\"ok\":true,\"result\":" + std::to_string((unsigned long long)result) + "}";
}

bool has_mod(const std::string& mods, const char* name) {
    std::string m = "+" + mods + "+";
    return m.find(std::string("+") + name + "+") != std::string::npos;
}

std::string cmd_key(Args& a) {
    HWND h = a.hwnd();
    UINT vk = (UINT)a.num();
    std::string mods = word(a.rest);
    if (a.bad) return fail("usage: key HWND VK [ctrl+shift+alt]");
    if (!IsWindow(h)) return fail("no such window");
    bool ctrl = has_mod(mods, "ctrl"), shift = has_mod(mods, "shift"), alt = has_mod(mods, "alt");

    DWORD target = GetWindowThreadProcessId(h, nullptr);
    DWORD_PTR ignored;
    // When the target's thread holds the foreground, the key is typed as real input:
    // modifiers and key travel in one ordered stream, so the key always sees its own
    // modifiers, however busy the program is when it comes to read them.
    if (GetWindowThreadProcessId(GetForegroundWindow(), nullptr) == target) {
        std::vector<INPUT> keys;
        auto press = [&keys](WORD key, bool release) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = key;
            in.ki.wScan = (WORD)MapVirtualKeyW(key, 0 /* MAPVK_VK_TO_VSC */);
            in.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
            keys.push_back(in);
        };
        const WORD held[] = {(WORD)(ctrl ? VK_CONTROL : 0), (WORD)(shift ? VK_SHIFT : 0), (WORD)(alt ? VK_MENU : 0)};
        for (WORD m : held)
            if (m) press(m, false);
        press((WORD)vk, false);
        press((WORD)vk, true);
        for (int i = 2; i >= 0; --i)
            if (held[i]) press(held[i], true);
        if (SendInput((UINT)keys.size(), keys.data(), sizeof(INPUT)) != keys.size())
            return fail_code("SendInput failed", GetLastError());
        for (int i = 0; i < 3 && IsWindow(h); ++i)
            SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
        return "{\"ok\":true,\"typed\":true}";
    }

    // Otherwise the key is posted. Modifiers live in the target thread's input state;
    // share it for as long as the key is in flight so TranslateAccelerator sees them.
    DWORD self = GetCurrentThreadId();
    bool attached = false;
    BYTE saved[256] = {};
    if (ctrl || shift || alt) {
        attached = AttachThreadInput(self, target, TRUE) != FALSE;
        GetKeyboardState(saved);
        BYTE st[256];
        std::memcpy(st, saved, sizeof st);
        if (ctrl) st[VK_CONTROL] = st[VK_LCONTROL] = 0x80;
        if (shift) st[VK_SHIFT] = st[VK_LSHIFT] = 0x80;
        if (alt) st[VK_MENU] = st[VK_LMENU] = 0x80;
        SetKeyboardState(st);
    }
    // Wine lets a thread reuse the key state it last read for up to 50 ms: wait that
    // out, so the target sees the modifiers of this key and not those of the last.
    Sleep(60);
    UINT scan = MapVirtualKeyW(vk, 0 /* MAPVK_VK_TO_VSC */);
    LPARAM down = 1 | ((LPARAM)scan << 16) | (alt ? (1 << 29) : 0);
    LPARAM up = down | (1u << 30) | (1u << 31);
    UINT mdown = alt ? WM_SYSKEYDOWN : WM_KEYDOWN, mup = alt ? WM_SYSKEYUP : WM_KEYUP;
    bool ok = PostMessageW(h, mdown, vk, down) != FALSE;
    // The key going down may already have ended the window (Esc on a popup menu):
    // then the key-up has nowhere to go, and that is no failure.
    if (ok && !PostMessageW(h, mup, vk, up) && IsWindow(h)) ok = false;
    // The key is taken before this returns, so the next key's modifiers never reach
    // it. A thread answers sent messages before it takes posted ones, so one answered
    // WM_NULL proves nothing; a later one is only answered at the thread's next look
    // at its queue. Each send is bounded.
    for (int i = 0; i < 3 && IsWindow(h); ++i) SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
    if (ctrl || shift || alt) {
        SetKeyboardState(saved);
        if (attached) AttachThreadInput(self, target, FALSE);
    }
    if (!ok) return fail_code("PostMessage failed", GetLastError());
    return std::string("{\"ok\":true,\"attached\":") + (attached ? "true" : "false") + "}";
}

std::string cmd_move(Args& a) {
    HWND h = a.hwnd();
    int x = (int)a.num(), y = (int)a.num();
    bool sized = !a.text().empty();
    int w = sized ? (int)a.num() : 0, hgt = sized ? (int)a.num() : 0;
    if (a.bad) return fail("usage: move HWND X Y [W H]");
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (sized ? 0u : (UINT)SWP_NOSIZE);
    if (!SetWindowPos(h, nullptr, x, y, w, hgt, flags)) return fail_code("SetWindowPos failed", GetLastError());
    return "{\"ok\":true}";
}

std::string cmd_gone(Args& a) {
    HWND h = a.hwnd();
    DWORD ms = (DWORD)a.num();
    if (a.bad) return fail("usage: gone HWND MS");
    bool gone = wait_for(ms, [&] { return !IsWindow(h); });
    return std::string("{\"ok\":true,\"gone\":") + (gone ? "true" : "false") + "}";
}

BOOL CALLBACK collect_child(HWND h, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

std::vector<HWND> descendants(HWND h) {
    std::vector<HWND> out;
    EnumChildWindows(h, collect_child, (LPARAM)&out);
    return out;
}

bool is_button_class(HWND c, LONG style) {
    if (_wcsicmp(class_name(c).c_str(), L"Button") != 0) return false;
    LONG type = style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_COMMANDLINK ||
           type == BS_DEFCOMMANDLINK || type == BS_SPLITBUTTON || type == BS_DEFSPLITBUTTON;
}

std::string describe_dialog(HWND d) {
    std::string texts = "[", buttons = "[";
    for (HWND c : descendants(d)) {
        if (!IsWindowVisible(c)) continue;
        LONG style = GetWindowLongW(c, GWL_STYLE);
        std::wstring cls = class_name(c);
        if (_wcsicmp(cls.c_str(), L"Static") == 0) {
            std::wstring t = window_text(c);
            if ((style & SS_TYPEMASK) == SS_ICON || t.empty()) continue;
            if (texts.size() > 1) texts += ",";
            texts += jstr(t);
        } else if (is_button_class(c, style)) {
            if (buttons.size() > 1) buttons += ",";
            buttons += "{\"id\":" + jnum(GetDlgCtrlID(c)) + ",\"text\":" + jstr(window_text(c)) + "}";
        }
    }
    return ",\"caption\":" + jstr(window_text(d)) + ",\"texts\":" + texts + "],\"buttons\":" + buttons + "]";
}

struct DialogSearch {
    HWND owner, exclude;
    bool by_caption;
    std::wstring caption;
    HWND found;
};

BOOL CALLBACK find_dialog(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<DialogSearch*>(lp);
    if (h == s->exclude || !IsWindowVisible(h) || class_name(h) != L"#32770") return TRUE;
    if (s->owner && GetWindow(h, GW_OWNER) != s->owner) return TRUE;
    if (s->by_caption && window_text(h) != s->caption) return TRUE;
    s->found = h;
    return FALSE;
}

std::string cmd_dialog(Args& a) {
    DWORD ms = (DWORD)a.num();
    HWND owner = a.hwnd();
    HWND exclude = a.hwnd();
    std::string caption = a.text();
    if (a.bad) return fail("usage: dialog MS OWNER EXCLUDE [CAPTION]");
    DialogSearch s{owner, exclude, !caption.empty(), wide(caption), nullptr};
    wait_for(ms, [&] {
        s.found = nullptr;
        EnumWindows(find_dialog, (LPARAM)&s);
        return s.found != nullptr;
    });
    if (!s.found) return "{\"ok\":true,\"hwnd\":null}";
    return "{\"ok\":true,\"hwnd\":" + jhwnd(s.found) + describe_dialog(s.found) + "}";
}

std::string cmd_children(Args& a) {
    HWND h = a.hwnd();
    if (a.bad) return fail("usage: children HWND");
    if (!IsWindow(h)) return fail("no such window");
    std::string r = "{\"ok\":true,\"children\":[";
    bool first = true;
    for (HWND c : descendants(h)) {
        if (!first) r += ",";
        first = false;
        r += "{\"hwnd\":" + jhwnd(c) + ",\"id\":" + jnum(GetDlgCtrlID(c)) + ",\"class\":" + jstr(class_name(c)) +
             ",\"text\":" + jstr(control_text(c)) + ",\"style\":" + jhex((DWORD)GetWindowLongW(c, GWL_STYLE)) +
             ",\"visible\":" + (IsWindowVisible(c) ? "true" : "false") + "}";
    }
    return r + "]}";
}

// Visible popup menus (class #32768) of the process that owns HWND, after waiting up
// to MS for at least one; each with its rectangle.
struct PopupSearch {
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK find_popup(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<PopupSearch*>(lp);
    DWORD process = 0;
    GetWindowThreadProcessId(h, &process);
    if (process == s->process && IsWindowVisible(h) && class_name(h) == L"#32768") s->found.push_back(h);
    return TRUE;
}

std::string cmd_popups(Args& a) {
    DWORD ms = (DWORD)a.num();
    HWND h = a.hwnd();
    if (a.bad) return fail("usage: popups MS HWND");
    if (!IsWindow(h)) return fail("no such window");
    PopupSearch s{0, {}};
    GetWindowThreadProcessId(h, &s.process);
    wait_for(ms, [&] {
        s.found.clear();
        EnumWindows(find_popup, (LPARAM)&s);
        return !s.found.empty();
    });
    std::string r = "{\"ok\":true,\"popups\":[";
    for (size_t i = 0; i < s.found.size(); ++i) {
        RECT rc = {};
        GetWindowRect(s.found[i], &rc);
        if (i) r += ",";
        r += "{\"hwnd\":" + jhwnd(s.found[i]) + ",\"rect\":" + jrect(rc) + "}";
    }
    return r + "]}";
}

std::string cmd_clipput(Args& a) {
    int width = (int)a.num(), height = (int)a.num();
    unsigned rgb = (unsigned)a.num();
    if (a.bad || width <= 0 || height <= 0) return fail("usage: clipput W H RGB");
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    bool put = false;
    for (int tries = 0; tries < 20 && !put; ++tries) {
        if (OpenClipboard(nullptr)) {
            put = EmptyClipboard() && SetClipboardData(CF_BITMAP, bitmap) != nullptr;
            CloseClipboard();
        } else {
            Sleep(50);
        }
    }
    if (!put) DeleteObject(bitmap);
    return std::string("{\"ok\":") + (put ? "true" : "false") + "}";
}

std::string cmd_clipdib(Args& a) {
    int width = (int)a.num(), height = (int)a.num(), bits = (int)a.num();
    unsigned top = (unsigned)a.num(), bottom = (unsigned)a.num();
    if (a.bad || width <= 0 || height <= 0 || (bits != 24 && bits != 32))
        return fail("usage: clipdib W H 24|32 TOP BOTTOM");
    const size_t stride = ((size_t)width * bits / 8 + 3) & ~(size_t)3;
    const size_t size = sizeof(BITMAPINFOHEADER) + stride * (size_t)height;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) return fail("GlobalAlloc failed");
    unsigned char* bytes = (unsigned char*)GlobalLock(memory);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;  // bottom-up: the first row in memory is the picture's last
    header.biPlanes = 1;
    header.biBitCount = (WORD)bits;
    header.biCompression = BI_RGB;
    std::memcpy(bytes, &header, sizeof header);
    for (int row = 0; row < height; ++row) {
        const unsigned rgb = row < height / 2 ? bottom : top;
        unsigned char* at = bytes + sizeof header + stride * (size_t)row;
        for (int x = 0; x < width; ++x, at += bits / 8) {
            at[0] = rgb & 0xFF;
            at[1] = (rgb >> 8) & 0xFF;
            at[2] = (rgb >> 16) & 0xFF;
            if (bits == 32) at[3] = 0;
        }
    }
    GlobalUnlock(memory);
    bool put = false;
    for (int tries = 0; tries < 20 && !put; ++tries) {
        if (OpenClipboard(nullptr)) {
            put = EmptyClipboard() && SetClipboardData(CF_DIB, memory) != nullptr;
            CloseClipboard();
        } else {
            Sleep(50);
        }
    }
    if (!put) GlobalFree(memory);
    return std::string("{\"ok\":") + (put ? "true" : "false") + "}";
}

std::string cmd_clipget(Args&) {
    std::string r = "{\"ok\":true,\"bitmap\":";
    if (!OpenClipboard(nullptr)) return r + "false}";
    HBITMAP bitmap = (HBITMAP)GetClipboardData(CF_BITMAP);
    BITMAP facts = {};
    if (bitmap == nullptr || !GetObjectW(bitmap, sizeof facts, &facts)) {
        CloseClipboard();
        return r + "false}";
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF first = GetPixel(dc, 0, 0), last = GetPixel(dc, facts.bmWidth - 1, facts.bmHeight - 1);
    SelectObject(dc, old);
    DeleteDC(dc);
    CloseClipboard();
    auto rgbOf = [](COLORREF c) {
        return std::to_string((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    };
    return r + "true,\"width\":" + std::to_string(facts.bmWidth) + ",\"height\":" +
           std::to_string(facts.bmHeight) + ",\"rgb\":" + rgbOf(first) + ",\"rgb2\":" + rgbOf(last) + "}";
}

// The colour of one screen pixel as 0xRRGGBB, after waiting up to MS for it to be
// within TOLERANCE (per channel) of WANTED; -1 for WANTED takes the first reading.
std::string cmd_pixel(Args& a) {
    int x = (int)a.num(), y = (int)a.num();
    long long wanted = (long long)a.num();
    int tolerance = (int)a.num();
    DWORD ms = (DWORD)a.num();
    if (a.bad) return fail("usage: pixel X Y WANTED TOLERANCE MS");
    COLORREF colour = CLR_INVALID;
    auto close = [&](COLORREF c) {
        if (wanted < 0) return true;
        const int r = (int)((wanted >> 16) & 0xFF), g = (int)((wanted >> 8) & 0xFF), b = (int)(wanted & 0xFF);
        return std::abs(GetRValue(c) - r) <= tolerance && std::abs(GetGValue(c) - g) <= tolerance &&
               std::abs(GetBValue(c) - b) <= tolerance;
    };
    bool matched = false;
    DWORD start = GetTickCount();
    for (;;) {
        HDC screen = GetDC(nullptr);
        colour = GetPixel(screen, x, y);
        ReleaseDC(nullptr, screen);
        if (colour != CLR_INVALID && close(colour)) {
            matched = true;
            break;
        }
        if (GetTickCount() - start >= ms) break;
        Sleep(1);
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, "{\"ok\":true,\"matched\":%s,\"rgb\":%lu}", matched ? "true" : "false",
                  colour == CLR_INVALID ? 0ul
                                        : (unsigned long)((GetRValue(colour) << 16) | (GetGValue(colour) << 8) |
                                                          GetBValue(colour)));
    return buf;
}

std::string cmd_track(Args& a) {
    int x = (int)a.num(), y = (int)a.num();
    DWORD ms = (DWORD)a.num();
    if (a.bad) return fail("usage: track X Y MS");
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    std::string out = "{\"ok\":true,\"changes\":[";
    long long last = -1;
    int changes = 0;
    HDC screen = GetDC(nullptr);
    for (;;) {
        QueryPerformanceCounter(&now);
        const long long elapsed = (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
        if (elapsed >= (long long)ms) break;
        const COLORREF colour = GetPixel(screen, x, y);
        const long long rgb = colour == CLR_INVALID
                                  ? -1
                                  : (long long)((GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
        if (rgb != last && changes < 4000) {
            char item[48];
            std::snprintf(item, sizeof item, "%s[%lld,%lld]", changes == 0 ? "" : ",", elapsed, rgb);
            out += item;
            ++changes;
            last = rgb;
        }
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    return out + "]}";
}

// A black window of the driver's own laid over the screen, and taken away again: what
// the program's window shows when it is uncovered is its repaint.
HWND cover_window = nullptr;

std::string cmd_cover(Args& a) {
    int x = (int)a.num(), y = (int)a.num(), w = (int)a.num(), h = (int)a.num();
    if (a.bad) return fail("usage: cover X Y W H");
    static bool registered = false;
    if (!registered) {
        WNDCLASSW type = {};
        type.lpfnWndProc = DefWindowProcW;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        type.lpszClassName = L"VdriverCover";
        registered = RegisterClassW(&type) != 0;
    }
    if (cover_window) DestroyWindow(cover_window);
    cover_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"VdriverCover", L"", WS_POPUP | WS_VISIBLE, x,
                                   y, w, h, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!cover_window) return fail_code("CreateWindowEx failed", GetLastError());
    UpdateWindow(cover_window);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    return "{\"ok\":true}";
}

std::string cmd_uncover() {
    if (cover_window) DestroyWindow(cover_window);
    cover_window = nullptr;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    return "{\"ok\":true}";
}

std::string cmd_cursor(Args& a) {
    int x = (int)a.num(), y = (int)a.num();
    if (a.bad) return fail("usage: cursor X Y");
    if (!SetCursorPos(x, y)) return fail_code("SetCursorPos failed", GetLastError());
    POINT at{};
    GetCursorPos(&at);
    return "{\"ok\":true,\"at\":[" + jnum(at.x) + "," + jnum(at.y) + "]}";
}

std::string cmd_settext(Args& a) {
    HWND h = a.hwnd();
    std::string text = a.text();
    if (a.bad) return fail("usage: settext HWND TEXT");
    if (!IsWindow(h)) return fail("no such window");
    std::wstring w = wide(text);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(h, WM_SETTEXT, 0, (LPARAM)w.c_str(), SMTO_ABORTIFHUNG, 5000, &result))
        return fail_code("WM_SETTEXT failed", GetLastError());
    return "{\"ok\":true}";
}

std::string cmd_press(Args& a) {
    HWND d = a.hwnd();
    UINT id = (UINT)a.num();
    if (a.bad) return fail("usage: press DLG ID");
    if (!IsWindow(d)) return fail("no such window");
    HWND button = GetDlgItem(d, (int)id);
    if (!PostMessageW(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button))
        return fail_code("PostMessage failed", GetLastError());
    return std::string("{\"ok\":true,\"button\":") + (button ? "true" : "false") + "}";
}

// Memory in another process, freed on scope exit.
struct Remote {
    HANDLE proc = nullptr;
    void* mem = nullptr;
    // Memory of `bytes` in the process that owns the window; a failure's reply, or empty.
    std::string open(HWND window, SIZE_T bytes) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        proc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                           FALSE, pid);
        if (!proc) return fail_code("OpenProcess failed", GetLastError());
        mem = VirtualAllocEx(proc, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!mem) return fail_code("VirtualAllocEx failed", GetLastError());
        return std::string();
    }
    ~Remote() {
        if (mem) VirtualFreeEx(proc, mem, 0, MEM_RELEASE);
        if (proc) CloseHandle(proc);
    }
};

std::string cmd_status(Args& a) {
    HWND h = a.hwnd();
    if (a.bad) return fail("usage: status HWND");
    if (!IsWindow(h)) return fail("no such window");
    HWND bar = nullptr;
    for (HWND c : descendants(h)) {
        if (_wcsicmp(class_name(c).c_str(), STATUSCLASSNAMEW) == 0) {
            bar = c;
            break;
        }
    }
    if (!bar) return "{\"ok\":true,\"hwnd\":null,\"parts\":[]}";

    const SIZE_T bytes = 65536;
    Remote r;
    std::string error = r.open(bar, bytes);
    if (!error.empty()) return error;

    auto send = [&](UINT msg, WPARAM wp, LPARAM lp, DWORD_PTR& out) {
        return SendMessageTimeoutW(bar, msg, wp, lp, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &out) != 0;
    };
    DWORD_PTR parts = 0;
    if (!send(SB_GETPARTS, 0, 0, parts)) return fail_code("SB_GETPARTS failed", GetLastError());
    int count = (int)parts;
    if (count < 1) count = 1;  // a simple bar reports no parts but has one text
    if (count > 256) count = 256;

    // The parts' right edges, in the bar's client coordinates (-1: to the bar's end).
    std::string edges = "[";
    {
        DWORD_PTR ignored = 0;
        std::vector<int> right(count, 0);
        if (!send(SB_GETPARTS, (WPARAM)count, (LPARAM)r.mem, ignored)) return fail_code("SB_GETPARTS failed", GetLastError());
        if (!ReadProcessMemory(r.proc, r.mem, right.data(), right.size() * sizeof(int), nullptr))
            return fail_code("ReadProcessMemory failed", GetLastError());
        for (int i = 0; i < count; ++i) edges += (i ? "," : "") + jnum(right[i]);
    }
    edges += "]";

    std::string out = "[";
    std::string types = "[";
    for (int i = 0; i < count; ++i) {
        DWORD_PTR lt = 0;
        if (!send(SB_GETTEXTLENGTHW, (WPARAM)i, 0, lt)) return fail_code("SB_GETTEXTLENGTH failed", GetLastError());
        SIZE_T len = LOWORD(lt);
        SIZE_T need = (len + 1) * sizeof(wchar_t);
        if (need > bytes) return fail("status text too long");
        wchar_t zero = 0;
        WriteProcessMemory(r.proc, r.mem, &zero, sizeof zero, nullptr);
        DWORD_PTR ignored = 0;
        if (!send(SB_GETTEXTW, (WPARAM)i, (LPARAM)r.mem, ignored)) return fail_code("SB_GETTEXT failed", GetLastError());
        std::wstring text(len + 1, L'\0');
        SIZE_T got = 0;
        if (!ReadProcessMemory(r.proc, r.mem, &text[0], need, &got))
            return fail_code("ReadProcessMemory failed", GetLastError());
        text.resize(wcsnlen(text.c_str(), len));
        if (i) { out += ","; types += ","; }
        out += jstr(text);
        types += jnum(HIWORD(lt));
    }
    return "{\"ok\":true,\"hwnd\":" + jhwnd(bar) + ",\"parts\":" + out + "],\"types\":" + types +
           "],\"edges\":" + edges + "}";
}

std::string cmd_items(Args& a) {
    HWND lv = a.hwnd();
    unsigned long long first = a.num();
    unsigned long long n = a.num();
    if (a.bad || n > 200) return fail("usage: items LV FIRST N");
    if (!IsWindow(lv)) return fail("no such window");
    auto send = [&](UINT msg, WPARAM wp, LPARAM lp, DWORD_PTR& out) {
        return SendMessageTimeoutW(lv, msg, wp, lp, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &out) != 0;
    };
    DWORD_PTR count = 0, focused = 0;
    if (!send(LVM_GETITEMCOUNT, 0, 0, count)) return fail("LVM_GETITEMCOUNT failed");
    if (!send(LVM_GETNEXTITEM, (WPARAM)-1, LVNI_FOCUSED, focused)) return fail("LVM_GETNEXTITEM failed");
    std::string selected = "[";
    DWORD_PTR item = (DWORD_PTR)-1;
    for (int i = 0; i < 1000; ++i) {
        if (!send(LVM_GETNEXTITEM, item, LVNI_SELECTED, item) || (int)item < 0) break;
        if (i) selected += ",";
        selected += jnum((int)item);
    }
    Remote r;
    std::string error = r.open(lv, sizeof(RECT));
    if (!error.empty()) return error;
    // The icon and label rectangles of each item, in screen coordinates.
    std::string rects = "[";
    std::string labels = "[";
    for (unsigned long long i = first; i < first + n && i < count; ++i) {
        for (int part : {LVIR_ICON, LVIR_LABEL}) {
            RECT rect{part, 0, 0, 0};
            WriteProcessMemory(r.proc, r.mem, &rect, sizeof rect, nullptr);
            DWORD_PTR done = 0;
            if (!send(LVM_GETITEMRECT, (WPARAM)i, (LPARAM)r.mem, done) || !done) return fail("LVM_GETITEMRECT failed");
            if (!ReadProcessMemory(r.proc, r.mem, &rect, sizeof rect, nullptr))
                return fail_code("ReadProcessMemory failed", GetLastError());
            MapWindowPoints(lv, nullptr, (POINT*)&rect, 2);
            std::string& list = part == LVIR_ICON ? rects : labels;
            if (i != first) list += ",";
            list += jrect(rect);
        }
    }
    return "{\"ok\":true,\"count\":" + jnum((int)count) + ",\"focused\":" + jnum((int)focused) +
           ",\"selected\":" + selected + "],\"rects\":" + rects + "],\"labels\":" + labels + "]}";
}

// WM_DPICHANGED as Windows sends it when a window reaches a monitor of another DPI:
// the new DPI in both words of WPARAM, the suggested rectangle behind LPARAM.
std::string cmd_dpichanged(Args& a) {
    HWND h = a.hwnd();
    UINT dpi = (UINT)a.num();
    RECT rect;
    rect.left = (LONG)a.num();
    rect.top = (LONG)a.num();
    rect.right = (LONG)a.num();
    rect.bottom = (LONG)a.num();
    if (a.bad) return fail("usage: dpichanged HWND DPI LEFT TOP RIGHT BOTTOM");
    if (!IsWindow(h)) return fail("no such window");
    Remote r;
    std::string error = r.open(h, sizeof rect);
    if (!error.empty()) return error;
    if (!WriteProcessMemory(r.proc, r.mem, &rect, sizeof rect, nullptr))
        return fail_code("WriteProcessMemory failed", GetLastError());
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(h, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)r.mem, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             10000, &result))
        return fail_code("SendMessageTimeout failed", GetLastError());
    return "{\"ok\":true}";
}

std::string cmd_metrics() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::string r = "{\"ok\":true";
    r += ",\"cxscreen\":" + jnum(GetSystemMetrics(SM_CXSCREEN));
    r += ",\"cyscreen\":" + jnum(GetSystemMetrics(SM_CYSCREEN));
    r += ",\"cxsizeframe\":" + jnum(GetSystemMetrics(SM_CXSIZEFRAME));
    r += ",\"cysizeframe\":" + jnum(GetSystemMetrics(SM_CYSIZEFRAME));
    r += ",\"cxfixedframe\":" + jnum(GetSystemMetrics(SM_CXFIXEDFRAME));
    r += ",\"cyfixedframe\":" + jnum(GetSystemMetrics(SM_CYFIXEDFRAME));
    r += ",\"cycaption\":" + jnum(GetSystemMetrics(SM_CYCAPTION));
    r += ",\"cxvirtual\":" + jnum(GetSystemMetrics(SM_CXVIRTUALSCREEN));
    r += ",\"cyvirtual\":" + jnum(GetSystemMetrics(SM_CYVIRTUALSCREEN));
    r += ",\"work\":" + jrect(work);
    HDC screen = GetDC(nullptr);
    r += ",\"dpi\":" + jnum(screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0);
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return r + "}";
}

std::string cmd_pid(Args& a) {
    HWND h = a.hwnd();
    if (a.bad) return fail("usage: pid HWND");
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(h, &pid)) return fail("no such window");
    return "{\"ok\":true,\"pid\":" + jnum(pid) + "}";
}

// Whether a system-wide hotkey is still free: registers it for a moment and lets go.
std::string cmd_hotkey(Args& a) {
    UINT mods = (UINT)a.num(), vk = (UINT)a.num();
    if (a.bad) return fail("usage: hotkey MODS VK");
    const int id = 0x7ABC;
    bool free = RegisterHotKey(nullptr, id, mods, vk) != FALSE;
    DWORD error = free ? 0 : GetLastError();
    if (free) UnregisterHotKey(nullptr, id);
    return std::string("{\"ok\":true,\"free\":") + (free ? "true" : "false") + ",\"error\":" + jnum(error) + "}";
}

std::string cmd_hold(Args& a) {
    UINT vk = (UINT)a.num();
    DWORD ms = (DWORD)a.num();
    if (a.bad) return fail("usage: hold VK MS");
    INPUT in[2] = {};
    for (INPUT& key : in) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = (WORD)vk;
        key.ki.wScan = (WORD)MapVirtualKeyW(vk, 0 /* MAPVK_VK_TO_VSC */);
    }
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    if (SendInput(1, &in[0], sizeof(INPUT)) != 1) return fail_code("SendInput failed", GetLastError());
    Sleep(ms);
    if (SendInput(1, &in[1], sizeof(INPUT)) != 1) return fail_code("SendInput failed", GetLastError());
    return "{\"ok\":true}";
}

// A window of the dialog class with the program's caption that is not the program: what
// finding other instances by class and caption would wrongly hit. It lives on a thread
// of its own that keeps taking its messages (a window that answers nothing would hold
// up every program that activates it), and counts the WM_USER+5 it is posted.
struct Decoy {
    std::wstring caption;
    HANDLE ready = nullptr;
    HANDLE counted = nullptr;  // set when the thread has taken a marker posted after the rest
    HANDLE thread = nullptr;
    DWORD thread_id = 0;
    HWND window = nullptr;
    volatile LONG closes = 0;
} decoy;

DWORD WINAPI decoy_thread(void*) {
    decoy.window = CreateWindowExW(0, L"#32770", decoy.caption.c_str(), WS_OVERLAPPED | WS_CAPTION, 40, 40, 200,
                                   100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (decoy.window) ShowWindow(decoy.window, SW_SHOWNOACTIVATE);
    SetEvent(decoy.ready);
    MSG m;
    while (decoy.window && GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (m.hwnd == decoy.window && m.message == WM_USER + 5) {
            InterlockedIncrement(&decoy.closes);
            continue;
        }
        if (m.hwnd == decoy.window && m.message == WM_APP) {
            SetEvent(decoy.counted);
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    if (decoy.window) DestroyWindow(decoy.window);
    decoy.window = nullptr;
    return 0;
}

void end_decoy() {
    if (!decoy.thread) return;
    PostThreadMessageW(decoy.thread_id, WM_QUIT, 0, 0);
    WaitForSingleObject(decoy.thread, 5000);
    CloseHandle(decoy.thread);
    CloseHandle(decoy.ready);
    CloseHandle(decoy.counted);
    decoy.thread = decoy.ready = decoy.counted = nullptr;
}

std::string cmd_decoy(Args& a) {
    const std::string what = word(a.rest);
    if (what == "open") {
        end_decoy();
        decoy.caption = wide(a.text());
        decoy.closes = 0;
        decoy.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        decoy.counted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        decoy.thread = CreateThread(nullptr, 0, decoy_thread, nullptr, 0, &decoy.thread_id);
        if (!decoy.thread) return fail_code("CreateThread failed", GetLastError());
        WaitForSingleObject(decoy.ready, 5000);
        if (!decoy.window) return fail("no decoy window");
        return "{\"ok\":true,\"hwnd\":" + jhwnd(decoy.window) + "}";
    }
    if (what == "count") {
        if (!decoy.thread) return fail("no decoy");
        // Posted messages are taken in order: once the marker has been, so has
        // everything posted before it.
        PostMessageW(decoy.window, WM_APP, 0, 0);
        if (WaitForSingleObject(decoy.counted, 5000) != WAIT_OBJECT_0) return fail("the decoy took no marker");
        return "{\"ok\":true,\"closes\":" + jnum(InterlockedExchange(&decoy.closes, 0)) + "}";
    }
    if (what == "close") {
        end_decoy();
        return "{\"ok\":true}";
    }
    return fail("usage: decoy open CAPTION | decoy count | decoy close");
}

// The notification area knows icons by window and id, whichever process asks.
std::string cmd_tray(Args& a) {
    const std::string what = word(a.rest);
    HWND h = a.hwnd();
    UINT id = what == "created" ? 0 : (UINT)a.num();
    if (a.bad || (what != "has" && what != "forget" && what != "created"))
        return fail("usage: tray has|forget HWND ID | tray created HWND");
    if (what == "created") {
        if (!PostMessageW(h, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0))
            return fail_code("PostMessage failed", GetLastError());
        return "{\"ok\":true}";
    }
    NOTIFYICONDATAW icon = {};
    icon.cbSize = sizeof icon;
    icon.hWnd = h;
    icon.uID = id;
    // A modification that changes nothing succeeds only for an icon that is there.
    if (what == "has")
        return std::string("{\"ok\":true,\"icon\":") + (Shell_NotifyIconW(NIM_MODIFY, &icon) ? "true" : "false") + "}";
    Shell_NotifyIconW(NIM_DELETE, &icon);
    return "{\"ok\":true}";
}

// Writes a shortcut file, as a user would make one, for the program to find.
// What Windows reads of an executable's own manifest (resource 1), the way it does at
// the program's start: the values of two settings of its windowsSettings.
std::string cmd_manifest(Args& a) {
    std::wstring exe = wide(a.text());
    if (exe.empty()) return fail("usage: manifest EXE");
    ACTCTXW request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = exe.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&request);
    if (context == INVALID_HANDLE_VALUE) return fail_code("CreateActCtx failed", GetLastError());
    auto setting = [&](const wchar_t* space, const wchar_t* name) {
        wchar_t value[256] = L"";
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context, space, name, value, 256, &written)) return std::wstring();
        return std::wstring(value);
    };
    std::string r = "{\"ok\":true";
    r += ",\"dpiAware\":" + jstr(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"));
    r += ",\"dpiAwareness\":" +
         jstr(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"));
    ReleaseActCtx(context);
    return r + "}";
}

std::string cmd_shortcut(Args& a) {
    std::string both = a.text();
    size_t bar = both.find('|');
    if (bar == std::string::npos) return fail("usage: shortcut TARGET|SHORTCUT");
    std::wstring target = wide(both.substr(0, bar)), path = wide(both.substr(bar + 1));
    HRESULT com = CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link));
    if (SUCCEEDED(hr)) hr = link->SetPath(target.c_str());
    if (SUCCEEDED(hr)) hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(hr)) hr = file->Save(path.c_str(), TRUE);
    if (file) file->Release();
    if (link) link->Release();
    if (SUCCEEDED(com)) CoUninitialize();
    if (FAILED(hr)) return fail("shortcut not written");
    return "{\"ok\":true}";
}

// A drop source that lets the drag move over the target for a few rounds of the drag
// loop, then drops; the drag needs no mouse button, the loop's own timer drives it.
struct TimedDropSource : IDropSource {
    int rounds = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
            *out = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override {
        return ++rounds < 6 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

std::string cmd_dropfiles(Args& a) {
    long long x = (long long)a.num(), y = (long long)a.num();
    std::string list = a.text();
    if (a.bad || list.empty()) return fail("usage: dropfiles X Y FILE|FILE...");
    std::vector<std::wstring> files;
    for (size_t start = 0; start <= list.size();) {
        size_t bar = list.find('|', start);
        if (bar == std::string::npos) bar = list.size();
        if (bar > start) files.push_back(wide(list.substr(start, bar - start)));
        start = bar + 1;
    }
    std::wstring folder = files[0].substr(0, files[0].find_last_of(L'\\'));
    if (FAILED(OleInitialize(nullptr))) return fail("OleInitialize failed");
    IShellFolder* desktop = nullptr;
    IShellFolder* parent = nullptr;
    LPITEMIDLIST folderList = nullptr;
    std::vector<LPITEMIDLIST> children;
    IDataObject* data = nullptr;
    HRESULT hr = SHGetDesktopFolder(&desktop);
    if (SUCCEEDED(hr)) hr = desktop->ParseDisplayName(nullptr, nullptr, &folder[0], nullptr, &folderList, nullptr);
    if (SUCCEEDED(hr)) hr = desktop->BindToObject(folderList, nullptr, IID_IShellFolder, (void**)&parent);
    for (size_t i = 0; SUCCEEDED(hr) && i < files.size(); ++i) {
        std::wstring name = files[i].substr(files[i].find_last_of(L'\\') + 1);
        LPITEMIDLIST child = nullptr;
        hr = parent->ParseDisplayName(nullptr, nullptr, &name[0], nullptr, &child, nullptr);
        if (SUCCEEDED(hr)) children.push_back(child);
    }
    if (SUCCEEDED(hr))
        hr = parent->GetUIObjectOf(nullptr, (UINT)children.size(), (LPCITEMIDLIST*)children.data(), IID_IDataObject,
                                   nullptr, (void**)&data);
    DWORD effect = DROPEFFECT_NONE;
    if (SUCCEEDED(hr)) {
        SetCursorPos((int)x, (int)y);
        TimedDropSource source;
        hr = DoDragDrop(data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    }
    if (data) data->Release();
    for (LPITEMIDLIST child : children) CoTaskMemFree(child);
    if (folderList) CoTaskMemFree(folderList);
    if (parent) parent->Release();
    if (desktop) desktop->Release();
    OleUninitialize();
    return "{\"ok\":true,\"result\":" + jnum((long)hr) + ",\"effect\":" + jnum(effect) + "}";
}

std::string run(const std::string& line, bool& quit) {
    Args a{line};
    std::string cmd = word(a.rest);
    if (cmd.empty()) return fail("empty command");
    if (cmd == "find") return cmd_find(a);
    if (cmd == "info") return cmd_info(a);
    if (cmd == "post") return cmd_post(a);
    if (cmd == "send") return cmd_send(a);
    if (cmd == "key") return cmd_key(a);
    if (cmd == "move") return cmd_move(a);
    if (cmd == "gone") return cmd_gone(a);
    if (cmd == "dialog") return cmd_dialog(a);
    if (cmd == "children") return cmd_children(a);
    if (cmd == "press") return cmd_press(a);
    if (cmd == "settext") return cmd_settext(a);
    if (cmd == "cursor") return cmd_cursor(a);
    if (cmd == "popups") return cmd_popups(a);
    if (cmd == "pixel") return cmd_pixel(a);
    if (cmd == "track") return cmd_track(a);
    if (cmd == "clipput") return cmd_clipput(a);
    if (cmd == "clipget") return cmd_clipget(a);
    if (cmd == "clipdib") return cmd_clipdib(a);
    if (cmd == "cover") return cmd_cover(a);
    if (cmd == "uncover") return cmd_uncover();
    if (cmd == "status") return cmd_status(a);
    if (cmd == "metrics") return cmd_metrics();
    if (cmd == "dpichanged") return cmd_dpichanged(a);
    if (cmd == "items") return cmd_items(a);
    if (cmd == "dropfiles") return cmd_dropfiles(a);
    if (cmd == "pid") return cmd_pid(a);
    if (cmd == "shortcut") return cmd_shortcut(a);
    if (cmd == "manifest") return cmd_manifest(a);
    if (cmd == "hotkey") return cmd_hotkey(a);
    if (cmd == "hold") return cmd_hold(a);
    if (cmd == "tray") return cmd_tray(a);
    if (cmd == "decoy") return cmd_decoy(a);
    if (cmd == "quit") {
        quit = true;
        return "{\"ok\":true}";
    }
    return fail("unknown command: " + cmd);
}

void reply(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        reply(fail("usage: vdriver serve | vdriver COMMAND ARGS"));
        return 2;
    }
    bool quit = false;
    if (std::wcscmp(argv[1], L"serve") != 0) {
        std::string line;
        for (int i = 1; i < argc; ++i) {
            if (i > 1) line += ' ';
            line += utf8(argv[i]);
        }
        std::string r = run(line, quit);
        reply(r);
        return r.compare(0, 10, "{\"ok\":true") == 0 ? 0 : 1;
    }
    std::string line;
    int c;
    for (;;) {
        line.clear();
        while ((c = std::fgetc(stdin)) != EOF && c != '\n') line += (char)c;
        if (c == EOF && line.empty()) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        reply(run(line, quit));
        if (quit || c == EOF) break;
    }
    return 0;
}
