#!/usr/bin/env python3
"""Runs addrnorm through the situations a batch tool meets in scripts and
services, one row of a fault table per case, and checks that no result is
lost quietly.

    fault_table.py ADDRNORM TABLE

Table (tab-separated, '#' starts a comment line):

    name <TAB> command <TAB> exit <TAB> stderr fragment <TAB> cells...

command is split like a shell line; the word addrnorm is the program.  exit is
a number, or a signal's name (SIGINT) for a run ended by that signal.  The stderr fragment ('-'
for none) must appear in standard error.  Texts use Python escapes (\\t, \\n,
\\xNN).  Every row runs in a fresh folder, and no temporary file of addrnorm
may be left in it afterwards.

Each further cell is an expectation (marked with a leading '!') or a setup.

Expectations:
    stdout=TEXT         standard output is exactly TEXT
    stdout-starts=TEXT  standard output begins with TEXT
    stdout-lines=N      standard output has N lines
    file:NAME=TEXT      file NAME holds exactly TEXT
    unchanged:NAME      file NAME holds what the setup wrote into it
    absent:NAME         there is no file NAME
    mode:NAME=OCTAL     file NAME has these permission bits
    owner:NAME=U:G      file NAME belongs to user U and group G
    same-file:NAME=NAME the two names are one file (hard links)
    received:NAME=TEXT  the reader of FIFO or socket NAME got exactly TEXT

Setup:
    file:NAME=TEXT      a file
    repeat:NAME=N:TEXT  a file holding TEXT N times
    dir:NAME            a folder
    link:NAME=TARGET    a symbolic link
    fifo:NAME=TEXT      a FIFO that a writer fills with TEXT and then closes
    stdin=TEXT          standard input (default: empty)
    stdin=closed        standard input closed
    stdin=file:NAME:N   standard input is file NAME, already read up to byte N
    stdout=full         standard output is /dev/full
    stdout=closed       standard output closed
    stdout=closed-pipe  standard output is a pipe nobody reads any more, and
                        the program starts with SIGPIPE ignored
    stream=TEXT         TEXT is written to standard input, which stays open
                        until the expected standard output has arrived (the
                        results of a pausing input must not wait for its end)
    interrupt=TEXT      TEXT is written to standard input, which stays open;
                        once the output's temporary file exists, SIGINT
                        (or the signal=SIGNAME of the row); then standard
                        input is closed
    signal=SIGNAME      the signal of interrupt=
    ignore=SIGNAME      the program starts with that signal ignored (nohup)
    fsize=BYTES         the program starts with that file-size limit (ulimit -f)
    umask=OCTAL         the program starts with that umask
    mode:NAME=OCTAL     chmod, in the order of the cells
    owner:NAME=U:G      chown (only as root)
    hardlink:NAME=OLD   a second name of file OLD
    stdout=append:NAME  standard output is file NAME opened for appending
    stdout=socket       standard output is a socket
    fifo-reader:NAME    a FIFO that a reader drains (see received:)
    socket:NAME         a listening socket that takes one connection
    truncate:NAME=N     standard output is read only once its pipe is full,
                        after file NAME is cut to N bytes (the input shrinks
                        while the program reads it)
    as=nobody           run as user nobody (through setpriv when the harness
                        runs as root; as anyone else, as that user)
    needs=root          the row means something only as root; skipped otherwise
    tmpfs:NAME=SIZE     a folder holding a file system of SIZE bytes (a full
                        disk on demand); the row is skipped where no tmpfs can
                        be mounted
"""
import codecs
import glob
import hashlib
import os
import re
import resource
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from table_rows import table_rows

# Only a hung program runs into these; a working one answers at once.
DEADLINE = 60


def unescape(text):
    """Python escapes, and @@C*N@@ for the character C N times."""
    parts = text.split("@@")
    out = b""
    for i, part in enumerate(parts):
        if i % 2:
            char, count = part.rsplit("*", 1)
            out += unescape(char) * int(count)
        else:
            out += codecs.decode(part, "unicode_escape").encode("latin-1")
    return out


def split_key(cell):
    key, _, value = cell.partition("=")
    return key, value


