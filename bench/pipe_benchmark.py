#!/usr/bin/env python3
"""What a user sees of piped equations: zquad's CPU time on random everyday
input (bench/everyday_input.py) against programs that write the same bytes.

- tsv and json against the transcript, on the same input;
- the transcript, tsv and json each against the floor (bench/pipe_floor: it
  reads the lines and writes as many bytes, and nothing else);
- each against the Python loop (bench/quadratic_python.py), whose output,
  warnings and status are checked byte for byte first, and against the numpy
  program (bench/quadratic_numpy.py, where numpy is installed), checked equal
  but for the roots it exchanges on the branch cut of its square root;
- the same with the same equations one to a line, as zquad --batch reads
  them (--no-batch leaves them out);
- zquad --version against true, over many starts;
- zquad's peak memory at 10^3 equations and up.

Every run is on one core (taskset), the programs of a round taking turns in a
rotating order; a ratio is the median of the rounds' ratios, with its spread
(lowest to highest). CPU time is user plus system time of the program alone;
zquad and the floor, much quicker than the peers, run --repeat times a turn.

    bench/pipe_benchmark.py [--zquad build/default/zquad] [--count 100000] [--runs 9]
                            [--seed 1] [--cpu 1] [--memory-up-to 6] [--no-batch]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FORMATS = ["transcript", "tsv", "json"]


def cpu_time(command, source, target, cpu):
    """The command's CPU time in seconds, its input and output files."""
    pid = os.fork()
    if pid == 0:
        try:
            os.sched_setaffinity(0, {cpu})
            os.dup2(os.open(source, os.O_RDONLY), 0)
            os.dup2(os.open(target, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644), 1)
            os.dup2(os.open(os.devnull, os.O_WRONLY), 2)
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"{' '.join(command)} failed: status {code}")
    return usage.ru_utime + usage.ru_stime


def run(command, source):
    done = subprocess.run(command, stdin=open(source, "rb"), capture_output=True)
    return done.stdout, done.stderr, done.returncode


def exchanged_on_branch_cut(ours, theirs, form):
    """Whether two differing lines are the same roots exchanged, for a Delta
    that is a negative real number (the numpy program's branch cut)."""
    if form == "transcript":
        prefix = "The equation has two solutions: z1 = "
        if not (ours.startswith(prefix) and theirs.startswith(prefix)):
            return False
        a, b = ours[len(prefix):].split(", z2 = ")
        return theirs == prefix + b + ", z2 = " + a
    if form == "tsv":
        x, y = ours.split("\t"), theirs.split("\t")
        delta, swapped = x[3], x[:5] + [x[6], x[5]]
    else:
        import json
        x, y = json.loads(ours), json.loads(theirs)
        delta, swapped = x["delta"], dict(x, z1=x["z2"], z2=x["z1"])
    return y == swapped and delta.startswith("-") and not delta.endswith("i")


def check_numpy(ours, theirs, form):
    """The number of equations whose roots the numpy program exchanged; exits
    on any other difference."""
    a, b = ours.decode().split("\n"), theirs.decode().split("\n")
    if len(a) != len(b):
        sys.exit(f"numpy program, {form}: {len(b)} lines for zquad's {len(a)}")
    exchanged = 0
    for k, (x, y) in enumerate(zip(a, b)):
        if x == y:
            continue
        # In a transcript the Delta line comes just before.
        if form == "transcript" and not (a[k - 1].startswith("Delta = -") and not a[k - 1].endswith("i")):
            sys.exit(f"numpy program, {form}, line {k + 1}: {y!r} for zquad's {x!r}")
        if not exchanged_on_branch_cut(x, y, form):
            sys.exit(f"numpy program, {form}, line {k + 1}: {y!r} for zquad's {x!r}")
        exchanged += 1
    return exchanged


def summary(ratios):
    return f"{statistics.median(ratios):6.2f}x ({min(ratios):.2f}-{max(ratios):.2f})"


def startup(zquad, cpu, runs, starts):
    """Rounds of many starts each of zquad --version and true, by turns."""
    true = shutil.which("true")
    ratios = []
    for _ in range(runs):
        times = {}
        for name, command in (("zquad", [zquad, "--version"]), ("true", [true])):
            times[name] = sum(cpu_time(command, os.devnull, os.devnull, cpu) for _ in range(starts))
        ratios.append(times["zquad"] / times["true"])
    return ratios


