"""Writes the generated tables: python3 -m tables [--check] [part of a header's path ...], from tools/."""

import argparse
import importlib
import multiprocessing
import sys
from pathlib import Path

from tables import emit

PACKAGE = Path(__file__).resolve().parent
SRC = PACKAGE.parents[1] / "src"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--check", action="store_true", help="write nothing; fail if a header would change")
    parser.add_argument("only", nargs="*")
    options = parser.parse_args()

    for module in sorted(PACKAGE.glob("*/*.py")):
        importlib.import_module(f"tables.{module.parent.name}.{module.stem}")
    paths = [path for path in emit.HEADERS if not options.only or any(part in path for part in options.only)]
    with multiprocessing.get_context("fork").Pool() as pool:
        texts = pool.map(emit.render, paths, chunksize=1)

    problems = [
        f"{file} has no generator" for file in SRC.glob("**/tables/*") if str(file.relative_to(SRC)) not in emit.HEADERS
    ]
    for path, text in zip(paths, texts):
        file = SRC / path
        if file.exists() and file.read_text() == text:
            continue
        if options.check:
            problems.append(f"{file} is not what its generator writes")
        else:
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
            print(f"wrote src/{path}")
    sys.exit("\n".join(problems) or None)


main()
