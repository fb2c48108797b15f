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
            xvfb xauth xdotool x11-apps libgl1-mesa-dri \
            chromium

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

# The edition in a browser tab: build-web/site/ with index.html, zebdisk.js (the program, its
# wasm and the module inside), zebdisk-page.js, zeb1.mod and the archive export in archive/.
# Debian's emscripten; libxmp from Debian's source package of the version the window links,
# fetched with a sources list of its own (the machine's stays as it is). The generators run
# natively, so the native build comes first.
WEB_DIR      ?= build-web
WEB_PACKAGES := emscripten node-acorn dpkg-dev libxmp-dev
WEB_APT      := -o Dir::Etc::SourceList=$(CURDIR)/$(WEB_DIR)/apt/sources.list -o Dir::Etc::SourceParts=/nonexistent \
                -o Dir::State::Lists=$(CURDIR)/$(WEB_DIR)/apt/lists -o Dir::Cache=$(CURDIR)/$(WEB_DIR)/apt/cache
# emcc's JavaScript tools need Debian's node modules, which a node of another build does not look in.
WEB_NODE_PATH = $(shell dirname "$$(dirname "$$(dpkg -L node-acorn 2>/dev/null | grep '/acorn/package.json$$' | head -1)")")

.PHONY: web test-web web-deps

web-deps: deps
	@missing=""; \
	for p in $(WEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing </dev/null; \
	fi

$(WEB_DIR)/libxmp/source/Makefile.vc: | web-deps
	rm -rf $(WEB_DIR)/apt $(WEB_DIR)/libxmp
	mkdir -p $(WEB_DIR)/apt/lists/partial $(WEB_DIR)/apt/cache/archives/partial $(WEB_DIR)/libxmp
	mirror=$$(sed -n 's/^URIs: *//p;s/^deb  *\(\[[^]]*\] *\)\{0,1\}\([a-z]*:[^ ]*\) .*/\2/p' \
	            /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list 2>/dev/null | grep -v security | head -1); \
	suite=$$(. /etc/os-release && echo $$VERSION_CODENAME); \
	echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $${mirror:-http://deb.debian.org/debian} $$suite main" \
	  > $(WEB_DIR)/apt/sources.list
	apt-get $(WEB_APT) update -qq
	version=$$(dpkg-query -W -f='$${Version}' libxmp-dev); \
	cd $(WEB_DIR)/libxmp && apt-get $(WEB_APT) source -qq "libxmp=$$version" && ln -sfn "$$(ls -d libxmp-*/ | head -1)" source

web: web-deps build $(WEB_DIR)/libxmp/source/Makefile.vc
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S . -B $(WEB_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release \
	  -DZEB_HOST_TOOLS=$(CURDIR)/$(BUILD_DIR)/tools -DZEB_XMP_SOURCE=$(CURDIR)/$(WEB_DIR)/libxmp/source \
	  -DZEB_NODE_PATH=$(WEB_NODE_PATH)
	cmake --build $(WEB_DIR)
	rm -rf $(WEB_DIR)/site/archive
	$(BUILD_DIR)/edition/zebdisk-replay --export $(WEB_DIR)/site/archive --live-page ../index.html

# The browser test: Debian's Chromium driven by puppeteer-core (tests/web/node_modules).
test-web: web
	@command -v npm >/dev/null || { $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm </dev/null; }
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/browser_tour.js $(WEB_DIR)/site
