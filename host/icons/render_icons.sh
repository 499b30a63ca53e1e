#!/usr/bin/env bash
# Renders zorvan.svg into the PNG sizes a Linux desktop uses
# (hicolor icon theme). Needs librsvg2-bin. The PNGs are kept in git.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" zorvan.svg -o "${size}x${size}.png"
done
