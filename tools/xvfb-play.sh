#!/usr/bin/env bash
# Starts the game in a window on a virtual X server (Xvfb) and plays it as a
# player would, with the real mouse through the X server (xdotool):
#   1. the window opens;
#   2. a click on the start control starts play;
#   3. a drag across the screen rolls the wheel forwards;
#   4. the quit request that closing the window sends quits cleanly (raised
#      here with SIGTERM: Xvfb has no window manager to press the close button).
# Screenshots are taken by the game itself (its F12 key) and kept in OUT.
#
#   tools/xvfb-play.sh [OUT]          check as above; OUT defaults to build/xvfb-play
#   tools/xvfb-play.sh --bot N [OUT]  let the bot play N levels in the window and
#                                     keep the screenshots of the moments of its run
#   tools/xvfb-play.sh --sound N [OUT]  let the bot play N levels (seed 1) in a 540x960
#                                     window with its sound recorded by SDL's disk
#                                     driver (OUT/sound.raw: the mixer's output, mono
#                                     32-bit float at 22050 Hz) and count the samples
#                                     at full scale; fails if there is one
#   tools/xvfb-play.sh --screens [DIR]  refresh the pictures of docs/screens (or DIR):
#                                     the bot plays twelve levels in a 540x960 window
#                                     from a prepared save (every kind but one
#                                     unlocked, level 3, two keys held, the box one
#                                     step from full) with simulated adverts, then
#                                     one level with the developer panel; the
#                                     moments of both runs replace the folder's
#                                     pictures (the browser test's are kept)
#
# ROLLCRUSH_BIN names the binary (default build/release/rollcrush, built if
# missing). Exits 0 when every step passed, 1 when one failed, 77 when Xvfb or
# xdotool (or, for --screens, sqlite3) is not installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bot_levels=""
sound_levels=""
screens=""
if [ "${1:-}" = "--bot" ]; then
  bot_levels="${2:?--bot needs a number of levels}"
  shift 2
elif [ "${1:-}" = "--sound" ]; then
  sound_levels="${2:?--sound needs a number of levels}"
  shift 2
