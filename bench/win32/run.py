#!/usr/bin/env python3
"""Start-up, the wait's duration, idle CPU and size of the Windows program,
velmarin.exe, under Wine, measured against the Win32 minimal window,
win32-minimal.exe, on one Xvfb + openbox display.

    bench/win32/run.py BUILD_DIR WINDOWS_TREE [--starts N] [--waits N] [--idle S]

BUILD_DIR is the build of bench/win32 (the start-up probe); WINDOWS_TREE
a Windows build tree (build-windows, as `make windows` or `make test`
make it). Everything runs on a private Xvfb display with openbox and in a
Wine prefix of its own, made here and removed at the end.

- Start-up: first_frame_probe starts `wine PROGRAM` and reports when the
  program's window was mapped and when its first frame was on screen; the
  two programs take turns, after one uncounted warm-up start each. The
  prefix's server and Wine's services run throughout, as they do on
  Windows, so that neither program pays for starting them.
- The wait: from the dialog's window being mapped to its being unmapped,
  seen from the screen (xdotool, polled about every 3 ms).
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


def measure_starts(build, tree, desktop, env, rounds):
    programs = {"minimal": f"{tree}/bench/win32-minimal/win32-minimal.exe",
                "velmarin": f"{tree}/src/velmarin.exe"}
    results = {name: [] for name in programs}
    desktop.env = env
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="build directory of bench/win32")
    parser.add_argument("tree", help="a Windows build tree")
    parser.add_argument("--starts", type=int, default=15)
    parser.add_argument("--waits", type=int, default=3)
    parser.add_argument("--idle", type=float, default=5)
    args = parser.parse_args()
    tree = os.path.abspath(args.tree)
    print(f"load average before: {spine.load_average()}; cores busy: {spine.busy_share():.0f} %")
    with tempfile.TemporaryFile("w+") as log, Prefix(log) as prefix, spine.Desktop(log) as desktop:
        env = prefix.on(desktop)
        starts = measure_starts(args.build, tree, desktop, env, args.starts)
        medians = {}
        for name, values in starts.items():
            mapped = statistics.median(v[0] for v in values)
            frame = statistics.median(v[1] for v in values)
            medians[name] = frame
            print(f"{name}: mapped {mapped:.1f} ms, first frame {frame:.1f} ms (median of {len(values)}; "
                  f"first frames {min(v[1] for v in values):.1f} to {max(v[1] for v in values):.1f})")
        print(f"start-up ratio, first frames: {medians['velmarin'] / medians['minimal']:.2f} (target <= 1.10)")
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
    for name in ("src/velmarin.exe", "bench/win32-minimal/win32-minimal.exe"):
        print(f"{name}: {os.path.getsize(os.path.join(tree, name))} bytes")
    print(f"load average after: {spine.load_average()}")


if __name__ == "__main__":
    sys.exit(main())
