#!/usr/bin/env bash
# Copies the loopback SOAP server into a build folder and installs its npm packages there
# (npm ci, exactly the locked versions). Skips npm when the lock has not changed.
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dest="$1"

for tool in node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run scripts/setup.sh" >&2
    exit 1
  fi
done

mkdir -p "$dest/wsdl"
cp "$src/package.json" "$src/package-lock.json" "$src/server.js" "$dest/"
cp "$src"/wsdl/*.wsdl "$dest/wsdl/"

if [ -d "$dest/node_modules" ] && cmp -s "$src/package-lock.json" "$dest/.installed-lock.json"; then
  exit 0
fi
cd "$dest"
timeout 600 npm ci --no-audit --no-fund --loglevel=error
cp "$src/package-lock.json" "$dest/.installed-lock.json"
