# SPDX-License-Identifier: MIT
# The Debian packages zelto-cli and zelto, built by dpkg-buildpackage over
# debian/ from a copy of the working tree (packaging/build_debs.sh), into
# $(PACKAGE_BUILD). Their test checks them with lintian, unpacks them and runs
# what is inside, and tries make install and make uninstall. CI builds them a
# second time in another folder, and the test compares the two.
PACKAGE_BUILD ?= build-package
PACKAGE_AGAIN ?= $(if $(filter true,$(CI)),$(PACKAGE_BUILD)-again)
BUILD_DIRS += $(PACKAGE_BUILD) $(PACKAGE_BUILD)-again

SUITES += test-package

.PHONY: package package-deps test-package

package-deps:
	@scripts/deps program package

package: package-deps
	@packaging/build_debs.sh $(PACKAGE_BUILD) $(JOBS)
	@echo "package: $$(ls $(PACKAGE_BUILD)/*.deb)"

test-package: package
	@$(if $(PACKAGE_AGAIN),packaging/build_debs.sh $(PACKAGE_AGAIN) $(JOBS))
	@packaging/package_test.sh $(PACKAGE_BUILD) $(PACKAGE_AGAIN)
