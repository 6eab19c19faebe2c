#!/usr/bin/env bash
# Checks the Debian package as a user meets it: lintian and the desktop entry
# are clean, it installs, `quillvane` makes the player's folder in an empty
# home and a puzzle played there is saved into it, installed utilities
# print and save a PDF, the installed qlvfill finds answers, and removing
# the package leaves the player's folder alone.
#   $1  the .deb
set -euo pipefail
deb="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"

echo "== lintian"
lintian --fail-on error "$deb"
desktop-file-validate "$here/quillvane.desktop"

echo "== install"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >/dev/null
for command in quillvane QLV2HPLJ QLV2DJ5 QLV2EP24 QLV2PS QLV2EP9 QLV2PDF qlvconvert qlvfill; do command -v "$command" >/dev/null; done
test -e /usr/share/man/man6/quillvane.6.gz && test -e /usr/share/man/man1/QLV2PS.1.gz
test -e /usr/share/man/man1/QLV2PDF.1.gz && test -e /usr/share/man/man1/qlvconvert.1.gz
test -e /usr/share/man/man1/qlvfill.1.gz

echo "== first start in an empty home"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cat >"$home/script.txt" <<'SCRIPT'
click 57 361
click 228 70
click 228 70
type Q
key ESC
click 57 399
click 430 142
SCRIPT
HOME="$home" QUILLVANE_VIDEO=headless QUILLVANE_SCRIPT="$home/script.txt" QUILLVANE_SOUND=off quillvane
folder="$home/.local/share/quillvane"
for sample in AUSTEN TWAIN WILDE; do test -f "$folder/$sample.QLV"; done
test -L "$folder/QLV2LPT1.EXE"
# The letter typed into AUSTEN is in its file; the other samples are as shipped.
! cmp -s "$folder/AUSTEN.QLV" /usr/share/quillvane/samples/AUSTEN.QLV
cmp "$folder/TWAIN.QLV" /usr/share/quillvane/samples/TWAIN.QLV

echo "== print with an installed utility"
(cd "$folder" && QLV2PS AUSTEN /N /1 >/dev/null)
head -c 4 "$folder/LPT1.PRN" | grep -q '%!PS'
(cd "$folder" && QLV2PDF AUSTEN /M /1 >/dev/null)
head -c 5 "$folder/AUSTEN.pdf" | grep -q '%PDF-'

echo "== convert with the installed qlvconvert"
(cd "$folder" && qlvconvert WILDE.QLV wilde.jpz && qlvconvert wilde.jpz BACK.QLV && cmp WILDE.QLV BACK.QLV)

echo "== find answers with the installed qlvfill"
answers=$(qlvfill --quote "Imagination is more important than knowledge" --acrostic EINSTEIN)
test "$(echo "$answers" | wc -l)" -eq 8
test "$(echo "$answers" | cut -c1 | tr -d '\n')" = EINSTEIN

echo "== remove"
DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq quillvane >/dev/null
! command -v quillvane >/dev/null
test -f "$folder/AUSTEN.QLV" && test -f "$folder/LPT1.PRN"
echo "package check passed"
