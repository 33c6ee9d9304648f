#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the scenario driver alone in a fresh folder, where bwcc.dll is not to be found.
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/"
cd "$dir"
wine "$(basename "$1")" --without-library
