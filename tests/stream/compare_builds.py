#!/usr/bin/env python3
"""Two zquad programs on the same inputs, in every way a script or pipe runs
them: every difference in standard output, standard error and exit status.

Usage: compare_builds.py OLD NEW [--seed S] [--cases N] [--jobs J] [--show K]
                         [--keep DIR] [--no-self-check]

The inputs are seeded: everyday equations (bench/everyday_input.py), mixed
with hostile bytes (every byte value, control bytes, ESC, NUL, BS, DEL, CR,
CR LF and stray CRs, lines of 200 to 300 and of 70,000 bytes, byte order
marks, invalid UTF-8, blank and `#` lines, wrong field counts, an end within
an equation). Each goes through the replayed dialogue (standard input a file,
and a pipe fed in small chunks with pauses, so that reads end mid-line), its
TSV and JSON, and --batch in each form; then to /dev/full, a closed pipe (with
SIGPIPE as it comes and ignored), a closed standard output, 2>&1 into one file
and the input file as the output file. Random operand lists (bad ones and ones
starting with `-` among them), usage errors, --help and --version go through
the same outputs.

Before NEW is trusted, OLD is run twice and must agree with itself (or the
comparison itself would be noise), and a copy of OLD that changes one byte of
its output must be caught. The first few differences are printed in full,
then their count; the status is 1 on any difference, 2 when a self-check fails.
"""
import argparse
import concurrent.futures
import difflib
import fcntl
import os
import random
import signal
import stat
import subprocess
import sys
import tempfile
import termios
import threading
import time
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
EVERYDAY = HERE.parent.parent / "bench" / "everyday_input.py"
TIMEOUT = 30
LOCALES = [None, "C", "C.UTF-8"]


@dataclass(frozen=True)
class Run:
    """One way of running a program: its arguments, its input bytes, where
    standard input comes from and where its output goes."""
    name: str
    arguments: tuple
    data: bytes = b""
    stdin: str = "file"  # file, or chunks: a pipe fed slowly
    stdout: str = "pipe"  # pipe, full, closed-pipe, closed-pipe-ignored, closed, joined, same-file
    locale: str = None
    chunks: tuple = ()  # (size, pause in seconds) for stdin == "chunks"


@dataclass
class Seen:
    stdout: bytes
    stderr: bytes
    status: object  # an int, or "timeout"

    def fields(self):
        return {"stdout": self.stdout, "stderr": self.stderr, "status": str(self.status).encode()}


@dataclass
class Difference:
    run: Run
    old: Seen
    new: Seen
    streams: list = field(default_factory=list)


# --- Inputs -----------------------------------------------------------------


def everyday_lines(seed, count, batch):
    command = [sys.executable, str(EVERYDAY), str(count), "--seed", str(seed)] + (["--batch"] if batch else [])
    return subprocess.run(command, check=True, capture_output=True).stdout.decode().split("\n")[:-1]


INVALID_UTF8 = [b"\x80", b"\xbf", b"\xc0\x80", b"\xc1\xbf", b"\xe2\x82", b"\xed\xa0\x80", b"\xf4\x90\x80\x80",
                b"\xf5", b"\xfe", b"\xff", b"\xe0\x80\xaf", b"\xf0\x9f\x98"]
VALID_UTF8 = ["é", "€", "😀", "\u200b", "\u00a0", "ı", "Ⅰ"]
BREAKS = [b"\n", b"\n", b"\n", b"\r", b"\r\n"]


