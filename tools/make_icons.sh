#!/usr/bin/env bash
# Renders the icon packaging/io.github.zorvek.Zorvek.svg into the PNGs of the
# hicolor theme (48, 128 and 256 px) and into the macOS icon
# packaging/macos/zorvek.icns. The generated files are committed, so a build
# needs neither tool; run this again after changing the SVG.
# Needs Debian's librsvg2-bin (rsvg-convert) and icnsutils (png2icns).
set -euo pipefail
cd "$(dirname "$0")/../packaging"
app_id=io.github.zorvek.Zorvek
svg=$app_id.svg

for size in 48 128 256; do
  mkdir -p "icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "icons/${size}x${size}/$app_id.png"
done

# png2icns picks each image's slot in the .icns from its size.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 32 48 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$work/$size.png"
done
mkdir -p macos
png2icns macos/zorvek.icns "$work"/{16,32,48,128,256,512}.png >/dev/null
echo "wrote packaging/icons/ and packaging/macos/zorvek.icns"
