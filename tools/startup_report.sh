#!/usr/bin/env bash
# Start-up and memory report: launches the game a few times headless and, under xvfb-run when it
# is installed, in a 1280x720 window on a virtual display, once per window renderer, and prints
# one line per mode with medians, then one line of every start-up step:
#
#   mode=headless first_frame_ms=X first_frame_cpu_ms=C menu_ms=Y peak_rss_mb=Z
#   mode=headless-fight peak_rss_mb=Z
#   mode=windowed renderer=R first_frame_ms=X first_frame_cpu_ms=C menu_ms=Y peak_rss_mb=Z  (R: auto, gl, software)
#   mode=windowed-fight renderer=R first_frame_ms=X first_frame_cpu_ms=C peak_rss_mb=Z      (R: auto, software)
#   steps mode=M renderer=R main_entered=X options_read=X ... first_frame_presented=X ...
#
# Times are milliseconds from the launch, read from the game's "Startup:" debug lines (the
# launcher passes its clock in INKBLADE_LAUNCHED_AT, so exec and the dynamic loader count).
# Headless draws nothing, so its first frame is the first frame run; windowed, the first one
# presented. The menu is up once a frame has run in it (the loading card fills for 1.2 s).
# first_frame_cpu_ms is the CPU time all the game's threads had used by then: on a loaded machine
# wall times stretch, this much less.
# Peak memory is /usr/bin/time's maximum resident set size of the game alone. The fights are the
# bot on level 1 (headless 60 s of game time, windowed 8 s). Every run shares one data folder made
# by a first launch, as on a player's second start. Each run is cut off after --run-timeout, so the
# whole report takes at most 1 + 13 x runs launches of that long (under a minute when all is well).
#
#   tools/startup_report.sh [--game PATH] [--runs N] [--run-timeout S] [--no-fights] [-v]
#
# --game defaults to build/rel/app/inkblade; --runs to 3; --run-timeout to 60 s; --no-fights
# leaves the fights out; -v prints every run's steps. Exits 1 when a run fails or times out.
set -euo pipefail

usage() { sed -n '2,26s/^# \{0,1\}//p' "$0"; }
game=build/rel/app/inkblade
runs=3
run_timeout=60
fights=1
verbose=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --game) game="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --run-timeout) run_timeout="$2"; shift 2 ;;
    --no-fights) fights=0; shift ;;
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
unset SDL_RENDER_DRIVER  # --renderer chooses

# One launch: appends "step=ms ..." (steps named with underscores) and rss_kb to $work/samples.
# $wrap (xvfb-run) goes outside the launch clock and /usr/bin/time, so only the game is measured.
wrap=()
launch() {
  local log="$work/log" usage="$work/usage"
  if ! timeout "$run_timeout" "${wrap[@]}" bash -c 'export INKBLADE_LAUNCHED_AT=$EPOCHREALTIME; exec "$@"' _ \
    /usr/bin/time -v -o "$usage" "$game" "$@" --data-dir "$data" --log-level debug >"$log" 2>&1; then
    echo "startup_report: failed or timed out: $*" >&2
    tail -5 "$log" >&2
    return 1
  fi
  ((verbose)) && grep 'Startup:' "$log" | sed 's/.*Startup: /  /' >&2
  local steps rss
  steps=$(sed -n 's/.*Startup: \(.*\) at \([0-9.]*\) ms (cpu \([0-9.]*\) ms).*/\1|\2|\3/p' "$log" |
    awk -F'|' '{gsub(/ /, "_", $1); printf "%s=%s %s_cpu=%s ", $1, $2, $1, $3}')
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$usage")
  echo "$steps rss_kb=${rss:--}" >>"$work/samples"
}

# The median of key $1 over the samples ("-" when a run lacks it).
median() {
  tr ' ' '\n' <"$work/samples" | sed -n "s/^$1=//p" | sort -g |
    awk -v n="$runs" '{v[NR]=$1} END{if (NR < n) print "-"; else print v[int((NR+1)/2)]}'
}

# Runs one mode $runs times and prints its lines; $1 mode, $2 renderer (or -), $3 fields to show
# (f: first frame, m: menu), $4 the first-frame step; the rest are the game's arguments.
report() {
  local mode=$1 renderer=$2 fields=$3 step=$4 i
  shift 4
  : >"$work/samples"
  local args=("$@")
  [[ $renderer != - ]] && args+=(--renderer "$renderer")
  for ((i = 0; i < runs; i++)); do launch "${args[@]}"; done
  local line="mode=$mode" rss
  [[ $renderer != - ]] && line+=" renderer=$renderer"
  local head=$line
  [[ $fields == *f* ]] && line+=" first_frame_ms=$(median "${step// /_}") first_frame_cpu_ms=$(median "${step// /_}_cpu")"
  [[ $fields == *m* ]] && line+=" menu_ms=$(median main_menu_interactive)"
  rss=$(median rss_kb)
  [[ $rss != - ]] && rss=$(awk -v kb="$rss" 'BEGIN{printf "%.1f", kb / 1024}')
  echo "$line peak_rss_mb=$rss"
  # Every step, in the order the first run logged them.
  local keys key steps="steps $head"
  keys=$(head -1 "$work/samples" | tr ' ' '\n' | sed -n 's/=.*//p' | grep -v '^rss_kb$\|_cpu$' || true)
  for key in $keys; do steps+=" $key=$(median "$key")"; done
  echo "$steps"
}

launch --headless --frames 1  # the first launch writes the store
report headless - fm "first frame run" --headless --seconds 1.5
((fights)) && report headless-fight - "" "first frame run" --headless --bot --seed 3 --scene GameScene --level 1 --seconds 60
if command -v xvfb-run >/dev/null; then
  wrap=(xvfb-run -a -s "-screen 0 1280x720x24")
  for renderer in auto gl software; do
    report windowed "$renderer" fm "first frame presented" --seconds 1.5
  done
  if ((fights)); then
    # auto opens GL at once for a run that starts in a fight.
    for renderer in auto software; do
      report windowed-fight "$renderer" f "first frame presented" --bot --seed 3 --scene GameScene --level 1 --seconds 8
    done
  fi
else
  echo "mode=windowed skipped: no xvfb-run (apt-get install xvfb xauth)"
fi
