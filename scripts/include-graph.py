#!/usr/bin/env python3
"""Draws the include graph of the sources by top-level folder, as Graphviz DOT, and counts the
includes that stand in a cycle: those from a folder into a folder that itself includes,
directly or not, the first one, so that neither folder is below the other. Such edges are
drawn red.

Usage: include-graph.py [SOURCE_ROOT] > includes.dot   (dot -Tpng includes.dot > includes.png)
Tests, benchmarks and fuzzers sit on top of everything and are left out.
"""
import collections
import pathlib
import re
import sys

LEFT_OUT = ("tests", "bench", "fuzz", "packaging", "build")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)


def include_counts(root):
    """{(from folder, to folder): number of includes} over the project's own headers."""
    folders = {p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")}
    counts = collections.Counter()
    for source in root.rglob("*"):
        if source.suffix not in (".cpp", ".h") or not source.is_file():
            continue
        own = source.relative_to(root).parts[0]
        if own.startswith(LEFT_OUT):
            continue
        for target in INCLUDE.findall(source.read_text(errors="replace")):
            if target in folders and target != own and not target.startswith(LEFT_OUT):
                counts[(own, target)] += 1
    return counts


def reaches(edges, start, goal):
    seen, stack = set(), [start]
    while stack:
        node = stack.pop()
        if node == goal:
            return True
        if node not in seen:
            seen.add(node)
            stack.extend(edges[node])
    return False


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    counts = include_counts(root)
    edges = collections.defaultdict(set)
    for source, target in counts:
        edges[source].add(target)
    upward = {edge: n for edge, n in counts.items() if reaches(edges, edge[1], edge[0])}
    print("digraph includes {\n  rankdir=BT;\n  node [shape=box];")
    for (source, target), n in sorted(counts.items()):
        colour = ' color=red fontcolor=red' if (source, target) in upward else ''
        print(f'  "{source}" -> "{target}" [label="{n}"{colour}];')
    print("}")
    total = sum(upward.values())
    listed = ", ".join(f"{s} -> {t} ({n})" for (s, t), n in sorted(upward.items())) or "none"
    print(f"{total} includes stand in cycles, in {len(upward)} folder edges: {listed}",
          file=sys.stderr)


if __name__ == "__main__":
    main()
