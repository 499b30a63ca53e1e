#!/usr/bin/env bash
# End-to-end tests of the real desktop window. Runs inside
# `xvfb-run -a dbus-run-session` (scripts/test_host sets that up):
#   run_window_tests.sh FIXTURE_HOST REAL_HOST ENGINE_WASM ARTIFACT_DIR
# FIXTURE_HOST packs host/tests/fixture with the engine module; the tests
# drive it through its test hook (ZORVAN_TEST_*), and the dialogs through
# a window manager and xdotool, as a user would. Every wait is a wait for a
# condition (a mark the page gives, a window shown or gone) with a generous
# deadline, so that a busy machine only makes the tests slower.
set -uo pipefail
fixture=$1 real=$2 wasm=$3 artifacts=$4
mkdir -p "$artifacts"
work=$(mktemp -d /tmp/zorvan-host-e2e.XXXXXX)
# ok, not_ok, same_json, the start page's check and the test's own XDG folders
source "$(dirname "$0")/checks.sh"
use_own_xdg_folders
mkdir -p "$XDG_DATA_HOME/applications"

# Web links go to the desktop's browser: here a stand-in that notes the URL.
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> %s/browser.log\n' "$work" >"$work/browser.sh"
chmod +x "$work/browser.sh"
printf '[Desktop Entry]\nType=Application\nName=Test browser\nExec=%s %%u\nMimeType=x-scheme-handler/https;x-scheme-handler/http;\n' \
  "$work/browser.sh" >"$XDG_DATA_HOME/applications/zorvan-test-browser.desktop"
printf '[Default Applications]\nx-scheme-handler/https=zorvan-test-browser.desktop\nx-scheme-handler/http=zorvan-test-browser.desktop\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
host_pid=
passed=0 failed=0

cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  kill "$wm" 2>/dev/null
  mountpoint -q "$work/tiny" && umount "$work/tiny"
  rm -rf "$work"
}
trap cleanup EXIT

# launch NAME DATA_DIR SCRIPT [VAR=value …]: starts the fixture host in the background.
launch() {
  local name=$1 data=$2 script=$3
  shift 3
  env ZORVAN_DATA_DIR="$data" ZORVAN_TEST_SCRIPT="$script" "$@" "$fixture" >"$work/$name.out" 2>"$work/$name.err" &
  host_pid=$!
}

