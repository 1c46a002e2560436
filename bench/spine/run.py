#!/usr/bin/env python3
"""Start-up, memory, wait-dialog timing and idle CPU of velmarin, measured
against a minimal Qt Widgets window on one Xvfb + openbox display.

    bench/spine/run.py BUILD_DIR [--starts N] [--walks N] [--waits N] [--idle S]
                       [--load N] [--wait-only]

BUILD_DIR is the build of bench/spine (see README.md). Everything runs on a
private Xvfb display with openbox, started here and stopped at the end.

- Start-up: first_frame_probe starts each program and reports when its
  window was mapped and when its first frame was on screen; the two
  programs take turns, after one uncounted warm-up start each.
- Memory: VmHWM of /proc/PID/status, read just before the program is
  ended: after the start-up for both programs, and for velmarin also at
  the end of a whole run (all four pictures shown, the wait done).
- Wait dialog: wait_dialog_bench, which stamps Timer1, each of its ticks
  and the paints of the two flashes.
- Load: --load N keeps N busy processes running throughout, pinned to the
  last N cores, to show what a loaded machine does to the figures.
- Idle CPU: utime + stime of /proc/PID/stat, and the context switches of
  all the process's threads, over S seconds at the greeting and at the
  reveal, in whole runs driven with xdotool's real mouse clicks.
"""
import argparse
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BUTTON_CENTRE = (12 + 105 // 2, 500 + 29 // 2)  # Button1, client coordinates
DIALOG_TITLE = "Подождите..."
CLOCK_TICK_MS = 1000 / os.sysconf("SC_CLK_TCK")


def percentile(values, fraction):
    """Nearest-rank percentile."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def load_average():
    with open("/proc/loadavg") as file:
        return " ".join(file.read().split()[:3])


def busy_share(seconds=3):
    """How much of all cores other work used over a few seconds, in %."""
    def times():
        with open("/proc/stat") as file:
            values = [int(v) for v in file.readline().split()[1:]]
        return sum(values), values[3] + values[4]  # idle + iowait
    total, idle_time = times()
    time.sleep(seconds)
    total_after, idle_after = times()
    return 100 * (1 - (idle_after - idle_time) / max(1, total_after - total))


class Desktop:
    """A private Xvfb display with openbox on it."""

    def __init__(self, log):
        self.log = log

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=self.log, stderr=self.log)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith("QT_")}
        self.runtime_dir = tempfile.mkdtemp(prefix="spine-runtime-")
        self.env.update(DISPLAY=":" + number, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=self.runtime_dir)
        self.openbox = subprocess.Popen(["openbox"], env=self.env,
                                        stdout=self.log, stderr=self.log)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   env=self.env, capture_output=True, text=True)
            if "window id" in check.stdout:
                return self
            time.sleep(0.1)
        raise RuntimeError("openbox did not come up")

    def __exit__(self, *_):
        for process in (self.openbox, self.xvfb):
            process.terminate()
            process.wait()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env,
                              capture_output=True, text=True)

    def press_button(self, window):
        self.xdotool("mousemove", "--window", window, *map(str, BUTTON_CENTRE), "click", "1")

    def dialog_visible(self):
        found = self.xdotool("search", "--onlyvisible", "--name", "^" + DIALOG_TITLE + "$")
        return found.returncode == 0 and found.stdout.strip() != ""


class Probed:
    """One program started under first_frame_probe."""

    def __init__(self, probe, program, desktop):
        self.values = {}
        self.process = subprocess.Popen([probe, "--", program], env=desktop.env, text=True,
                                        stdout=subprocess.PIPE, stderr=desktop.log)

    def read_until(self, key):
        while key not in self.values:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError(f"probe ended before reporting {key}")
            name, _, value = line.strip().partition("=")
            self.values[name] = value
        return self.values[key]

    @property
    def pid(self):
        return int(self.read_until("pid"))

    def started(self):
        """Waits for the settled first frame; returns (mapped, first frame) in ms."""
        self.read_until("readbacks")
        return float(self.values["mapped_ms"]), float(self.values["first_frame_ms"])

    def end(self, terminate):
        if terminate:
            os.kill(self.pid, signal.SIGTERM)
        for line in self.process.stdout:
            name, _, value = line.strip().partition("=")
            self.values[name] = value
        self.process.wait(timeout=30)
        if "exit" in self.values:
            return "exit " + self.values["exit"]
        return "signal " + self.values.get("signal", "?")


def peak_resident_kb(pid):
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as file:
        fields = file.read().rpartition(")")[2].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as file:
            for line in file:
                if "ctxt_switches" in line:
                    total += int(line.split()[1])
    return total


def idle(pid, seconds):
    """CPU time (ms) and context switches while nothing is asked of pid."""
    ticks, switches = cpu_ticks(pid), context_switches(pid)
    time.sleep(seconds)
    return ((cpu_ticks(pid) - ticks) * CLOCK_TICK_MS, context_switches(pid) - switches)


def measure_starts(build, desktop, rounds):
    programs = {"minimal": f"{build}/minimal_window", "velmarin": f"{build}/velmarin/src/velmarin"}
    results = {name: [] for name in programs}
    for round_number in range(rounds + 1):  # round 0 warms the caches up
        order = list(programs) if round_number % 2 else list(reversed(programs))
        for name in order:
            run = Probed(f"{build}/first_frame_probe", programs[name], desktop)
            mapped, frame = run.started()
            memory = peak_resident_kb(run.pid)
            ending = run.end(terminate=True)
            if round_number:
                results[name].append((mapped, frame, memory, ending))
            time.sleep(0.3)
    return results


def wait_for(condition, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def measure_walk(build, desktop, idle_seconds):
    """A whole run by mouse clicks, idling at the greeting and at the reveal."""
    run = Probed(f"{build}/first_frame_probe", f"{build}/velmarin/src/velmarin", desktop)
    run.started()
    window, pid = run.values["window"], run.pid
    greeting = idle(pid, idle_seconds)
    for _ in range(2):
        desktop.press_button(window)
        time.sleep(0.5)
    desktop.press_button(window)
    appeared = wait_for(desktop.dialog_visible, 5)
    gone = wait_for(lambda: not desktop.dialog_visible(), 20)
    time.sleep(0.5)
    reveal = idle(pid, idle_seconds)
    memory = peak_resident_kb(pid)
    desktop.press_button(window)
    ending = run.end(terminate=False)
    return {"greeting": greeting, "reveal": reveal, "memory": memory,
            "dialog": appeared and gone, "ending": ending}


def measure_minimal_idle(build, desktop, idle_seconds):
    run = Probed(f"{build}/first_frame_probe", f"{build}/minimal_window", desktop)
    run.started()
    result = idle(run.pid, idle_seconds)
    run.end(terminate=True)
    return result


class Load:
    """Busy processes, each pinned to one of the last cores."""

    def __init__(self, count):
        self.count, self.processes = count, []

    def __enter__(self):
        cores = sorted(os.sched_getaffinity(0))
        for index in range(self.count):
            core = cores[-1 - index % len(cores)]
            self.processes.append(subprocess.Popen(
                [sys.executable, "-c", "while True: pass"],
                preexec_fn=lambda core=core: os.sched_setaffinity(0, {core})))
        return self

    def __exit__(self, *_):
        for process in self.processes:
            process.kill()
            process.wait()


def measure_wait(build, desktop):
    return timed_wait([f"{build}/wait_dialog_bench"], desktop.env, desktop.log)


def timed_wait(command, env, log):
    """One run of a wait dialog benchmark program, its report read."""
    done = subprocess.run(command, env=env, text=True,
                          stdout=subprocess.PIPE, stderr=log, timeout=60)
    values, lateness, work, flashes, starts = {"exit": done.returncode}, [], [], {}, []
    for line in done.stdout.splitlines():
        if line.startswith("tick "):
            _, _, start, end, late = line.split()
            starts.append(float(start))
            lateness.append(float(late))
            work.append(float(end) - float(start))
        elif line.startswith("flash "):
            _, tick, *times = line.split()
            flashes[int(tick)] = float(times[1]) - float(times[0]) if len(times) == 2 else 0.0
        else:
            name, _, value = line.partition("=")
            values[name] = value
    values["lateness"], values["work"], values["flashes"] = lateness, work, flashes
    values["gaps"] = [b - a for a, b in zip(starts, starts[1:])]
    return values


def mark(ok):
    return "met" if ok else "NOT MET"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", help="build directory of bench/spine")
    parser.add_argument("--starts", type=int, default=15, help="start-ups of each program")
    parser.add_argument("--walks", type=int, default=2, help="whole runs, for idle CPU")
    parser.add_argument("--waits", type=int, default=5, help="timed wait dialogs")
    parser.add_argument("--idle", type=float, default=10, help="seconds of each idle sample")
    parser.add_argument("--load", type=int, default=0, help="busy processes kept running")
    parser.add_argument("--wait-only", action="store_true", help="measure only the wait dialog")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    print(f"{os.cpu_count()} cores; load average before: {load_average()};"
          f" busy before: {busy_share():.0f}% of all cores;"
          f" {args.load} busy processes of the benchmark's own", flush=True)
    with tempfile.TemporaryFile(mode="w+") as log, Desktop(log) as desktop, Load(args.load):
        if not args.wait_only:
            starts = measure_starts(build, desktop, args.starts)
            walks = [measure_walk(build, desktop, args.idle) for _ in range(args.walks)]
            minimal_idle = measure_minimal_idle(build, desktop, args.idle)
        waits = [measure_wait(build, desktop) for _ in range(args.waits)]
    print(f"load average after: {load_average()}\n")
    report_wait(waits)
    if not args.wait_only:
        report_others(args, starts, walks, minimal_idle)


def report_wait(waits):
    durations = [float(w["duration_ms"]) / 1000 for w in waits if "duration_ms" in w]
    lateness = [late for w in waits for late in w["lateness"]]
    work = [ms for w in waits for ms in w["work"]]
    print(f"Wait dialog, {len(waits)} runs")
    for w in waits:
        # A run that failed before its first tick has no lateness to sum up.
        late = f"{percentile(w['lateness'], 0.99):.2f} ms" if w["lateness"] else "none, no tick"
        print(f"  ticks {w.get('ticks')}, duration {float(w.get('duration_ms', 'nan')) / 1000:.4f} s,"
              f" shown at {float(w.get('dialog_shown_ms', 'nan')):.1f} ms,"
              f" hidden at {float(w.get('dialog_hidden_ms', 'nan')):.1f} ms,"
              f" p99 lateness {late},"
              f" reveal {w.get('reveal_visible')}, caption {w.get('caption_after')},"
              f" exit {w['exit']}")
    duration = statistics.median(durations)
    print(f"  duration median {duration:.4f} s (target 11.10 +- 0.02:"
          f" {mark(abs(duration - 11.10) <= 0.02)})")
    p99 = percentile(lateness, 0.99)
    print(f"  tick lateness over {len(lateness)} ticks: median {statistics.median(lateness):.2f},"
          f" p99 {p99:.2f}, max {max(lateness):.2f}, min {min(lateness):.2f} ms"
          f" (target p99 <= 5: {mark(p99 <= 5)})")
    print(f"  a tick's own work: median {statistics.median(work):.3f},"
          f" max {max(work):.3f} ms")
    gaps = [gap for w in waits for gap in w["gaps"]]
    print(f"  from one tick to the next: min {min(gaps):.2f}, median {statistics.median(gaps):.2f},"
          f" max {max(gaps):.2f} ms; {sum(gap < 95 for gap in gaps)} of {len(gaps)} under 95 ms")
    for tick in (70, 100):
        lengths = [w["flashes"][tick] for w in waits if tick in w["flashes"]]
        if lengths:
            print(f"  flash after tick {tick} (yellow paint to black paint), {len(lengths)} runs:"
                  f" median {statistics.median(lengths):.1f}, min {min(lengths):.1f},"
                  f" max {max(lengths):.1f} ms (target one tick, 100 ms)")
    print()


def report_others(args, starts, walks, minimal_idle):
    def median(name, index):
        return statistics.median(sample[index] for sample in starts[name])

    print(f"Start-up, median of {args.starts} (ms)    mapped   first frame")
    for name in starts:
        print(f"  {name:<32}{median(name, 0):7.1f}  {median(name, 1):9.1f}"
              f"   (range {min(s[1] for s in starts[name]):.1f} to "
              f"{max(s[1] for s in starts[name]):.1f})")
    ratio = median("velmarin", 1) / median("minimal", 1)
    print(f"  ratio {ratio:.2f} (target <= 1.10: {mark(ratio <= 1.10)})\n")

    minimal_kb, greeting_kb = median("minimal", 2), median("velmarin", 2)
    whole_kb = statistics.median(walk["memory"] for walk in walks)
    print("Peak resident memory, VmHWM (MB)")
    print(f"  minimal window after start-up    {minimal_kb / 1024:6.1f}")
    print(f"  velmarin after start-up          {greeting_kb / 1024:6.1f}")
    print(f"  velmarin after a whole run       {whole_kb / 1024:6.1f}")
    # A decoded picture: 721 x 541 pixels of 24-bit RGB, rows padded to
    # four bytes, as the program keeps it once its layer has been painted.
    picture_kb = (721 * 3 + 3) // 4 * 4 * 541 / 1024
    start_limit = minimal_kb + picture_kb + 1500
    whole_limit = minimal_kb + 4 * picture_kb + 1500
    print(f"  start-up {greeting_kb:.0f} kB: target <= minimal {minimal_kb:.0f} + greeting picture"
          f" {picture_kb:.0f} + 1500 = {start_limit:.0f} kB: {mark(greeting_kb <= start_limit)}")
    print(f"  whole run {whole_kb:.0f} kB: target <= minimal + four pictures + 1500 ="
          f" {whole_limit:.0f} kB: {mark(whole_kb <= whole_limit)}\n")

    print(f"Idle, {args.idle:g} s each             CPU ms   context switches")
    for number, walk in enumerate(walks, 1):
        for step in ("greeting", "reveal"):
            cpu, switches = walk[step]
            print(f"  velmarin at the {step:<9} ({number}) {cpu:6.0f}   {switches:8d}")
        print(f"  whole run {number}: dialog seen and gone: {walk['dialog']},"
              f" ended by the fourth press: {walk['ending']}")
    print(f"  minimal window               {minimal_idle[0]:6.0f}   {minimal_idle[1]:8d}")
    busiest = max(walk[step][0] for walk in walks for step in ("greeting", "reveal"))
    print(f"  (CPU is counted in clock ticks of {CLOCK_TICK_MS:g} ms; target none:"
          f" {mark(busiest == 0)})")
    for name in starts:
        endings = {sample[3] for sample in starts[name]}
        print(f"  {name} ended by SIGTERM with: {', '.join(sorted(endings))}")


if __name__ == "__main__":
    sys.exit(main())
