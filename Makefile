# The two entry points of the README. BUILD_DIR and CMAKE_ARGS let CI pick a sanitizer build.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps configure build run test bench lint screenshots clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/dunmere $(RUN_ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in $(BUILD_DIR)/bench/*; do [ -x "$$b" ] && "$$b"; done

lint: configure
	@BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) scripts/lint
# The README's pictures, taken from the real game in a window (under Xvfb without a display).
screenshots: build
	@scripts/screenshots $(BUILD_DIR)/dunmere docs/screenshots

clean:
	rm -rf $(BUILD_DIR)
