#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the program need.
# Does nothing when all of them are already there.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config ccache
  qt6-base-dev libgl-dev
  libzip-dev
  libcups2-dev  # a print to a printer is handed to CUPS whole, once it is complete
  libxxhash-dev  # file digests of backups and of the save journal
  qt6-svg-dev libwmf-dev libemf2svg-dev  # pictures: SVG drawing, WMF and EMF metafiles
  fonts-urw-base35  # the fonts libwmf maps a metafile's texts to; without them it draws nothing
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  qt6-translations-l10n
  poppler-utils  # pdftotext and pdftoppm: the tests read the text of printed PDF files
  zbar-tools  # zbarimg: the tests read the printed barcodes back
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
