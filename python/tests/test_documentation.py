"""The documentation of the package: the examples run and give what they
show, from the project's folder as their paths are written, and each function
has its sections."""

import doctest
import inspect

import pytest

import termalis
from termalis import _climate, psychro

MODULES = [termalis, psychro, _climate]


@pytest.mark.parametrize("module", MODULES, ids=[m.__name__ for m in MODULES])
def test_the_examples_give_what_they_show(module, data, monkeypatch):
    pytest.importorskip("pandas")  # the climates' examples show frames
    monkeypatch.chdir(data.parent)  # the examples name data/... as a user in the project's folder would
    finder, runner = doctest.DocTestFinder(), doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    report = []
    for test in finder.find(module, module.__name__):
        runner.run(test, out=report.append)
    assert runner.failures == 0, "".join(report)
    assert runner.tries > 0


FUNCTIONS = [getattr(psychro, name) for name in psychro.__all__ if callable(getattr(psychro, name))] + [
    termalis.read_climate, termalis.analyse, termalis.zoning, termalis.adaptive]


@pytest.mark.parametrize("function", FUNCTIONS, ids=[f.__name__ for f in FUNCTIONS])
def test_each_function_has_its_sections_and_names_every_parameter(function):
    text = inspect.getdoc(function)
    for section in ("Parameters\n----------", "Returns\n-------", "Examples\n--------"):
        assert section in text, section
    for name in inspect.signature(function).parameters:
        assert f"{name} :" in text or f"{name}," in text, name


def test_help_begins_with_a_tour_in_portuguese_then_english():
    text = termalis.__doc__
    assert text.index("Por tarefa") < text.index("By task") < text.index(">>> ")
