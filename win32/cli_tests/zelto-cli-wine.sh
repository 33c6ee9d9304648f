#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zelto-cli for the tests: the .exe under Wine, in the prefix that wine.sh run set up.
exec wine "$ZELTO_CLI_EXE" "$@"
