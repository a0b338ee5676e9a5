#!/usr/bin/env python3
"""Fails when lupdate does not find a text that the main window shows.

Runs lupdate over the program's sources into a temporary .ts file and checks that every
text of the golden file of command texts (menu titles and items, status-bar prompts,
tooltips, toolbar titles, the status bar's message) is among the source texts it found, so
that a translation can reach all of them.

Usage: check-translatable.py LUPDATE SOURCE_DIR GOLDEN_FILE
"""
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# The folders whose code shows text; the checker, the verifier and the language server do not.
SOURCE_FOLDERS = ("browser", "dialogs", "editor", "platform", "resources", "shell", "texts",
                  "wizards")

# Which fields of an entry of the golden file are texts, after its kind; a key is not.
TEXT_FIELDS = {
    "menu": (True,),
    "item": (True, False, True),
    "toolbar": (True,),
    "button": (True, True),
    "status": (True,),
}


def golden_texts(path):
    """The texts of the golden file, in order, each once."""
    texts = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        kind, *fields = line.strip(" ").split("\t")
        roles = TEXT_FIELDS.get(kind.removesuffix("-disabled"), ())
        for field, is_text in zip(fields, roles):
            if is_text and field and field not in texts:
                texts.append(field)
    return texts


def extracted_texts(lupdate, source_dir):
    """The source texts that lupdate finds in the program's folders."""
    with tempfile.TemporaryDirectory() as folder:
        ts_file = pathlib.Path(folder) / "varnel.ts"
        command = [lupdate, "-silent", "-no-obsolete", "-locations", "none",
                   "-I", str(source_dir), "-extensions", "cpp,h", *SOURCE_FOLDERS,
                   "-ts", str(ts_file)]
        run = subprocess.run(command, cwd=source_dir, capture_output=True, text=True)
        if run.returncode != 0 or not ts_file.exists():
            sys.exit(f"lupdate failed ({run.returncode}):\n{run.stdout}{run.stderr}")
        root = ElementTree.parse(ts_file).getroot()
        return {source.text for source in root.iter("source")}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    lupdate, source_dir, golden = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    if not lupdate or lupdate.endswith("NOTFOUND"):
        sys.exit("lupdate was not found: install Qt's translation tools (qt6-l10n-tools)")
    wanted = golden_texts(golden)
    found = extracted_texts(lupdate, source_dir)
    missing = [text for text in wanted if text not in found]
    if missing:
        print(f"lupdate does not find {len(missing)} of the {len(wanted)} texts of {golden}:")
        for text in missing:
            print(f"  {text!r}")
        return 1
    print(f"lupdate finds all {len(wanted)} texts of {golden.name}.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