def hostile_line(rng):
    """A line's bytes that the editor, the reader or the notation must cope with."""
    kind = rng.randrange(14)
    if kind == 0:
        return bytes(rng.randrange(256) for _ in range(rng.randint(1, 12)))
    if kind == 1:  # control bytes and editing keys among digits
        pieces = [rng.choice([b"\x1b", b"\x00", b"\x08", b"\x7f", b"\x19", b"\x1a", b"\t", b"\x03", b"\x1b[D",
                              b"\x1b[C", b"\x1b[H", b"\x1bOF", b"\x1b[3~", b"\x1b[200~", b"\x1b]11;?\x07"]) if
                  rng.random() < 0.4 else rng.choice([b"1", b"-", b"i", b"2", b".", b","]) for _ in range(8)]
        return b"".join(pieces)
    if kind == 2:
        return bytes([rng.choice([0x1b, 0x00, 0x08, 0x7f, 0x1a])])  # alone: the entry is cleared
    if kind == 3:
        return rng.choice(b"123456789").to_bytes(1, "big") * rng.randint(200, 300)
    if kind == 4:
        return (b"1" + b"0" * rng.randint(180, 290)) if rng.random() < 0.5 else b"-" + b"9" * rng.randint(250, 256)
    if kind == 5:
        return b"".join(rng.choice(INVALID_UTF8 + [b"1", b"i"]) for _ in range(rng.randint(1, 5)))
    if kind == 6:
        return "".join(rng.choice(VALID_UTF8 + ["1", "-", "i"]) for _ in range(rng.randint(1, 4))).encode()
    if kind == 7:
        return b""
    if kind == 8:
        return b"#" + rng.choice([b"", b" comment", b"1 2 3", b"\x1b\x00"])
    if kind == 9:  # wrong field counts and blanks for --batch
        words = [b"1", b"-3", b"2", b"i", b"0", b"x", b"-i", b"1,5"]
        fields = [rng.choice(words) for _ in range(rng.choice([1, 2, 4, 5]))]
        return rng.choice([b" ", b"\t", b"  ", b" \t"]).join(fields)
    if kind == 10:
        return rng.choice([b" ", b"\t", b" \t ", b"  1 -3 2  ", b"\t1\t2\t1\t"])
    if kind == 11:
        return b"1 -3 2\r"  # a stray CR inside a line
    if kind == 12:
        return rng.choice([b"0", b"-0", b"0,0", b"0i", b"1e5", b"1.5+2.5i", b"1" + b"0" * 160, b"--", b"-"])
    return rng.choice([b"\x1b", b"\x1bx", b"y", b" ", b"\x1b[A"])  # at a final prompt, ESC and others


def long_line(rng):
    """A line of 70,000 bytes: digits, or random bytes without line ends."""
    if rng.random() < 0.5:
        return b"7" * 70000
    return bytes(rng.choice([b for b in range(256) if b not in (10, 13)]) for _ in range(70000))