elif [ "${1:-}" = "--screens" ]; then
  screens="${2:-$root/docs/screens}"
  shift $(($# > 1 ? 2 : 1))
  command -v sqlite3 >/dev/null || { echo "xvfb-play: sqlite3 is not installed (sudo apt-get install sqlite3)" >&2; exit 77; }
fi
out="${1:-$root/build/xvfb-play}"
bin="${ROLLCRUSH_BIN:-$root/build/release/rollcrush}"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "xvfb-play: $tool is not installed (sudo apt-get install xvfb xdotool)" >&2
    exit 77
  fi
done
if [ ! -x "$bin" ]; then
  echo "xvfb-play: building the release game first"
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target rollcrush >/dev/null)
fi

rm -rf "$out"
mkdir -p "$out"
log="$out/game.log"
data="$out/data"

xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# The X server takes the first free display number itself and writes it out
# once it accepts connections, so runs side by side never pick the same one
# and the game never connects before the server is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 300); do
  if grep -q . "$out/display" 2>/dev/null; then
    display=":$(head -n 1 "$out/display")"
    break
  fi
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$display" ] || { echo "xvfb-play: the X server did not start (log: $out/xvfb.log)" >&2; cat "$out/xvfb.log" >&2; exit 1; }
export DISPLAY="$display"
unset SDL_VIDEODRIVER

failed=0
pass() { echo "PASS  $*"; }
fail() { echo "FAIL  $*"; failed=1; }

# Waits up to $2 seconds for a line matching $1 in the game's log.
wait_for_log() {
  local pattern="$1" seconds="$2"
  for _ in $(seq $((seconds * 10))); do
    grep -q -- "$pattern" "$log" 2>/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

if [ -n "$screens" ]; then
  # The save the run starts from: made by the game itself, then moved on.
  "$bin" --headless --frames 300 --data-dir "$data" >"$out/seed.log" 2>&1
  sqlite3 "$data/player.db" "
    update player_storage set value = 1 where key in ('Toothpaste', 'Coke', 'RubikCube', 'ChristmasTreeToy',
      'Watermelon', 'Apple', 'RubberChicken', 'Cup', 'Washcloth');
    update player_storage set value = 3 where key in ('levelIndex', 'AnalyticsLevelIndex');
    update player_storage set value = 2 where key = 'KeyCount';
    update player_storage set value = 90 where key = 'BoxRewardProgress';"
  "$bin" --data-dir "$data" --seed 5 --ads simulated --window 540x960 --autoplay 12 \
    --screenshot "$out/shot.png" >"$log" 2>&1 && pass "the bot played 12 levels" || fail "the bot's run"
  "$bin" --data-dir "$out/debug-data" --seed 3 --ads instant --window 540x960 --autoplay 1 --debug \
    --screenshot "$out/debug.png" >"$out/debug.log" 2>&1 && pass "the bot played a level with the panel" ||
    fail "the run with the panel"
  grep '^level \|^autoplay:' "$log" || true
  mkdir -p "$screens"
  find "$screens" -maxdepth 1 -name '*.png' ! -name 'browser-*' -delete
  for shot in "$out"/shot-*.png; do cp "$shot" "$screens/${shot##*/shot-}"; done
  cp "$out/debug-first-level.png" "$screens/debug-panel.png"
  echo "$(ls "$screens" | wc -l) pictures in $screens"
  exit "$failed"
fi

if [ -n "$sound_levels" ]; then
  # The disk driver writes in time with the clock, as a sound card plays.
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/sound.raw" "$bin" --data-dir "$data" --seed 1 --ads instant \
    --window 540x960 --autoplay "$sound_levels" >"$log" 2>&1 &
  game_pid=$!
  if wait "$game_pid"; then pass "the bot played $sound_levels levels with its sound recorded"; else fail "the bot's run"; fi
  game_pid=""
  grep '^autoplay: [0-9]' "$log" || true
  python3 - "$out/sound.raw" <<'COUNT' || failed=1
import array, sys
samples = array.array("f")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
clipped = sum(1 for s in samples if abs(s) >= 1.0)
peak = max((abs(s) for s in samples), default=0.0)
print(f"sound: {len(samples) / 22050:.1f} s recorded, peak {peak:.3f}, {clipped} samples at full scale")
sys.exit(1 if clipped else 0)
COUNT
  exit "$failed"
fi

if [ -n "$bot_levels" ]; then
  "$bin" --data-dir "$data" --seed 5 --ads instant --autoplay "$bot_levels" \
    --screenshot "$out/bot.png" --report "$out/report.jsonl" >"$log" 2>&1 &
  game_pid=$!
  if wait "$game_pid"; then pass "the bot played $bot_levels levels in the window"; else fail "the bot's run"; fi
  game_pid=""
  grep '^level \|^autoplay:' "$log" || true
  ls "$out"/*.png 2>/dev/null || true
  exit "$failed"
fi

"$bin" --data-dir "$data" --seed 3 --ads none --window 540x960 >"$log" 2>&1 &
game_pid=$!

# 1. The window opens.
wid=""
for _ in $(seq 100); do
  wid="$(xdotool search --onlyvisible --name 'Roll & Crush' 2>/dev/null | head -n 1 || true)"
  [ -n "$wid" ] && break
  sleep 0.1
done
if [ -n "$wid" ]; then pass "the window opened"; else fail "no window"; exit 1; fi
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# The start-up scene fades away over the first level.
wait_for_log "Game: level 1 is ready" 30 || fail "the first level was never laid"
sleep 2.5
shot() { xdotool key --window "$wid" F12; sleep 0.5; }
shot

# 2. A click on the start control (the whole game page) starts play. Taps in
# the page's first half second are ignored, so a slow machine may need a second one.
started=0
for _ in $(seq 10); do
  xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
  if wait_for_log "Game: level 1 started" 1; then started=1; break; fi
done
if [ "$started" -eq 1 ]; then pass "a click on the start control started play"; else fail "no click started play"; fi

# 3. A drag to the right rolls the wheel forwards; a finger's pace, a few strokes.
y=$((HEIGHT * 7 / 10))
for _ in 1 2 3; do
  x=$((WIDTH / 8))
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  for _ in $(seq 20); do
    x=$((x + WIDTH / 32))
    xdotool mousemove --window "$wid" "$x" "$y"
    sleep 0.02
  done
  xdotool mouseup 1
  sleep 0.05
done
sleep 0.8
shot

# 4. A quit request ends the game cleanly, after its closing line.
kill -TERM "$game_pid"
if wait "$game_pid"; then pass "the game quit cleanly"; else fail "the game's exit code was $?"; fi
game_pid=""

rolled="$(sed -n 's/.*the wheel is at x [-0-9.]*, \([-0-9.]*\) from where play began.*/\1/p' "$log" | tail -n 1)"
if [ -n "$rolled" ] && awk -v d="$rolled" 'BEGIN { exit !(d > 1.0) }'; then
  pass "the drag rolled the wheel $rolled units forwards"
else
  fail "the wheel did not roll (log: ${rolled:-no closing line})"
fi
ls "$data"/screenshot-*.png >/dev/null 2>&1 && cp "$data"/screenshot-*.png "$out"/
echo "screenshots and the game's log are in $out"
exit "$failed"
