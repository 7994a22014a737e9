#!/usr/bin/env bash
# Fresh machine to green tests: installs what is missing, builds, runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${JOBS:-2}")
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (a build of its own),
# then every fuzz target for a short while (FUZZ_SECONDS each, 10 by default). TALUS_QUICK=1 skips both.
if [ "${TALUS_QUICK:-0}" != 1 ]; then
  bash "$root/scripts/test_sanitized.sh"
  FUZZ_SECONDS="${FUZZ_SECONDS:-10}" bash "$root/scripts/fuzz.sh"
fi
