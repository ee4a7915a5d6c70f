#!/usr/bin/env bash
# Plays a browser build in headless Chromium (Debian's, driven by playwright-core from npm).
#   tools/web/test/run.sh [WEB_BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(realpath "${1:-$here/../../../build/web}")
if ! command -v chromium > /dev/null; then
  sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends chromium
fi
(cd "$here" && [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund)
node "$here/browser-test.mjs" "$web" "$web/browser-test"
