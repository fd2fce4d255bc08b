# Entry points for people and CI. Everything goes through CMake + Ninja.
.PHONY: setup play test test-asan compare-builds bench sounds course-report course-shots build-test build-release build-asan deb clean \
	web web-configure serve-web test-web bench-web build-web web-node-modules

BUILD ?= build
CMAKE_COMMON = -G Ninja
ifeq ($(CI),true)
CMAKE_COMMON += -DQV_WERROR=ON
endif
XVFB = xvfb-run -a -s "-screen 0 1920x1080x24"
CTEST_JOBS ?= $(shell nproc)
ARGS ?=

setup:
	@scripts/setup

# A lean test build: assertions on and no debug information; the test files
# compile without optimisation, the engine, game and program libraries with
# -O1, so that the courses the tests play run about eight times faster than
# unoptimised. Bullet and the sound synthesiser are optimised anyway.
LIBRARY_OPTIONS = -DQV_LIBRARY_OPTIONS=-O1
build-test: setup
	@cmake -S . -B $(BUILD)/test $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug $(LIBRARY_OPTIONS) \
		-DCMAKE_CXX_FLAGS_DEBUG="-O0" -DCMAKE_C_FLAGS_DEBUG="-O0" >/dev/null
	@cmake --build $(BUILD)/test

# The sanitizer build is also the clang 14 build (the compiler the browser
# build uses), so that comparing the two compilers costs no tree of its own.
ASAN_CC ?= clang-14
ASAN_CXX ?= clang++-14
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

build-asan: setup
	@cmake -S . -B $(BUILD)/asan $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON $(LIBRARY_OPTIONS) \
		-DCMAKE_C_COMPILER=$(ASAN_CC) -DCMAKE_CXX_COMPILER=$(ASAN_CXX) \
		-DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" >/dev/null
	@cmake --build $(BUILD)/asan

build-release: setup
	@cmake -S . -B $(BUILD)/release $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)/release

test: build-test
	@cd $(BUILD)/test && $(XVFB) ctest --output-on-failure -j $(CTEST_JOBS) $(ARGS)

test-asan: build-asan
	@cd $(BUILD)/asan && $(ASAN_ENV) $(XVFB) ctest --output-on-failure -j $(CTEST_JOBS) $(ARGS)

# The console scenarios of tests/scenarios print byte for byte the same in
# the GCC build and the clang 14 build (their runs from make test and make
# test-asan, or fresh ones where those are missing or older than the program).
compare-builds: build-test build-asan
	@$(ASAN_ENV) scripts/compare-builds $(BUILD)/test $(BUILD)/asan

play: build-release
	@$(BUILD)/release/app/quorvel $(ARGS)

bench: build-release
	@for b in $(BUILD)/release/tools/bench/bench_*; do echo "== $$b"; $(XVFB) $$b || exit 1; done

sounds: build-release
	@$(BUILD)/release/tools/sounds/quorvel-sounds $(if $(OUT),$(OUT),out/sounds)

# Every course played three ways by the course pilot: a table of stars,
# checkpoints, road, mechanisms, times and waits (ARGS="--levels 3-5 --joystick").
course-report: build-release
	@cmake --build $(BUILD)/release --target quorvel-course-report
	@$(BUILD)/release/tools/course_report/quorvel-course-report $(ARGS)

# The same, and pictures from the player's seat into $(BUILD)/course-shots
# (or OUT=dir), outside the sources: the overview and the view at the tap of
# every level, and the view before every jump.
course-shots: build-release
	@cmake --build $(BUILD)/release --target quorvel-course-report
	@$(XVFB) $(BUILD)/release/tools/course_report/quorvel-course-report --shots $(if $(OUT),$(OUT),$(BUILD)/course-shots) $(ARGS)

# The browser build: one em++ tree in $(BUILD)/web-tree for the page (written
# to $(BUILD)/web) and for the test programs run under Node. The library
# sources come from WEB_SOURCES (../shared/web when it exists); without it
# Emscripten and the build download them.
WEB_SOURCES ?= $(wildcard $(abspath ../shared/web))
WEB_TREE = $(BUILD)/web-tree
WEB_PAGE = $(BUILD)/web
WEB_NODE = $(BUILD)/web-node
WEB_PORT ?= 8080
WEB_ENV = eval "$$(scripts/web-toolchain $(WEB_TREE) $(WEB_SOURCES))"
WEB_JOBS ?= $(shell nproc)

web-configure: setup
	@$(WEB_ENV) && emcmake cmake -S . -B $(WEB_TREE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release \
		-DQV_WEB_SOURCES="$(WEB_SOURCES)" -DQV_WEB_PAGE_DIR="$(abspath $(WEB_PAGE))" >/dev/null

web: web-configure
	@$(WEB_ENV) && cmake --build $(WEB_TREE) --target quorvel_page -j $(WEB_JOBS)

build-web: web-configure
	@$(WEB_ENV) && cmake --build $(WEB_TREE) -j $(WEB_JOBS)

serve-web: web
	@node tools/web/serve.mjs $(WEB_PAGE) $(WEB_PORT)

# puppeteer-core, at the version the lock file pins, drives Debian's Chromium.
web-node-modules: setup
	@mkdir -p $(WEB_NODE)
	@cmp -s tests/web/package-lock.json $(WEB_NODE)/package-lock.json && [ -d $(WEB_NODE)/node_modules ] || \
		{ cp tests/web/package.json tests/web/package-lock.json $(WEB_NODE)/ && \
		  cd $(WEB_NODE) && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error; }

# The test programs under Node, then the page in headless Chromium beside the
# native headless program.
test-web: build-web build-test web-node-modules
	@cd $(WEB_TREE) && ctest --output-on-failure -j $(CTEST_JOBS) $(ARGS)
	@QV_BUILD=$(abspath $(BUILD)) $(XVFB) node --test tests/web/

bench-web: web build-release web-node-modules
	@QV_BUILD=$(abspath $(BUILD)) node tests/web/bench.mjs

# The Debian package: a release build for /usr with Debian's hardening
# flags, the program in /usr/games as Debian keeps games, packed by CPack (its dependencies found from the binary) into
# $(BUILD)/deb/quorvel_VERSION_ARCH.deb, then checked by lintian.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb: setup
	@cmake -S . -B $(BUILD)/deb $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF \
		-DQV_BUILD_TREE_FILES=OFF -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
		-DCMAKE_C_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(BUILD)/deb
	@rm -f $(BUILD)/deb/quorvel_*.deb
	@cd $(BUILD)/deb && cpack >/dev/null
	@lintian --fail-on error,warning $(BUILD)/deb/quorvel_*.deb
	@ls $(BUILD)/deb/quorvel_*.deb

clean:
	rm -rf $(BUILD)
