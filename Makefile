# Two commands for a fresh Debian machine:
#   make run   - install what is missing, build, start the magazine
#   make test  - install what is missing, build, run every test
# Everything else (configure, build) happens in build/ via CMake and Ninja.

BUILD_DIR   ?= build
ASAN_DIR    ?= build-asan
BUILD_TYPE  ?= RelWithDebInfo
GENERATOR   ?= Ninja

# Debian packages the build, the tests and the window need.
PACKAGES := cmake ninja-build g++ pkg-config \
            libsdl2-dev libxmp-dev libpng-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            hershey-fonts-data console-data \
            xvfb xauth xdotool x11-apps libgl1-mesa-dri

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test test-asan bench goldens clean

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

bench: build
	$(BUILD_DIR)/bench/zebdisk-bench --benchmark_format=json

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
