# SPDX-License-Identifier: MIT
# The browser page: the engine compiled to WebAssembly by Debian's emscripten
# (the preset `web`, configured through emcmake), laid out from the program's own
# templates, tested in Debian's Chromium.
WEB_BUILD := build-web
BUILD_DIRS += $(WEB_BUILD)
WEB_SITE  := $(WEB_BUILD)/site
WEB_PAGE  := $(WEB_BUILD)/zelto.html
# The web preset's folder.
WEB_CMAKE := $(WEB_BUILD)/cmake
WEB_PORT  ?= 8080
# Debian's emscripten finds its JavaScript helpers (acorn and others) only there.
EM_NODE_PATH ?= /usr/share/nodejs
WEB_TESTS := $(sort $(wildcard web/tests/*.test.mjs))

SUITES += test-web

.PHONY: web web-deps web-engine serve-web test-web bench-web bench-web-serve web-screenshot

web-deps:
	@scripts/deps web

web-engine: web-deps
	@NODE_PATH=$(EM_NODE_PATH) emcmake cmake --preset web -DZELTO_WERROR=$(WERROR) >/dev/null 2>&1 || \
	  NODE_PATH=$(EM_NODE_PATH) emcmake cmake --preset web -DZELTO_WERROR=$(WERROR)
	@NODE_PATH=$(EM_NODE_PATH) cmake --build --preset web -j $(JOBS) --target zelto-wasm

web: web-engine configure
	@cmake --build $(BUILD) -j $(JOBS) --target zelto-web-layout >/dev/null
	@$(BUILD)/web/zelto-web-layout > $(WEB_BUILD)/layout.json
	@node web/build.mjs $(WEB_BUILD)/layout.json $(WEB_CMAKE)/web/zelto.wasm $(WEB_SITE) $(WEB_PAGE)
	@echo "web: $(WEB_SITE)/ ($$(cd $(WEB_SITE) && ls | grep -v '\.\(gz\|br\)$$' | tr '\n' ' ')) and $(WEB_PAGE)"

serve-web: web
	@node web/serve.mjs $(WEB_SITE) $(WEB_PORT)

# The page in headless Chromium (the program's scenario table too), and the wasm
# engine against zelto-cli.
test-web: web build
	@ZELTO_SITE=$(abspath $(WEB_SITE)) ZELTO_PAGE=$(abspath $(WEB_PAGE)) ZELTO_CLI=$(abspath $(BUILD))/cli/zelto-cli \
	  ZELTO_SCENARIOS=$(abspath $(BUILD))/web/zelto-web-scenarios node --test --test-concurrency=2 $(WEB_TESTS)

# Transfer sizes and time to interactive in headless Chromium, served on loopback
# and from the one-file page.
bench-web: web
	@ZELTO_SITE=$(abspath $(WEB_SITE)) ZELTO_PAGE=$(abspath $(WEB_PAGE)) node web/bench.mjs

# Our server beside nginx under wrk's load, 50 connections.
bench-web-serve: web
	@scripts/deps bench-web
	@ZELTO_SITE=$(abspath $(WEB_SITE)) node web/serve_bench.mjs

# The README's picture of the page.
web-screenshot: web
	@ZELTO_SITE=$(abspath $(WEB_SITE)) node web/screenshot.mjs web/screenshot.png
