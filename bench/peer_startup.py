#!/usr/bin/env python3
"""The start-up to the data shown, beside HomeBank's, both timed the same way from outside.

Run under a display (Xvfb) with HomeBank installed (scripts/setup.sh peer):

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/peer_startup.py build/bin [lines ...]

For each size, tirelyx-peer-files lays out the same operations as the program's data folder
and as a HomeBank file. Each program is then started in turn, seven counted runs after a
warm-up, and timed from its start to the moment a window whose title shows the data is on the
display: for the program, the main window's caption with its count of lines ("... N
Ecritures"); for HomeBank, its main window's title naming the file, which it sets once the file
is read. The window list is polled every few milliseconds with xdotool, the same for both.
The program's figure is given less the one second its about window holds at start-up.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 7
ABOUT_WAIT_MS = 1000
TIMEOUT_S = 60


def window_shown(title_part):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_part],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return found.returncode == 0


def time_to_window(command, title_part, env):
    start = time.monotonic_ns()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=env)
    try:
        while not window_shown(title_part):
            if process.poll() is not None:
                sys.exit(f"{command[0]} ended before its window was shown")
            if time.monotonic_ns() - start > TIMEOUT_S * 1e9:
                sys.exit(f"{command[0]}: no window named '{title_part}' within {TIMEOUT_S} s")
            time.sleep(0.003)
        return (time.monotonic_ns() - start) / 1e6
    finally:
        process.terminate()
        process.wait()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bin_dir = sys.argv[1]
    sizes = [int(a) for a in sys.argv[2:]] or [1000, 10000, 100000]
    work = tempfile.mkdtemp(prefix="tirelyx-peer-")
    home = os.path.join(work, "home")
    os.makedirs(home)
    # HomeBank keeps its preferences and its last file under HOME: one of its own, so that
    # every run starts from the same state and the user's own is never touched.
    peer_env = dict(os.environ, HOME=home)
    print(f"{'data shown':<22} {'lines':>8} {'ours':>10} {'HomeBank':>10} {'ratio':>8}")
    for n in sizes:
        folder = os.path.join(work, str(n))
        subprocess.run([os.path.join(bin_dir, "tirelyx-peer-files"), folder, str(n)],
                       check=True)
        data = os.path.join(folder, "tirelyx")
        os.chmod(data, 0o700)
        ours_command = [os.path.join(bin_dir, "tirelyx"), "--appdir", data]
        peer_command = ["homebank", os.path.join(folder, "peer.xhb")]
        ours, peer = [], []
        for run in range(RUNS + 1):
            o = time_to_window(ours_command, " Ecritures", os.environ) - ABOUT_WAIT_MS
            p = time_to_window(peer_command, "peer.xhb", peer_env)
            if run > 0:
                ours.append(o)
                peer.append(p)
        o, p = statistics.median(ours), statistics.median(peer)
        print(f"{'less the 1 s wait':<22} {n:>8} {o:>7.1f} ms {p:>7.1f} ms {o / p:>7.2f}x",
              flush=True)


if __name__ == "__main__":
    main()
