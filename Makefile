# Two commands for a fresh Debian machine:
#   make run   - install what is missing, build, start the magazine
#   make test  - install what is missing, build, run every test
# Everything else (configure, build) happens in build/ via CMake and Ninja.

BUILD_DIR   ?= build
ASAN_DIR    ?= build-asan
FUZZ_DIR    ?= build-fuzz
FUZZ_SECONDS ?= 60
BUILD_TYPE  ?= RelWithDebInfo
GENERATOR   ?= Ninja

# Debian packages the build, the tests and the window need.
PACKAGES := cmake ninja-build g++ pkg-config \
            libsdl2-dev libxmp-dev libpng-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            hershey-fonts-data console-data \
            xvfb xauth xdotool x11-apps libgl1-mesa-dri \
            chromium

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test test-asan bench goldens fuzz clean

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

test: build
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
	  (cd $(FUZZ_DIR) && tests/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
	     -print_final_stats=1 corpus/$$target 2>&1 | tail -12) || exit 1; \
	done

bench: build
	$(BUILD_DIR)/bench/zebdisk-bench --benchmark_format=json

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
