#!/usr/bin/env bash
# Installs the Debian package on a fresh, minimal Debian 12 made by debootstrap,
# as a user would (apt-get install ./nocta_*.deb), and checks it there: nocta
# from any folder finds its catalogue and draws a batch map (the same pixels as
# docs/map-orion.png), opens its window under Xvfb, draws its picture in a
# terminal (tmux), and its completion is found by bash; then removing it leaves
# nothing behind.
#
#   scripts/fresh-install.sh [PACKAGE.deb]
#
# Without a package it builds one with scripts/package.sh. Needs root, network
# access to a Debian mirror (the one of apt's sources, or MIRROR=URL), and
# debootstrap, ImageMagick and tmux on this machine. The root is made in
# build-fresh/ and removed at the end; KEEP_ROOT=1 keeps it.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-install.sh: needs root (debootstrap and chroot)" >&2
  exit 1
fi
package=${1:-}
if [ -z "$package" ]; then
  package=$(scripts/package.sh)
fi
package=$(readlink -f "$package")

# The Debian mirror of apt's own sources, unless one is given.
mirror=${MIRROR:-}
if [ -z "$mirror" ]; then
  mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -oE '(https?|ftp)://[^ ]*/debian/?( |$)' | grep -v security | head -n 1 | tr -d ' ' || true)
fi
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}

work=$here/build-fresh
root=$work/root
xvfb_pid=""
tmux_in_root() { chroot --userspec=tester:tester "$root" env HOME=/home/tester LANG=C.UTF-8 tmux -L fresh -f /dev/null "$@"; }
cleanup() {
  set +e
  if [ -d "$root/home/tester" ]; then tmux_in_root kill-server >/dev/null 2>&1; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  for mount in "$root/dev/pts" "$root/proc"; do
    mountpoint -q "$mount" && umount "$mount"
  done
  if [ "${KEEP_ROOT:-0}" != 1 ]; then rm -rf "$root"; fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
step() { echo "== $*" >&2; }
in_root() { chroot "$root" env LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
as_tester() { chroot --userspec=tester:tester "$root" env HOME=/home/tester LANG=C.UTF-8 PATH=/usr/bin:/bin "$@"; }

step "a minimal Debian 12 from $mirror"
rm -rf "$root"
mkdir -p "$work"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log" >&2; fail "debootstrap"; }
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"
echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
in_root apt-get update -qq
in_root useradd --create-home --shell /bin/bash tester

# The tools the checks use, installed before the package, so that what the
# package brings and takes away is NOCTA's alone.
step "tools for the checks: Xvfb, xdotool, xwd, tmux, bash-completion"
in_root apt-get install -y -qq --no-install-recommends xvfb xdotool x11-apps tmux bash-completion >/dev/null
before=$work/files-before.txt after=$work/files-after.txt
list_files() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./sys -o -path ./tmp -o -path ./run \
    -o -path ./var/cache -o -path ./var/log -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
    -o -path ./home -o -path ./root \) -prune -o -print | sort)
}
list_files >"$before"

step "apt-get install ./$(basename "$package")"
cp "$package" "$root/tmp/"
chroot "$root" sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./$(basename "$package")" \
  >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; fail "apt-get install"; }
for dependency in libsdl2-2.0-0 libchafa0 libpng16-16; do
  in_root dpkg-query -W -f='${Status}\n' "$dependency" | grep -q 'install ok installed' ||
    fail "the package did not bring $dependency"
done

