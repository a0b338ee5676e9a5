#!/usr/bin/env python3
"""Fails when a source file includes a header of a module that its own module may not use.

The table below is the layering of the code, lowest first: each module may include itself
and the modules it lists. It mirrors the target_link_libraries of the folders' CMakeLists;
a new include across modules must be allowed here too, on purpose.
"""
import pathlib
import re
import sys

ALLOWED = {
    "language": [],
    "memory": [],
    "generator": [],
    "cli": ["language", "memory"],
    "lsp": ["language"],
    "resources": [],
    "editor/files": [],
    "editor/texts": [],
    "editor/dialogs": ["editor/texts"],
    "wizards": ["editor/texts"],
    "browser": ["language", "editor/texts", "resources"],
    "editor": ["language", "editor/files", "editor/texts", "editor/dialogs", "wizards",
               "browser", "resources"],
    "shell/platform": ["resources"],
    "shell": ["language", "editor/files", "editor/texts", "editor/dialogs", "wizards", "browser",
              "editor", "resources", "shell/platform"],
}
# Tests, benchmarks and fuzzers sit on top and may use everything.
UNCHECKED = ("tests", "bench", "fuzz", "packaging")

VERSION_HEADER = "resources/Version.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def module_of(path):
    """The longest module folder that holds `path` (a path relative to the root)."""
    best = None
    for module in ALLOWED:
        if path == module or path.startswith(module + "/"):
            if best is None or len(module) > len(best):
                best = module
    return best


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    problems = []
    checked = 0
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".cpp", ".h") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        if relative.startswith(UNCHECKED) or relative.startswith("build"):
            continue
        own = module_of(relative)
        if own is None:
            problems.append(f"{relative}: in no known module")
            continue
        checked += 1
        for included in INCLUDE.findall(source.read_text(errors="replace")):
            target = module_of(included)
            if included == VERSION_HEADER:
                continue  # the generated version number, free of any library
            if target is None or target == own or target in ALLOWED[own]:
                continue
            problems.append(f"{relative}: {own} may not include {included} ({target})")
    for problem in problems:
        print(problem)
    print(f"{checked} files checked, {len(problems)} layering problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
