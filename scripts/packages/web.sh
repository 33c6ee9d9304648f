#!/usr/bin/env bash
# The web page's npm packages (the test driver), as pinned in web/package-lock.json.
set -euo pipefail
web="$(cd "$(dirname "$0")/../../web" && pwd)"
if [ "$web/node_modules/.package-lock.json" -nt "$web/package-lock.json" ]; then
  exit 0
fi
command -v npm >/dev/null || { echo "scripts/deps: web needs npm (Node.js's package manager)" >&2; exit 1; }
cd "$web" && npm ci --no-audit --no-fund --loglevel=error
