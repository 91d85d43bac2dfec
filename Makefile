# The two everyday commands: `make play` and `make test`. Each runs the set-up first; it installs
# only what is missing, so it is quick once done.
PRESET ?= release
TEST_PRESET ?= release
JOBS ?= $(shell nproc)
# Options for the game (`make play ARGS="--level 5"`) and the benchmarks (`make bench
# BENCH_ARGS=--benchmark_filter=Solver`).
ARGS ?=
BENCH_ARGS ?=
# Tests and benchmarks that draw need a display: they run under a virtual X server.
XVFB = xvfb-run -a -s "-screen 0 1280x2000x24"

.PHONY: play test test-asan bench setup format check-format clean verify-levels pack

setup:
	@bash scripts/setup

configure-%: setup
	@cmake --preset $* >/dev/null
	@ln -sf build/$*/compile_commands.json compile_commands.json

build-%: configure-%
	@cmake --build --preset $* -j $(JOBS)

# Only the game and its assets: no tests, no benchmarks.
play: configure-release
	@cmake --build --preset release --target pocketpuzzle -j $(JOBS)
	./build/release/app/pocketpuzzle $(ARGS)

test: build-$(TEST_PRESET)
	$(XVFB) ctest --preset $(TEST_PRESET)

test-asan: build-asan
	$(XVFB) ctest --preset asan

# Benchmarks are built here only; a plain build leaves them out.
bench: configure-release
	@cmake --build --preset release --target benchmarks -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $(XVFB) $$b $(BENCH_ARGS) || exit 1; done

# Formats every tracked C++ file; `check-format` only reports (CI runs it).
format:
	@bash scripts/check-format --fix

check-format:
	@bash scripts/check-format

# Validates and solves every packaged level in parallel and writes the pack's report.
verify-levels: build-release
	./build/release/app/pocketpuzzle-levels -q verify --report assets/Level/REPORT.md

# Makes levels 3-200 again from their seeds and settings.
pack: build-release
	bash scripts/pack/make_pack.sh

clean:
	rm -rf build compile_commands.json
