#!/usr/bin/env python3
"""Start-up, the wait's duration, idle CPU and size of the Windows program,
velmarin.exe, under Wine, measured against the Win32 minimal window,
win32-minimal.exe, on one Xvfb + openbox display.

    bench/win32/run.py BUILD_DIR WINDOWS_TREE [--starts N] [--waits N] [--timed-waits N]
                       [--idle S] [--wait-only | --starts-only]

BUILD_DIR is the build of bench/win32 (the start-up probe); WINDOWS_TREE
a Windows build tree (build-windows, as `make windows` or `make test`
make it). Everything runs on a private Xvfb display with openbox and in a
Wine prefix of its own, made here and removed at the end.

- Start-up: first_frame_probe starts `wine PROGRAM` and reports when the
  program's window was mapped and when its first frame was on screen; the
  two programs take turns, after one uncounted warm-up start each. The
  prefix's server and Wine's services run throughout, as they do on
  Windows, so that neither program pays for starting them.
- The wait, from inside: wait-dialog-bench.exe (bench/win32-wait), the
  program's windows on the Win32 backend with Timer1's switches and ticks
  stamped, as the Linux benchmark's wait_dialog_bench does; its report is
  read and summed up by the Linux benchmark's own code.
- The wait, on the screen: from the dialog's window being mapped to its
  being unmapped (xdotool, polled about every 3 ms).
- Idle CPU: utime + stime of /proc/PID/stat of the program and of the
  prefix's server over S seconds at the greeting and at the reveal, and
  the same with the minimal window open, for what Wine's own services
  cost the server meanwhile.
- Size: the exe's bytes.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "spine"))
import run as spine  # noqa: E402  the spine benchmark's desktop and probe

MAIN_TITLE_START = "Velmarin."


class Prefix:
    """A Wine prefix of the benchmark's own, with its server kept up."""

    def __init__(self, log):
        self.path = tempfile.mkdtemp(prefix="win32-bench-prefix-")
        self.log = log
        self.env = dict(os.environ, WINEPREFIX=self.path, WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.env.pop("DISPLAY", None)

    def __enter__(self):
        subprocess.run(["wine", "wineboot", "--init"], env=self.env, stdout=self.log,
                       stderr=self.log, check=True, timeout=180)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=60)
        self.server = subprocess.Popen(["wineserver", "-f", "-p"], env=self.env,
                                       stdout=self.log, stderr=self.log)
        time.sleep(0.5)
        return self

    def __exit__(self, *_):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=30)
        self.server.wait(timeout=30)
        shutil.rmtree(self.path, ignore_errors=True)

    def on(self, desktop):
        return dict(desktop.env, **{k: v for k, v in self.env.items() if k.startswith("WINE")})


