# The Debian package of both programs, their man pages and completions, built
# with CPack from its own build for /usr (optimised as Debian builds, -O2, then
# stripped); its test unpacks it and runs what is inside.
PACKAGE_BUILD := build-package

SUITES += test-package

.PHONY: package package-deps test-package

package-deps:
	@scripts/deps program package

package: package-deps
	@cmake --preset package -DZELTO_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset package -j $(JOBS) --target zelto zelto-cli zelto-man
	@rm -f $(PACKAGE_BUILD)/*.deb
	@cd $(PACKAGE_BUILD) && cpack -G DEB >/dev/null
	@echo "package: $$(ls $(PACKAGE_BUILD)/*.deb)"

test-package: package
	@packaging/package_test.sh $(PACKAGE_BUILD)/*.deb
