# `make run` and `make test` each do the whole set-up on a fresh Debian 12 machine.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: setup configure build build-game test run bench check-sanitizers check-engine-sanitizers check-release \
	fuzz clean format

setup:
	@scripts/setup

configure: setup
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

# Everything: the game, the tests and the benchmarks.
build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# Only what the game needs.
build-game: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target clawrun

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The game: booted in the window with a display (headless without one); ARGS go to clawrun.
run: build-game
	$(BUILD_DIR)/src/app/clawrun $(ARGS)

bench: build
	$(BUILD_DIR)/bench/clawrun_bench $(ARGS)

check-sanitizers:
	$(MAKE) test PRESET=asan

# The engine's tests and the fuzz corpora's replays under the sanitizers, unoptimised (the
# asan-engine preset): the part of check-sanitizers that is run before every landing.
check-engine-sanitizers: setup
	@test -f build/asan-engine/build.ninja || cmake --preset asan-engine
	cmake --build --preset asan-engine -j $(JOBS) --target sanitize_tests
	ctest --preset asan-engine -j $(JOBS) -L sanitize

# The shipping configuration as CI checks it (the release-check preset: unoptimised, so nothing is
# inlined away from the check), then the check, with the development build's console commands.
check-release: build-game
	@test -f build/release-check/build.ninja || cmake --preset release-check
	cmake --build --preset release-check -j $(JOBS)
	tools/release_check/check_release build/release-check/src/app/clawrun $(BUILD_DIR)/src/app/clawrun

# The fuzz targets (fuzz/README.md). Only they need clang 16, so only this installs it.
fuzz:
	@scripts/setup --fuzz
	@test -f build/fuzz/build.ninja || cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_record_reader fuzz_table_import fuzz_run_save

clean:
	rm -rf build

# Formats every C++ file of the tree in place with the pinned clang-format.
format:
	git ls-files '*.h' '*.cpp' ':!tools/layer_check/fixture' | xargs clang-format-14 -i
