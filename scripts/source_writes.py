"""The walk the write checks share: the lines of src/ outside the allowed folders that a check's
`offending` flags, and the command line of a check with its self-test."""
import os
import shutil
import sys
import tempfile


def check(src, allowed, offending, in_file=None):
    """`in_file`, where given, reads a file's text whole and gives the numbers of the lines that
    start an offending statement; else `offending` looks at each line alone."""
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            if any(relative.startswith(a) for a in allowed):
                continue
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
            numbers = in_file("\n".join(lines)) if in_file else [
                n for n, line in enumerate(lines, 1) if offending(line)]
            for number in sorted(set(numbers)):
                found.append("{}:{}: {}".format(relative, number, lines[number - 1].strip()))
    return found


def self_test(src, allowed, offending, planted, plant, in_file=None):
    """`planted`: (text, caught) pairs; `plant`: (file under src, its line) that must be caught."""
    failures = []
    for text, caught in planted:
        if offending(text) != caught:
            failures.append("{} {}".format("missed" if caught else "flagged", text))
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "src")
        shutil.copytree(src, copy, ignore=shutil.ignore_patterns("*.txt", "*.ui"))
        if check(copy, allowed, offending, in_file):
            failures.append("the tree as it is was not clean")
        relative, line = plant
        with open(os.path.join(copy, relative), "w", encoding="utf-8") as f:
            f.write(line + "\n")
        if check(copy, allowed, offending, in_file) != ["{}:1: {}".format(relative, line)]:
            failures.append("a write planted in {} was not caught".format(relative))
    for f in failures:
        print(f)
    return 1 if failures else 0


def main(script, allowed, offending, planted, plant, advice, in_file=None):
    here = os.path.dirname(os.path.abspath(script))
    args = sys.argv[1:]
    if args and args[0] == "--self-test":
        src = args[1] if len(args) > 1 else os.path.join(here, "..", "src")
        return self_test(src, allowed, offending, planted, plant, in_file)
    src = args[0] if args else os.path.join(here, "..", "src")
    found = check(src, allowed, offending, in_file)
    for f in found:
        print(f)
    if found:
        print(advice)
    return 1 if found else 0
