#!/usr/bin/env bash
# The frame's colours in a terminal limited to 16 colours (PC colour numbers
# mapped to ANSI ones) and to 256 colours (the nearest of the xterm colours).
source "$(dirname "$0")/lib.sh"

check_frame() {
    local title=$1 header=$2 work=$3 status=$4
    expect_colours 1 1 "$title"
    expect_colours 3 2 "$header"
    expect_colours 5 1 "$work"
    expect_colours 21 35 "$status"
}

start_program 80 25 --colours 16
reach_menu
check_frame "fg=#ffff55 bg=#00aa00" "fg=#ffffff bg=#aa0000" "fg=#ffff55 bg=#0000aa" "fg=#ffffff bg=#000000"
answer 7
wait_for "Exit: [Y]/n"
answer y
[[ $(wait_exit) == 0 ]] || fail "exit status"
tmux_ kill-server

start_program 80 25 --colours 256
reach_menu
check_frame "fg=#ffff5f bg=#00af00" "fg=#ffffff bg=#af0000" "fg=#ffff5f bg=#0000af" "fg=#ffffff bg=#000000"
pass
