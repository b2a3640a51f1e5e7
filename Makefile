# The two entry points of the README. BUILD_DIR and CMAKE_ARGS let CI pick a sanitizer build.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_ARGS ?=
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps configure build run test bench bench-window lint screenshots readme-screenshots clean \
  power-cuts kill-sweep replay-check fuzz soak package human-play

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

# Every benchmark program; BENCH_ARGS go to each (--benchmark_repetitions=5, a filter...).
BENCH_ARGS ?=
bench: build
	@for b in $(BUILD_DIR)/bench/*; do [ -x "$$b" ] && "$$b" $(BENCH_ARGS); done

# The window's frame, first frame and start-up (bench/client_frame) on a display of its own,
# each case run long enough for a p99; BENCH_ARGS as above.
bench-window: build
	scripts/on-xvfb $(BUILD_DIR)/bench/client_frame --benchmark_min_time=4 $(BENCH_ARGS)

lint: configure
	@BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) scripts/lint
# The README's pictures, taken from the real game in a window (under Xvfb without a display),
# into the build folder; readme-screenshots puts them where the README shows them.
screenshots: build
	@scripts/screenshots $(BUILD_DIR)/dunmere $(BUILD_DIR)/screenshots
readme-screenshots: screenshots
	cp $(BUILD_DIR)/screenshots/*.png docs/screenshots/

# Every libFuzzer target for FUZZ_SECONDS each (clang, ASan + UBSan, one build for all).
FUZZ_SECONDS ?= 60
fuzz: deps
	JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

# Two thousand autoplayed missions in one process under ASan + LSan (CI runs a slice of 100).
SOAK_MISSIONS ?= 2000
soak:
	$(MAKE) build BUILD_DIR=build-ci BUILD_TYPE=Debug \
	  CMAKE_ARGS="-DDUNMERE_WERROR=ON -DDUNMERE_SANITIZE=ON -DDUNMERE_BENCH=OFF"
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 build-ci/tests/soak $(SOAK_MISSIONS)

# A thousand power cuts under the profile store, with synchronous FULL and with NORMAL (the
# negative control); the tests run a shorter slice of the same.
power-cuts: build
	DUNMERE_POWER_CUTS=1000 $(BUILD_DIR)/tests/engine_tests --gtest_filter='PowerCut*'

# The .deb packages (dunmere, dunmere-window) from a Release build, in PACKAGE_DIR.
PACKAGE_DIR ?= build-release
package:
	$(MAKE) build BUILD_DIR=$(PACKAGE_DIR) BUILD_TYPE=Release CMAKE_ARGS="-DDUNMERE_BENCH=OFF $(CMAKE_ARGS)"
	cd $(PACKAGE_DIR) && cpack -G DEB

# Every value-moving path (purchases, upgrades, claims, reward collects, energy, free cash) killed
# at each of its profile writes and the one after; the tests kill a few points of each.
kill-sweep: build
	DUNMERE_KILL_SWEEP=1 $(BUILD_DIR)/tests/app_tests --gtest_filter='Paths/ValueKill*'

# A recorded win of every layout replays to the same hash in a Debug and a Release build.
replay-check:
	@cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUNMERE_BENCH=OFF > /dev/null
	@cmake --build build-debug -j $(JOBS) --target dunmere
	@cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNMERE_BENCH=OFF > /dev/null
	@cmake --build build-release -j $(JOBS) --target dunmere
	scripts/replay-check build-release/dunmere build-debug/dunmere build-release/dunmere

# The human-model bot in a window (under Xvfb) on ten seeds of campaign levels 1-3 and Spring 1:
# one line a run and the win rate of each mission; fails when one wins fewer than 8 of its 10,
# or when the bot with its aim error doubled still wins all ten of level 1.
HUMAN_MISSIONS ?= campaign:1 campaign:2 campaign:3 Spring:1
HUMAN_SEEDS ?= 1 2 3 4 5 6 7 8 9 10
human-play: build
	MIN_WINS=8 scripts/human-play $(BUILD_DIR)/dunmere "$(HUMAN_MISSIONS)" "$(HUMAN_SEEDS)" $(JOBS)
	HUMAN_ARGS="--aim-error 2" MIN_WINS=0 MAX_WINS=9 \
	  scripts/human-play $(BUILD_DIR)/dunmere campaign:1 "$(HUMAN_SEEDS)" $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
