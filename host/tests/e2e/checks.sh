# What the window tests and the package test share; sourced by both. The
# sourcing script sets `work` (its temporary folder, where NAME.out and
# NAME.err hold each run's output) and counts in `passed` and `failed`.
# shellcheck shell=bash disable=SC2034 # the start page's values are used by the sourcing scripts

# The desktop's folders, under $work: nothing of the user's is read or changed.
use_own_xdg_folders() {
  export XDG_DATA_HOME=$work/xdg/data XDG_CACHE_HOME=$work/xdg/cache XDG_CONFIG_HOME=$work/xdg/config
  export XDG_RUNTIME_DIR=$work/xdg/run NO_AT_BRIDGE=1 LANG=C.UTF-8
  mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

ok() { echo "ok - $1"; passed=$((passed + 1)); }
not_ok() { # TITLE [NAME]: the failure, with the end of that run's output
  echo "not ok - $1"
  failed=$((failed + 1))
  [ -n "${2:-}" ] && for f in "$work/$2".{out,err}; do [ -s "$f" ] && sed 's/^/    /' "$f" | grep -v dbus-daemon | tail -n 15; done
  return 0
}

# same_json ACTUAL EXPECTED: equal as JSON values (key order aside).
same_json() {
  python3 -c 'import json, sys; sys.exit(json.loads(sys.argv[1] or "null") != json.loads(sys.argv[2]))' "$1" "$2" 2>/dev/null
}

# The real program's start-up check: run with this test script, zorvan-desktop
# answers with start_page_result, the interface's start page from its asset table.
start_page_script='for (let i = 0; i < 1200 && !document.querySelector("h1"); i++) await new Promise((r) => setTimeout(r, 100)); return { location: location.href, title: document.title, heading: document.querySelector("h1")?.textContent ?? null };'
start_page_result='{"location":"zorvan://app/","title":"Zorvan","heading":"時間割を、自動で組む"}'