def peak_memory(zquad, python, generator, work, up_to):
    rows = []
    for exponent in range(3, up_to + 1):
        n = 10**exponent
        source = os.path.join(work, f"memory{n}")
        with open(source, "wb") as out:
            subprocess.run([python, generator, str(n)], stdout=out, check=True)
        # A child of this runner would count the runner's own pages until
        # it starts zquad; GNU time's are fewer than zquad's.
        report = os.path.join(work, "memory")
        with open(source, "rb") as given:
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, zquad], stdin=given,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report) as kib:
            rows.append((n, int(kib.read().split()[-1]) / 1024))
        os.unlink(source)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zquad", default="build/default/zquad")
    parser.add_argument("--floor", default=None, help="default: bench/pipe_floor beside zquad")
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--cpu", type=int, default=1, help="the core every program runs on")
    parser.add_argument("--repeat", type=int, default=5, help="runs of zquad and the floor in each turn")
    parser.add_argument("--starts", type=int, default=200, help="starts of each program per round")
    parser.add_argument("--memory-up-to", type=int, default=6, help="largest power of ten for peak memory")
    parser.add_argument("--no-batch", action="store_true", help="leave out the input one equation to a line")
    parser.add_argument("--python", default="/usr/bin/python3" if os.path.exists("/usr/bin/python3") else "python3")
    args = parser.parse_args()
    zquad = os.path.abspath(args.zquad)
    floor = os.path.abspath(args.floor or os.path.join(os.path.dirname(zquad), "bench", "pipe_floor"))
    generator = os.path.join(HERE, "everyday_input.py")
    python_loop = [args.python, os.path.join(HERE, "quadratic_python.py")]
    numpy_loop = [args.python, os.path.join(HERE, "quadratic_numpy.py")]
    has_numpy = subprocess.run([args.python, "-c", "import numpy"], capture_output=True).returncode == 0

    work = tempfile.mkdtemp(prefix="zquad-bench-")
    try:
        inputs = {"": os.path.join(work, "input")}
        if not args.no_batch:
            inputs["batch "] = os.path.join(work, "batch")
        for kind, source in inputs.items():
            with open(source, "wb") as out:
                subprocess.run([args.python, generator, str(args.count), "--seed", str(args.seed)] +
                               (["--batch"] if kind else []), stdout=out, check=True)

        # The peers' output is checked before anything is timed.
        programs = {}  # name -> (command, input)
        sizes = {}
        exchanged = 0
        for kind, source in inputs.items():
            option = ["--batch"] if kind else []
            for form in FORMATS:
                ours = run([zquad] + option + ["--format", form], source)
                sizes[kind + form] = len(ours[0])
                programs[f"zquad {kind}{form}"] = ([zquad] + option + ["--format", form], source)
                programs[f"floor {kind}{form}"] = ([floor, str(len(ours[0]))], source)
                theirs = run(python_loop + option + ["--format", form], source)
                if theirs != ours:
                    sys.exit(f"the Python loop's {kind}{form} differs from zquad's")
                programs[f"python {kind}{form}"] = (python_loop + option + ["--format", form], source)
                if has_numpy:
                    theirs = run(numpy_loop + option + ["--format", form], source)
                    if theirs[1:] != ours[1:]:
                        sys.exit(f"the numpy program's {kind}{form} warnings or status differ from zquad's")
                    exchanged = check_numpy(ours[0], theirs[0], form)
                    programs[f"numpy {kind}{form}"] = (numpy_loop + option + ["--format", form], source)
        size = os.path.getsize(inputs[""])
        print(f"{args.count} random everyday equations (seed {args.seed}), {size / args.count:.1f} input bytes "
              f"each; zquad writes {sizes['transcript'] / args.count:.0f} transcript, {sizes['tsv'] / args.count:.0f} "
              f"tsv and {sizes['json'] / args.count:.0f} json bytes per equation")
        print(f"  the Python loop writes the same bytes, warnings and status in every format"
              + (f"; the numpy program too, but for {exchanged} equations whose roots it exchanges"
                 if has_numpy else "; numpy is not installed"))

        # zquad and the floor take a fraction of a second, which the
        # accounting of CPU time measures coarsely: they run several times
        # a turn, and a turn's time is their mean.
        times = {name: [] for name in programs}
        names = list(programs)
        target = os.path.join(work, "output")
        for round_ in range(args.runs):
            turn = names[round_ % len(names):] + names[:round_ % len(names)]
            for name in turn:
                repeats = args.repeat if name.split()[0] in ("zquad", "floor") else 1
                command, source = programs[name]
                total = sum(cpu_time(command, source, target, args.cpu) for _ in range(repeats))
                times[name].append(total / repeats)

        def ratios(slower, faster):
            return [s / f for s, f in zip(times[slower], times[faster])]

        print(f"CPU time, {args.runs} rounds on core {args.cpu}: median ratio (lowest-highest)")
        kinds = list(inputs)
        # The floor's own times show how busy the machine was: on a shared
        # host they move by half from one hour to the next, and zquad's more.
        for program in ("zquad", "floor"):
            for kind in kinds:
                for form in FORMATS:
                    name = f"{program} {kind}{form}"
                    print(f"  {name:48} {statistics.median(times[name]):7.3f} s")
        lines = []
        for kind in kinds:
            for form in ("tsv", "json"):
                lines.append((f"zquad {kind}{form} / zquad {kind}transcript",
                              ratios(f"zquad {kind}{form}", f"zquad {kind}transcript")))
        for kind in kinds:
            for form in FORMATS:
                lines.append((f"zquad {kind}{form} / the floor", ratios(f"zquad {kind}{form}", f"floor {kind}{form}")))
        for peer in ("python", "numpy") if has_numpy else ("python",):
            label = "the Python loop" if peer == "python" else "the numpy program"
            for kind in kinds:
                for form in FORMATS:
                    lines.append((f"{label} / zquad, {kind}{form}", ratios(f"{peer} {kind}{form}", f"zquad {kind}{form}")))
        lines.append((f"zquad --version / true, {args.starts} starts a round",
                      startup(zquad, args.cpu, args.runs, args.starts)))
        for label, values in lines:
            print(f"  {label:48} {summary(values)}")
        for n, mib in peak_memory(zquad, args.python, generator, work, args.memory_up_to):
            print(f"  peak memory at {n:>9} equations: {mib:.1f} MiB")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
