"""What the package's parts share: the thread count, and pandas left
unimported until a frame is asked for."""

import subprocess
import sys

import pytest

import termalis

THREADS = [
    (2**31, ValueError, "^threads deve ser no máximo 2147483647"),
    (2**64, ValueError, "^threads deve ser no máximo"),
    (0, ValueError, "^threads deve ser pelo menos 1"),
    (-1, ValueError, "^threads deve ser pelo menos 1"),
    (True, TypeError, "^threads: use um número inteiro"),
    (2.0, TypeError, "^threads: use um número inteiro"),
    ("4", TypeError, "^threads: use um número inteiro"),
]


@pytest.mark.parametrize("threads,kind,message", THREADS, ids=[repr(t[0]) for t in THREADS])
def test_a_thread_count_out_of_range_is_refused_in_portuguese(threads, kind, message):
    with pytest.raises(kind, match=message):
        termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 60, threads=threads)


def test_the_largest_thread_count_is_taken():
    assert termalis.pmv_ppd(25, 25, 0.1, 50, 0.5, 60, threads=2**31 - 1).pmv == termalis.pmv_ppd(
        25, 25, 0.1, 50, 0.5, 60).pmv


def test_pandas_is_imported_only_when_a_frame_is_asked_for(data):
    pytest.importorskip("pandas")
    # A fresh interpreter: this one has pandas already.
    script = (
        "import sys, termalis\n"
        "from termalis import psychro\n"
        "assert 'pandas' not in sys.modules, 'import'\n"
        "psychro.dew_point_from_humidity_ratio([0.01, 0.02])\n"
        "termalis.pmv_ppd([22, 25], 25, 0.1, 50, 0.5, 60)\n"
        "assert 'pandas' not in sys.modules, 'arrays'\n"
        f"termalis.read_climate({str(data / 'MANAUS.TRY')!r})\n"
        "assert 'pandas' in sys.modules, 'frame'\n"
    )
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
