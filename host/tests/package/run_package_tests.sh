#!/usr/bin/env bash
# The Debian package: what it holds and says of itself, then the package on
# this machine — installed with apt-get, the program opened directly and from
# its menu entry, purged (the user's data stays), installed again (the data is
# found again) and purged, with what the install pulled in removed too.
# Runs as root (or with sudo) inside `xvfb-run -a dbus-run-session`
# (scripts/test_package sets that up):
#   run_package_tests.sh DEB ARTIFACT_DIR
set -uo pipefail
deb=$(realpath "$1") artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
mkdir -p "$artifacts"
work=$(mktemp -d /tmp/zorvan-package-test.XXXXXX)
# ok, not_ok, same_json, the start page's check and the test's own XDG folders
source "$root/host/tests/e2e/checks.sh"
use_own_xdg_folders # the program's data folder is $XDG_DATA_HOME/zorvan
passed=0 failed=0

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -o DPkg::Lock::Timeout=300 "$@"; }
# Installed, or removed with its configuration left: anything but not-installed.
known_to_dpkg() { dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^.[^n]'; }

desktop_id=jp.zorvan.Zorvan
we_installed=no pulled_in=()
purge() { apt_get purge "$@" >>"$work/apt.log" 2>&1; }
cleanup() {
  [ "$we_installed" = yes ] && known_to_dpkg zorvan && purge zorvan
  [ ${#pulled_in[@]} -gt 0 ] && purge "${pulled_in[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

# --- the package file -------------------------------------------------------
mkdir -p "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
want_files=$(
  {
    printf '%s\n' /usr/bin/zorvan-desktop /usr/share/applications/$desktop_id.desktop \
      /usr/share/metainfo/$desktop_id.metainfo.xml /usr/share/man/man1/zorvan-desktop.1.gz \
      /usr/share/doc/zorvan/copyright /usr/share/doc/zorvan/changelog.gz \
      /usr/share/icons/hicolor/scalable/apps/$desktop_id.svg
    for png in "$root"/host/icons/*.png; do echo "/usr/share/icons/hicolor/$(basename "$png" .png)/apps/$desktop_id.png"; done
  } | sort
)
if [ "$files" = "$want_files" ]; then
  ok 'the package holds the program, its menu entry, metainfo, manual page, icons at every size the host has, copyright and changelog'
else
  diff <(echo "$want_files") <(echo "$files") | sed 's/^/    /'
  not_ok 'the package holds the program, its menu entry, metainfo, manual page, icons at every size the host has, copyright and changelog'
fi

version=$(node -p 'require(process.argv[1]).version' "$root/package.json")
depends=$(dpkg-deb -f "$deb" Depends)
fields="$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version) $(dpkg-deb -f "$deb" Architecture)"
# The run-time libraries the program links, found by dpkg-shlibdeps; nothing to build with.
if [ "$fields" = "zorvan ${version//-/\~} $(dpkg --print-architecture)" ] &&
  grep -q 'libwebkit2gtk-4.1-0 (>= ' <<<"$depends" && grep -q 'libgtk-3-0 (>= ' <<<"$depends" &&
  ! grep -qE -- '-dev\b|cmake|g\+\+|nodejs|npm' <<<"$depends"; then
  ok "control fields: zorvan $version for $(dpkg --print-architecture); Depends from the program's libraries"
else
  echo "    fields: $fields; Depends: $depends"
  not_ok "control fields: zorvan $version for $(dpkg --print-architecture); Depends from the program's libraries"
fi

entry=$work/tree/usr/share/applications/$desktop_id.desktop
if desktop-file-validate "$entry" >"$work/desktop-validate.out" 2>&1 && ! grep -qE ': (error|warning):' "$work/desktop-validate.out"; then
  ok 'desktop-file-validate passes the menu entry'
else
  not_ok 'desktop-file-validate passes the menu entry' desktop-validate
fi
# validate-tree checks the metainfo and that its desktop entry and icon are beside it.
if appstreamcli validate-tree --no-net "$work/tree" >"$work/appstream.out" 2>&1; then
  ok 'appstreamcli validate-tree passes the metainfo with its menu entry'
else
  not_ok 'appstreamcli validate-tree passes the metainfo with its menu entry' appstream
fi
lintian --fail-on error "$deb" >"$work/lintian.out" 2>&1
status=$?
grep -E '^[EWIPX]: ' "$work/lintian.out" | sed 's/^/    lintian: /'
if [ $status -eq 0 ]; then ok 'lintian finds no error'; else not_ok 'lintian finds no error' lintian; fi

# --- installed with apt-get -------------------------------------------------
# The window tests' checks of the program, run on what the package installed.
entry_key() { sed -n "s/^$1=//p" "/usr/share/applications/$desktop_id.desktop"; }
marker=zorvan-package-test
run_installed() { # NAME PAGE_SCRIPT [VAR=value …]: the program on PATH, to its end
  local name=$1 script=$2
  shift 2
  env ZORVAN_TEST_SCRIPT="$script" "$@" timeout 180 zorvan-desktop >"$work/$name.out" 2>"$work/$name.err"
}
result() { sed -n 's/^ZORVAN_TEST_RESULT //p' "$work/$1.out"; }

if known_to_dpkg zorvan; then
  not_ok 'zorvan is already installed here: the test would replace and purge it, so it stops (apt-get purge zorvan, then test again)'
  echo "$passed passed, $failed failed"
  exit 1
fi
# What apt will add, zorvan aside, is removed again at the end.
mapfile -t pulled_in < <(as_root apt-get -s install "$deb" 2>/dev/null | awk '$1 == "Inst" && $2 != "zorvan" { print $2 }')
we_installed=yes
manual_page() { # where man finds it; slim images tell dpkg to leave manual pages out
  grep -rqs '^path-exclude=/usr/share/man/' /etc/dpkg/dpkg.cfg.d && echo /usr/share/man/man1/zorvan-desktop.1.gz && return
  man -w zorvan-desktop 2>/dev/null
}
if apt_get install "$deb" >"$work/apt.log" 2>&1 && [ "$(command -v zorvan-desktop)" = /usr/bin/zorvan-desktop ] &&
  [ "$(manual_page)" = /usr/share/man/man1/zorvan-desktop.1.gz ]; then
  ok "apt-get install ./$(basename "$deb") puts zorvan-desktop on PATH and its manual page in man's reach; pulled in: ${pulled_in[*]:-nothing}"
else
  tail -n 20 "$work/apt.log" | sed 's/^/    /'
  not_ok 'apt-get install puts zorvan-desktop on PATH and its manual page in man'"'"'s reach'
fi

run_installed installed "$start_page_script" ZORVAN_TEST_SNAPSHOT="$artifacts/installed.png"
if same_json "$(result installed)" "$start_page_result"; then ok 'the installed zorvan-desktop opens on the start page'; else not_ok 'the installed zorvan-desktop opens on the start page' installed; fi

# The menu entry as a desktop starts it: its icon in the theme, then gio
# launching its Exec line. The window must be the installed program's, and
# carry the class and application id the desktop matches it to the entry by.
icon=$(entry_key Icon)
pngs=("$root"/host/icons/*.png) sizes=0
for png in "${pngs[@]}"; do
  [ -f "/usr/share/icons/hicolor/$(basename "$png" .png)/apps/$icon.png" ] && sizes=$((sizes + 1))
done
wm_class=
env ZORVAN_TEST_SCRIPT="
  localStorage.setItem('$marker', '残る');
  await new Promise((done) => { addEventListener('resize', done, { once: true }); setTimeout(done, 30000); });
  return { page: location.href, stored: localStorage.getItem('$marker') };" \
  gio launch "/usr/share/applications/$desktop_id.desktop" >"$work/menu.out" 2>"$work/menu.err"
win=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zorvan$' 2>/dev/null | head -n 1)
if [ -n "$win" ]; then
  pid=$(xdotool getwindowpid "$win")
  program=$(readlink "/proc/$pid/exe")
  wm_class=$(xprop -id "$win" WM_CLASS | sed 's/.*= //')
  app_id=$(xprop -id "$win" _GTK_APPLICATION_ID | sed 's/.*= //')
  xdotool windowsize "$win" 1000 700 # the page's cue to answer and quit
  for _ in $(seq 1200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
fi
if [ "$sizes" = ${#pngs[@]} ] && grep -aq "$icon" /usr/share/icons/hicolor/icon-theme.cache &&
  [ "${program:-}" = /usr/bin/zorvan-desktop ] && grep -q "\"$(entry_key StartupWMClass)\"" <<<"$wm_class" &&
  [ "${app_id:-}" = "\"$desktop_id\"" ] &&
  same_json "$(result menu)" '{"page":"zorvan://app/","stored":"残る"}'; then
  ok "the menu entry opens the installed program: icon $icon in the theme, window class $wm_class, application id $desktop_id"
else
  echo "    icon sizes: $sizes; program: ${program:-none}; WM_CLASS: ${wm_class:-none}; application id: ${app_id:-none}"
  not_ok 'the menu entry opens the installed program, its icon in the theme and its window matched to the entry' menu
fi

# --- purged, installed again, purged ------------------------------------------
data=$XDG_DATA_HOME/zorvan
purge zorvan
left=$(for f in $want_files; do [ -e "$f" ] && echo "$f"; done)
if [ -z "$left" ] && ! known_to_dpkg zorvan && ! grep -aq "$desktop_id" /usr/share/icons/hicolor/icon-theme.cache &&
  [ -n "$(find "$data" -ipath '*localstorage*' -type f 2>/dev/null)" ]; then
  ok "apt-get purge removes every file of the package and its icon from the theme's cache, and leaves the user's data folder"
else
  echo "    left behind: ${left:-nothing}; data folder: $(ls -A "$data" 2>/dev/null | paste -sd ' ')"
  not_ok "apt-get purge removes every file of the package and its icon from the theme's cache, and leaves the user's data folder"
fi

apt_get install "$deb" >>"$work/apt.log" 2>&1
run_installed again "return localStorage.getItem('$marker');"
if same_json "$(result again)" '"残る"'; then ok 'installed again, the program finds the data it kept'; else not_ok 'installed again, the program finds the data it kept' again; fi

purge zorvan
[ ${#pulled_in[@]} -gt 0 ] && purge "${pulled_in[@]}"
still=$(for p in zorvan "${pulled_in[@]}"; do known_to_dpkg "$p" && echo "$p"; done)
if [ -z "$still" ]; then
  ok 'afterwards dpkg knows neither zorvan nor anything its install pulled in'
else
  not_ok "afterwards dpkg still knows: $still"
fi
we_installed=no pulled_in=()

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
