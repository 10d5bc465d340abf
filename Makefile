# `make run` and `make test` each do the whole set-up on a fresh Debian 12 machine.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: setup configure build test run bench check-sanitizers clean format

setup:
	@scripts/setup

configure: setup
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/app/clawrun $(ARGS)

bench: build
	$(BUILD_DIR)/bench/clawrun_bench $(ARGS)

check-sanitizers:
	$(MAKE) test PRESET=asan

clean:
	rm -rf build

# Formats every C++ file of the tree in place with the pinned clang-format.
format:
	git ls-files '*.h' '*.cpp' ':!tools/layer_check/fixture' | xargs clang-format-14 -i
