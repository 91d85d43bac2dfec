# The two everyday commands: `make play` and `make test`. Each runs the set-up first; it installs
# only what is missing, so it is quick once done.
PRESET ?= release
TEST_PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: play test test-asan bench setup build configure clean verify-levels pack

setup:
	@bash scripts/setup

configure-%: setup
	@cmake --preset $* >/dev/null

build-%: configure-%
	@cmake --build --preset $* -j $(JOBS)
	@ln -sf build/$*/compile_commands.json compile_commands.json

play: build-release
	./build/release/app/pocketpuzzle $(ARGS)

# Tests that draw need a display: the whole suite runs under a virtual X server.
test: build-$(TEST_PRESET)
	xvfb-run -a -s "-screen 0 1280x2000x24" ctest --preset $(TEST_PRESET)

test-asan: build-asan
	xvfb-run -a -s "-screen 0 1280x2000x24" ctest --preset asan

bench: build-release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# Validates and solves every packaged level in parallel and writes the pack's report.
verify-levels: build-release
	./build/release/app/pocketpuzzle-levels -q verify --report assets/Level/REPORT.md

# Makes levels 3-200 again from their seeds and settings.
pack: build-release
	bash scripts/pack/make_pack.sh

clean:
	rm -rf build compile_commands.json
