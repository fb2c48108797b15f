# Three commands for a fresh Debian machine:
#   make run    - install what the magazine needs, build, start it
#   make test   - install what the tests need too, build, run the whole suite (a few minutes)
#   make check  - make test, then the suite under the sanitizers, ThreadSanitizer and the fuzzers
#   make install - build and install under PREFIX (/usr/local), staged under DESTDIR if given
#   make deb    - build the Debian package ../zebdisk_VERSION_ARCH.deb
# Everything else (configure, build) happens in build/ via CMake and Ninja.

BUILD_DIR   ?= build
ASAN_DIR    ?= build-asan
FUZZ_DIR    ?= build-fuzz
TSAN_DIR    ?= build-tsan
FUZZ_SECONDS ?= 60
BUILD_TYPE  ?= RelWithDebInfo
GENERATOR   ?= Ninja
# Warnings stop the builds these targets make; a plain `cmake` configure leaves them warnings.
STRICT      := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
CLANG_DIR   ?= build-clang
# The window tests mostly wait for the X server and the program: twice as many as cores.
CTEST_JOBS  ?= $(shell echo $$(( $$(nproc) * 2 )))

# Debian packages: what building and running the magazine needs (libzip for the export's e-book),
# what the suite adds (GoogleTest, the benchmarks, the window tests' X server and tools, the
# export's browser, the e-book's validator), and what only
# `make check` needs (clang and its sanitizer and fuzzer runtimes).
RUN_PACKAGES   := cmake ninja-build g++ pkg-config \
                  libsdl2-dev libx11-dev libxmp-dev libpng-dev libzip-dev \
                  hershey-fonts-data console-data
TEST_PACKAGES  := libgtest-dev libgmock-dev libbenchmark-dev \
                  xvfb xauth xdotool x11-apps libgl1-mesa-dri \
                  chromium desktop-file-utils appstream groff-base epubcheck
CHECK_PACKAGES := clang libclang-rt-dev
# More steps of `make check` (make targets), run after the fuzzers: the web build's browser test,
# and the Debian package built twice, installed, played and purged.
CHECK_EXTRA ?= test-web deb-test

.PHONY: all deps deps-test deps-check configure build run test check test-asan test-tsan test-clang bench goldens fuzz clean install

all: build

# Installs the packages in PACKAGES that are missing, with apt-get (through sudo when not root).
define install_missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then sudo=""; \
	  elif command -v sudo >/dev/null; then sudo=sudo; \
	  else \
	    echo "These Debian packages are missing:$$missing"; \
	    echo "Installing them needs root, and sudo is not installed. As root, run:"; \
	    echo "  apt-get update && apt-get install$$missing"; \
	    exit 1; \
	  fi; \
	  echo "Installing:$$missing"; \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing </dev/null; \
	fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

deps-test: deps
	$(call install_missing,$(TEST_PACKAGES))

deps-check: deps-test
	$(call install_missing,$(CHECK_PACKAGES))