def everyday_run(rng, pool, dialogue):
    """Whole equations of POOL, the dialogue's ending in their empty line."""
    start = rng.randrange(len(pool) // 2)
    end = start + rng.randint(1, 40)
    if dialogue:
        start = pool.index("", start) + 1
        end = pool.index("", end) + 1
    return "".join(line + "\n" for line in pool[start:end]).encode()


def input_bytes(rng, dialogue_pool, batch_pool):
    """One case's input: runs of everyday lines (of the dialogue or of
    --batch) with hostile lines among them, and a start and end of its own."""
    pool = dialogue_pool if rng.random() < 0.55 else batch_pool
    if rng.random() < 0.3:  # everyday input alone, whole equations
        return everyday_run(rng, pool, pool is dialogue_pool)
    lines = []
    for _ in range(rng.randint(1, 6)):
        start = rng.randrange(len(pool))
        lines += [line.encode() for line in pool[start:start + rng.randint(1, 12)]]
        for _ in range(rng.choice([0, 0, 0, 1, 1, 2, 4])):
            lines.insert(rng.randint(0, len(lines)), hostile_line(rng))
    if rng.random() < 0.04:
        lines.insert(rng.randint(0, len(lines)), long_line(rng))
    crlf = rng.random() < 0.15  # a CR LF input, with the odd stray line end
    pieces = []
    for line in lines:
        brk = b"\r\n" if crlf and rng.random() < 0.95 else rng.choice(BREAKS) if rng.random() < 0.1 else b"\n"
        pieces.append(line + brk)
    data = b"".join(pieces)
    start = rng.random()
    if start < 0.05:
        data = b"\xef\xbb\xbf" + data
    elif start < 0.08:
        data = rng.choice([b"\xff\xfe", b"\xfe\xff"]) + data
    end = rng.random()
    if end < 0.1 and data:
        data = data[:rng.randrange(len(data))]  # ends within an equation or a line
    elif end < 0.15:
        data += b"\x1b\n"
    elif end < 0.18:
        data = data.rstrip(b"\n")
    return data


def every_byte():
    """Every byte value once in a line of its own, then all of them in one."""
    alone = b"".join(bytes([b]) + b"\n" for b in range(256))
    return alone + bytes(range(256)) + b"\n"


def chunk_plan(rng, size):
    """Chunks of 1 to 9 bytes, each with a pause, so that reads end within
    lines; after about 60 chunks, the rest of a long input in one."""
    plan, fed = [], 0
    while fed < size:
        piece = rng.randint(1, 9) if len(plan) < 60 else size - fed
        plan.append((piece, rng.choice([0.0002, 0.0005, 0.001])))
        fed += piece
    return tuple(plan)


STDIN_FORMS = [("dialogue", ()), ("dialogue tsv", ("--format", "tsv")), ("dialogue json", ("--format=json",)),
               ("batch", ("--batch",)), ("batch tsv", ("-b", "-f", "tsv")), ("batch json", ("-bfjson",))]
OUTPUT_FORMS = ["full", "closed-pipe", "closed-pipe-ignored", "closed", "joined", "same-file"]


def input_runs(rng, number, data):
    """The runs of one input: each form of reading it, then the odd outputs."""
    locale = rng.choice(LOCALES)
    runs = [Run(f"input {number}: {name}", arguments, data, "file", "pipe", locale) for name, arguments in STDIN_FORMS]
    dialogue = rng.choice([(), ("-f", "tsv"), ("--format", "json")])
    runs.append(Run(f"input {number}: dialogue through a slow pipe", dialogue, data, "chunks", "pipe", locale,
                    chunk_plan(rng, len(data))))
    batch = ("--batch",) + rng.choice([(), ("-f", "tsv"), ("--format", "json")])
    runs.append(Run(f"input {number}: batch through a slow pipe", batch, data, "chunks", "pipe", locale,
                    chunk_plan(rng, len(data))))
    for output in rng.sample(OUTPUT_FORMS, 3):
        name, arguments = rng.choice(STDIN_FORMS)
        runs.append(Run(f"input {number}: {name} to {output}", arguments, data, "file", output, locale))
    return runs


OPTION_WORDS = ["-b", "--batch", "-f", "tsv", "json", "transcript", "--format", "--format=tsv", "--form=json",
                "-ftsv", "-fxml", "--format=", "-h", "--help", "-V", "--version", "--", "-", "-x", "--bogus",
                "--batch=1", "-bf", "-hV", "--he", "--vers", "-3", "-i", "-0", "-1,5", "-2-i", "--3"]


def operand_word(rng, everyday):
    kind = rng.random()
    if kind < 0.6:
        return rng.choice(everyday).split(" ")[rng.randrange(3)]
    if kind < 0.8:
        return rng.choice(OPTION_WORDS)
    if kind < 0.85:
        return ""
    if kind < 0.9:
        return "9" * rng.choice([254, 255, 300])
    if kind < 0.95:
        return os.fsdecode(rng.choice(INVALID_UTF8 + [b"\x1b", b"\x7f", b"\x01 2", b"1\t2", b"\xc3\xa9"]))
    return rng.choice(["0", "1e5", "1.5+2.5i", "x", "1 -3 2", " 1"])


def operand_runs(rng, number, everyday):
    """One random argument list, through the pipe and one odd output."""
    count = rng.choice([1, 2, 3, 3, 3, 4, 5, 6, 6, 7, 9, 12])
    words = [operand_word(rng, everyday) for _ in range(count)]
    if rng.random() < 0.5:
        words[rng.randrange(len(words))] = rng.choice(["1", "-3", "2"])
    arguments = rng.choice([(), ("-f", "tsv"), ("--format=json",)]) + tuple(words)
    data = (rng.choice(everyday) + "\n").encode() if rng.random() < 0.3 else b""
    locale, output = rng.choice(LOCALES), rng.choice(OUTPUT_FORMS)
    return [Run(f"operands {number}", arguments, data, "file", "pipe", locale),
            Run(f"operands {number} to {output}", arguments, data, "file", output, locale)]


FIXED_ARGUMENTS = [("--help",), ("-h",), ("--version",), ("-V",), ("--he",), ("--vers",), ("-hV",), ("-Vh",),
                   ("--help", "--version"), ("--version", "--bogus"), ("--bogus", "--help"), ("-x",),
                   ("--bogus",), ("-f",), ("--format",), ("-f", "xml"), ("--format=",), ("--format=TSV",),
                   ("--form=json", "1", "-3", "2"), ("--format=transcript", "1", "2", "1"), ("1", "2"),
                   ("1", "2", "1", "2"), ("--", "-1", "-3", "2"), ("--", "--help"), ("-b", "1", "2", "3"),
                   ("--batch=x",), ("-b", "-f"), ("-", "1", "2"), ("-1", "--", "2", "3"), ("-i", "-i", "-i"),
                   ("1", "-3", "2", "-h"), ("-f", "json", "-f", "tsv", "1", "2", "1"), ("",), ("", "", ""),
                   ("-bx",), ("-fjson", "-b", "-V")]


def fixed_runs():
    """Usage errors, --help and --version, to every output."""
    runs = []
    for number, arguments in enumerate(FIXED_ARGUMENTS):
        for output in ["pipe"] + OUTPUT_FORMS:
            runs.append(Run(f"command line {number} to {output}", arguments, b"1\n-3\n2\n", "file", output))
    return runs


FIXED_INPUTS = {
    "every byte": every_byte(),
    "no input": b"",
    "blank lines": b"\n\n\n",
    "comment lines": b"# a b c\n#\n1 -3 2\n# 1\n",
    "a 70,000-byte entry": b"1\n" + b"7" * 70000 + b"\n2\n\n1\n-3\n2\n",
    "a 70,000-byte batch line": b"1 2 " + b"3" * 70000 + b"\n1 -3 2\n",
    "a UTF-8 byte order mark": b"\xef\xbb\xbf1\n-3\n2\n\n1 -3 2\n",
    "a UTF-16LE byte order mark": "\ufeff1\n-3\n2\n".encode("utf-16-le"),
    "a UTF-16BE byte order mark": "\ufeff1\n-3\n2\n".encode("utf-16-be"),
    "CR LF lines with a stray CR": b"1\r\n-3\r\n2\r\n\r\n1\r2\r\n1\r\n",
    "CR lines": b"1\r-3\r2\r\r1 2 1\r",
    "an end within an equation": b"1\n-3\n",
    "an end within a line": b"1\n-3\n2\n\n1\n2",
    "ESC at the final prompt": b"1\n-3\n2\n\x1b\n1\n2\n1\n",
}


def fixed_input_runs():
    """Inputs every run has, whatever the seed, in each form and through a slow pipe."""
    rng = random.Random(0)
    runs = []
    for name, data in FIXED_INPUTS.items():
        runs += [Run(f"{name}: {form}", arguments, data) for form, arguments in STDIN_FORMS]
        for form, arguments in (STDIN_FORMS[0], STDIN_FORMS[3]):
            plan = chunk_plan(rng, len(data))
            runs.append(Run(f"{name}: {form} through a slow pipe", arguments, data, "chunks", chunks=plan))
    data = FIXED_INPUTS["every byte"]
    runs += [Run(f"every byte: {form} in the C locale", arguments, data, locale="C") for form, arguments in
             (STDIN_FORMS[0], STDIN_FORMS[3])]
    return runs


def all_runs(seed, cases):
    rng = random.Random(seed)
    dialogue_pool = everyday_lines(seed, 400, batch=False)
    batch_pool = everyday_lines(seed + 1, 400, batch=True)
    runs = fixed_runs() + fixed_input_runs()
    for number in range(cases):
        runs += input_runs(rng, number, input_bytes(rng, dialogue_pool, batch_pool))
        runs += operand_runs(rng, number, batch_pool)
    return runs


# --- Running ----------------------------------------------------------------


def environment(locale):
    env = {key: value for key, value in os.environ.items() if key not in ("LC_ALL", "LC_CTYPE", "LANG")}
    if locale is not None:
        env["LC_ALL"] = locale
    return env


def unread(descriptor):
    """The bytes written to a pipe that its reader has not taken yet."""
    answer = fcntl.ioctl(descriptor, termios.FIONREAD, b"\0\0\0\0")
    return int.from_bytes(answer, sys.byteorder)


def feed(write_end, data, plan):
    """Writes each chunk of PLAN once the reader has taken the one before, and
    a pause after it: each read then ends where a chunk ends. A reader that
    stops reading (it has ended, or waits for nothing) is waited for a
    little, then given the rest."""
    try:
        offset = 0
        for size, pause in plan:
            waited = 0.0
            while unread(write_end) and waited < 0.05:
                time.sleep(0.0002)
                waited += 0.0002
            os.write(write_end, data[offset:offset + size])
            offset += size
            time.sleep(pause)
    except BrokenPipeError:
        pass  # the program ended before it had read everything, as at ESC
    finally:
        os.close(write_end)


# Held from the making of a run's descriptors until its program has started:
# a program started at the same time by another thread would hold copies of
# them until its exec, among them the read end of a "closed" pipe, which
# would then take the writes it should refuse.
SPAWNING = threading.Lock()


def start(program, run, scratch):
    """Starts PROGRAM as RUN says, in the private folder SCRATCH; returns the
    process and the thread that is to feed its pipe, if any."""
    command = [program, *run.arguments]
    input_path = scratch / "input"
    feeder = None
    with SPAWNING:
        if run.stdin == "chunks":
            stdin, write_end = os.pipe()
            feeder = threading.Thread(target=feed, args=(write_end, run.data, run.chunks))
        else:
            stdin = os.open(input_path, os.O_RDONLY)
        opened = [stdin]
        stdout, stderr, restore = subprocess.PIPE, subprocess.PIPE, True
        if run.stdout == "full":
            stdout = os.open("/dev/full", os.O_WRONLY)
            opened.append(stdout)
        elif run.stdout in ("closed-pipe", "closed-pipe-ignored"):
            read_end, stdout = os.pipe()
            os.close(read_end)
            opened.append(stdout)
            restore = run.stdout == "closed-pipe"  # Python itself ignores SIGPIPE
        elif run.stdout == "closed":
            command = ["/bin/sh", "-c", 'exec "$0" "$@" >&-', *command]
        elif run.stdout == "joined":
            stdout = os.open(scratch / "joined", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
            opened.append(stdout)
            stderr = subprocess.STDOUT
        elif run.stdout == "same-file":
            stdout = os.open(input_path, os.O_WRONLY | os.O_APPEND)
            opened.append(stdout)
        try:
            process = subprocess.Popen(command, stdin=stdin, stdout=stdout, stderr=stderr,
                                       env=environment(run.locale), restore_signals=restore)
        finally:
            for descriptor in opened:
                os.close(descriptor)
    return process, feeder


def run_once(program, run, scratch):
    """Runs PROGRAM as RUN says, in the private folder SCRATCH."""
    input_path = scratch / "input"
    input_path.write_bytes(run.data)
    process, feeder = start(program, run, scratch)
    if feeder:
        feeder.start()
    try:
        out, err = process.communicate(timeout=TIMEOUT)
        status = process.returncode
    except subprocess.TimeoutExpired:
        process.kill()
        out, err = process.communicate()
        status = "timeout"
    if feeder:
        feeder.join()
    if run.stdout == "joined":
        out = (scratch / "joined").read_bytes()
    elif run.stdout == "same-file":
        out = input_path.read_bytes()
    return Seen(out or b"", err or b"", status)


def compare(programs, runs, jobs, root):
    """Each run with each program; the runs whose results differ."""
    def one(index):
        scratch = root / str(index)
        scratch.mkdir(exist_ok=True)
        seen = [run_once(program, runs[index], scratch) for program in programs]
        return index, seen

    differences = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for index, seen in pool.map(one, range(len(runs))):
            old, new = seen
            streams = [name for name, value in old.fields().items() if new.fields()[name] != value]
            if streams:
                differences.append(Difference(runs[index], old, new, streams))
    return differences


# --- Reporting --------------------------------------------------------------


def shown(data, limit=600):
    text = repr(data[:limit])
    return text + (f" ... ({len(data)} bytes)" if len(data) > limit else "")


def status_text(status):
    if status.startswith("-"):
        return f"killed by signal {status[1:]}"
    return status


def describe_stream(name, old, new):
    if name == "status":
        return [f"  status differs: old {status_text(old.decode())}, new {status_text(new.decode())}"]
    lines = [f"  {name} differs ({len(old)} bytes old, {len(new)} new)"]
    at = next((k for k in range(min(len(old), len(new))) if old[k] != new[k]), min(len(old), len(new)))
    lines.append(f"    first difference at byte {at}:")
    lines.append(f"    old: {shown(old[max(0, at - 60):at + 60], 200)}")
    lines.append(f"    new: {shown(new[max(0, at - 60):at + 60], 200)}")
    diff = list(difflib.unified_diff(old.decode("utf-8", "backslashreplace").splitlines(),
                                     new.decode("utf-8", "backslashreplace").splitlines(), "old", "new", lineterm="",
                                     n=2))
    lines += ["    " + line[:300] for line in diff[:40]]
    if len(diff) > 40:
        lines.append(f"    ... {len(diff) - 40} more diff lines")
    return lines


def stdout_place(run):
    return {"pipe": "", "full": " >/dev/full", "closed-pipe": " | (closed pipe)",
            "closed-pipe-ignored": " | (closed pipe, SIGPIPE ignored)", "closed": " >&-", "joined": " >out 2>&1",
            "same-file": " >>input"}[run.stdout]


def describe(difference, keep, number):
    run = difference.run
    lines = [f"--- {run.name}",
             f"  command: zquad {' '.join(repr(word) for word in run.arguments)}{stdout_place(run)}"
             f"{' (locale ' + run.locale + ')' if run.locale else ''}",
             f"  input ({'a pipe fed in ' + str(len(run.chunks)) + ' chunks' if run.stdin == 'chunks' else 'a file'}):"
             f" {shown(run.data)}"]
    if keep:
        path = keep / f"difference-{number}.input"
        path.write_bytes(run.data)
        lines.append(f"  input kept in {path}")
    for name in difference.streams:
        lines += describe_stream(name, difference.old.fields()[name], difference.new.fields()[name])
    return "\n".join(lines)


def report(differences, show, keep, total):
    for number, difference in enumerate(differences[:show]):
        print(describe(difference, keep, number))
    if len(differences) > show:
        names = sorted({d.run.name.split(":")[0].split(" to ")[0] for d in differences[show:]})[:10]
        print(f"... and {len(differences) - show} more differences (in {', '.join(names)}, ...)")
    print(f"{len(differences)} of {total} runs differ")


# --- Self-check -------------------------------------------------------------


def altered_copy(program, folder):
    """A program that is PROGRAM except for one byte of every result line's
    standard output: the comparison must notice it."""
    path = folder / "altered-zquad"
    path.write_text(f"""#!/bin/bash
"{program}" "$@" | sed '0,/solution/s//s0lution/'
exit "${{PIPESTATUS[0]}}"
""")
    path.chmod(path.stat().st_mode | stat.S_IXUSR)
    return str(path)


def self_check(old, runs, jobs, root):
    """OLD against itself finds nothing; OLD against a copy altered by one
    byte finds a difference. Returns a failure's message, or None."""
    same = compare([old, old], runs, jobs, root)
    if same:
        report(same, 3, None, len(runs))
        return f"{old} differs from itself in {len(same)} runs: the comparison is not reliable"
    sample = [run for run in runs if run.stdout == "pipe" and "tsv" not in " ".join(run.arguments) and
              "json" not in " ".join(run.arguments)][:60]
    altered = compare([old, altered_copy(old, root)], sample, jobs, root)
    if not any("stdout" in d.streams for d in altered):
        return "a copy altered by one byte of standard output was not told apart"
    print(f"self-check: {len(runs)} runs of OLD agree with themselves; "
          f"a one-byte change is caught in {len(altered)} of {len(sample)} runs")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--cases", type=int, default=300, help="random inputs and operand lists (default 300)")
    parser.add_argument("--jobs", type=int, default=4, help="programs running at once (default 4)")
    parser.add_argument("--show", type=int, default=5, help="differences printed in full (default 5)")
    parser.add_argument("--keep", type=Path, help="folder to keep the inputs of the differences shown in")
    parser.add_argument("--no-self-check", action="store_true", help="compare OLD and NEW only")
    args = parser.parse_args()
    old, new = (str(Path(program).resolve()) for program in (args.old, args.new))
    for program in (old, new):
        if not os.access(program, os.X_OK):
            print(f"compare_builds: not a program: {program}", file=sys.stderr)
            return 2
    if args.keep:
        args.keep.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    runs = all_runs(args.seed, args.cases)
    with tempfile.TemporaryDirectory(prefix="compare-builds-") as folder:
        root = Path(folder)
        if not args.no_self_check:
            failure = self_check(old, runs, args.jobs, root)
            if failure:
                print(f"compare_builds: {failure}", file=sys.stderr)
                return 2
        differences = compare([old, new], runs, args.jobs, root)
    report(differences, args.show, args.keep, len(runs))
    print(f"seed {args.seed}, {args.cases} cases, {time.monotonic() - started:.1f} s")
    return 1 if differences else 0


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    sys.exit(main())
