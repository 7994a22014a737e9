#!/usr/bin/env bash
# Fresh machine to the report window: installs, builds, creates the demo
# database when it is missing and runs the host on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
db="${TALUS_DEMO_DB:-$root/demo/erp.db}"
if [ ! -f "$db" ]; then
  mkdir -p "$(dirname "$db")"
  "$build/bin/talus_erp_gen" --out "$db" --scale small
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run under a virtual X server:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' bash scripts/run.sh" >&2
  exit 2
fi
exec "$build/bin/talus_host" --db "$db" "$@"
