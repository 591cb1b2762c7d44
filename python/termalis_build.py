"""Builds the termalis wheel with the project's CMake: a build backend
(PEP 517) that pip and python -m build call, and the writer of the
distribution's metadata that the Debian package carries too.

The module is compiled by CMake as in the normal build, with the core and the
module alone (TERMALIS_PYTHON_ONLY), for the Python that runs the backend,
in a temporary folder; CMake installs the package and its metadata, and this
file adds what a wheel holds besides. It uses the standard library only, so
that a build needs no package from an index.

    python3 python/termalis_build.py dist-info FOLDER

writes FOLDER/termalis-VERSION.dist-info/METADATA.
"""

import base64
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import sysconfig
import tarfile
import tempfile
import zipfile

try:
    import tomllib
except ImportError:  # before Python 3.11
    import tomli as tomllib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def version():
    """The project's version, from the one place CMake, the package and the module read it."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"^project\(\s*Termalis\s+VERSION\s+([0-9.]+)", text, re.MULTILINE)
    if found is None:
        raise RuntimeError("CMakeLists.txt has no project(Termalis VERSION ...)")
    return found.group(1)


def project():
    with open(ROOT / "pyproject.toml", "rb") as f:
        return tomllib.load(f)["project"]


def metadata_text():
    """The core metadata (METADATA of a wheel, PKG-INFO of an sdist)."""
    p = project()
    lines = [
        "Metadata-Version: 2.1",
        f"Name: {p['name']}",
        f"Version: {version()}",
        f"Summary: {p['description']}",
    ]
    for url in p.get("urls", {}).values():
        lines.append(f"Home-page: {url}")
        break
    for author in p.get("authors", []):
        lines.append(f"Author: {author['name']}")
        if "email" in author:
            lines.append(f"Author-email: {author['name']} <{author['email']}>")
    if "license" in p:
        lines.append(f"License: {p['license']['text']}")
    for label, url in p.get("urls", {}).items():
        lines.append(f"Project-URL: {label}, {url}")
    lines += [f"Classifier: {c}" for c in p.get("classifiers", [])]
    if "requires-python" in p:
        lines.append(f"Requires-Python: {p['requires-python']}")
    lines += [f"Requires-Dist: {d}" for d in p.get("dependencies", [])]
    for extra, requirements in p.get("optional-dependencies", {}).items():
        lines.append(f"Provides-Extra: {extra}")
        lines += [f'Requires-Dist: {r}; extra == "{extra}"' for r in requirements]
    return "\n".join(lines) + "\n"


def dist_info_name():
    return f"{project()['name']}-{version()}.dist-info"


def write_dist_info(folder):
    """Writes FOLDER/NAME-VERSION.dist-info with its METADATA; returns its name."""
    name = dist_info_name()
    target = pathlib.Path(folder) / name
    target.mkdir(parents=True, exist_ok=True)
    (target / "METADATA").write_text(metadata_text(), encoding="utf-8")
    return name


def wheel_tag():
    """The tag of a wheel for this interpreter: the module is compiled for it alone."""
    implementation = {"cpython": "cp", "pypy": "pp"}.get(sys.implementation.name, sys.implementation.name)
    python = f"{implementation}{sys.version_info.major}{sys.version_info.minor}"
    abi = python + getattr(sys, "abiflags", "")
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return f"{python}-{abi}-{platform}"


def cmake_build(staging):
    """Builds the module with CMake for this Python and installs it into staging."""
    cmake = shutil.which("cmake")
    if cmake is None:
        raise RuntimeError("the module is built with CMake (Debian: cmake), which is not on the PATH")
    arguments = [
        f"-DPython3_EXECUTABLE={sys.executable}",
        "-DTERMALIS_PYTHON_ONLY=ON",
        "-DTERMALIS_PYTHON_SITE=.",
        "-DCMAKE_BUILD_TYPE=Release",
        f"-DCMAKE_INSTALL_PREFIX={staging}",
    ]
    try:
        import pybind11  # a pybind11 installed with pip, where Debian's pybind11-dev is not
        arguments.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
    except ImportError:
        pass
    environment = dict(os.environ)
    # As many jobs as the CPUs this process may run on (taskset, a container's quota).
    cpus = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
    environment.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", str(cpus or 1))
    with tempfile.TemporaryDirectory(prefix="termalis-wheel-") as build:
        for command in ([cmake, "-S", str(ROOT), "-B", build, *arguments],
                        [cmake, "--build", build],
                        [cmake, "--install", build, "--component", "python", "--strip"]):
            # What CMake says goes to the error stream, which pip shows when the build fails.
            subprocess.run(command, check=True, env=environment, stdout=sys.stderr)


def record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{path},sha256={digest},{len(data)}"


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    tag = wheel_tag()
    name = f"{project()['name']}-{version()}-{tag}.whl"
    with tempfile.TemporaryDirectory(prefix="termalis-staging-") as staging:
        cmake_build(staging)
        root = pathlib.Path(staging)
        dist_info = dist_info_name()
        if not (root / dist_info / "METADATA").is_file():
            raise RuntimeError(f"CMake installed no {dist_info}/METADATA")
        (root / dist_info / "WHEEL").write_text(
            f"Wheel-Version: 1.0\nGenerator: termalis_build\nRoot-Is-Purelib: false\nTag: {tag}\n", encoding="utf-8")
        files = sorted(p for p in root.rglob("*") if p.is_file())
        # The package first and the metadata last, as installers expect.
        files.sort(key=lambda p: p.relative_to(root).parts[0] == dist_info)
        records = []
        with zipfile.ZipFile(pathlib.Path(wheel_directory) / name, "w", zipfile.ZIP_DEFLATED) as wheel:
            for path in files:
                relative = path.relative_to(root).as_posix()
                data = path.read_bytes()
                info = zipfile.ZipInfo(relative, date_time=(1980, 1, 1, 0, 0, 0))
                info.external_attr = (0o755 if os.access(path, os.X_OK) else 0o644) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                wheel.writestr(info, data)
                records.append(record_line(relative, data))
            record = f"{dist_info}/RECORD"
            records.append(f"{record},,")
            wheel.writestr(zipfile.ZipInfo(record, date_time=(1980, 1, 1, 0, 0, 0)), "\n".join(records) + "\n")
    return name


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    return write_dist_info(metadata_directory)


def sdist_files():
    """The project's files: those git tracks, or, outside a clone, all but the build folders."""
    try:
        listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z"], check=True, capture_output=True).stdout
        return sorted(f for f in listed.decode().split("\0") if f and (ROOT / f).is_file())
    except (OSError, subprocess.CalledProcessError):
        skipped = re.compile(r"^(build[^/]*|dist|\.git)(/|$)")
        return sorted(p.relative_to(ROOT).as_posix() for p in ROOT.rglob("*")
                      if p.is_file() and not skipped.match(p.relative_to(ROOT).as_posix()))


def build_sdist(sdist_directory, config_settings=None):
    base = f"{project()['name']}-{version()}"
    name = f"{base}.tar.gz"
    with tarfile.open(pathlib.Path(sdist_directory) / name, "w:gz", format=tarfile.PAX_FORMAT) as sdist:
        for relative in sdist_files():
            sdist.add(ROOT / relative, f"{base}/{relative}", recursive=False)
        with tempfile.TemporaryDirectory() as folder:
            info = pathlib.Path(folder) / "PKG-INFO"
            info.write_text(metadata_text(), encoding="utf-8")
            sdist.add(info, f"{base}/PKG-INFO")
    return name


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "dist-info":
        sys.exit("uso: termalis_build.py dist-info PASTA")
    written = write_dist_info(sys.argv[2])
    # The metadata of an earlier version in the same folder would be found too.
    for stale in pathlib.Path(sys.argv[2]).glob(f"{project()['name']}-*.dist-info"):
        if stale.name != written:
            shutil.rmtree(stale)