def feed_fifo(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read_fifo(path, sink):
    with open(path, "rb") as f:
        sink.append(f.read())


def read_socket(listener, sink):
    conn, _ = listener.accept()
    with conn:
        while True:
            chunk = conn.recv(1 << 16)
            if not chunk:
                break
            sink.append(chunk)
    listener.close()


def signal_number(name):
    return signal.Signals[name].value


def drain(fd, sink):
    while True:
        try:
            chunk = os.read(fd, 1 << 16)
        except OSError:  # a terminal's other side reports its end this way
            break
        if not chunk:
            break
        sink.append(chunk)


class Run:
    """One addrnorm process with its standard streams as a row sets them up."""

    def __init__(self, args, work, env, stdin_mode, stdin_data, stdout_mode, tty_columns,
                 start=None, hold_stdout=False):
        self.out, self.err, self.tty = [], [], []
        fds = {}
        closers = []
        pty_master = None
        if tty_columns:
            import fcntl, pty, struct, termios
            pty_master, slave = pty.openpty()
            fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, tty_columns, 0, 0))
            fds[2] = slave
            if stdout_mode == "tty":
                fds[1] = slave
            closers.append(slave)
        if 1 not in fds:
            if stdout_mode == "full":
                fds[1] = os.open("/dev/full", os.O_WRONLY)
                closers.append(fds[1])
            elif stdout_mode == "closed-pipe":
                r, w = os.pipe()
                os.close(r)
                fds[1] = w
                closers.append(w)
            elif stdout_mode.startswith("append:"):
                fds[1] = os.open(os.path.join(work, stdout_mode[7:]),
                                 os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
                closers.append(fds[1])
            elif stdout_mode == "socket":
                ours, theirs = socket.socketpair()
                out_r, fds[1] = ours.detach(), theirs.detach()
                closers.append(fds[1])
            else:
                out_r, fds[1] = os.pipe()
                closers.append(fds[1])
        if 2 not in fds:
            err_r, fds[2] = os.pipe()
            closers.append(fds[2])
        in_w = None
        if stdin_mode.startswith("file:"):
            # A file already read up to an offset, as after `read` in a shell.
            name, offset = stdin_mode[5:].rsplit(":", 1)
            fds[0] = os.open(os.path.join(work, name), os.O_RDONLY)
            os.lseek(fds[0], int(offset), os.SEEK_SET)
            closers.append(fds[0])
        elif stdin_mode != "closed":
            fds[0], in_w = os.pipe()
            closers.append(fds[0])

        ignore_pipe = stdout_mode == "closed-pipe"

        def child_setup():
            if ignore_pipe:
                signal.signal(signal.SIGPIPE, signal.SIG_IGN)
            if stdin_mode == "closed":
                os.close(0)
            if stdout_mode == "closed":
                os.close(1)
            if start:
                start()

        self.proc = subprocess.Popen(
            args, cwd=work, env=env, preexec_fn=child_setup, close_fds=True,
            stdin=fds.get(0, subprocess.DEVNULL), stdout=fds[1], stderr=fds[2])
        for fd in closers:
            os.close(fd)
        self.readers = []
        self.held = None
        if stdout_mode in ("pipe", "socket"):
            self.out_fd = out_r
            reader = threading.Thread(target=drain, args=(out_r, self.out))
            if hold_stdout:
                self.held = reader
            else:
                self.readers.append(reader)
        else:
            self.out_fd = None
        if tty_columns:
            self.readers.append(threading.Thread(target=drain, args=(pty_master, self.tty)))
        else:
            self.readers.append(threading.Thread(target=drain, args=(err_r, self.err)))
        for t in self.readers:
            t.start()
        self.in_w = in_w

    def write(self, data, close=True):
        if self.in_w is None:
            return
        try:
            os.write(self.in_w, data) if data else None
        except BrokenPipeError:
            pass
        if close:
            os.close(self.in_w)
            self.in_w = None

    def output_so_far(self):
        return b"".join(self.out)

    def wait_stdout_full(self):
        """Until the program is blocked on a full standard output."""
        import fcntl, termios, array
        end = time.monotonic() + DEADLINE
        last, since = -1, time.monotonic()
        while time.monotonic() < end and self.proc.poll() is None:
            pending = array.array("i", [0])
            fcntl.ioctl(self.out_fd, termios.FIONREAD, pending)
            if pending[0] != last:
                last, since = pending[0], time.monotonic()
            elif last > 0 and time.monotonic() - since > 0.3:
                return
            time.sleep(0.02)

    def release_stdout(self):
        if self.held is not None:
            self.held.start()
            self.readers.append(self.held)
            self.held = None

    def finish(self):
        self.release_stdout()
        if self.in_w is not None:
            os.close(self.in_w)
            self.in_w = None
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            pid, status, usage = os.wait4(self.proc.pid, os.WNOHANG)
            if pid:
                break
            time.sleep(0.01)
        else:
            self.proc.kill()
            raise subprocess.TimeoutExpired(self.proc.args, DEADLINE)
        self.proc.returncode = (-os.WTERMSIG(status) if os.WIFSIGNALED(status)
                                else os.WEXITSTATUS(status))
        for t in self.readers:
            t.join()
        self.maxrss_kib = usage.ru_maxrss
        return b"".join(self.out), b"".join(self.err) + b"".join(self.tty)


def run_row(program, row, work, mounts):
    name, command, want_exit, want_err = row[:4]
    cells = row[4:]
    setup = [c for c in cells if not c.startswith("!")]
    expect = [c[1:] for c in cells if c.startswith("!")]

    stdin_data, stdin_mode, stdout_mode, tty_columns = b"", "data", "pipe", 0
    env = dict(os.environ)
    written = {}
    fifos = []
    # What the program starts with (signals, limits, user), and what readers of
    # its FIFOs and sockets receive.
    start_signal, ignored, fsize, mask, as_nobody = "SIGINT", [], None, None, False
    truncate = None
    received = {}
    for cell in setup:
        key, value = split_key(cell)
        if key.startswith(("file:", "repeat:")):
            name = key.split(":", 1)[1]
            if key.startswith("repeat:"):
                count, value = value.split(":", 1)
                data = unescape(value) * int(count)
            else:
                data = unescape(value)
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
            # Only a digest stays: the child starts as a copy of this process,
            # and its peak memory must be its own.
            written[name] = hashlib.sha256(data).digest()
            del data
        elif key.startswith("dir:"):
            os.mkdir(os.path.join(work, key[4:]))
        elif key.startswith("link:"):
            os.symlink(value, os.path.join(work, key[5:]))
        elif key.startswith("fifo:"):
            path = os.path.join(work, key[5:])
            os.mkfifo(path)
            fifos.append(threading.Thread(target=feed_fifo, args=(path, unescape(value)),
                                          daemon=True))
        elif key.startswith("env:"):
            env[key[4:]] = value
        elif key.startswith("mode:"):
            os.chmod(os.path.join(work, key[5:]), int(value, 8))
        elif key.startswith("owner:"):
            user, group = value.split(":")
            shutil.chown(os.path.join(work, key[6:]), user, group)
        elif key.startswith("hardlink:"):
            os.link(os.path.join(work, value), os.path.join(work, key[9:]))
            written[key[9:]] = written[value]
        elif key.startswith("fifo-reader:"):
            path = os.path.join(work, key[12:])
            os.mkfifo(path)
            received[key[12:]] = []
            fifos.append(threading.Thread(target=read_fifo, args=(path, received[key[12:]]),
                                          daemon=True))
        elif key.startswith("socket:"):
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            listener.bind(os.path.join(work, key[7:]))
            listener.listen(1)
            received[key[7:]] = []
            fifos.append(threading.Thread(target=read_socket, args=(listener, received[key[7:]]),
                                          daemon=True))
        elif key.startswith("truncate:"):
            truncate = (os.path.join(work, key[9:]), int(value))
        elif key == "signal":
            start_signal = value
        elif key == "ignore":
            ignored.append(value)
        elif key == "fsize":
            fsize = int(value)
        elif key == "umask":
            mask = int(value, 8)
        elif key == "as":
            as_nobody = value == "nobody"
        elif key == "needs":
            if value == "root" and os.geteuid() != 0:
                return "skip: it needs root"
        elif key.startswith("tmpfs:"):
            path = os.path.join(work, key[6:])
            os.mkdir(path)
            mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={value}", "tmpfs", path],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if mounted.returncode != 0:
                return "skip: no tmpfs can be mounted here"
            mounts.append(path)
        elif key == "stdin":
            if value == "closed" or value.startswith("file:"):
                stdin_mode = value
            else:
                stdin_data = unescape(value)
        elif key == "stdout":
            stdout_mode = value
        elif key in ("stream", "interrupt"):
            stdin_mode = key
            stdin_data = unescape(value)
        elif key == "tty":
            tty_columns = int(value)
        else:
            return f"unknown setup cell {cell!r}"

    prefix = []
    if as_nobody and os.geteuid() == 0:
        # The user must reach the program and may write the folder.
        os.chmod(work, 0o777)
        program = shutil.copy2(program, os.path.join(work, "addrnorm-program"))
        prefix = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]
    args = prefix + [program if w == "addrnorm" else w for w in shlex.split(command)]

    def start():
        # A fresh start for the signals the row sends, as a shell gives its
        # foreground jobs; then what the row asks for.
        if stdin_mode == "interrupt":
            signal.signal(signal_number(start_signal), signal.SIG_DFL)
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for name in ignored:
            signal.signal(signal_number(name), signal.SIG_IGN)
        if fsize is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (fsize, fsize))
        if mask is not None:
            os.umask(mask)

    for t in fifos:
        t.start()
    run = Run(args, work, env, stdin_mode, stdin_data, stdout_mode, tty_columns, start,
              hold_stdout=truncate is not None)
    problems = []
    if stdin_mode == "stream":
        run.write(stdin_data, close=False)
        want = next((unescape(v) for k, v in map(split_key, expect) if k == "stdout"), b"")
        end = time.monotonic() + DEADLINE
        while len(run.output_so_far()) < len(want) and time.monotonic() < end:
            time.sleep(0.01)
        if len(run.output_so_far()) < len(want):
            problems.append(f"results held back while the input stayed open: "
                            f"{run.output_so_far()!r}")
    elif stdin_mode == "interrupt":
        run.write(stdin_data, close=False)
        end = time.monotonic() + DEADLINE
        while not glob.glob(os.path.join(work, ".*.addrnorm-*")) and time.monotonic() < end:
            time.sleep(0.01)
        # Give the run time to write its first results into the temporary
        # file; the outcome must be the same whether it did or not.
        time.sleep(0.3)
        run.proc.send_signal(signal_number(start_signal))
    else:
        run.write(stdin_data)
    if truncate is not None:
        run.wait_stdout_full()
        os.truncate(*truncate)
    out, err = run.finish()
    for t in fifos:
        t.join(DEADLINE)

    status = run.proc.returncode
    want_status = (-signal_number(want_exit) if want_exit.startswith("SIG") else int(want_exit))
    if status != want_status:
        problems.append(f"exit status {status}, expected {want_status}")
    if want_err != "-" and unescape(want_err) not in err:
        problems.append(f"stderr lacks {want_err!r}")
    for cell in expect:
        key, value = split_key(cell)
        if key == "stdout":
            if out != unescape(value):
                problems.append(f"stdout {out[:300]!r}, expected {unescape(value)[:300]!r}")
        elif key == "stdout-starts":
            if not out.startswith(unescape(value)):
                problems.append(f"stdout does not start with {value!r}: {out[:300]!r}")
        elif key == "stdout-contains":
            if unescape(value) not in out:
                problems.append(f"stdout lacks {value!r}: {out[:300]!r}")
        elif key == "stdout-lines":
            lines = out.count(b"\n")
            if lines != int(value):
                problems.append(f"stdout has {lines} lines, expected {value}")
        elif key == "stderr-empty":
            if err:
                problems.append("stderr is not empty")
        elif key == "stderr-count":
            text, count = value.rsplit(":", 1)
            if err.count(unescape(text)) != int(count):
                problems.append(f"stderr holds {text!r} {err.count(unescape(text))} times")
        elif key == "stderr-lacks":
            if unescape(value) in err:
                problems.append(f"stderr holds {value!r}")
        elif key == "bar-fits":
            # Every state of the progress line fits the terminal's width, and
            # the bar is erased before the messages that follow it.
            screens = [s for s in err.replace(b"\x1b[K", b"").split(b"\r")
                       if s and not s.startswith((b"\n", b"addrnorm:"))]
            if not screens:
                problems.append("no progress shown")
            widest = max((len(s) for s in screens), default=0)
            if widest >= int(value):
                problems.append(f"a progress line of {widest} columns")
            if b"\r\x1b[Kaddrnorm: " not in err:
                problems.append("the bar is not erased before the summary")
        elif key == "no-bar":
            # A carriage return that no line feed follows redraws a line.
            if b"\x1b[K" in err or re.search(rb"\r(?!\n)", err):
                problems.append("a progress bar was drawn")
        elif key == "maxrss-below-mib":
            if run.maxrss_kib >= int(value) * 1024:
                problems.append(f"peak memory {run.maxrss_kib // 1024} MiB")
        elif key.startswith("file:"):
            path = os.path.join(work, key[5:])
            got = open(path, "rb").read() if os.path.exists(path) else None
            if got != unescape(value):
                problems.append(f"{key[5:]} holds {got!r}, expected {unescape(value)!r}")
        elif key.startswith("unchanged:"):
            path = os.path.join(work, key[10:])
            got = open(path, "rb").read() if os.path.exists(path) else None
            if got is None or hashlib.sha256(got).digest() != written[key[10:]]:
                problems.append(f"{key[10:]} changed: {(got or b'')[:200]!r}")
        elif key.startswith("absent:"):
            if os.path.lexists(os.path.join(work, key[7:])):
                problems.append(f"{key[7:]} exists")
        elif key.startswith("mode:"):
            path = os.path.join(work, key[5:])
            got = os.stat(path).st_mode & 0o7777 if os.path.exists(path) else None
            if got != int(value, 8):
                problems.append(f"{key[5:]} has mode {got and oct(got)}, expected {value}")
        elif key.startswith("owner:"):
            import grp, pwd
            st = os.stat(os.path.join(work, key[6:]))
            got = f"{pwd.getpwuid(st.st_uid).pw_name}:{grp.getgrgid(st.st_gid).gr_name}"
            if got != value:
                problems.append(f"{key[6:]} belongs to {got}, expected {value}")
        elif key.startswith("same-file:"):
            a, b = (os.stat(os.path.join(work, n)) for n in (key[10:], value))
            if (a.st_dev, a.st_ino) != (b.st_dev, b.st_ino):
                problems.append(f"{key[10:]} and {value} are no longer one file")
        elif key.startswith("received:"):
            got = b"".join(received.get(key[9:], []))
            if got != unescape(value):
                problems.append(f"{key[9:]} received {got[:300]!r}, expected {unescape(value)[:300]!r}")
        elif key.startswith("is-link:"):
            if not os.path.islink(os.path.join(work, key[8:])):
                problems.append(f"{key[8:]} is no longer a link")
        else:
            problems.append(f"unknown expectation {cell!r}")
    left = glob.glob(os.path.join(work, ".*.addrnorm-*"))
    if left:
        problems.append(f"temporary files left behind: {left}")
    if problems:
        return "; ".join(problems) + f"\n    stderr: {err.decode('utf-8', 'replace')[:500]!r}"
    return None


def main():
    program, table = os.path.abspath(sys.argv[1]), sys.argv[2]
    passed = failed = skipped = 0
    for number, row in table_rows(table):
        with tempfile.TemporaryDirectory() as work:
            mounts = []
            try:
                problem = run_row(program, row, work, mounts)
            except subprocess.TimeoutExpired:
                problem = f"no answer within {DEADLINE} s"
            finally:
                for path in mounts:
                    subprocess.run(["umount", path])
        if problem and problem.startswith("skip: "):
            skipped += 1
            print(f"{table}:{number}: case {row[0]!r} skipped: {problem[6:]}")
        elif problem:
            failed += 1
            print(f"{table}:{number}: case {row[0]!r} failed: {problem}")
        else:
            passed += 1
    print(f"{passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
