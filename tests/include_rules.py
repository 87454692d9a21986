#!/usr/bin/env python3
"""The include-direction check: reads every #include of the program and fails on one
that breaks the layering rules below. The rules are data; the code only applies them.

  include_rules.py [ROOT]     exit 0 when every include keeps the rules

Core files are the sources listed in cmake/core_sources.cmake, the headers of the
same names, the header-only headers they may use, and the core tests. A core header
that has no source of its own is one that itself keeps the core rule.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from include_graph import program_files  # noqa: E402

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s+<([^>]+)>")

# Headers only the application folder may include: the coordinator and its window.
# A subsystem gets the parts it works on, or a small interface of its own folder that
# the Viewer implements.
APP_ONLY_HEADERS = ["app/viewer.h", "app/main_dialog.h"]
APP_FOLDER = "app/"

# System headers that make a file Windows code; a core file includes none of them.
WINDOWS_HEADERS = re.compile(
    r"^(windows|windowsx|commctrl|commdlg|shellapi|shlobj|shlwapi|objbase|objidl|ole2|oleidl|"
    r"wincodec|gdiplus|mmsystem|psapi|winuser|wingdi|winbase|dwmapi|uxtheme|shobjidl|propidl)\.h$",
    re.IGNORECASE)

def read_includes(root, path):
    quoted, angled = [], []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = QUOTED.match(line)
            if m:
                quoted.append((number, m.group(1)))
            m = ANGLED.match(line)
            if m:
                angled.append((number, m.group(1)))
    return quoted, angled


def core_sources(root):
    with open(os.path.join(root, "cmake", "core_sources.cmake"), encoding="utf-8") as f:
        text = f.read()
    return set(re.findall(r"^\s+([\w/]+\.cpp)\s*$", text, re.MULTILINE))


def core_files(root, files):
    """Every file that must keep the core rule."""
    sources = core_sources(root)
    core = {p for p in sources if not p.startswith("tests/")}
    core |= {os.path.splitext(p)[0] + ".h" for p in core if os.path.exists(os.path.join(root, os.path.splitext(p)[0] + ".h"))}
    core |= {p for p in sources if p.startswith("tests/core/")}
    stems_with_source = {os.path.splitext(p)[0] for p in files if p.endswith(".cpp")}
    # A header without a source of its own is core when a core file includes it: it
    # then has to keep the rule itself.
    changed = True
    while changed:
        changed = False
        for path in sorted(core):
            for _, target in read_includes(root, path)[0]:
                if (target.endswith(".h") and target not in core and os.path.splitext(target)[0] not in stems_with_source
                        and os.path.exists(os.path.join(root, target))):
                    core.add(target)
                    changed = True
    return core


def violations(root):
    files = program_files(root)
    core = core_files(root, files)
    found = []
    for path in sorted(set(files) | core):
        quoted, angled = read_includes(root, path)
        outside_app = not path.startswith(APP_FOLDER)
        for number, target in quoted:
            if outside_app and target in APP_ONLY_HEADERS:
                found.append(f"{path}:{number}: includes {target}, which only app/ may include")
            if path in core and target not in core and os.path.exists(os.path.join(root, target)):
                found.append(f"{path}:{number}: a core file includes {target}, which is not core")
        if path in core:
            for number, target in angled:
                if WINDOWS_HEADERS.match(target):
                    found.append(f"{path}:{number}: a core file includes <{target}>")
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    found = violations(root)
    for line in found:
        print(line)
    print(f"{0 if found else 1} passed, {1 if found else 0} failed")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
