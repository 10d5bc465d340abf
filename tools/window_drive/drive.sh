#!/usr/bin/env bash
# Plays a windowed clawrun under a private Xvfb as a person with a mouse would, from a list of
# steps, and saves screenshots of the window. A developer's tool for looking at the real window;
# one CTest plays a step list of steps/ with it where its tools are installed.
#
#   tools/window_drive/drive.sh [--out DIR] [--display :N|auto] [--no-wm] STEPS -- CLAWRUN ARGS...
#
# --display auto lets Xvfb take a free display, so runs side by side never meet.
# STEPS is a file (or - for standard input), one step a line, coordinates in the window's own
# pixels from its top-left corner (as in the screenshots):
#   wait SECONDS          let the game run
#   shot NAME             save DIR/NAME.png of the window
#   click X Y             press and release the left button there
#   hold X Y SECONDS      press there, keep it down, release
#   drag X1 Y1 X2 Y2 [S]  press at the first point, move to the second over S seconds, release
#   move X Y              move the pointer (pressed or not)
#   down X Y / up         press there / release where the pointer is
#   size W H              resize the window (as a person dragging its border would)
#   key NAME [MS]         tap a key, MS milliseconds down (12); xdotool's names: space, Left...
#   until S TEXT          wait, S seconds at most, until the game's output holds TEXT (else exit 1)
# Lines starting with # are skipped. The game's output goes to DIR/game.log, its saves and settings
# to DIR/data-home unless CLAWRUN_DATA_HOME is set.
# Needs Xvfb, xdotool and ImageMagick's import; uses openbox when it is installed.
set -euo pipefail

out=window_drive_out
display=:77
wm=1
while [[ $# -gt 0 ]]; do
    case "$1" in
        --out) out=$2; shift 2 ;;
        --display) display=$2; shift 2 ;;
        --no-wm) wm=0; shift ;;
        *) break ;;
    esac
done
[[ $# -ge 3 && $2 == -- ]] || { sed -n '2,20p' "$0" >&2; exit 2; }
steps=$1
shift 2
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "drive.sh: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"
if [[ $steps == - ]]; then steps_text=$(cat); else steps_text=$(cat "$steps"); fi

pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

if [[ $display == auto ]]; then
    rm -f "$out/display.txt"
    Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$out/display.txt" >"$out/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -s $out/display.txt ]] && break; sleep 0.1; done
    [[ -s $out/display.txt ]] || { echo "drive.sh: Xvfb named no display; see $out/xvfb.log" >&2; exit 1; }
    display=:$(head -1 "$out/display.txt")
else
    Xvfb "$display" -screen 0 1280x1400x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
    pids+=($!)
fi
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
if [[ $wm == 1 ]] && command -v openbox >/dev/null; then
    XDG_CACHE_HOME="$out/cache" openbox >"$out/wm.log" 2>&1 &
    pids+=($!)
    sleep 0.5
fi

# The game's saves and settings go to a folder of this run, not the player's own.
export CLAWRUN_DATA_HOME=${CLAWRUN_DATA_HOME:-$out/data-home}
mkdir -p "$CLAWRUN_DATA_HOME"
"$@" >"$out/game.log" 2>&1 &
game=$!
pids+=($game)
win=$(timeout 30 xdotool search --sync --onlyvisible --name clawrun | head -1) || {
    echo "drive.sh: no clawrun window appeared; see $out/game.log" >&2
    exit 1
}
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "window $win at $X,$Y size ${WIDTH}x$HEIGHT" | tee "$out/window.txt"

at() { xdotool mousemove --window "$win" "$1" "$2"; }
while read -r step a b c d e; do
    [[ -z $step || $step == \#* ]] && continue
    kill -0 "$game" 2>/dev/null || { echo "drive.sh: the game ended before: $step $a $b $c $d" >&2; break; }
    case $step in
        wait) sleep "$a" ;;
        shot) import -window "$win" "$out/$a.png" && echo "saved $out/$a.png" ;;
        move) at "$a" "$b" ;;
        down) at "$a" "$b"; sleep 0.05; xdotool mousedown 1 ;;
        up) xdotool mouseup 1 ;;
        click) at "$a" "$b"; sleep 0.05; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1 ;;
        hold) at "$a" "$b"; sleep 0.05; xdotool mousedown 1; sleep "$c"; xdotool mouseup 1 ;;
        drag)
            at "$a" "$b"; sleep 0.05; xdotool mousedown 1
            n=10; secs=${e:-0.5}
            for ((i = 1; i <= n; i++)); do
                at $((a + (c - a) * i / n)) $((b + (d - b) * i / n))
                sleep "$(echo "$secs / $n" | bc -l)"
            done
            xdotool mouseup 1 ;;
        size) xdotool windowsize --sync "$win" "$a" "$b" ;;
        key) xdotool key --delay "${b:-12}" "$a" ;;
        until)
            text="$b${c:+ $c}${d:+ $d}${e:+ $e}"
            for ((i = 0; i < a * 10; i++)); do grep -qF -- "$text" "$out/game.log" && break; sleep 0.1; done
            grep -qF -- "$text" "$out/game.log" || { echo "drive.sh: the game never said: $text" >&2; exit 1; } ;;
        *) echo "drive.sh: unknown step: $step" >&2; exit 2 ;;
    esac
done <<<"$steps_text"

# Escape closes the game, which logs its closing line; its quit (saves included) may take a while
# on a loaded machine, so it gets half a minute before the clean-up ends it.
if kill -0 "$game" 2>/dev/null; then
    xdotool key Escape
    for ((i = 0; i < 300; i++)); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
fi
echo "game log: $out/game.log"
