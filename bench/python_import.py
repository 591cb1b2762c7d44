#!/usr/bin/env python3
"""Times `import termalis` against `import numpy`, which it needs, each in
fresh interpreters: what a script pays before its first call.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_import.py [ROUNDS]
    taskset -c 2 ...   (one CPU: steadier figures)

Each round starts one interpreter per statement, in turn (so that a change
in the machine's load falls on all of them alike), and the interpreter times
its own import with perf_counter, leaving out its start-up. Printed: the
median and the minimum over the rounds (20 unless given) of each statement,
and termalis's median less numpy's, the time the package itself adds.
pandas is timed too, for scale: termalis imports it only when a frame is
first asked for. Not a test: the figures depend on the machine and its
load, which are printed with them.
"""

import os
import platform
import statistics
import subprocess
import sys

STATEMENTS = {
    "numpy": "import numpy",
    "termalis": "import termalis",
    "pandas": "import pandas",
}

CHILD = """
import time
start = time.perf_counter()
{statement}
elapsed = time.perf_counter() - start
import sys
assert {check}, "pandas was imported"
print(elapsed)
"""


def timed(statement):
    # termalis must leave pandas unimported; the check runs after the timing.
    check = "'pandas' not in sys.modules" if statement == "import termalis" else "True"
    done = subprocess.run([sys.executable, "-c", CHILD.format(statement=statement, check=check)],
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"{statement}: {done.stderr.strip()}")
    return float(done.stdout) * 1000


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    times = {name: [] for name in STATEMENTS}
    for _ in range(rounds):
        for name, statement in STATEMENTS.items():
            times[name].append(timed(statement))
    print(f"{platform.python_implementation()} {platform.python_version()} on {platform.machine()}, "
          f"{len(os.sched_getaffinity(0))} CPUs allowed, load {os.getloadavg()[0]:.2f}; {rounds} rounds")
    for name, values in times.items():
        print(f"  import {name:9} median {statistics.median(values):7.1f} ms   minimum {min(values):7.1f} ms")
    added = statistics.median(times["termalis"]) - statistics.median(times["numpy"])
    print(f"  termalis less numpy: {added:.1f} ms (medians)")


if __name__ == "__main__":
    main()
