# SPDX-License-Identifier: MIT
# The README's commands. Every build tree is a preset of CMakePresets.json: the
# native programs and tests build with the preset `native` into $(BUILD); each
# further target (Windows, web, package) has its own file in mk/, which adds its
# suite to SUITES and its packages to the groups scripts/deps installs.
SHELL := bash
MAKEFLAGS += --no-print-directory
# The native preset's folder.
BUILD   := build
JOBS    ?= $(shell nproc)
# CI (which sets CI=true) treats warnings as errors.
WERROR  ?= $(if $(filter true,$(CI)),ON,OFF)
# More cache settings for the native and sanitize trees, as -DNAME=VALUE.
CMAKE_FLAGS ?=
PREFIX  ?= /usr/local
# The release and sanitize presets' folders.
RELEASE_BUILD := build-release
SANITIZE_BUILD := build-sanitize
# Every folder a target of this Makefile builds into; mk/*.mk add theirs.
BUILD_DIRS = $(BUILD) $(RELEASE_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)

# The suites `make test` runs; mk/*.mk add theirs.
SUITES := test-native

.PHONY: all deps configure configure-tree configure-programs build test test-native test-sanitize run run-window release install uninstall clean fuzz bench bench-window bench-terminal window-screenshots

all: build

deps:
	@scripts/deps program native

configure: deps
	@$(MAKE) configure-tree

# The native tree's configure step alone, without looking for Debian's packages.
configure-tree:
	@cmake --preset native -DBUILD_TESTING=ON -DZELTO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

# The programs alone need neither GoogleTest nor Google Benchmark; a build folder
# already configured (for the tests, say) is used as it is.
configure-programs:
	@scripts/deps program
	@test -f $(BUILD)/CMakeCache.txt || \
	  cmake --preset native -DBUILD_TESTING=OFF -DZELTO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

# Builds; `make deps` (or make test) installs what it needs first.
build: configure-tree
	@cmake --build --preset native -j $(JOBS)

test-native: deps
	@$(MAKE) build
	@ctest --preset native -j $(JOBS)

# The native suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake --preset sanitize -DZELTO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

# The time from start to zelto's first shown frame in a window, against xlogo, and
# its memory then (a private Xvfb).
bench-window: configure-programs
	@scripts/deps bench-window
	@cmake --build --preset native -j $(JOBS) --target zelto
	@bench/window_start.sh $(BUILD)/ui/zelto

# The time from start to the first frame of zelto --terminal, beside vim and less.
bench-terminal: deps
	@$(MAKE) build
	@scripts/deps bench-terminal
	@bench/terminal_start.sh $(BUILD)/bench/first_frame $(BUILD)/ui/zelto

# The README's pictures of the window, without a window manager and under openbox.
window-screenshots: deps
	@$(MAKE) build
	@ui/screenshots.sh $(BUILD) ui/screenshots

# Every Google Benchmark program in bench/, on the build type of $(BUILD).
bench: deps
	@$(MAKE) build
	@set -e; for b in $(BUILD)/bench/*_bench; do $$b $(BENCH_FLAGS); done

# The dialog in this terminal; run-window opens it as a desktop window.
run: configure-programs
	@cmake --build --preset native -j $(JOBS) --target zelto
	@$(BUILD)/ui/zelto --terminal

run-window: configure-programs
	@cmake --build --preset native -j $(JOBS) --target zelto
	@$(BUILD)/ui/zelto --window $(if $(SCALE),--scale $(SCALE))

# A release build of its own, with Debian's hardening flags (FORTIFY, stack
# protector, relro and now, PIE) and the source folder mapped out of the
# binaries. Installed stripped (zelto-cli is 13 MB with its debug information,
# 0.4 MB without), under $(DESTDIR)$(PREFIX); uninstall removes what install put.
release:
	@scripts/deps program
	@eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
	  cmake --preset release -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	    -DCMAKE_CXX_FLAGS="$$CXXFLAGS $$CPPFLAGS" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$$LDFLAGS" \
	    -DCMAKE_MODULE_LINKER_FLAGS="$$LDFLAGS" \
	    -DZELTO_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)

install: release
	@packaging/install.sh install $(PREFIX) $(RELEASE_BUILD)

uninstall:
	@packaging/install.sh uninstall $(PREFIX)

clean:
	@rm -rf $(BUILD_DIRS)

# libFuzzer targets, built with clang by the preset `fuzz` into $(FUZZ_BUILD);
# each runs FUZZ_SECONDS on its seed corpus (copied, so the repo's seeds stay as
# they are).
FUZZ_BUILD   := build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS      ?= $(notdir $(basename $(wildcard fuzz/*_fuzz.cpp)))

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(patsubst %_fuzz,fuzz_%,$(FUZZERS))
	@set -e; for f in $(FUZZERS); do \
	  name=$${f%_fuzz}; corpus=$(FUZZ_BUILD)/corpus/$$name; \
	  mkdir -p $$corpus; cp -n fuzz/corpus/$$name/* $$corpus/ 2>/dev/null || true; \
	  echo "fuzz_$$name: $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/fuzz/fuzz_$$name -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 $$corpus 2>&1 \
	    | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==|SUMMARY|ERROR)' ; \
	  test $${PIPESTATUS[0]} -eq 0; \
	done

-include $(sort $(wildcard mk/*.mk))

# Every suite, after mk/ has added its own.
test: $(SUITES)
