# `make run` and `make test` each do the whole set-up on a fresh Debian 12 machine.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: setup configure build build-game test run bench check-sanitizers fuzz clean format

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
