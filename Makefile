# The two commands of the README: `make run` and `make test`. Everything else is a helper.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
ARM64 := build/arm64
WEB := build/web-cmake
RUN_ARGS ?=

.PHONY: run test build bootstrap test-release test-asan test-arm64 test-arm64-core web test-web bench clean tidy

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

# With a display (or any RUN_ARGS) the game opens its window. Without one, a bot plays a
# 30-second demo (simulated time, seed 7), prints a line per completed board, and leaves a
# screenshot of the last frame and the run report in $(DEMO), then the command ends. (Without
# a display, RUN_ARGS that neither bound the run nor start the bot are refused by the game.)
# Only what running needs is built: the game, its content and the tools the content build
# calls, no tests or benchmarks.
DEMO := build/demo
run: bootstrap
	@cmake --preset release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target quillet
	@if [ -z "$(RUN_ARGS)" ] && [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display found: a bot plays a 30-second demo (RUN_ARGS=--window forces a window)"; \
	  rm -rf $(DEMO) && mkdir -p $(DEMO) && \
	  $(RELEASE)/quillet --headless --autoplay --seed 7 --fixed-dt 0.0166667 --seconds 30 --print-boards \
	    --data-dir $(DEMO)/data --screenshot $(DEMO)/last-frame.png --report $(DEMO)/report.json && \
	  echo "make run: screenshot $(DEMO)/last-frame.png, report $(DEMO)/report.json"; \
	else \
	  $(RELEASE)/quillet $(RUN_ARGS); \
	fi

# The test build leaves the benchmarks out (`make bench` builds them).
test-release: bootstrap
	@cmake --preset release -DQUILLET_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	ctest --test-dir $(RELEASE) --output-on-failure -j $(JOBS)

test-asan: bootstrap
	@cmake --preset asan >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

test: test-release test-asan

# Not part of `make test`: the whole tree cross-built for aarch64 (a phone's CPU: plain char
# is unsigned there, stricter alignment, a 128-bit long double) and every test run under
# qemu-user, the drawing, flow and child-program tests included. `scripts/bootstrap --arm64`
# installs the cross toolchain and arm64 packages.
test-arm64:
	@scripts/bootstrap --arm64
	@cmake --preset arm64 >/dev/null
	@cmake --build $(ARM64) -j $(JOBS)
	ctest --test-dir $(ARM64) --output-on-failure -j $(JOBS)

# The part of the arm64 run that CI runs (.ci/run), as the whole would not fit its time: the
# framework, tables and game model tests (and the packer the table tests start).
ARM64_CORE_TESTS := $(subst /,_,$(patsubst tests/%/,test_%,$(sort $(dir $(wildcard \
  tests/framework/*/*.cpp tests/framework/*/*/*.cpp tests/tables/*.cpp tests/game/model/*.cpp tests/game/run/*.cpp)))))
test-arm64-core:
	@scripts/bootstrap --arm64
	@cmake --preset arm64 >/dev/null
	@cmake --build $(ARM64) -j $(JOBS) --target quillet-pack $(ARM64_CORE_TESTS)
	ctest --test-dir $(ARM64) --output-on-failure -j $(JOBS) -L '^(framework/|tables$$|game/model$$|game/run$$)'

# Not part of `make test`: the web edition (docs/web.md). `make web` puts the page together in
# build/web (index.html, quillet.js, quillet.wasm, quillet.data): the libraries built once per
# machine from Debian's source packages (scripts/web-libs, cached in ~/.cache/quillet-web or
# $$QUILLET_WEB_CACHE), the content packed by the desktop build's tools.
web:
	@scripts/bootstrap --web
	@JOBS=$(JOBS) scripts/web-libs
	@cmake --preset release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target content
	@NODE_PATH=/usr/share/nodejs cmake --preset web -DQUILLET_WEB_LIBS=$$(scripts/web-libs --prefix) \
	  -DQUILLET_WEB_CONTENT=$(CURDIR)/$(RELEASE)/content-packed >/dev/null
	@NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=1 cmake --build $(WEB) -j $(JOBS)
	@echo "make web: the page is in build/web (docs/web.md says how to serve it)"

# The page played in headless Chromium (puppeteer-core), served by nginx on loopback.
test-web: web
	@node tests/web/run.mjs

bench: bootstrap
	@cmake --preset release -DQUILLET_BUILD_BENCH=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The engine's naming check (engine/.clang-tidy). Needs clang-tidy (scripts/bootstrap
# --dev-tools). It reads the release build's compile commands with the precompiled-header
# include pointed at the header's text (clang cannot read g++'s precompiled headers).
TIDY := build/tidy
tidy: bootstrap
	@command -v run-clang-tidy >/dev/null || { echo "make tidy: needs clang-tidy: scripts/bootstrap --dev-tools" >&2; exit 1; }
	@cmake --preset release -DQUILLET_BUILD_BENCH=OFF >/dev/null
	@mkdir -p $(TIDY)
	@sed -E 's#-include ([^ ]*/cmake_pch\.hxx) #-include \1.cxx #g' $(RELEASE)/compile_commands.json > $(TIDY)/compile_commands.json
	run-clang-tidy -quiet -p $(TIDY) -j $(JOBS) -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error \
	  '$(CURDIR)/engine/.*\.cpp$$'

clean:
	rm -rf build

# Developer tool, not part of `make test`: builds the libFuzzer targets with clang and runs
# each for FUZZ_TIME seconds (see fuzz/README.md). FUZZ_TARGETS="catalog prefs" picks some.
FUZZ_TIME ?= 60
fuzz: bootstrap
	@FUZZ_TIME=$(FUZZ_TIME) JOBS=$(JOBS) $(if $(FUZZ_TARGETS),FUZZ_TARGETS="$(FUZZ_TARGETS)") fuzz/run.sh
.PHONY: fuzz