def find_window(desktop, pattern, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = desktop.xdotool("search", "--onlyvisible", "--name", pattern)
        if found.returncode == 0 and found.stdout.strip():
            return found.stdout.split()[0]
        time.sleep(0.05)
    raise RuntimeError(f"no window {pattern}")


def visible(desktop, pattern):
    found = desktop.xdotool("search", "--onlyvisible", "--name", pattern)
    return found.returncode == 0 and found.stdout.strip() != ""


class ProbedWine(spine.Probed):
    """first_frame_probe -- wine PROGRAM."""

    def __init__(self, probe, program, desktop):
        self.values = {}
        self.process = subprocess.Popen([probe, "--", "wine", program], env=desktop.env, text=True,
                                        stdout=subprocess.PIPE, stderr=desktop.log)


def measure_starts(build, tree, desktop, rounds):
    """Start-ups of both programs, taking turns: (mapped, first frame)
    lists by name, the i-th of each from the same round."""
    programs = {"minimal": f"{tree}/bench/win32-minimal/win32-minimal.exe",
                "velmarin": f"{tree}/src/velmarin.exe"}
    results = {name: [] for name in programs}
    for round_number in range(rounds + 1):  # round 0 warms the caches up
        order = list(programs) if round_number % 2 else list(reversed(programs))
        for name in order:
            probe = ProbedWine(f"{build}/first_frame_probe", programs[name], desktop)
            mapped, frame = probe_started(probe)
            os.kill(probe.pid, signal.SIGTERM)
            probe.end(terminate=False)
            if round_number:
                results[name].append((mapped, frame))
            time.sleep(0.3)
    return results


def probe_started(probe):
    mapped = float(probe.read_until("mapped_ms"))
    frame = float(probe.read_until("first_frame_ms"))
    probe.read_until("readbacks")
    return mapped, frame


def cpu_ms(pid):
    return spine.cpu_ticks(pid) * spine.CLOCK_TICK_MS


def whole_runs(tree, desktop, env, prefix, count, idle_seconds):
    """Whole runs by key presses: the wait's duration, idle CPU, exit code."""
    waits, idles, codes = [], [], []
    for _ in range(count):
        program = subprocess.Popen(["wine", f"{tree}/src/velmarin.exe"], env=env,
                                   stdout=desktop.log, stderr=desktop.log)
        window = find_window(desktop, "^" + MAIN_TITLE_START, 30)
        time.sleep(1.5)
        server = prefix.server.pid
        before = cpu_ms(program.pid), cpu_ms(server)
        time.sleep(idle_seconds)
        greeting = cpu_ms(program.pid) - before[0], cpu_ms(server) - before[1]
        desktop.xdotool("windowactivate", "--sync", window)
        for _ in range(2):
            desktop.xdotool("key", "Return")
            time.sleep(0.5)
        desktop.xdotool("key", "Return")
        pattern = "^" + spine.DIALOG_TITLE + "$"
        start = None
        deadline = time.monotonic() + 30
        while start is None and time.monotonic() < deadline:
            if visible(desktop, pattern):
                start = time.monotonic()
        while visible(desktop, pattern) and time.monotonic() < deadline:
            pass
        waits.append(time.monotonic() - start)
        time.sleep(1.5)
        before = cpu_ms(program.pid), cpu_ms(server)
        time.sleep(idle_seconds)
        reveal = cpu_ms(program.pid) - before[0], cpu_ms(server) - before[1]
        idles.append((greeting, reveal))
        desktop.xdotool("windowactivate", "--sync", window)
        desktop.xdotool("key", "Return")
        codes.append(program.wait(timeout=20))
    return waits, idles, codes


def minimal_idle(tree, desktop, env, prefix, idle_seconds):
    """The same CPU figures with the minimal window open: what Wine's own
    services cost the server while a program waits."""
    program = subprocess.Popen(["wine", f"{tree}/bench/win32-minimal/win32-minimal.exe"], env=env,
                               stdout=desktop.log, stderr=desktop.log)
    find_window(desktop, "^Минимальное окно$", 30)
    time.sleep(1.5)
    before = cpu_ms(program.pid), cpu_ms(prefix.server.pid)
    time.sleep(idle_seconds)
    used = cpu_ms(program.pid) - before[0], cpu_ms(prefix.server.pid) - before[1]
    program.terminate()
    program.wait(timeout=20)
    return used


def poll_period(desktop):
    start = time.monotonic()
    for _ in range(20):
        visible(desktop, "^nothing-by-this-name$")
    return (time.monotonic() - start) / 20 * 1000


def spread(values):
    """Median and quartiles."""
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return median, q1, q3


def report_starts(starts):
    medians = {}
    for name, values in starts.items():
        frames = [v[1] for v in values]
        mapped = statistics.median(v[0] for v in values)
        medians[name], q1, q3 = spread(frames)
        print(f"{name}: mapped {mapped:.1f} ms, first frame {medians[name]:.1f} ms (median of {len(values)};"
              f" quartiles {q1:.1f} to {q3:.1f}; fastest to slowest {min(frames):.1f} to {max(frames):.1f})")
    ratio = medians["velmarin"] / medians["minimal"]
    # Each round's two starts follow each other, so their ratio leaves out
    # what drifts over the run (other work on the machine).
    paired = [v[1] / m[1] for v, m in zip(starts["velmarin"], starts["minimal"])]
    median, q1, q3 = spread(paired)
    print(f"start-up ratio, first frames: {ratio:.2f} of the medians (target <= 1.10);"
          f" round by round: median {median:.2f}, quartiles {q1:.2f} to {q3:.2f}")


def timed_waits(tree, desktop, env, count):
    program = f"{tree}/bench/win32-wait/wait-dialog-bench.exe"
    return [spine.timed_wait(["wine", program], env, desktop.log) for _ in range(count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="build directory of bench/win32")
    parser.add_argument("tree", help="a Windows build tree")
    parser.add_argument("--starts", type=int, default=40, help="start-ups of each program")
    parser.add_argument("--waits", type=int, default=3, help="whole runs by key presses")
    parser.add_argument("--timed-waits", type=int, default=5, help="runs of wait-dialog-bench.exe")
    parser.add_argument("--idle", type=float, default=5, help="seconds of each idle sample")
    only = parser.add_mutually_exclusive_group()
    only.add_argument("--wait-only", action="store_true", help="only the timed waits")
    only.add_argument("--starts-only", action="store_true", help="only the start-ups")
    args = parser.parse_args()
    tree = os.path.abspath(args.tree)
    print(f"{os.cpu_count()} cores; load average before: {spine.load_average()};"
          f" busy before: {spine.busy_share():.0f}% of all cores", flush=True)
    with tempfile.TemporaryFile("w+") as log, Prefix(log) as prefix, spine.Desktop(log) as desktop:
        env = prefix.on(desktop)
        desktop.env = env
        if not args.wait_only:
            report_starts(measure_starts(args.build, tree, desktop, args.starts))
            print(f"load average after the start-ups: {spine.load_average()}", flush=True)
        if not args.starts_only:
            spine.report_wait(timed_waits(tree, desktop, env, args.timed_waits))
        if not (args.wait_only or args.starts_only):
            whole(args, tree, desktop, env, prefix)
    for name in ("src/velmarin.exe", "bench/win32-minimal/win32-minimal.exe"):
        print(f"{name}: {os.path.getsize(os.path.join(tree, name))} bytes")
    print(f"load average after: {spine.load_average()}")


def whole(args, tree, desktop, env, prefix):
    print(f"screen poll period: {poll_period(desktop):.1f} ms")
    waits, idles, codes = whole_runs(tree, desktop, env, prefix, args.waits, args.idle)
    print("waits, dialog mapped to unmapped: " + ", ".join(f"{w:.3f} s" for w in waits)
          + f"; median {statistics.median(waits):.3f} s (target 11.10 +- 0.02 s)")
    for (greeting, reveal) in idles:
        print(f"CPU over {args.idle:g} s, program / server: greeting {greeting[0]:.0f} / {greeting[1]:.0f} ms, "
              f"reveal {reveal[0]:.0f} / {reveal[1]:.0f} ms")
    for _ in range(args.waits):
        used = minimal_idle(tree, desktop, env, prefix, args.idle)
        print(f"CPU over {args.idle:g} s, minimal window / server: {used[0]:.0f} / {used[1]:.0f} ms")
    print(f"exit codes: {codes}")


if __name__ == "__main__":
    sys.exit(main())
