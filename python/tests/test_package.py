"""The package as installed (the build folder's, a wheel's, the Debian
package's): its metadata, its version and the types it declares."""

import ast
import importlib.metadata
import pathlib
import re

import pytest

import termalis
from termalis import _termalis

from conftest import PROJECT

PACKAGE = pathlib.Path(termalis.__file__).resolve().parent


def project_version():
    text = (PROJECT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"^project\(Termalis VERSION ([0-9.]+)", text, re.MULTILINE).group(1)


def test_the_metadata_gives_the_version_of_the_module_and_of_the_project():
    assert importlib.metadata.version("termalis") == termalis.__version__ == project_version()
    requirements = importlib.metadata.requires("termalis")
    assert "numpy" in requirements
    assert 'pandas; extra == "pandas"' in requirements


def test_the_package_is_a_regular_one_with_its_compiled_half_beside_it():
    # A folder left with only bytecode in it imports as an empty namespace package.
    assert termalis.__file__ is not None and termalis.__file__.endswith("__init__.py")
    assert pathlib.Path(_termalis.__file__).resolve().parent == PACKAGE


def test_the_package_declares_its_types():
    assert (PACKAGE / "py.typed").is_file()
    assert (PACKAGE / "_termalis.pyi").is_file()


def stub():
    return ast.parse((PACKAGE / "_termalis.pyi").read_text(encoding="utf-8"))


def public(names):
    return {n for n in names if not n.startswith("_")}


def stub_names(body):
    names = set()
    for node in body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
    return public(names)


def test_the_stub_declares_what_the_compiled_half_defines():
    tree = stub()
    assert stub_names(tree.body) == public(dir(_termalis))
    psychro = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "_Psychro")
    assert stub_names(psychro.body) == public(dir(_termalis.psychro))


@pytest.mark.parametrize("name", sorted(public(dir(_termalis.psychro))))
def test_the_stub_names_the_arguments_of_each_moist_air_routine_as_the_binding_does(name):
    psychro = next(n for n in stub().body if isinstance(n, ast.ClassDef) and n.name == "_Psychro")
    declared = next(f for f in psychro.body if isinstance(f, ast.FunctionDef) and f.name == name)
    signature = getattr(_termalis.psychro, name).__doc__.splitlines()[0]
    bound = re.findall(r"(\w+): ", signature[signature.index("(") :])
    assert [a.arg for a in declared.args.args] == bound
