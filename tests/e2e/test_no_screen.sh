#!/usr/bin/env bash
# Neither a terminal nor a display: the program says so and ends with status 1
# at once, instead of running on in a window nobody sees.
source "$(dirname "$0")/lib.sh"

# no_display COMMAND...: COMMAND without any display in its environment.
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@"; }

# expect_refusal NAME STATUS TEXT: the run NAME ended with STATUS 1 and said TEXT.
expect_refusal() {
    local name=$1 status=$2 text=$3 said
    said=$(cat "$WORK_DIR/$name.err")
    [[ $status == 1 ]] || fail "$name: exit status $status, standard error [$said]"
    [[ $said == *"orvexvga: cannot start: "*"$text"* ]] || fail "$name: standard error [$said]"
}

cd "$WORK_DIR" || exit 1

status=0
no_display timeout 10 "$ORVEX_BINARY" </dev/null >"$WORK_DIR/piped.out" 2>"$WORK_DIR/piped.err" || status=$?
expect_refusal piped "$status" "standard input and output are not a terminal"

status=0
no_display timeout 10 "$ORVEX_BINARY" --display window </dev/null >/dev/null 2>"$WORK_DIR/window.err" ||
    status=$?
expect_refusal window "$status" "window"
[[ $(cat "$WORK_DIR/window.err") != *"not a terminal"* ]] || fail "--display window blamed the terminal"

# Started in a terminal with its output sent to a file.
command=$(printf '%q ' env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$ORVEX_BINARY")
tmux_ new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK_DIR" \
    "$command >redirected.out 2>redirected.err; echo \$? >.exit_status; sleep 60"
waited=0
until [[ -s $WORK_DIR/.exit_status ]]; do
    sleep 0.1
    waited=$((waited + 1))
    ((waited < 150)) || fail "the program with its output in a file did not end"
done
expect_refusal redirected "$(cat "$WORK_DIR/.exit_status")" "standard input and output are not a terminal"
[[ ! -e $WORK_DIR/LPT1.txt ]] || fail "a printer file appeared"

# A display named that nobody serves, and no runtime directory for the display
# libraries: standard error holds the program's own words and nothing else.
status=0
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY=:7919 timeout 10 "$ORVEX_BINARY" \
    </dev/null >/dev/null 2>"$WORK_DIR/unserved.err" || status=$?
expect_refusal unserved "$status" "standard input and output are not a terminal"
[[ $(wc -l <"$WORK_DIR/unserved.err") == 1 && $(head -c 19 "$WORK_DIR/unserved.err") == "orvexvga: cannot st" ]] ||
    fail "standard error holds more than the program's words: [$(cat "$WORK_DIR/unserved.err")]"
pass
