"""What the module's tests share: the tool they compare it with, and the
project's sample climates and reference tables."""

import csv
import json
import os
import pathlib
import subprocess

import pytest

HERE = pathlib.Path(__file__).resolve().parent
PROJECT = HERE.parent.parent


def pytest_addoption(parser):
    parser.addoption("--termalis-cli", default=os.environ.get("TERMALIS_CLI", str(PROJECT / "build/src/cli/termalis-cli")),
                     help="the termalis-cli to compare the module with")
    parser.addoption("--termalis-data", default=str(PROJECT / "data"), help="the project's data folder")


class Tool:
    """Runs termalis-cli as a user would, in the locale of the test run."""

    def __init__(self, path):
        self.path = path

    def run(self, *words, input=None):
        """The run's outcome; input, if given, is its standard input."""
        return subprocess.run([self.path, *map(str, words)], input=input, capture_output=True, text=True,
                              encoding="utf-8")

    def json(self, *words):
        done = self.run(*words, "--format", "json")
        assert done.returncode == 0, done.stderr
        return json.loads(done.stdout)

    def refusal(self, *words):
        """The message of a run that fails, without the tool's prefix."""
        done = self.run(*words)
        assert done.returncode != 0, done.stdout
        prefix = f"termalis-cli {words[0]}: "
        # The message, not the warnings before it or the help after a usage fault.
        messages = [line for line in done.stderr.splitlines()
                    if line.startswith(prefix) and not line.startswith(prefix + "aviso: ")]
        assert len(messages) == 1, done.stderr
        return messages[0][len(prefix):]


@pytest.fixture(scope="session")
def tool(request):
    path = request.config.getoption("--termalis-cli")
    if not os.access(path, os.X_OK):
        pytest.fail(f"termalis-cli not found at {path} (give --termalis-cli)")
    return Tool(path)


@pytest.fixture(scope="session")
def data(request):
    return pathlib.Path(request.config.getoption("--termalis-data"))


def read_table(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))
