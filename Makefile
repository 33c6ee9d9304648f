# The README's commands. Everything is built with CMake into $(BUILD).
BUILD   ?= build
JOBS    ?= $(shell nproc)
# CI (which sets CI=true) treats warnings as errors.
WERROR  ?= $(if $(filter true,$(CI)),ON,OFF)
CMAKE_FLAGS ?=
PREFIX  ?= /usr/local

.PHONY: all deps configure build test run install clean

all: build

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -DZELTO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	@$(BUILD)/ui/zelto

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	@rm -rf $(BUILD)
