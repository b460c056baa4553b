#!/usr/bin/env python3
"""Runs a program once per row of a case table and checks its exact output.

Table format (tab-separated, one case per line, '#' starts a comment line):

    name <TAB> exit status <TAB> expected stdout <TAB> arg1 <TAB> arg2 ...

The expected output and the arguments use Python escapes (\\r, \\n, \\t,
\\xNN, \\\\), so every byte can be written.  Special argument forms:

    @repeat:N:TEXT   TEXT repeated N times (for very long arguments)
    @args:N:TEXT     expands to N arguments, each TEXT

An expected output of the form @sha256:HEX compares the SHA-256 of the output
instead of the bytes (for very long outputs); @contains:TEXT only asks that the
output hold TEXT.  Further cells that are not arguments:

    @env:NAME=VALUE          extra environment for the run
    @stdin:TEXT              standard input (escaped; default: none)
    @stderr-contains:TEXT    standard error must hold TEXT
    @file:NAME=TEXT          writes TEXT (escaped) into a file NAME and passes
                             NAME as an argument; a row with such files runs
                             in a fresh temporary directory that holds them
                             (other rows run in the current directory)

Set CLI_RUNNER_WRAP (for example "valgrind --error-exitcode=99 -q") to run the
program under a wrapper; the wrapper's own failures then fail the case.
"""
import codecs
import hashlib
import os
import shlex
import subprocess
import sys
import tempfile


def unescape(text):
    return codecs.decode(text, "unicode_escape").encode("latin-1")


def expand_args(cells):
    args, env, extra = [], {}, {"stdin": b"", "stderr": [], "files": {}}
    for cell in cells:
        if cell.startswith("@repeat:"):
            _, count, text = cell.split(":", 2)
            args.append(unescape(text) * int(count))
        elif cell.startswith("@args:"):
            _, count, text = cell.split(":", 2)
            args.extend([unescape(text)] * int(count))
        elif cell.startswith("@env:"):
            name, value = cell[len("@env:"):].split("=", 1)
            env[name] = value
        elif cell.startswith("@file:"):
            name, text = cell[len("@file:"):].split("=", 1)
            extra["files"][name] = unescape(text)
            args.append(name.encode())
        elif cell.startswith("@stdin:"):
            extra["stdin"] = unescape(cell[len("@stdin:"):])
        elif cell.startswith("@stderr-contains:"):
            extra["stderr"].append(unescape(cell[len("@stderr-contains:"):]))
        else:
            args.append(unescape(cell))
    return args, env, extra


def run_case(command, env, extra):
    options = dict(input=extra["stdin"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                   env=env, timeout=120)
    if not extra["files"]:
        return subprocess.run(command, **options)
    with tempfile.TemporaryDirectory() as work:
        for name, content in extra["files"].items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(content)
        return subprocess.run(command, cwd=work, **options)


def main():
    program, table = sys.argv[1], sys.argv[2]
    wrap = shlex.split(os.environ.get("CLI_RUNNER_WRAP", ""))
    failures = total = 0
    with open(table, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            name, status, expected = cells[0], int(cells[1]), cells[2]
            args, extra_env, extra = expand_args(cells[3:])
            env = dict(os.environ, **extra_env)
            total += 1
            run = run_case(wrap + [program] + args, env, extra)
            if expected.startswith("@sha256:"):
                got_out = "@sha256:" + hashlib.sha256(run.stdout).hexdigest()
                ok_out = got_out == expected
            elif expected.startswith("@contains:"):
                got_out = run.stdout
                ok_out = unescape(expected[len("@contains:"):]) in run.stdout
            else:
                want = unescape(expected)
                got_out = run.stdout
                ok_out = got_out == want
            ok_err = all(text in run.stderr for text in extra["stderr"])
            if not ok_out or not ok_err or run.returncode != status:
                failures += 1
                print(f"{table}:{lineno}: case '{name}' failed")
                print(f"  exit: want {status}, got {run.returncode}")
                if not ok_out:
                    print(f"  stdout want: {expected!r}")
                    print(f"  stdout got:  {got_out!r}")
                if not ok_err:
                    print(f"  stderr should hold: {extra['stderr']!r}")
                if run.stderr:
                    print(f"  stderr: {run.stderr[-2000:]!r}")
    print(f"{total - failures} passed, {failures} failed")
    return 1 if failures or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
