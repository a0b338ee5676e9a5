#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder that its own folder does not link.

The layering is the CMake link graph itself, read from the build tree through CMake's file
API (the build asks for the code model when it is configured): a folder may include its own
headers and those of the folders whose libraries it links, directly or through another
library. An include that the link graph does not back is a layering problem.

Usage: check-layering.py BUILD_DIR
"""
import json
import pathlib
import re
import sys

# Tests, benchmarks and fuzzers sit on top and may use everything.
UNCHECKED = ("tests", "bench", "fuzz", "packaging")
VERSION_HEADER = "resources/Version.h"  # generated, free of any library
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_code_model(build_dir):
    """The build's own targets as {target id: (source folder, [direct dependency ids])}, and
    the set of folders whose CMakeLists.txt the build configured."""
    reply = build_dir / ".cmake" / "api" / "v1" / "reply"
    indexes = sorted(reply.glob("index-*.json"))
    if not indexes:
        sys.exit(f"{build_dir} holds no CMake code model: configure it once more "
                 f"(cmake {build_dir}) so that CMake answers the query the build wrote")
    index = json.loads(indexes[-1].read_text())
    model_file = next(o["jsonFile"] for o in index["objects"] if o["kind"] == "codemodel")
    model = json.loads((reply / model_file).read_text())
    targets = {}
    for entry in model["configurations"][0]["targets"]:
        target = json.loads((reply / entry["jsonFile"]).read_text())
        folder = target["paths"]["source"]
        deps = [d["id"] for d in target.get("dependencies", [])]
        targets[target["id"]] = (folder, deps)
    configured = {d["source"] for d in model["configurations"][0]["directories"]}
    return targets, configured


def folder_uses(targets):
    """{folder: every folder its targets depend on, directly or not}."""
    def closure(start):
        seen, stack = set(), [start]
        while stack:
            for dep in targets[stack.pop()][1]:
                if dep in targets and dep not in seen:
                    seen.add(dep)
                    stack.append(dep)
        return seen

    uses = {}
    for target_id, (folder, _) in targets.items():
        uses.setdefault(folder, set()).update(targets[d][0] for d in closure(target_id))
    return uses


def left_out(path, root, configured):
    """Whether the folder that builds `path` (the nearest one above it with a CMakeLists.txt)
    is one this build does not configure, as the GUI folders in a build without the GUI."""
    folder = pathlib.PurePosixPath(path).parent
    while not (root / folder / "CMakeLists.txt").is_file():
        if folder == folder.parent:
            return False
        folder = folder.parent
    return folder.as_posix() not in configured


def module_of(path, modules):
    """The longest module folder that holds `path` (relative to the source root)."""
    best = None
    for module in modules:
        if module != "." and (path == module or path.startswith(module + "/")):
            if best is None or len(module) > len(best):
                best = module
    return best


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = pathlib.Path(__file__).resolve().parent.parent
    targets, configured = read_code_model(pathlib.Path(sys.argv[1]))
    uses = folder_uses(targets)
    modules = [m for m in uses if not m.startswith(UNCHECKED)]
    problems, checked, skipped = [], 0, 0
    for source in sorted(root.rglob("*")):
        if source.suffix not in (".cpp", ".h") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        if relative.startswith(UNCHECKED) or relative.startswith("build"):
            continue
        if left_out(relative, root, configured):
            skipped += 1  # its libraries are not in this build's link graph to check against
            continue
        own = module_of(relative, modules)
        if own is None:
            problems.append(f"{relative}: in no folder of a library")
            continue
        checked += 1
        for included in INCLUDE.findall(source.read_text(errors="replace")):
            target = module_of(included, modules)
            if included == VERSION_HEADER or target is None or target == own:
                continue
            if target not in uses[own]:
                problems.append(f"{relative}: {own} does not link {target}, "
                                f"so it may not include {included}")
    for problem in problems:
        print(problem)
    print(f"{checked} files checked against the link graph of {len(modules)} folders, "
          f"{len(problems)} layering problems; {skipped} files in folders this build leaves out")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
