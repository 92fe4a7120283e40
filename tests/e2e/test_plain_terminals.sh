#!/usr/bin/env bash
# NO_COLOR: no colour at all, the bars and bands in reverse video, bright text
# bold, on the title, the menu and the dice roller. The Linux console: only
# its eight dark backgrounds, on the graphics screens too.
source "$(dirname "$0")/lib.sh"

# expect_styles_within ALLOWED...: every style the pane shows is one of ALLOWED.
expect_styles_within() {
    local style
    while read -r style; do
        [[ -z $style ]] && continue
        [[ " $* " == *" $style "* ]] || fail "the pane shows $style"
    done < <(pane_styles)
}

PROGRAM_ENV=(NO_COLOR=1)
start_program 80 25
wait_for "P R E S S   E S C A P E" 15
expect_styles_within sgr=0 sgr=1 sgr=7
press Escape
wait_for "[7]   Exit" 15
expect_styles_within sgr=0 sgr=1 sgr=7
expect_colours 1 30 "fg=default bg=default reverse bold" # title bar
expect_colours 3 3 "fg=default bg=default reverse bold"  # section header
expect_colours 6 1 "fg=default bg=default bold"          # the menu on the blue work area
expect_colours 21 40 "fg=default bg=default bold"        # the status bar on black
answer 5
wait_for "Number of dice to roll(1-6)?"
expect_styles_within sgr=0 sgr=1 sgr=7
expect_colours 5 40 "fg=default bg=default reverse*" # the cyan ground
press C-c
[[ $(wait_exit) == 0 ]] || fail "exit status with NO_COLOR"

tmux_ kill-server
dark="bg=#000000 bg=#0000aa bg=#00aa00 bg=#00aaaa bg=#aa0000 bg=#aa00aa bg=#aa5500 bg=#aaaaaa"
PROGRAM_ENV=(TERM=linux)
start_program 90 27 --border
wait_for "P R E S S   E S C A P E" 15
# shellcheck disable=SC2086 # one word each
expect_styles_within sgr=0 $dark
press Escape
wait_for "[7]   Exit" 15
# shellcheck disable=SC2086
expect_styles_within sgr=0 $dark
answer 5
wait_for "Number of dice to roll(1-6)?"
# shellcheck disable=SC2086
expect_styles_within sgr=0 $dark
press C-c
[[ $(wait_exit) == 0 ]] || fail "exit status on the Linux console"
pass
