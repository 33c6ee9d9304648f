#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page's npm packages (the test driver), as pinned in web/package-lock.json:
# playwright-core 1.61.1, the last that runs on Debian 12's Node.js 18.
# Debian packs npm apart from nodejs; a Node.js from elsewhere may carry its own.
set -euo pipefail
web="$(cd "$(dirname "$0")/../../web" && pwd)"
if [ "$web/node_modules/.package-lock.json" -nt "$web/package-lock.json" ]; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "scripts/deps: installing npm"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 npm >/dev/null
  else
    echo "scripts/deps: web needs npm (Node.js's package manager); run as root:" >&2
    echo "  apt-get install -y npm" >&2
    exit 1
  fi
fi
cd "$web" && npm ci --no-audit --no-fund --loglevel=error
