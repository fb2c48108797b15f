#!/usr/bin/env python3
"""Makes one-literal changes to source files, one at a time, and lists those no test notices.

    tools/mutate.py menu/main_menu_screen.cpp               # every change the file offers
    tools/mutate.py menu/*.cpp --sample 40                  # 40 of them, picked at random (seeded)
    tools/mutate.py menu/title_screen.cpp --change '" 04/1994 "' '" 04/1995 "'

For each change: edit the file, rebuild (ninja in the build folder), run the tests, put the file
back. A change that builds and passes every test is a survivor: some fact of the screen that no
test holds. A change that does not build is counted apart (it says nothing about the tests).

Changes offered: every integer literal in a call's arguments one larger; every string literal with
its first letter changed; every line that is a single call statement deleted.
"""
import argparse
import pathlib
import random
import re
import signal
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

CALL_LINE = re.compile(r"^\s*[A-Za-z_][\w:]*\(.*\);\s*(//.*)?$")
INTEGER = re.compile(r"(?<![\w.])(-?\d+)(?![\w.])")
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def in_call_arguments(line, start):
    """Whether the literal at `start` stands between a call's parentheses."""
    depth = 0
    for ch in line[:start]:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
    return depth > 0


def code_part(line):
    """The line without its trailing // comment (strings may hold '//')."""
    in_string = False
    for i, ch in enumerate(line):
        if ch == '"' and (i == 0 or line[i - 1] != "\\"):
            in_string = not in_string
        if not in_string and line.startswith("//", i):
            return line[:i]
    return line


def changes(text):
    """(line number, description, new line or None for deletion) for every change offered."""
    lines = text.split("\n")
    out = []
    for n, line in enumerate(lines):
        code = code_part(line)
        stripped = code.strip()
        if not stripped or stripped.startswith(("#", "//", "*", "/*")):
            continue
        strings = [(m.start(), m.end()) for m in STRING.finditer(code)]

        def inside_string(pos):
            return any(a <= pos < b for a, b in strings)

        for m in INTEGER.finditer(code):
            if inside_string(m.start()) or not in_call_arguments(code, m.start()):
                continue
            value = int(m.group(1))
            new = line[: m.start()] + str(value + 1) + line[m.end():]
            out.append((n, f"{value} -> {value + 1}", new))
        for m in STRING.finditer(code):
            body = m.group(1)
            letter = next((i for i, ch in enumerate(body) if ch.isalpha()), None)
            if letter is None:
                continue
            ch = body[letter]
            swapped = ("y" if ch.lower() != "y" else "x")
            swapped = swapped.upper() if ch.isupper() else swapped
            new_body = body[:letter] + swapped + body[letter + 1:]
            new = line[: m.start()] + '"' + new_body + '"' + line[m.end():]
            out.append((n, f'"{body}" -> "{new_body}"', new))
        if CALL_LINE.match(line):
            out.append((n, "line deleted", None))
    return out


def apply(text, change):
    if len(change) == 4:  # a given change: the whole text as changed
        return change[2]
    lines = text.split("\n")
    n, _, new = change
    if new is None:
        del lines[n]
    else:
        lines[n] = new
    return "\n".join(lines)


def run(cmd, cwd):
    return subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="+", type=pathlib.Path)
    parser.add_argument("--build-dir", default="build")
    parser.add_argument("--tests", default="", help="ctest -R pattern (default: every test but the e2e and refused ones)")
    parser.add_argument("--sample", type=int, default=0, help="try this many changes per file, picked at random")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--change", nargs=2, action="append", metavar=("OLD", "NEW"), default=[],
                        help="try only this change of text (each occurrence in turn)")
    args = parser.parse_args()
    # Stopped from outside, the file being changed is still put back (by the finally below).
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda *_: sys.exit("stopped"))

    build = ROOT / args.build_dir
    test_cmd = ["ctest", "--test-dir", str(build), "-j2", "--stop-on-failure"]
    test_cmd += ["-R", args.tests] if args.tests else ["-E", r"^(e2e|refused)\."]
    if run(["ninja", "-C", str(build)], ROOT) != 0 or run(test_cmd, ROOT) != 0:
        sys.exit("the build or the tests fail before any change: nothing to learn")

    rng = random.Random(args.seed)
    survivors, caught, unbuildable = [], 0, 0
    for path in args.files:
        path = path if path.is_absolute() else ROOT / path
        original = path.read_text()
        if args.change:
            offered = []
            for old, new in args.change:
                start = original.find(old)
                while start >= 0:
                    # The whole changed text, so that a change may span lines.
                    changed = original[:start] + new + original[start + len(old):]
                    offered.append((original.count("\n", 0, start), f"{old!r} -> {new!r}", changed, True))
                    start = original.find(old, start + 1)
        else:
            offered = changes(original)
        if args.sample and len(offered) > args.sample:
            offered = rng.sample(offered, args.sample)
        try:
            for change in offered:
                path.write_text(apply(original, change))
                where = f"{path.relative_to(ROOT)}:{change[0] + 1}: {change[1]}"
                if run(["ninja", "-C", str(build)], ROOT) != 0:
                    unbuildable += 1
                    print(f"does not build  {where}", flush=True)
                elif run(test_cmd, ROOT) == 0:
                    survivors.append(where)
                    print(f"SURVIVES        {where}", flush=True)
                else:
                    caught += 1
                    print(f"caught          {where}", flush=True)
        finally:
            path.write_text(original)
    run(["ninja", "-C", str(build)], ROOT)
    print(f"\n{caught} caught, {len(survivors)} survived, {unbuildable} did not build")
    for where in survivors:
        print(f"  survivor: {where}")
    sys.exit(1 if survivors else 0)


if __name__ == "__main__":
    main()
