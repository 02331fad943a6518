#!/usr/bin/env bash
# Start-up and memory report: launches the game a few times headless and, under xvfb-run when it
# is installed, in a window on a virtual display, and prints one line per mode with medians:
#
#   mode=headless first_frame_ms=X menu_ms=Y peak_rss_mb=Z
#   mode=headless-fight peak_rss_mb=Z
#   mode=windowed first_frame_ms=X menu_ms=Y peak_rss_mb=Z
#   mode=windowed-fight first_frame_ms=X peak_rss_mb=Z
#
# Times are milliseconds from process start, read from the game's "Startup:" debug lines
# (headless draws nothing, so its first frame is the first frame run; windowed, the first one
# presented). The menu is up once a frame has run in it (the loading card fills for 1.2 s).
# Peak memory is /usr/bin/time's maximum resident set size. The fights are the bot on level 1
# (headless 60 s of game time, windowed 8 s). Every run shares one data folder made by a first
# launch, as on a player's second start, and is bounded by --run-timeout.
#
#   tools/startup_report.sh [--game PATH] [--runs N] [--run-timeout S] [-v]
#
# --game defaults to build/rel/app/inkblade; --runs to 3; --run-timeout to 60 s; -v prints
# every run's steps. Exits 1 when a run fails or times out.
set -euo pipefail

usage() { sed -n '2,20s/^# \{0,1\}//p' "$0"; }
game=build/rel/app/inkblade
runs=3
run_timeout=60
verbose=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --game) game="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --run-timeout) run_timeout="$2"; shift 2 ;;
    -v) verbose=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) echo "startup_report: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ -x "$game" ]] || { echo "startup_report: no game at $game (build it: cmake --build build/rel)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "startup_report: needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
export SDL_AUDIODRIVER=dummy

# One launch: prints "first_frame_ms menu_ms peak_rss_kb" (- where a step did not show).
# $1 is the first-frame step to read, the rest the game's arguments; $wrap (xvfb-run) goes
# outside /usr/bin/time so that only the game is measured, not the virtual display.
wrap=()
launch() {
  local step=$1 log="$work/log" usage="$work/usage"
  shift
  if ! timeout "$run_timeout" "${wrap[@]}" /usr/bin/time -v -o "$usage" "$game" "$@" --data-dir "$data" --log-level debug \
    >"$log" 2>&1; then
    echo "startup_report: failed or timed out: $*" >&2
    tail -5 "$log" >&2
    return 1
  fi
  ((verbose)) && grep 'Startup:' "$log" | sed 's/.*Startup: /  /' >&2
  local first menu rss
  first=$(sed -n "s/.*Startup: $step at \([0-9.]*\) ms.*/\1/p" "$log" | head -1)
  menu=$(sed -n 's/.*Startup: main menu interactive at \([0-9.]*\) ms.*/\1/p' "$log" | head -1)
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$usage")
  echo "${first:--} ${menu:--} ${rss:--}"
}

median() { sort -g | awk '{v[NR]=$1} END{if (NR == 0 || v[1] == "-") print "-"; else print v[int((NR+1)/2)]}'; }

# Runs one mode $runs times and prints its line; $1 mode, $2 fields to show, $3 step, rest: arguments.
report() {
  local mode=$1 fields=$2 step=$3 i
  shift 3
  : >"$work/samples"
  for ((i = 0; i < runs; i++)); do launch "$step" "$@" >>"$work/samples"; done
  local first menu rss line="mode=$mode"
  first=$(awk '{print $1}' "$work/samples" | median)
  menu=$(awk '{print $2}' "$work/samples" | median)
  rss=$(awk '{print $3}' "$work/samples" | median)
  [[ $fields == *f* ]] && line+=" first_frame_ms=$first"
  [[ $fields == *m* ]] && line+=" menu_ms=$menu"
  [[ $rss != - ]] && rss=$(awk -v kb="$rss" 'BEGIN{printf "%.1f", kb / 1024}')
  echo "$line peak_rss_mb=$rss"
}

launch "first frame run" --headless --frames 1 >/dev/null  # the first launch writes the store
report headless fm "first frame run" --headless --seconds 1.5
report headless-fight "" "first frame run" --headless --bot --seed 3 --scene GameScene --level 1 --seconds 60
if command -v xvfb-run >/dev/null; then
  wrap=(xvfb-run -a)
  report windowed fm "first frame presented" --seconds 1.5
  report windowed-fight f "first frame presented" --bot --seed 3 --scene GameScene --level 1 --seconds 8
else
  echo "mode=windowed skipped: no xvfb-run (apt-get install xvfb xauth)"
fi
