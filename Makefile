# The two everyday commands: `make play` and `make test`. Each runs the set-up first; it installs
# only what is missing, so it is quick once done.
PRESET ?= release
TEST_PRESET ?= release
JOBS ?= $(shell nproc)
# Options for the game (`make play ARGS="--level 5"`) and the benchmarks (`make bench
# BENCH_ARGS=--benchmark_filter=Solver`).
ARGS ?=
BENCH_ARGS ?=
# Tests and benchmarks that draw need a display: they run under a virtual X server, which
# must not reset when its last window closes (the next window would find it gone).
XVFB = xvfb-run -a -s "-screen 0 1280x2000x24 -noreset"

.PHONY: play test test-asan fuzz bench setup format check-format clean verify-levels pack web serve-web test-web test-browser bench-web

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

# Every fuzz harness (tests/fuzz) for FUZZ_SECONDS, FUZZ_JOBS at a time, in its own clang build.
FUZZ_SECONDS ?= 20
FUZZ_JOBS ?= 4
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash tests/fuzz/run.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

test-asan: build-asan
	$(XVFB) ctest --preset asan

# Benchmarks are built here only; a plain build leaves them out. A benchmark that skips with an
# error still exits 0: every one runs, then the run fails naming each error (console or JSON
# output). BENCH_ARGS reaches the shell through the environment and is split at white space
# only, so a filter such as 'Break|Random' is passed as it is written.
bench: SHELL := /bin/bash
bench: export BENCH_ARGS := $(BENCH_ARGS)
bench: configure-release
	@cmake --build --preset release --target benchmarks -j $(JOBS)
	@set -o pipefail; read -r -a args <<< "$$BENCH_ARGS"; out=$$(mktemp); errors=""; \
	for b in build/release/bench/bench_*; do \
	  echo "== $$b"; \
	  $(XVFB) $$b "$${args[@]}" 2>&1 | tee $$out || { rm -f $$out; exit 1; }; \
	  found=$$(grep -E 'ERROR OCCURRED|"error_message":' $$out) && \
	    errors+="$$b:"$$'\n'"$$found"$$'\n'; \
	done; rm -f $$out; \
	if [ -n "$$errors" ]; then printf '\n== benchmarks that reported an error\n%s' "$$errors"; exit 1; fi

# Formats every tracked C++ file; `check-format` only reports (CI runs it).
format:
	@bash scripts/check-format --fix

check-format:
	@bash scripts/check-format

# Validates, solves and play-tests every packaged level in parallel and writes the pack's report.
VERIFY_RUNS ?= 100
verify-levels: build-release
	./build/release/app/pocketpuzzle-levels -q verify --runs $(VERIFY_RUNS) --report assets/Level/REPORT.md

# Makes levels 3-200 again from their seeds and settings.
pack: build-release
	bash scripts/pack/make_pack.sh

clean:
	rm -rf build compile_commands.json

# The browser build: build/web is the whole installable page, for any static HTTPS host. Its icons
# and the loading screen's picture the page shows first are drawn by the game's own renderer (the
# level tool, in a virtual display).
web: configure-release
	@bash scripts/setup-web
	@cmake --build --preset release -j $(JOBS) --target pocketpuzzle-levels
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@for size in 192 512; do \
	  $(XVFB) ./build/release/app/pocketpuzzle-levels -q render --level 1 --icon $$size \
	    --out build/web/icon-$$size.png; done
	@$(XVFB) ./build/release/app/pocketpuzzle-levels -q loading-picture --out build/web/loading.png

# Serves build/web on this machine (http://127.0.0.1:8080/) for a desktop browser.
serve-web: web
	node tests/web/serve.mjs build/web 8080

# The browser's HTTP back end in node, then the game played in headless Chromium at a phone's
# size; pictures in $TMPDIR/pp_web.
test-web: web
	@cmake --build --preset web -j $(JOBS) --target http_check
	node tests/web/http_check.mjs build/web
	node tests/web/run.mjs build/web $${TMPDIR:-/tmp}/pp_web

# CI's name for the browser stage.
test-browser: test-web

# The shot simulation natively and as WebAssembly in node, side by side in one run.
bench-web: web
	@cmake --build --preset release -j $(JOBS) --target bench_shot_speed
	@cmake --build --preset web -j $(JOBS) --target bench_shot_speed
	@echo "native: $$(./build/release/bench/bench_shot_speed build/release/assets)"
	@echo "wasm:   $$(node --no-experimental-fetch build/web/bench/bench_shot_speed.js build/web/assets)"