step "nocta from another folder: the catalogue and a batch map"
as_tester mkdir -p /home/tester/somewhere/else
version=$(as_tester nocta --version | head -n 1)
[ "$version" = "nocta $(dpkg-deb -f "$package" Version)" ] || fail "--version says '$version'"
batch=$(as_tester sh -c "cd /home/tester/somewhere/else &&
  printf 'y\nn\n12/22/2026\n4.9\n10\n70\nq\n' | nocta --display=none --save-maps=maps --save-scale=2")
grep -q "Data for 1991 stars loaded." <<<"$batch" || fail "the catalogue was not found: $batch"
map=$root/home/tester/somewhere/else/maps/map-001.png
[ -f "$map" ] || fail "no map was saved"
differing=$(compare -metric AE "$map" docs/map-orion.png null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the map differs from docs/map-orion.png in $differing pixels"

step "the window, under Xvfb"
chroot "$root" Xvfb :7 -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -S "$root/tmp/.X11-unix/X7" ] && break; sleep 0.1; done
[ -S "$root/tmp/.X11-unix/X7" ] || fail "Xvfb did not start"
# The answers, then a wait with the map shown; the end of input quits.
as_tester sh -c "cd /home/tester && (printf 'y\nn\n12/22/2026\n4.9\n10\n70\n'; sleep 8) |
  DISPLAY=:7 nocta --display=window --no-sound >window.log 2>&1" &
viewer=$!
window=""
for _ in $(seq 100); do
  window=$(as_tester env DISPLAY=:7 xdotool search --name '^NOCTA' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
sleep 2  # the map is drawn
as_tester sh -c "DISPLAY=:7 xwd -silent -id $window >/home/tester/window.xwd"
convert "xwd:$root/home/tester/window.xwd" "$work/window.png"
# The map's frame line, its white and the blue-white of its stars are on show.
for colour in '#AA0055' '#FFFFFF' '#5555FF'; do
  count=$(convert "$work/window.png" -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -format '%[fx:round(mean*w*h)]' info:)
  [ "$count" -gt 0 ] || fail "the window shows no $colour (see $work/window.png)"
done
wait "$viewer" || fail "nocta with the window failed: $(cat "$root/home/tester/window.log")"

step "the picture in a terminal (tmux)"
tmux_in_root new-session -d -x 160 -y 50 "cd /home/tester && nocta --display=terminal --no-sound"
for answer in y n 12/22/2026 4.9 10 70; do
  sleep 0.3
  tmux_in_root send-keys "$answer" Enter
done
picture=""
for _ in $(seq 100); do
  sleep 0.1
  picture=$(tmux_in_root capture-pane -e -p)
  # Coloured cells of the picture: many SGR colour changes.
  [ "$(grep -o $'\e\\[[0-9;]*m' <<<"$picture" | wc -l)" -gt 100 ] && break
done
[ "$(grep -o $'\e\\[[0-9;]*m' <<<"$picture" | wc -l)" -gt 100 ] || fail "no picture in the terminal: $picture"
printf '%s\n' "$picture" >"$work/terminal.txt"
tmux_in_root send-keys q
sleep 0.5
tmux_in_root kill-server >/dev/null 2>&1 || true

step "bash finds the completion"
completion=$(as_tester bash -c 'source /usr/share/bash-completion/bash_completion
  _completion_loader nocta; complete -p nocta')
grep -q '_nocta' <<<"$completion" || fail "bash did not load the completion: $completion"
# Names from the installed data, in a folder that has none of its own.
names=$(as_tester bash -c 'cd /home/tester/somewhere && source /usr/share/bash-completion/bash_completion
  _completion_loader nocta; _nocta_center_names betel; _nocta_center_names orio')
[ "$names" = $'Betelgeuse\nOrion' ] || fail "completion of --center offers '$names'"

step "apt-get purge --autoremove nocta"
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
in_root apt-get purge -y -qq --autoremove nocta >"$work/remove.log" 2>&1 ||
  { tail -n 20 "$work/remove.log" >&2; fail "apt-get purge"; }
list_files >"$after"
if ! diff -u "$before" "$after" >&2; then
  fail "the removal left files behind or took others away"
fi
left=$(cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./var/log -o -path ./home \) -prune -o -iname '*nocta*' -print)
[ -z "$left" ] || fail "left behind: $left"

echo "fresh-install.sh: the package installs, works and goes away cleanly on a fresh Debian 12" >&2
