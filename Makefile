# Two commands for a fresh Debian machine:
#   make run   - install what is missing, build, start the magazine
#   make test  - install what is missing, build, run every test
# Everything else (configure, build) happens in build/ via CMake and Ninja.

BUILD_DIR   ?= build
ASAN_DIR    ?= build-asan
FUZZ_DIR    ?= build-fuzz
TSAN_DIR    ?= build-tsan
FUZZ_SECONDS ?= 60
BUILD_TYPE  ?= RelWithDebInfo
GENERATOR   ?= Ninja

# Debian packages the build, the tests and the window need.
PACKAGES := cmake ninja-build g++ pkg-config \
            libsdl2-dev libxmp-dev libpng-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            hershey-fonts-data console-data \
            xvfb xauth xdotool x11-apps libgl1-mesa-dri

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test test-plain test-asan test-tsan bench goldens fuzz clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing </dev/null; \
	fi

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	cd $(BUILD_DIR)/edition && ./zebdisk

# Every test: the suite, the suite again under ASan+UBSan, the music under ThreadSanitizer, and
# each fuzzer for FUZZ_SECONDS. `ctest --test-dir build` alone is the quick loop.
test:
	$(MAKE) test-plain
	$(MAKE) test-asan
	$(MAKE) test-tsan
	$(MAKE) fuzz

test-plain: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j2

# Rewrites tests/golden/ from the program as it stands; look at every changed picture before
# committing it.
goldens: build
	cd $(BUILD_DIR)/edition && ZEB_WRITE_GOLDENS=1 ../tests/golden_test --gtest_brief=1
	git status --short tests/golden

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DZEB_SANITIZE=ON
	cmake --build $(ASAN_DIR)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j2

# The player's own tests and the real program playing through its fade, under ThreadSanitizer:
# the mixer runs on SDL's audio thread while the program changes volumes.
test-tsan: deps
	cmake -S . -B $(TSAN_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEB_TSAN=ON
	cmake --build $(TSAN_DIR) --target zebdisk zebdisk-replay music_player_test
	cd $(TSAN_DIR)/edition && TSAN_OPTIONS="halt_on_error=1 exitcode=66" ../tests/music_player_test --gtest_brief=1
	TSAN_OPTIONS="halt_on_error=1 exitcode=66" bash tests/e2e/music_disk_audio.sh $(TSAN_DIR)/edition

# The libFuzzer targets, built with clang, each run for FUZZ_SECONDS; a crash stops with its input
# in $(FUZZ_DIR)/crash-*.
fuzz: deps
	@dpkg-query -W -f='$${Status}' clang 2>/dev/null | grep -q "install ok installed" || \
	  { $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang </dev/null; }
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEB_FUZZ=ON
	cmake --build $(FUZZ_DIR)
	mkdir -p $(FUZZ_DIR)/corpus/module_fuzz $(FUZZ_DIR)/corpus/terminal_keys_fuzz $(FUZZ_DIR)/corpus/canvas_fuzz
	cp $(FUZZ_DIR)/edition/zeb1.mod $(FUZZ_DIR)/corpus/module_fuzz/
	printf '\033[A\033[1;5D\033OP\033[15~\303\244\r\n' > $(FUZZ_DIR)/corpus/terminal_keys_fuzz/keys
	for target in terminal_keys_fuzz module_fuzz canvas_fuzz; do \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  (cd $(FUZZ_DIR) && tests/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
	     -print_final_stats=1 corpus/$$target > $$target.log 2>&1); status=$$?; \
	  tail -12 $(FUZZ_DIR)/$$target.log; \
	  [ $$status -eq 0 ] || { echo "$$target failed; its input is in $(FUZZ_DIR)/crash-*"; exit 1; }; \
	done

bench: build
	$(BUILD_DIR)/bench/zebdisk-bench --benchmark_format=json

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR)
