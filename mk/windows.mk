# SPDX-License-Identifier: MIT
# The Windows target. `make windows` cross-compiles zelto.exe, bwcc.dll and the
# Wine test programs with MinGW-w64 into $(WIN_BUILD)/, for 64-bit and 32-bit
# Windows, and packs $(WIN_BUILD)/zelto-windows.zip and the installer
# $(WIN_BUILD)/zelto-VERSION.msi (the 32-bit build: zelto-windows-x86.zip,
# zelto-VERSION-x86.msi); `make test-windows` runs the Windows tests of both
# under Wine on a virtual X display.
# The folders of the presets windows (cross/), windows-i686 (cross-i686/),
# windows-host (host/) and windows-cli-tests (cli-tests/).
WIN_BUILD := build-windows
BUILD_DIRS += $(WIN_BUILD)
WIN_ROOT := $(abspath $(WIN_BUILD))
# 64-bit Windows, and 32-bit (cross-i686/, under a 32-bit Wine prefix).
WIN_PRESETS := windows windows-i686
SUITES += test-windows

.PHONY: windows test-windows windows-screenshots bench-windows

# The resource script is written by a host tool from ui/resources, then the
# cross build compiles it with windres.
windows:
	@scripts/deps windows
	@cmake -S win32/host --preset windows-host -DZELTO_WERROR=$(WERROR) >/dev/null
	@cd win32/host && cmake --build --preset windows-host -j $(JOBS)
	@mkdir -p $(WIN_BUILD)/resources
	@$(WIN_BUILD)/host/zelto-rc $(WIN_BUILD)/resources
	@set -e; for preset in $(WIN_PRESETS); do \
	  cmake --preset $$preset -DZELTO_WERROR=$(WERROR) >/dev/null; \
	  cmake --build --preset $$preset -j $(JOBS); \
	done
	@rm -f $(WIN_BUILD)/zelto-windows.zip $(WIN_BUILD)/zelto-windows-x86.zip
	@cd $(WIN_BUILD)/cross/bin && zip -q -X $(WIN_ROOT)/zelto-windows.zip zelto.exe bwcc.dll zelto-cli.exe
	@cd $(WIN_BUILD)/cross-i686/bin && zip -q -X $(WIN_ROOT)/zelto-windows-x86.zip zelto.exe bwcc.dll zelto-cli.exe
	@echo "$(WIN_BUILD)/zelto-windows.zip $(WIN_BUILD)/zelto-windows-x86.zip"
	@ls $(WIN_BUILD)/zelto-*.msi

# zelto-cli's tests are built for this machine (with GoogleTest) and run the .exe.
# Serial: the tests share one X display and one Wine prefix. A failure is not
# run again: the retry that was here hid a batch on threads that never ended
# under Wine (std::atomic::wait on MinGW's GCC 12; cli/stream.cpp says more).
test-windows: windows
	@scripts/deps native
	@cmake -S win32/cli_tests --preset windows-cli-tests -DZELTO_WERROR=$(WERROR) >/dev/null
	@cd win32/cli_tests && cmake --build --preset windows-cli-tests -j $(JOBS)
	@set -e; for preset in $(WIN_PRESETS); do ctest --preset $$preset; done

# The README's pictures of zelto.exe under Wine.
windows-screenshots: windows
	@win32/screenshots.sh $(WIN_BUILD) win32/screenshots

# Start-up time under Wine, zelto.exe against a program that only shows a window.
bench-windows: windows
	@win32/bench_startup.sh $(WIN_BUILD) 20
