# The browser page: the engine compiled to WebAssembly by Debian's emscripten,
# laid out from the program's own templates, tested in Debian's Chromium.
WEB_BUILD ?= build-web
WEB_SITE  := $(WEB_BUILD)/site
WEB_PORT  ?= 8080
# Debian's emscripten finds its JavaScript helpers (acorn and others) only there.
EM_NODE_PATH ?= /usr/share/nodejs
# The page's host imports its two functions from the page's script.
WEB_EMFLAGS := -std=c++20 -Os -fno-exceptions -Wall -Wextra -Wpedantic \
  $(if $(filter ON,$(WERROR)),-Werror) \
  -sSTANDALONE_WASM --no-entry -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1 -sERROR_ON_UNDEFINED_SYMBOLS=0 -sWARN_ON_UNDEFINED_SYMBOLS=0
WEB_SOURCES := $(wildcard engine/*.cpp) web/host.cpp
WEB_TESTS   := $(sort $(wildcard web/tests/*.test.mjs))

SUITES += test-web

.PHONY: web web-deps serve-web test-web bench-web web-screenshot

web-deps:
	@scripts/deps web

# Only the engine is on the include path, as in the native build.
$(WEB_SITE)/zelto.wasm: $(WEB_SOURCES) $(wildcard engine/*.h) mk/web.mk | web-deps
	@mkdir -p $(WEB_SITE) $(WEB_BUILD)/include
	@ln -sfn $(CURDIR)/engine $(WEB_BUILD)/include/engine
	@NODE_PATH=$(EM_NODE_PATH) em++ $(WEB_EMFLAGS) -I$(WEB_BUILD)/include $(WEB_SOURCES) -o $@

web: $(WEB_SITE)/zelto.wasm configure
	@cmake --build $(BUILD) -j $(JOBS) --target zelto-web-layout >/dev/null
	@$(BUILD)/web/zelto-web-layout > $(WEB_BUILD)/layout.json
	@node web/build.mjs $(WEB_BUILD)/layout.json $(WEB_SITE)
	@echo "web: $(WEB_SITE)/ ($$(cd $(WEB_SITE) && ls | tr '\n' ' '))"

serve-web: web
	@node web/serve.mjs $(WEB_SITE) $(WEB_PORT)

# The page in headless Chromium, and the wasm engine against zelto-cli.
test-web: web build
	@ZELTO_SITE=$(CURDIR)/$(WEB_SITE) ZELTO_CLI=$(CURDIR)/$(BUILD)/cli/zelto-cli \
	  node --test --test-concurrency=2 $(WEB_TESTS)

# Transfer size (gzipped) and time to interactive in headless Chromium on loopback.
bench-web: web
	@ZELTO_SITE=$(CURDIR)/$(WEB_SITE) node web/bench.mjs

# The README's picture of the page.
web-screenshot: web
	@ZELTO_SITE=$(CURDIR)/$(WEB_SITE) node web/screenshot.mjs web/screenshot.png
