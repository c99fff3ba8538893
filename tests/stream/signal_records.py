#!/usr/bin/env python3
"""zquad --batch ended by a signal at a random moment, into a file or a pipe,
in each output form: what it leaves on standard output, and of its held
warnings on standard error, must be whole lines, each the serial run's line at
its place. The pipe's reader is slow now and then, so that signals also come
while a write waits for room.

Usage: signal_records.py ZQUAD WORK [--runs N] [--seed S]
Prints one line per failing run and a summary; the status is 1 on failure."""
import argparse
import os
import random
import resource
import signal
import subprocess
import sys
import threading
import time

FORMATS = ["transcript", "tsv", "json"]
SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGPIPE]
TARGETS = ["file", "pipe"]


def equations(rng, count):
    """Batch lines of every form of the notation, one in twenty refused."""
    parts = ["1", "-3", "2", "i", "-i", "4.5", "1,5", "3-2i", "+3+4i", "0,25-i", "1e5", "x"]
    lines = []
    for n in range(count):
        a, b, c = (rng.choice(parts) for _ in range(3))
        lines.append(f"{a} {b} {c}\n" if n % 20 else f"0 {b} {c}\n")
    return "".join(lines).encode()


def as_a_job():
    """No core file for SIGQUIT; the signals as a terminal's job has them, not
    ignored as in a shell's background job."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    for sig in SIGNALS:
        signal.signal(sig, signal.SIG_DFL)


def run(zquad, form, target, input_path, out_path, err_path, delay, sig, rng):
    """Starts zquad, sends the signal after the delay; its status and output."""
    with open(input_path, "rb") as stdin, open(err_path, "wb") as stderr:
        if target == "file":
            with open(out_path, "wb") as stdout:
                process = subprocess.Popen([zquad, "--batch", "--format", form], stdin=stdin, stdout=stdout,
                                           stderr=stderr, preexec_fn=as_a_job)
            time.sleep(delay)
            process.send_signal(sig)
            process.wait()
            with open(out_path, "rb") as written:
                return process.returncode, written.read()
        process = subprocess.Popen([zquad, "--batch", "--format", form], stdin=stdin, stdout=subprocess.PIPE,
                                   stderr=stderr, preexec_fn=as_a_job)
        pauses = rng.random() < 0.5
        received = bytearray()

        def read():
            while chunk := process.stdout.read1(65536):
                received.extend(chunk)
                if pauses:
                    time.sleep(0.001)

        reader = threading.Thread(target=read)
        reader.start()
        time.sleep(delay)
        process.send_signal(sig)
        reader.join()
        process.wait()
        return process.returncode, bytes(received)


def whole_prefix(part, whole):
    """Why `part` is not whole lines at the start of `whole`, or None."""
    if not whole.startswith(part):
        at = next(i for i in range(len(part)) if part[i] != whole[i]) if len(part) <= len(whole) else len(whole)
        return f"differs from the serial run at byte {at}"
    if part and not part.endswith(b"\n"):
        last = part[part.rfind(b"\n") + 1:]
        return f"ends within a line: {last[:60]!r}"
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("zquad")
    parser.add_argument("work")
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=35)
    parser.add_argument("--equations", type=int, default=40000)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    input_path = os.path.join(args.work, "signal_input")
    with open(input_path, "wb") as f:
        f.write(equations(rng, args.equations))

    serial = {}
    for form in FORMATS:
        start = time.monotonic()
        with open(input_path, "rb") as stdin:
            done = subprocess.run([args.zquad, "--batch", "--format", form], stdin=stdin, capture_output=True)
        serial[form] = (time.monotonic() - start, done.stdout, done.stderr)

    failures = 0
    ended = 0
    out_path = os.path.join(args.work, "signal_out")
    err_path = os.path.join(args.work, "signal_err")
    for n in range(args.runs):
        form = FORMATS[n % 3]
        target = TARGETS[n // 3 % 2]
        sig = SIGNALS[n // 6 % len(SIGNALS)]
        duration, expected_out, expected_err = serial[form]
        delay = rng.uniform(0, duration)
        status, out = run(args.zquad, form, target, input_path, out_path, err_path, delay, sig, rng)
        with open(err_path, "rb") as f:
            err = f.read()
        # Under qemu-user the emulator names a signal that dumps core.
        emulator = err.rfind(b"qemu: uncaught target signal")
        if emulator >= 0 and (emulator == 0 or err[emulator - 1:emulator] == b"\n"):
            err = err[:emulator]
        what = f"run {n} ({form} into a {target}, {sig.name} after {delay * 1000:.1f} ms)"
        problems = []
        if status == -sig:
            ended += 1
        elif status != 1:  # the whole run, with its refused lines
            problems.append(f"status {status}")
        for name, part, whole in (("output", out, expected_out), ("warnings", err, expected_err)):
            why = whole_prefix(part, whole)
            if why:
                problems.append(f"{name} {why}")
        if status == 1 and (out != expected_out or err != expected_err):
            problems.append("a run to its end differs from the serial run")
        for problem in problems:
            print(f"FAIL: {what}: {problem}")
        failures += bool(problems)
    print(f"{args.runs - failures} of {args.runs} runs left whole lines ({ended} ended by the signal)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
