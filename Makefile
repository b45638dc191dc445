# A thin layer over the CMake presets. ONLY=<regular expression> narrows bench and accuracy to some exports.
PYTHON ?= /usr/bin/python3
ONLY ?= .

.PHONY: all setup host dll demo test sanitize lint format tables check-tables bench accuracy clean

all: host dll

setup:
	@tools/setup.sh

build/%/build.ninja: | setup
	cmake --preset $*

host: build/release/build.ninja
	cmake --build build/release --target qrodk

dll: build/win32/build.ninja
	cmake --build build/win32

demo: build/release/build.ninja
	cmake --build build/release --target demo
	build/release/demo

test: build/release/build.ninja dll
	cmake --build build/release
	ctest --preset release

sanitize: build/sanitize/build.ninja
	cmake --build build/sanitize --target contract_tests
	ctest --preset sanitize

lint: build/release/build.ninja
	tools/lint.sh

format: | setup
	find include src tests bench examples \( -name '*.h' -o -name '*.c' -o -name '*.cpp' \) \
	  -not -path '*/tables/*' -not -name '*_test.cpp' | xargs clang-format -i

tables: | setup
	cd tools && $(PYTHON) -m tables

check-tables: | setup
	cd tools && $(PYTHON) -m tables --check

bench: build/release/build.ninja
	cmake --build build/release --target bench
	build/release/bench --benchmark_filter='$(ONLY)' --benchmark_repetitions=10 \
	  --benchmark_enable_random_interleaving=true | tee build/release/bench.txt
	$(PYTHON) tools/performance.py build/release/bench.txt

accuracy: build/release/build.ninja
	cmake --build build/release --target prove
	build/release/prove --page docs/accuracy.md '$(ONLY)'

clean:
	rm -rf build
