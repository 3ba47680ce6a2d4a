#!/usr/bin/env bash
# Fetches the public word list with npm and rebuilds resources/Xml/chatFilter.txt and
# resources/Xml/Nickfliter.txt from it (see convert.js for the rule).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
version="${1:-1.2.0}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && npm pack --silent "naughty-words@$version" >/dev/null && tar xzf naughty-words-*.tgz)
node "$here/convert.js" "$tmp/package/en.json"
