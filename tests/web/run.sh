#!/bin/sh
# The browser test as the test suite runs it: skipped (exit 77) with what is missing and how to
# get it, unless the web build, Chromium, Node, Python and the test's node_modules are all here.
# It never installs anything itself. Usage: run.sh WEB_BUILD_DIR [browser_test.mjs options]
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: run.sh WEB_BUILD_DIR [options]}
shift
chromium=${CHROMIUM:-$(command -v chromium || true)}

skip() {
  echo "SKIPPED: $1" >&2
  exit 77
}
[ -f "$build/index.html" ] || skip "no web build at $build (make one with scripts/web.sh)"
command -v node >/dev/null 2>&1 || skip "no node (apt-get install nodejs npm)"
[ -n "$chromium" ] && [ -x "$chromium" ] || skip "no chromium (apt-get install chromium, or set CHROMIUM)"
command -v "${PYTHON:-python3}" >/dev/null 2>&1 || skip "no python3 to read the saved preferences"
[ -d "$here/node_modules/puppeteer-core" ] || skip "no puppeteer-core (cd $here && npm ci)"

exec node "$here/browser_test.mjs" --build "$build" --chromium "$chromium" "$@"
