#!/usr/bin/env bash
# A maximised terminal (200x60) shows the screen centred in the terminal's own
# background; with --border the margin takes the PC's border colour, red at
# the exit dialog and bright white at the menu.
source "$(dirname "$0")/lib.sh"

check_centred() {
    [[ $(row 18) == "$(printf '%60s' '')                        Orvex Character Manager v2.0"* ]] ||
        fail "title bar not centred: [$(row 18)]"
    expect_colours 18 61 "fg=#ffff55 bg=#00aa00"
    expect_colours 38 61 "fg=#ffffff bg=#000000"
}

start_program 200 60
reach_menu
check_centred
for place in "1 1" "18 60" "18 141" "43 100" "60 200"; do
    # shellcheck disable=SC2086 # row and column
    expect_colours $place "fg=default bg=default"
done
answer 7
wait_for "Exit: [Y]/n"
expect_colours 1 1 "fg=default bg=default"
answer y
[[ $(wait_exit) == 0 ]] || fail "exit status"

tmux_ kill-server
start_program 200 60 --border
reach_menu
check_centred
expect_colours 1 1 "fg=* bg=#ffffff"
expect_colours 18 141 "fg=* bg=#ffffff"
answer 7
wait_for "Exit: [Y]/n"
expect_colours 60 200 "fg=* bg=#aa0000"
answer y
[[ $(wait_exit) == 0 ]] || fail "exit status with --border"
pass
