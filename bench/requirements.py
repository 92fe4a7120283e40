"""What the benchmarks need beyond Python itself, each named with the Debian
package that brings it, so a missing one stops the run with a clear message."""
import importlib
import os
import shutil
import sys

DEBIAN_MODULES = "/usr/lib/python3/dist-packages"


def missing(what, package):
    sys.exit(f"{what} is missing: install it with  sudo apt-get install {package}  (see bench/README.md)")


def python_module(name, package):
    try:
        return importlib.import_module(name)
    except ImportError:
        pass
    # A Python of its own (pyenv, a venv) does not look where Debian installs modules.
    if os.path.isdir(DEBIAN_MODULES) and DEBIAN_MODULES not in sys.path:
        sys.path.append(DEBIAN_MODULES)
        try:
            return importlib.import_module(name)
        except ImportError:
            pass
    missing(f"the Python module {name}", package)


def command(name, package):
    path = shutil.which(name)
    if path is None:
        missing(f"the command {name}", package)
    return path


pyte = python_module("pyte", "python3-pyte")
