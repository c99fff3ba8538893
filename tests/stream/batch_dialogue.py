#!/usr/bin/env python3
"""zquad --batch as a coprocess: a line is written, and its result is read
back before the next line goes out, also after a comment or an empty line,
so that nothing is held back while zquad waits for input.

Usage: batch_dialogue.py ZQUAD
"""
import subprocess
import sys
import threading

EXCHANGES = [
    (b"1 -3 2\n", "1\t-3\t2\t1\t2\t1\t2\t1"),
    (b"1 2 1\n# a comment\n\n", "1\t2\t1\t0\t1\t-1\t-1\t2"),
    (b"i 0 1\r\n", "i\t0\t1\t-4i\t2\t0.7071068+0.7071068i\t-0.7071068-0.7071068i\t5"),
]


def main():
    zquad = subprocess.Popen([sys.argv[1], "--batch", "--format", "tsv"], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE)
    # A result held back would leave both sides waiting: the watchdog ends it.
    watchdog = threading.Timer(30, zquad.kill)
    watchdog.start()
    # Nothing is written before the first line has been read, but the header.
    header = zquad.stdout.readline().decode()
    failed = header != "a\tb\tc\tdelta\tsolutions\tz1\tz2\tline\n"
    for line, row in EXCHANGES:
        zquad.stdin.write(line)
        zquad.stdin.flush()
        got = zquad.stdout.readline().decode().rstrip("\n")
        if got != row:
            print(f"after {line!r}: {got!r}, expected {row!r}", file=sys.stderr)
            failed = True
    zquad.stdin.close()
    rest = zquad.stdout.read()
    status = zquad.wait()
    watchdog.cancel()
    if rest or status != 0:
        print(f"at the end: {rest!r}, status {status}", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
