#!/usr/bin/env bash
# A short character typed, saved, viewed and edited with the real program:
# the files it writes and a few exact screens.
source "$(dirname "$0")/lib.sh"

white_on_blue="fg=#ffffff bg=#0000aa"
white_on_red="fg=#ffffff bg=#aa0000"

# expect_file NAME BYTES: the file in the program's directory holds exactly BYTES (printf escapes).
expect_file() {
    local expected actual
    expected=$(printf "$2" | od -An -c)
    actual=$(od -An -c "$WORK_DIR/$1" 2>/dev/null) || fail "no file $1"
    [[ $actual == "$expected" ]] || fail "file $1 holds [$actual], expected [$expected]"
}

# answers A B C ...: each typed and ended with Enter.
answers() {
    for a in "$@"; do
        answer "$a"
    done
}

# The second line of every file saved here: Magic Spell and Ritual 0, the one skill, no cybernetics.
second_line='0,0,"Swim","","","","","","","","","","","","","","","","","","","","","","",""\r\n'

start_program 80 25
reach_menu

# New character.
answer 1
wait_for "Name?"
expect_row 3 " ->   Part I.. OCC/RCC Powers/Abilities"
expect_colours 3 2 "$white_on_red"
answers Kim Scout "" 12
wait_for "SDC?"
expect_row 5 "Name? Kim"
expect_row 8 "HP? 12"
expect_colours 5 1 "$white_on_blue"
answers "" "" "" "" "" "" "" "" "" "" "" ""
wait_for "IQ?"
expect_row 5 "IQ?"
answers 10 "" "" "" "" "" ""
wait_for "HTH?"
answers Boxing 2 "" "" "" "" "" "" "" "" "" ""
wait_for "Lethal Poison:(14)?"
answers "" "" "" "" "" "" ""
wait_for "Enter up to 12 lines.."
expect_row 3 " ->   Part IV.. Skills (Including Magic)"
expect_row 6 "1:?"
answers Swim "" "" "" "" "" "" "" "" "" "" ""
wait_for "Cybernetics/Bionics"
answers "" "" "" "" "" "" "" "" "" "" "" ""
wait_for "Save this file? [Y]/N?"
answer y
wait_for "File to save as?"
answer kim.chr
wait_for "[7]   Exit"
sleep 0.3
expect_file kim.chr '"Kim","Scout","",12,0,0,0,0,0,0,"",0,"","","","",10,0,0,0,0,0,0,2,"Boxing",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'"$second_line"

# View it: page 1 scrolled up by one line, the pause on row 20.
answer 3
wait_for "File to load?"
answer kim.chr
wait_for "Disposition      :"
expect_row 4 "Name             : Kim"
expect_row 7 "HP               :  12"
expect_row 19 "Disposition      :"
expect_row 20 "?"
expect_colours 4 1 "$white_on_blue"
press Enter
wait_for "spd:"
expect_row 5 "IQ :  10"
expect_row 12 "?"
press Enter
wait_for "Death         :"
expect_row 5 "HTH           : Boxing"
press Enter
wait_for "Ritual:(16)"
press Enter
wait_for "1 : Swim"
press Enter
wait_for "Part V... Cybernetics/Bionics"
expect_row 3 " ->   Part V... Cybernetics/Bionics"
expect_row 16 "12:"
expect_row 17 "?"
press Enter
wait_for "[7]   Exit"

# Edit section 3 and save it under a new name.
answer 2
wait_for "File to Edit?"
expect_row 3 " ->   File Editor"
answer kim.chr
wait_for "Select::>?"
expect_row 5 "Section to Edit: kim.chr"
expect_row 8 "[3]    Hand-to-Hand Combat"
expect_row 12 "[7]    Exit"
expect_row 13 "Select::>?"
answer 3
wait_for "Change these? [Y]/n?"
expect_row 5 "HTH           : Boxing"
expect_row 6 "No. of attacks:  2"
expect_row 16 "Death         :  0"
expect_row 17 "Change these? [Y]/n?"
press Enter
wait_for "HTH?"
answers Karate 3 "" "" "" "" "" "" "" "" "" ""
wait_for "Save this file? [Y]/N?"
answer y
wait_for "File to save as?"
answer kim2.chr
wait_for "[7]   Exit"
sleep 0.3
expect_file kim2.chr '"Kim","Scout","",12,0,0,0,0,0,0,"",0,"","","","",10,0,0,0,0,0,0,3,"Karate",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'"$second_line"
expect_file kim.chr '"Kim","Scout","",12,0,0,0,0,0,0,"",0,"","","","",10,0,0,0,0,0,0,2,"Boxing",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n'"$second_line"

# The editor's 0 ends the program at once.
answer 2
wait_for "File to Edit?"
answer kim2.chr
wait_for "Select::>?"
answer 0
status=$(wait_exit)
[[ $status == 0 ]] || fail "exit status $status after 0 in the editor"
expect_final_row 5 "Section to Edit: kim2.chr"
pass
