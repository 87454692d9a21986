#!/usr/bin/env python3
"""Reads the program's #include "..." lines and reports on the include graph.

A header stands for the .cpp files that implement it (the one of its name
and those that define members of its classes), so a .cpp that includes a
header reaches all of them. The largest circle is the largest strongly
connected component of that graph: files each of which reaches every other.

  include_graph.py [ROOT]            figures: files including app/viewer.h,
                                     the largest circle and its members
"""
import os
import re
import sys

PROGRAM_FOLDERS = ("app", "config", "exhibit", "view", "window", "fileops", "catalog", "ui")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def program_files(root):
    """Every .h and .cpp of the program, as paths relative to root."""
    found = []
    for folder in PROGRAM_FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, names in os.walk(base):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    found.append(os.path.relpath(os.path.join(dirpath, name), root))
    return sorted(found)


def includes_of(root, path):
    """The quoted includes of one file, resolved to paths relative to root."""
    out = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for line in f:
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if not os.path.exists(os.path.join(root, target)):
                beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
                if os.path.exists(os.path.join(root, beside)):
                    target = beside
            out.append(target)
    return out


def module_of(path):
    return os.path.splitext(path)[0]


CLASS_DECL = re.compile(r"^\s*(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{]")
MEMBER_DEF = re.compile(r"^[\w:<>*&, ]*?\b(\w+)::~?\w+\s*\(")


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


def file_graph(root, files):
    """Edges file -> file. A .cpp points at the headers it includes; a header
    points at the .cpp files that implement it: the one of the same name and
    every .cpp that defines members of a class the header declares."""
    graph = {path: set() for path in files}
    declared_in = {}
    for path in files:
        if path.endswith(".h"):
            for line in read(root, path):
                m = CLASS_DECL.match(line)
                if m:
                    declared_in.setdefault(m.group(1), set()).add(path)
    for path in files:
        for target in includes_of(root, path):
            if target in graph and target != path:
                graph[path].add(target)
        if path.endswith(".cpp"):
            header = module_of(path) + ".h"
            if header in graph:
                graph[header].add(path)
            for line in read(root, path):
                m = MEMBER_DEF.match(line)
                if m:
                    for header in declared_in.get(m.group(1), ()):
                        if header != path:
                            graph[header].add(path)
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm, iterative so deep graphs do not hit the recursion limit."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    components = []
    counter = 0
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    files = program_files(root)
    viewer_users = [p for p in files if "app/viewer.h" in includes_of(root, p)]
    largest = max(strongly_connected(file_graph(root, files)), key=len)
    with open(os.path.join(root, "app/viewer.h"), encoding="utf-8") as f:
        viewer_lines = sum(1 for _ in f)
    print(f"files including app/viewer.h: {len(viewer_users)}")
    print(f"lines of app/viewer.h: {viewer_lines}")
    print(f"largest include circle: {len(largest)} files")
    for member in largest:
        print(f"  {member}")


if __name__ == "__main__":
    main()