wait_started() { # NAME
  for _ in $(seq 1200); do
    grep -q '^ZORVAN_TEST_STARTED' "$work/$1.out" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 120 s for the NAME run's script to give MARK (COUNT times, 1 unless given).
wait_mark() { # NAME MARK [COUNT]
  for _ in $(seq 1200); do
    [ "$(grep -cx "ZORVAN_TEST_MARK $2" "$work/$1.out" 2>/dev/null)" -ge "${3:-1}" ] && return 0
    sleep 0.1
  done
  echo "    no mark \"$2\" from $1"
  return 1
}

# Waits up to 180 s for the host to quit; gives its exit status.
finish() {
  for _ in $(seq 1800); do
    kill -0 "$host_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$host_pid" 2>/dev/null; then
    kill "$host_pid"
    wait "$host_pid" 2>/dev/null
    host_pid=
    return 124
  fi
  wait "$host_pid"
  local status=$?
  host_pid=
  return $status
}

result() { sed -n 's/^ZORVAN_TEST_RESULT //p' "$work/$1.out"; }

expect_result() { # NAME EXPECTED_JSON TEST_TITLE
  local got
  got=$(result "$1")
  if same_json "$got" "$2"; then ok "$3"; else echo "    got:  $got"; echo "    want: $2"; not_ok "$3" "$1"; fi
}

# Waits for a visible window whose title is exactly TITLE; prints its id.
window_titled() {
  timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

window_gone() { # ID
  for _ in $(seq 600); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Types a path into the save dialog and accepts it; confirms replacing a file.
save_dialog_choose() { # PATH REPLACES(yes|no)
  local dialog main question=
  main=$(window_titled Zorvan)
  dialog=$(window_titled 'ファイルを保存') || return 1
  [ -n "$dialog" ] || return 1
  xdotool windowactivate --sync "$dialog"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 5 "$1"
  # A Return that the name entry's completion takes is pressed again.
  press_until "$dialog" || [ "$2" = yes ] || return 1
  if [ "$2" = yes ]; then
    # The question whether to replace the file takes the focus when it opens.
    for _ in $(seq 600); do
      question=$(xdotool getactivewindow 2>/dev/null)
      [ -n "$question" ] && [ "$question" != "$dialog" ] && [ "$question" != "$main" ] && break
      question=
      sleep 0.1
    done
    [ -n "$question" ] || return 1
    xdotool windowactivate --sync "$question"
    press_until "$question" || return 1 # its default answer: replace
  fi
  window_gone "$dialog"
}

# Presses Return in the window WIN (twice at most) until it is gone, giving it
# up to 20 s each time; fails when it is still there.
closes_on_return() { # WIN
  for _ in 1 2; do
    xdotool windowactivate --sync "$1" 2>/dev/null
    xdotool key --clearmodifiers Return
    for _ in $(seq 200); do
      xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
      sleep 0.1
    done
  done
  return 1
}

# Waits up to 30 s for a menu of the program to be shown (a popup-menu window).
popup_menu_shown() {
  local id
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --class zorvan-desktop 2>/dev/null); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU && return 0
    done
    sleep 0.1
  done
  return 1
}

# Presses Return in the active window until the window WIN is gone or no
# longer active (another window took the focus), again every 3 s, up to
# TRIES times (20 unless given: 60 s).
press_until() { # WIN [TRIES]
  for _ in $(seq "${2:-20}"); do
    xdotool key --clearmodifiers Return
    for _ in $(seq 30); do
      xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
      [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] || return 0
      sleep 0.1
    done
  done
  return 1
}

# The window manager has taken over the screen once it names itself on the root window.
for _ in $(seq 600); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# --- the page, its engine and its policy --------------------------------
launch page "$work/data-page" '
  const engine = await window.engineReady;
  const refused = [];
  document.addEventListener("securitypolicyviolation", (event) => refused.push(event.effectiveDirective));
  const injected = document.createElement("script");
  injected.textContent = "window.injectedInlineScriptRan = true;";
  document.head.append(injected);
  const missing = await fetch("/assets/missing-chunk.js");
  const history = await fetch("/timetable/class?class=1");
  const historyText = await history.text();
  const wasm = await fetch("/assets/zorvan_core.wasm");
  const link = document.createElement("a");
  link.href = "https://zorvan.invalid/help";
  link.textContent = "help";
  document.body.append(link);
  link.click();
  location.href = "file:///etc/hostname";
  await new Promise((done) => setTimeout(done, 500));
  return {
    engine: engine.version === engine.workerVersion && engine.version >= 1,
    engineBytes: (await wasm.arrayBuffer()).byteLength,
    wasmType: wasm.headers.get("content-type"),
    hashedInlineScriptRan: window.inlineScriptWithHashRan === true,
    injectedInlineScriptRan: window.injectedInlineScriptRan === true,
    refused,
    bridge: typeof window.__ZORVAN_HOST__?.invoke,
    location: location.href,
    missing: missing.status,
    history: [history.status, historyText.includes("時間割ホストの試験ページ"), history.headers.get("content-security-policy").includes("sha256-")],
  };' ZORVAN_TEST_SNAPSHOT="$artifacts/fixture-page.png"
finish
status=$?
wasm_size=$(stat -c %s "$wasm")
expect_result page "{\"engine\":true,\"engineBytes\":$wasm_size,\"wasmType\":\"application/wasm\",
  \"hashedInlineScriptRan\":true,\"injectedInlineScriptRan\":false,\"refused\":[\"script-src-elem\"],
  \"bridge\":\"function\",\"location\":\"zorvan://app/index.html\",\"missing\":404,\"history\":[200,true,true]}" \
  'the page loads from the asset table; the engine runs on it and in a worker; the policy refuses an injected inline script; other origins stay out'
[ $status -eq 0 ] && [ -s "$artifacts/fixture-page.png" ] && ok 'the test hook quits with 0 and leaves a snapshot' || not_ok 'the test hook quits with 0 and leaves a snapshot' page
for _ in $(seq 600); do [ -s "$work/browser.log" ] && break; sleep 0.1; done
if [ "$(cat "$work/browser.log" 2>/dev/null)" = "https://zorvan.invalid/help" ]; then ok 'a web link opens in the desktop browser'; else not_ok 'a web link opens in the desktop browser' page; fi

# --- a script that throws ------------------------------------------------
launch throws "$work/data-throws" 'throw new Error("試験の失敗");'
finish
status=$?
if [ $status -eq 1 ] && grep -q '^ZORVAN_TEST_ERROR .*試験の失敗' "$work/throws.err"; then ok 'a throwing test script quits with 1'; else not_ok "a throwing test script quits with 1 (status $status)" throws; fi

# --- the window: title, size, minimum size, label -----------------------
launch window "$work/data-window" '
  const before = [innerWidth, innerHeight];
  mark("measured");
  const until = Date.now() + 600000;
  const sleep = () => new Promise((done) => setTimeout(done, 50));
  // The window goes to 720×520 from 1280×860: the page follows both steps.
  while (!(innerWidth === before[0] - 560 && innerHeight === before[1] - 340) && Date.now() < until) await sleep();
  const after = [innerWidth, innerHeight];
  mark("shrunk");
  // The test widens the window again once the page has seen it shrunk: the cue to answer.
  while (innerWidth <= after[0] && Date.now() < until) await sleep();
  return { before, after };'
wait_mark window measured
win=$(window_titled Zorvan)
eval "$(xdotool getwindowgeometry --shell "$win")"
size="${WIDTH}x${HEIGHT}"
role=$(xprop -id "$win" WM_WINDOW_ROLE | sed 's/.*= //')
minimum=$(xprop -id "$win" WM_NORMAL_HINTS | sed -n 's/.*minimum size: //p')
xdotool windowsize "$win" 400 300
for _ in $(seq 300); do
  eval "$(xdotool getwindowgeometry --shell "$win")"
  shrunk="${WIDTH}x${HEIGHT}"
  [ "$shrunk" = 720x520 ] && break
  sleep 0.1
done
wait_mark window shrunk
xdotool windowsize "$win" 900 700 # the page's cue to answer
finish
got=$(result window)
if [ "$size" = 1280x860 ] && [ "$role" = '"main"' ] && [ "$minimum" = '720 by 520' ] && [ "$shrunk" = 720x520 ] &&
  python3 -c 'import json,sys; r=json.loads(sys.argv[1]); b,a=r["before"],r["after"]; sys.exit(not (b[0]==1280 and a[0]==720 and 860-b[1]==520-a[1]>0))' "$got"; then
  ok 'one window "Zorvan" labelled main, 1280×860, never smaller than 720×520'
else
  echo "    size $size role $role minimum $minimum shrunk $shrunk page $got"
  not_ok 'one window "Zorvan" labelled main, 1280×860, never smaller than 720×520' window
fi

# --- keys reach the page first -------------------------------------------
launch keys "$work/data-keys" '
  const keys = [];
  addEventListener("keydown", (event) => {
    if (["Control", "Shift", "Alt", "Meta"].includes(event.key)) return;
    keys.push((event.ctrlKey ? "Ctrl+" : "") + event.key);
    if (event.ctrlKey && event.key === "w") event.preventDefault();
  });
  addEventListener("keydown", (event) => mark("key " + event.key));
  document.getElementById("field").focus();
  if (!document.hasFocus()) await new Promise((done) => addEventListener("focus", done, { once: true }));
  mark("focused");
  const until = Date.now() + 60000;
  while (!(keys.includes("F11") && innerWidth >= screen.width) && Date.now() < until + 540000)
    await new Promise((done) => setTimeout(done, 50));
  return { keys, width: innerWidth };'
wait_started keys
win=$(window_titled Zorvan)
xdotool windowactivate --sync "$win"
wait_mark keys focused
xdotool key --clearmodifiers ctrl+w # the page keeps it: the window stays
wait_mark keys 'key w'
xdotool key --clearmodifiers F11 # the page leaves it: the menu goes full screen
finish
screen=$(xdotool getdisplaygeometry)
expect_result keys "{\"keys\":[\"Ctrl+w\",\"F11\"],\"width\":${screen% *}}" \
  'keys reach the page first; keys it leaves reach the menu (F11: full screen)'

# --- the menu bar -----------------------------------------------------------
launch menu "$work/data-menu" '
  if (!document.hasFocus()) await new Promise((done) => addEventListener("focus", done, { once: true }));
  mark("focused");
  // Bounded by the deadline the test gives the host to quit, after the menu is tried.
  const until = Date.now() + 900000;
  while (!getSelection().toString() && Date.now() < until) await new Promise((done) => setTimeout(done, 100));
  return { selected: getSelection().toString().includes("時間割ホストの試験ページ") };'
wait_started menu
win=$(window_titled Zorvan)
xdotool windowactivate --sync "$win"
wait_mark menu focused
# F10 opens the first menu; once its popup is shown, Down Return picks
# "Zorvanについて". A sequence that went astray is tried again.
about=
for _ in 1 2 3 4; do
  xdotool windowactivate --sync "$win"
  xdotool key F10
  popup_menu_shown && xdotool key --delay 150 Down Return # Zorvan → Zorvanについて
  about=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zorvanについて$' 2>/dev/null | head -n 1)
  [ -n "$about" ] && break
  xdotool key Escape Escape
done
[ -n "$about" ] && xdotool windowactivate --sync "$about" key Escape && window_gone "$about"
# The menu bar's model as the desktop sees it (GTK exports it on the session bus).
labels=$(gdbus call --timeout 120 --session --dest jp.zorvan.Zorvan --object-path /jp/zorvan/Zorvan/menus/menubar \
  --method org.gtk.Menus.Start '[0,1,2,3,4]' | grep -o "'label': <'[^']*'>" | sed "s/'label': <'\(.*\)'>/\1/" | paste -sd '|')
# The editing items' action, as the menu item activates it.
gdbus call --timeout 120 --session --dest jp.zorvan.Zorvan --object-path /jp/zorvan/Zorvan/window/1 \
  --method org.gtk.Actions.Activate select-all '[]' '{}' >/dev/null
finish
want_labels='Zorvan|編集|表示|ウィンドウ|Zorvanについて|Zorvanを終了|取り消す|やり直す|切り取り|コピー|貼り付け|すべてを選択|フルスクリーンにする／戻す|しまう|拡大／縮小|ウィンドウを閉じる'
if [ -n "$about" ] && [ "$labels" = "$want_labels" ] && same_json "$(result menu)" '{"selected":true}'; then ok 'the menu bar: its Japanese labels in order; "Zorvanについて" opens the About box; "すべてを選択" acts on the page'; else echo "    About box: ${about:-none}, labels: $labels, page: $(result menu)"; not_ok 'the menu bar: its Japanese labels in order; "Zorvanについて" opens the About box; "すべてを選択" acts on the page' menu; fi

# --- localStorage survives a restart --------------------------------------
launch store1 "$work/data-store" 'localStorage.setItem("zorvan-store", "{\"school\":\"東高校\"}"); return localStorage.getItem("zorvan-store");'
finish
launch store2 "$work/data-store" 'return localStorage.getItem("zorvan-store");'
finish
if same_json "$(result store2)" '"{\"school\":\"東高校\"}"' && [ -n "$(find "$work/data-store" -ipath '*localstorage*' -type f)" ]; then
  ok 'localStorage survives a restart, kept in the data directory'
else
  echo "    got: $(result store2)"
  not_ok 'localStorage survives a restart, kept in the data directory' store2
fi

# --- save_file ------------------------------------------------------------
mkdir -p "$work/saved"
head -c 20000 /dev/zero | tr '\0' 'x' >"$work/saved/out.timetable.json"
ln -s /dev/full "$work/saved/full.bin" # opens, then every write fails: no space left
contents=$(printf '{"学校":"東高校"}\n\000\001\377' | base64 -w0)
launch save "$work/data-save" "
  const host = window.__ZORVAN_HOST__;
  let ticks = 0;
  const timer = setInterval(() => ticks++, 50);
  // The page keeps running while the dialogs are open; it says so with a mark.
  const whileOpen = async (name, call) => {
    const start = ticks;
    const watch = setInterval(() => { if (ticks - start > 5) { mark('ran ' + name); clearInterval(watch); } }, 50);
    const value = await call;
    clearInterval(watch);
    return { value, pageRan: ticks - start > 5 };
  };
  const result = {};
  try { await host.invoke('save_file', { defaultName: 'a.json', contentsBase64: 'Zm9v!A==' }); result.badBase64 = 'saved'; }
  catch (error) { result.badBase64 = error; }
  try { await host.invoke('save_file', { defaultName: 'a.json' }); result.noContents = 'saved'; }
  catch (error) { result.noContents = error; }
  result.cancel = await whileOpen('cancel', host.invoke('save_file', { defaultName: '週時間割.timetable.json', contentsBase64: 'e30=' }));
  result.write = await whileOpen('write', host.invoke('save_file', { defaultName: '週時間割.timetable.json', contentsBase64: '$contents' }));
  result.failure = await whileOpen('failure', host.invoke('save_file', { defaultName: 'full.bin', contentsBase64: 'AAEC' }));
  clearInterval(timer);
  return result;" ZORVAN_TEST_SNAPSHOT="$artifacts/after-save.png"
wait_started save
steps=()
dialog=$(window_titled 'ファイルを保存')
# Each dialog stays open until the page's ticks show it went on running meanwhile.
wait_mark save 'ran cancel'
[ -n "$dialog" ] && xdotool windowactivate --sync "$dialog" key Escape && window_gone "$dialog" && steps+=(cancelled)
wait_mark save 'ran write'
save_dialog_choose "$work/saved/out.timetable.json" yes && steps+=(replaced)
wait_mark save 'ran failure'
save_dialog_choose "$work/saved/full.bin" yes && steps+=(chose-full-device)
box=$(window_titled '保存できませんでした')
if [ -n "$box" ]; then
  steps+=(error-box)
  xdotool windowactivate --sync "$box"
  press_until "$box" && window_gone "$box" && steps+=(closed)
fi
finish
echo "    dialog steps: ${steps[*]}"
expect_result save '{"badBase64":"保存する中身を読めませんでした: 5文字目に使えない文字があります",
  "noContents":"save_file の引数が正しくありません: contentsBase64 が文字列ではありません",
  "cancel":{"value":false,"pageRan":true},"write":{"value":true,"pageRan":true},"failure":{"value":false,"pageRan":true}}' \
  'save_file: bad base64 fails before any dialog; cancel gives false; a write gives true; a failed write gives false'
if [ "${steps[*]}" = 'cancelled replaced chose-full-device error-box closed' ]; then ok 'save_file shows the save dialog each time and the error box "保存できませんでした" for the failed write'; else not_ok 'save_file shows the save dialog each time and the error box "保存できませんでした" for the failed write' save; fi
if cmp -s "$work/saved/out.timetable.json" <(printf '%s' "$contents" | base64 -d); then ok 'save_file replaces an existing file with exactly the bytes'; else not_ok 'save_file replaces an existing file with exactly the bytes' save; fi

# --- save_file on a full disk keeps the file it would replace --------------
# A tmpfs of 64 KB holds an earlier backup; a filler takes the rest of the
# space. Saving a larger file over the backup must fail and leave it whole.
mkdir -p "$work/tiny"
if mount -t tmpfs -o size=64k tmpfs "$work/tiny" 2>"$work/tiny-mount.err"; then
  head -c 16384 /dev/zero | tr '\0' 'b' >"$work/tiny/backup.timetable.json"
  cp "$work/tiny/backup.timetable.json" "$work/backup-before"
  dd if=/dev/zero of="$work/tiny/filler" bs=4096 2>/dev/null
  bigger=$(head -c 30000 /dev/urandom | base64 -w0)
  launch atomic "$work/data-atomic" "
    return { value: await window.__ZORVAN_HOST__.invoke('save_file', { defaultName: 'backup.timetable.json', contentsBase64: '$bigger' }) };"
  wait_started atomic
  steps=()
  save_dialog_choose "$work/tiny/backup.timetable.json" yes && steps+=(replaced)
  box=$(window_titled '保存できませんでした')
  [ -n "$box" ] && steps+=(error-box) && xdotool windowactivate --sync "$box" && press_until "$box" && window_gone "$box" && steps+=(closed)
  finish
  left=$(ls -A "$work/tiny" | paste -sd ' ')
  if [ "${steps[*]}" = 'replaced error-box closed' ] && same_json "$(result atomic)" '{"value":false}' &&
    cmp -s "$work/tiny/backup.timetable.json" "$work/backup-before" && [ "$left" = 'backup.timetable.json filler' ]; then
    ok 'save_file on a full disk: the error box, false, the old file whole and no temporary file left'
  else
    echo "    dialog steps: ${steps[*]}; files left: $left; result: $(result atomic)"
    not_ok 'save_file on a full disk: the error box, false, the old file whole and no temporary file left' atomic
  fi
  umount "$work/tiny"
else
  sed 's/^/    /' "$work/tiny-mount.err"
  not_ok 'save_file on a full disk: a small tmpfs could not be mounted (the tests run as root)'
fi

# --- print_page -----------------------------------------------------------
launch print "$work/data-print" '
  const answer = await window.__ZORVAN_HOST__.invoke("print_page");
  return { answer };'
wait_started print
dialog=$(window_titled Print)
[ -n "$dialog" ] && xdotool windowactivate --sync "$dialog" key Escape
finish
if [ -n "$dialog" ] && same_json "$(result print)" '{"answer":null}'; then ok 'print_page opens the print dialog and answers null'; else not_ok 'print_page opens the print dialog and answers null' print; fi

# --- a dead web process reloads the page -----------------------------------
launch crash "$work/data-crash" '
  const loads = Number(localStorage.getItem("loads") ?? 0) + 1;
  localStorage.setItem("loads", String(loads));
  if (loads === 1) {
    mark("waiting");
    await new Promise(() => {}); // until the process is killed
  }
  return { loads };'
wait_mark crash waiting
web_process() { # [EXCEPT]: the host's descendant WebKitWebProcess that is alive, other than EXCEPT
  local pids=("$host_pid") found=()
  while [ ${#pids[@]} -gt 0 ]; do
    local next=()
    for p in "${pids[@]}"; do
      for c in $(pgrep -P "$p"); do
        next+=("$c")
        [ "$(cat /proc/$c/comm 2>/dev/null)" = WebKitWebProces ] && [ "$c" != "${1:-}" ] &&
          [ "$(awk '{print $3}' /proc/$c/stat 2>/dev/null)" != Z ] && found+=("$c")
      done
    done
    pids=("${next[@]}")
  done
  echo "${found[0]:-}"
}
victim=$(web_process)
[ -n "$victim" ] && kill -KILL "$victim"
finish
if [ -n "$victim" ] && same_json "$(result crash)" '{"loads":2}'; then ok 'a killed web process reloads the page'; else not_ok "a killed web process reloads the page (web process ${victim:-not found})" crash; fi

# --- a page that dies again at once is not reloaded forever ------------------
launch crashloop "$work/data-crashloop" '
  if (location.protocol !== "zorvan:")
    return { page: location.href, heading: document.querySelector("h1")?.textContent,
             retry: document.getElementById("retry")?.href };
  mark("waiting");
  await new Promise(() => {}); // until the process is killed
' ZORVAN_TEST_SNAPSHOT="$artifacts/crash-loop.png"
kills=0
wait_mark crashloop waiting
first=$(web_process)
[ -n "$first" ] && kill -KILL "$first" && kills=1
# The reload's new web process dies as soon as it is there: right after the reload, however busy the machine.
second=
for _ in $(seq 1200); do
  [ -n "$first" ] && second=$(web_process "$first")
  [ -n "$second" ] && break
  sleep 0.1
done
[ -n "$second" ] && kill -KILL "$second" && kills=2
finish
if [ "$kills" = 2 ] && same_json "$(result crashloop)" \
  '{"page":"about:blank","heading":"画面を表示できませんでした","retry":"zorvan://app/index.html"}' &&
  grep -q '読み込み直すのをやめました' "$work/crashloop.err" && [ "$(grep -c '^ZORVAN_TEST_STARTED' "$work/crashloop.out")" -ge 2 ]; then
  ok 'a page that dies again right after its reload is not reloaded again: a message with a way back in'
else
  echo "    kills: $kills, result: $(result crashloop)"
  not_ok 'a page that dies again right after its reload is not reloaded again: a message with a way back in' crashloop
fi

# --- start-up failures -------------------------------------------------------
touch "$work/not-a-directory"
ZORVAN_DATA_DIR="$work/not-a-directory/data" "$fixture" >"$work/nodir.out" 2>"$work/nodir.err"
status=$?
if [ $status -eq 1 ] && grep -q '^アプリを起動できませんでした: データの保存先を作れませんでした: ' "$work/nodir.err"; then ok 'start-up failure: an unusable data directory'; else not_ok 'start-up failure: an unusable data directory' nodir; fi
env -u DISPLAY -u WAYLAND_DISPLAY ZORVAN_DATA_DIR="$work/data-nodisplay" "$fixture" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
if [ $status -eq 1 ] && grep -qx 'アプリを起動できませんでした: 画面（ディスプレイ）に接続できません' "$work/nodisplay.err"; then ok 'start-up failure: no display'; else not_ok 'start-up failure: no display' nodisplay; fi

# --- the same interface for a browser, on loopback ---------------------------
port=$((20000 + RANDOM % 20000))
"$fixture" --serve=$port >"$work/serve.out" 2>"$work/serve.err" &
server=$!
for _ in $(seq 600); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
page_headers=$(curl -s -D - -o "$work/served.html" "http://127.0.0.1:$port/setup/basic")
curl -s -o "$work/served.wasm" -w '%{http_code} %{content_type}' "http://127.0.0.1:$port/assets/zorvan_core.wasm" >"$work/served.wasm.status"
missing=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/assets/missing.js")
kill "$server"
wait "$server" 2>/dev/null
if grep -q '^HTTP/1.1 200' <<<"$page_headers" && grep -qi "^content-security-policy: .*'wasm-unsafe-eval' 'sha256-" <<<"$page_headers" &&
  grep -q '時間割ホストの試験ページ' "$work/served.html" && [ "$(cat "$work/served.wasm.status")" = '200 application/wasm' ] &&
  cmp -s "$work/served.wasm" "$wasm" && [ "$missing" = 404 ]; then
  ok 'serve mode answers the same assets, history rule, policy and 404 on 127.0.0.1'
else
  echo "$page_headers" | sed 's/^/    /'
  not_ok 'serve mode answers the same assets, history rule, policy and 404 on 127.0.0.1' serve
fi

# --- the real program shows its packed page ----------------------------------
env ZORVAN_DATA_DIR="$work/data-real" ZORVAN_TEST_SNAPSHOT="$artifacts/zorvan-desktop.png" \
  ZORVAN_TEST_SCRIPT="$start_page_script" "$real" >"$work/real.out" 2>"$work/real.err" &
host_pid=$!
finish
expect_result real "$start_page_result" 'zorvan-desktop opens on the start page'

# --- the import dialog's own button opens the system's file chooser -----------
# The page opens the dialog and focuses "ファイルを選ぶ"; a real key press on
# it (the chooser needs a user's gesture) opens the chooser, where a path is typed.
printf '{"format":"timetable-exchange"' >"$work/broken.timetable.json"
env ZORVAN_DATA_DIR="$work/data-import" ZORVAN_TEST_SNAPSHOT="$artifacts/import-dialog.png" ZORVAN_TEST_SCRIPT='
  const until = (find) => new Promise((done, fail) => {
    const end = Date.now() + 600000;
    const tick = () => { const found = find(); if (found) done(found); else if (Date.now() > end) fail(new Error("not found")); else setTimeout(tick, 100); };
    tick();
  });
  const control = (text) => [...document.querySelectorAll("button, [role=menuitem]")].find((b) => b.textContent.trim().startsWith(text));
  (await until(() => control("ファイル"))).click();
  (await until(() => control("ファイルから読み込む"))).click();
  // Focus the button once the dialog is shown: showing it moves the focus to its first control.
  const choose = await until(() => document.querySelector("dialog[open]") && control("ファイルを選ぶ"));
  choose.focus();
  mark("focused");
  const hint = await until(() => [...document.querySelectorAll("dialog p")].find((p) => p.textContent.startsWith("選択中: ")));
  const alert = await until(() => document.querySelector("dialog [role=alert]"));
  return { focused: document.activeElement === choose, chosen: hint.textContent, refused: alert.textContent.startsWith("エラー: このファイルは読み込めません") };' \
  "$real" >"$work/import.out" 2>"$work/import.err" &
host_pid=$!
win=$(window_titled Zorvan)
chooser=
if wait_mark import focused; then
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$win" key Return
    for _ in $(seq 900); do
      chooser=$(xdotool getactivewindow 2>/dev/null)
      [ -n "$chooser" ] && [ "$chooser" != "$win" ] && break
      chooser=
      sleep 0.1
    done
    [ -n "$chooser" ] && break
  done
fi
if [ -n "$chooser" ]; then
  # Keys typed before the chooser is ready for them are lost: a chooser still
  # open after two presses of Return gets its location typed afresh.
  for _ in $(seq 10); do
    xdotool windowactivate --sync "$chooser"
    xdotool key --clearmodifiers ctrl+l
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "$work/broken.timetable.json"
    # A Return that the location entry's completion takes is pressed again.
    # Done only once the chooser is gone: the completion's popup may take the
    # focus from it without anything being chosen.
    closes_on_return "$chooser" && break
  done
fi
finish
expect_result import "{\"focused\":true,\"chosen\":\"選択中: broken.timetable.json\",\"refused\":true}" \
  'the import dialog: its own button "ファイルを選ぶ" opens the file chooser; the chosen file is read and judged'

# --- closing with unsaved changes asks -------------------------------------
launch unsaved "$work/data-unsaved" '
  await window.__ZORVAN_HOST__.invoke("set_unsaved_changes", { dirty: true });
  await new Promise((done) => setTimeout(done, 60000));
  return "not closed";'
wait_started unsaved
sleep 1 # the page tells the host of its changes
win=$(window_titled Zorvan)
xdotool windowactivate --sync "$win" key --clearmodifiers ctrl+w
question=$(window_titled '閉じる前に')
kept=no
if [ -n "$question" ]; then
  xdotool windowactivate --sync "$question" key Escape # the same as やめる
  window_gone "$question" && xdotool getwindowname "$win" >/dev/null 2>&1 && kept=yes
  sleep 0.5
  xdotool windowactivate --sync "$win" key --clearmodifiers ctrl+w
  question=$(window_titled '閉じる前に')
  [ -n "$question" ] && xdotool windowactivate --sync "$question" key Tab Return # to 閉じる
fi
finish
status=$?
if [ "$kept" = yes ] && [ $status -ne 124 ] && [ -z "$(result unsaved)" ]; then
  ok 'closing the window while the page holds unsaved changes asks; やめる keeps it open, 閉じる closes it'
else
  echo "    kept $kept status $status result $(result unsaved)"
  not_ok 'closing the window while the page holds unsaved changes asks; やめる keeps it open, 閉じる closes it' unsaved
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
