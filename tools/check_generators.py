#!/usr/bin/env python3
"""Checks that the authoring generators still write the committed assets, byte for byte.

Runs tools/make_data_tables.py and then tools/make_levels.py (which reads the tables just
written) into a scratch folder and compares every file they wrote with the one under assets/.
Exits 1 naming the first file that differs, and its first differing line; 0 if all match.

    tools/check_generators.py [--assets DIR]
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATORS = ["make_data_tables.py", "make_levels.py"]  # in order: the levels read the tables


def written_files(top):
    for folder, _, names in os.walk(top):
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), top)


def first_difference(a, b):
    """The first line (1-based) where two byte strings differ, with both versions of it."""
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i in range(max(len(la), len(lb))):
        x = la[i] if i < len(la) else b"<end of file>"
        y = lb[i] if i < len(lb) else b"<end of file>"
        if x != y:
            return i + 1, x, y
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="the committed assets folder")
    assets = parser.parse_args().assets
    with tempfile.TemporaryDirectory(prefix="inkblade-gen-") as out:
        for gen in GENERATORS:
            run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", gen), "--out", out],
                                 capture_output=True, text=True, timeout=60)
            if run.returncode != 0:
                print("%s failed (exit %d):\n%s" % (gen, run.returncode, run.stderr), file=sys.stderr)
                return 1
        files = sorted(written_files(out))
        if not files:
            print("the generators wrote nothing", file=sys.stderr)
            return 1
        for rel in files:
            committed = os.path.join(assets, rel)
            if not os.path.isfile(committed):
                print("%s: generated but not in %s" % (rel, assets), file=sys.stderr)
                return 1
            with open(os.path.join(out, rel), "rb") as f:
                made = f.read()
            with open(committed, "rb") as f:
                kept = f.read()
            if made != kept:
                line, want, got = first_difference(made, kept)
                print("%s differs from what the generators write, first at line %d:\n  generated: %s\n  committed: %s"
                      % (rel, line, want.decode(errors="replace"), got.decode(errors="replace")), file=sys.stderr)
                return 1
        print("%d generated files match the committed assets" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
