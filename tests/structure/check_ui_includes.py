#!/usr/bin/env python3
"""The window logic's include rules: no two files of src/ui include each other, directly or
in a loop (a class's .h and .cpp count as one), and no window includes another window's
header but the main window, which composes them (a window's own files, named after it, such as
FrmGeneCommands.cpp, are part of it). Prints what breaks a rule; exit 1 then."""
import os
import re
import sys

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'ui')
# The views have rules of their own: a view may include any window it shows.
VIEWS = os.path.join(UI, 'widgets')
# The main window FrmGene alone may include the other windows' headers.
MAIN = 'FrmGene'
BASE = 'WindowState'
CLASS = re.compile(r'^class\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)', re.M)


def windows():
    """The windows and panels: the classes of src/ui's headers that derive, directly or
    through another window, from WindowState."""
    bases = {}
    for path in logic_files():
        if path.endswith('.h'):
            text = open(path, encoding='utf-8').read()
            for cls, heads in CLASS.findall(text):
                bases[cls] = set(re.findall(r'\b(\w+)\b', heads))
    found, grew = set(), True
    while grew:
        grew = False
        for cls, heads in bases.items():
            if cls not in found and (BASE in heads or heads & found):
                found.add(cls)
                grew = True
    return found


def logic_files():
    """Every source file of the window logic, in its window's folder or beside them."""
    for folder, subfolders, names in os.walk(UI):
        if os.path.abspath(folder).startswith(os.path.abspath(VIEWS)):
            continue
        for name in sorted(names):
            if name.endswith(('.h', '.cpp')):
                yield os.path.join(folder, name)


def includes():
    graph = {}
    for path in logic_files():
        stem = os.path.splitext(os.path.basename(path))[0]
        text = open(path, encoding='utf-8').read()
        # Includes name the window logic by its path from src ("ui/main/FrmGene.h").
        found = {os.path.splitext(os.path.basename(m))[0]
                 for m in re.findall(r'#include\s+"((?:ui/)?[^"]+)"', text)
                 if '/' not in m or (m.startswith('ui/') and not m.startswith('ui/widgets/'))}
        graph.setdefault(stem, set()).update(found - {stem})
    return {a: {b for b in bs if b in graph} for a, bs in graph.items()}


def loops(graph):
    def reach(start):
        seen, todo = set(), [start]
        while todo:
            for b in graph[todo.pop()]:
                if b not in seen:
                    seen.add(b)
                    todo.append(b)
        return seen
    r = {a: reach(a) for a in graph}
    return sorted({tuple(sorted([a] + [b for b in r[a] if a in r[b]]))
                   for a in graph if a in r[a]})


def main():
    graph = includes()
    window_names = windows()
    if MAIN not in window_names:
        print(f'no window found: {MAIN} should derive from {BASE}')
        return 1
    faults = ['loop: ' + ', '.join(group) for group in loops(graph)]
    for stem, targets in sorted(graph.items()):
        if stem == MAIN:
            continue
        for target in sorted(targets & window_names):
            # A window's code spread over several files (FrmGeneCommands.cpp) is its own.
            if not stem.startswith(target):
                faults.append(f'{stem} includes the window header {target}.h')
    for fault in faults:
        print(fault)
    print(f'{len(graph)} files of src/ui checked, {len(window_names)} windows '
          f'({", ".join(sorted(window_names))}), {len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