# Configured again whenever asked: CMake then finds GoogleTest once `make test` has installed it.
configure: deps
	cmake -S . -B $(BUILD_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(STRICT)

build: configure
	cmake --build $(BUILD_DIR)

run: configure
	cmake --build $(BUILD_DIR) --target zebdisk
	cd $(BUILD_DIR)/edition && ./zebdisk

# The whole suite: unit tests, replays, goldens, the export, the window and terminal tests. A test
# skipped for want of something (an X server, the browser) fails it: this target installed them.
test: deps-test
	$(MAKE) build
	bash tests/run_suite.sh $(BUILD_DIR) $(CTEST_JOBS)

# Everything: the suite, then the suite again under ASan+UBSan and built by clang, the music under ThreadSanitizer,
# each fuzzer for FUZZ_SECONDS, and CHECK_EXTRA.
check: deps-check
	$(MAKE) test
	$(MAKE) test-asan
	$(MAKE) test-clang
	$(MAKE) test-tsan
	$(MAKE) fuzz
	$(if $(strip $(CHECK_EXTRA)),$(MAKE) $(CHECK_EXTRA))

# Rewrites tests/golden/ from the program as it stands; look at every changed picture before
# committing it.
goldens: deps-test
	$(MAKE) build
	cd $(BUILD_DIR)/edition && ZEB_WRITE_GOLDENS=1 ../tests/golden_test --gtest_brief=1
	git status --short tests/golden

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps-test
	cmake -S . -B $(ASAN_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DZEB_SANITIZE=ON $(STRICT)
	cmake --build $(ASAN_DIR)
	bash tests/run_suite.sh $(ASAN_DIR) $(CTEST_JOBS)

# The suite once more, built by clang with Release flags: another compiler's warnings and
# another optimiser's reading of the code.
test-clang: deps-check
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release $(STRICT)
	cmake --build $(CLANG_DIR)
	bash tests/run_suite.sh $(CLANG_DIR) $(CTEST_JOBS)

# The player's own tests and the real program playing through its fade, under ThreadSanitizer:
# the mixer runs on SDL's audio thread while the program changes volumes.
test-tsan: deps-test
	cmake -S . -B $(TSAN_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEB_TSAN=ON $(STRICT)
	cmake --build $(TSAN_DIR) --target zebdisk zebdisk-replay music_player_test window_compare
	cd $(TSAN_DIR)/edition && TSAN_OPTIONS="halt_on_error=1 exitcode=66" ../tests/music_player_test --gtest_brief=1
	TSAN_OPTIONS="halt_on_error=1 exitcode=66" bash tests/e2e/music_disk_audio.sh $(TSAN_DIR)/edition

# The libFuzzer targets, built with clang, each run for FUZZ_SECONDS; a crash stops with its input
# in $(FUZZ_DIR)/crash-*.
fuzz: deps-check
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEB_FUZZ=ON $(STRICT)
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

bench: deps-test
	$(MAKE) build
	$(BUILD_DIR)/bench/zebdisk-bench --benchmark_format=json

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR) $(CLANG_DIR) $(WEB_DIR) $(DEB_DIR)

# The programs, the module, the desktop entry, icons, metainfo and man pages under PREFIX; the
# launcher and the desktop entry name the paths under PREFIX, so the build is configured for it.
# PREFIX and DESTDIR reach the commands through the environment, so that no blank or quote in them
# is read by the shell.
PREFIX ?= /usr/local
install: export ZEB_PREFIX = $(value PREFIX)
install: export ZEB_DESTDIR = $(value DESTDIR)
install: deps
	cmake -S . -B $(BUILD_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(STRICT) "-DCMAKE_INSTALL_PREFIX=$$ZEB_PREFIX"
	cmake --build $(BUILD_DIR) --target zebdisk zebdisk-replay zeb1_mod zebdisk_icon
	DESTDIR="$$ZEB_DESTDIR" cmake --install $(BUILD_DIR)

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

.PHONY: web test-web web-startup web-deps deps-npm

# npm, where the machine's Node.js came without it.
deps-npm:
	$(call install_missing,npm)

web-deps: deps
	$(call install_missing,$(WEB_PACKAGES))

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
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S . -B $(WEB_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release $(STRICT) \
	  -DZEB_HOST_TOOLS=$(CURDIR)/$(BUILD_DIR)/tools -DZEB_XMP_SOURCE=$(CURDIR)/$(WEB_DIR)/libxmp/source \
	  -DZEB_NODE_PATH=$(WEB_NODE_PATH)
	cmake --build $(WEB_DIR)
	cp $(BUILD_DIR)/icons/64x64/apps/zebdisk.png $(WEB_DIR)/site/favicon.ico
	$(BUILD_DIR)/tools/make_icon $(BUILD_DIR)/icons $(WEB_DIR)/site/icons
	rm -rf $(WEB_DIR)/site/archive
	$(BUILD_DIR)/edition/zebdisk-replay --export $(WEB_DIR)/site/archive --live-page ../index.html
	find $(WEB_DIR)/site \( -name '*.gz' -o -name '*.br' \) -delete
	node tools/site_files.js $(WEB_DIR)/site

# The functions the edition runs until its welcome screen waits for a key, which the site's
# first WebAssembly holds (platform/browser/startup_functions.txt), found again by running the
# program in Chromium; the site is built again with them. After a change to what the program
# does before that key: the browser test fails until this has run.
web-startup: deps-test web
	@command -v npm >/dev/null || $(MAKE) --no-print-directory deps-npm
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tools/startup_functions.js $(WEB_DIR)/site $(WEB_DIR)/platform/browser/zebdisk-named.wasm \
	  platform/browser/startup_functions.txt
	$(MAKE) --no-print-directory web

# The browser test: Debian's Chromium driven by puppeteer-core (tests/web/node_modules).
test-web: deps-test web
	@command -v npm >/dev/null || $(MAKE) --no-print-directory deps-npm
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/browser_tour.js $(WEB_DIR)/site $(BUILD_DIR)/edition/zebdisk-replay

# The Debian package, built from this tree by debian/rules (CMake and Ninja, the suite in
# dh_auto_test) into the parent directory, then checked with lintian.
# deb-test builds it a second time from a copy of the tree elsewhere and compares the two byte
# for byte, then installs it into a copy-on-write root of this machine, starts zebdisk from $HOME
# under Xvfb, hears its music, purges it and looks for anything left behind; runs the package's
# autopkgtest (debian/tests) in another such root; and builds the source package of a checkout
# with build trees, which must hold none of them.
DEB_DIR      ?= build-deb
DEB_JOBS     ?= $(shell nproc)
DEB_VERSION   = $(shell dpkg-parsechangelog -S Version)
DEB_ARCH      = $(shell dpkg-architecture -qDEB_HOST_ARCH)
DEB_FILE      = ../zebdisk_$(DEB_VERSION)_$(DEB_ARCH).deb
DEB_TOOLS    := dpkg-dev debhelper fakeroot lintian
# The install test asks man where the pages are; autopkgtest runs the package's own tests.
DEB_TEST_PACKAGES := man-db autopkgtest

.PHONY: deb deb-test deps-deb deps-deb-tools

deps-deb-tools:
	$(call install_missing,$(DEB_TOOLS))

# What debian/control asks to build with, as dpkg-checkbuilddeps finds it missing (the names
# only, without versions, profiles and qualifiers such as build-essential's ":native").
deps-deb: deps-deb-tools
	$(call install_missing,$(shell dpkg-checkbuilddeps 2>&1 | sed -n 's/.*Unmet build dependencies: //p' | tr ' ' '\n' | sed 's/:.*//' | grep -E '^[a-z0-9][a-z0-9.+-]+$$'))

deb: deps-deb
	dpkg-buildpackage -us -uc -b -j$(DEB_JOBS)
	lintian -I --pedantic --fail-on error,warning ../zebdisk_$(DEB_VERSION)_$(DEB_ARCH).changes
	@echo "built $(DEB_FILE)"

deb-test: deps-test deb
	$(call install_missing,$(DEB_TEST_PACKAGES))
	$(MAKE) build
	rm -rf $(DEB_DIR)/again
	mkdir -p $(DEB_DIR)/again/zebdisk
	git ls-files -z --cached --others --exclude-standard --deduplicate | \
	  tar -c --null -T - --ignore-failed-read 2>/dev/null | tar -x -C $(DEB_DIR)/again/zebdisk
	cd $(DEB_DIR)/again/zebdisk && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -j$(DEB_JOBS) >../build.log 2>&1 || \
	  { tail -40 ../build.log; exit 1; }
	cmp $(DEB_FILE) $(DEB_DIR)/again/$(notdir $(DEB_FILE)) && echo "the package built again is byte-identical"
	bash tests/package/install_test.sh $(DEB_FILE) $(BUILD_DIR)
	bash tests/package/autopkgtest.sh $(DEB_FILE) .
	bash tests/package/source_test.sh .
