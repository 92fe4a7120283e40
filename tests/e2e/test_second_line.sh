#!/usr/bin/env bash
# A character file with its second line: the skills, cybernetics, Magic Spell
# and Ritual come back in a run of their own; then "*" in the delete dialog
# takes the character files and leaves the other files.
source "$(dirname "$0")/lib.sh"

first_line='"Kim","Scout","",12,0,0,0,0,0,0,"",0,"","","","",10,0,0,0,0,0,0,2,"Boxing",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'
second_line='11,-3.5,"Swim","Climbing, 60%%","","","","","","","","","","","Bionic arm","","","","","","","","","","","Eye implant"\r\n'
printf "$first_line$second_line" >"$WORK_DIR/kim.chr"
printf "$first_line" >"$WORK_DIR/old.chr"
printf 'Shopping list\nbread, milk\n' >"$WORK_DIR/notes.txt"

start_program 80 25
reach_menu

answer 3
wait_for "File to load?"
answer kim.chr
wait_for "Disposition      :"
press Enter
wait_for "spd:"
press Enter
wait_for "Death         :"
press Enter
wait_for "Ritual:(16)"
expect_row 10 "Magic Spell:(12)       :  11"
expect_row 11 "Ritual:(16)            : -3.5"
press Enter
wait_for "1 : Swim"
expect_row 6 "2 : Climbing, 60%"
press Enter
wait_for "1 : Bionic arm"
expect_row 16 "12: Eye implant"
press Enter
wait_for "[7]   Exit"

answer 4
wait_for "File to delete:?"
answer "*"
wait_for "Are you SURE"
answer y
wait_for "[7]   Exit"
sleep 0.3
[[ ! -e $WORK_DIR/kim.chr && ! -e $WORK_DIR/old.chr ]] || fail "the character files are still there"
[[ -e $WORK_DIR/notes.txt ]] || fail "a file that is no character file was deleted"
pass
