#!/usr/bin/env python3
"""The window logic's include rules: no two files of src/ui include each other, directly or
in a loop (a class's .h and .cpp count as one), and no window includes another window's
header but the main window, which composes them (a window's own files, named after it, such as
FrmGeneCommands.cpp, are part of it). Prints what breaks a rule; exit 1 then."""
import os
import re
import sys

UI = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'ui')
# The windows and panels; the main window FrmGene alone may include the others.
WINDOWS = {'AccountPanel', 'CurrencyPanel', 'EntryPanel', 'ListEditor', 'Toolbar', 'FrmAbout',
           'SortedViewPanel', 'MultiSelection', 'MultiAccountPanel', 'FrmFutur', 'FrmGene',
           'FrmPass', 'UndoCommands'}
MAIN = 'FrmGene'


def includes():
    graph = {}
    for name in os.listdir(UI):
        path = os.path.join(UI, name)
        if not os.path.isfile(path) or not name.endswith(('.h', '.cpp')):
            continue
        stem = os.path.splitext(name)[0]
        text = open(path, encoding='utf-8').read()
        found = {os.path.splitext(os.path.basename(m))[0]
                 for m in re.findall(r'#include\s+"([^"/]+)"', text)}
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
    faults = ['loop: ' + ', '.join(group) for group in loops(graph)]
    for stem, targets in sorted(graph.items()):
        if stem == MAIN:
            continue
        for target in sorted(targets & WINDOWS):
            # A window's code spread over several files (FrmGeneCommands.cpp) is its own.
            if not stem.startswith(target):
                faults.append(f'{stem} includes the window header {target}.h')
    for fault in faults:
        print(fault)
    print(f'{len(graph)} files of src/ui checked, {len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
