#!/usr/bin/env bash
# A group served over ssh, as the README sets it up: an sshd of the test's own
# on a high port of the loopback, with the README's ForceCommand, lets the
# player in with a key and gives them the program and nothing else, started in
# their own data directory, its tones sent to their terminal rather than to the
# machine's sound device. A command asked for on ssh's command line is not run.
#
# sshd runs as whoever runs the test: started by another user than root, it can
# only let that same user in, which is all the test needs. Without Debian's
# openssh-server (and its client) the test says so and is skipped.
source "$(dirname "$0")/lib.sh"

skip() {
    echo "SKIP: $(basename "$0"): $*"
    exit 0
}

SSHD=$(command -v sshd || echo /usr/sbin/sshd)
[[ -x $SSHD ]] || skip "no sshd: openssh-server is not installed"
command -v ssh >/dev/null || skip "no ssh client: openssh-client is not installed"
command -v ssh-keygen >/dev/null || skip "no ssh-keygen"
USER_NAME=$(id -un)
SSH_DIR=$WORK_DIR/ssh
mkdir -m 700 "$SSH_DIR"
ssh-keygen -q -t ed25519 -N "" -f "$SSH_DIR/host_key"
ssh-keygen -q -t ed25519 -N "" -f "$SSH_DIR/player_key"
cp "$SSH_DIR/player_key.pub" "$SSH_DIR/authorized_keys"
DATA_HOME=$WORK_DIR/player-data
# The program's own directory: the player's data directory must not be it.
PROGRAM_DIR=$(dirname "$ORVEX_BINARY")

# The README's lines; the test's sshd gives the player a data directory of the test's own.
cat >"$SSH_DIR/sshd_config.lines" <<EOF
ListenAddress 127.0.0.1
HostKey $SSH_DIR/host_key
PidFile $SSH_DIR/sshd.pid
AuthorizedKeysFile $SSH_DIR/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PermitRootLogin prohibit-password
SetEnv XDG_DATA_HOME=$DATA_HOME
Match User $USER_NAME
    ForceCommand d="\${XDG_DATA_HOME:-\$HOME/.local/share}/orvexvga"; mkdir -p "\$d" && cd "\$d" && exec $ORVEX_BINARY
    PermitTTY yes
    AllowTcpForwarding no
    AllowAgentForwarding no
    X11Forwarding no
    PermitTunnel no
EOF

# Privilege separation wants its empty directory when sshd runs as root.
if [[ $(id -u) == 0 && ! -d /run/sshd ]]; then
    mkdir -p /run/sshd
    chmod 755 /run/sshd
fi
# start_sshd PORT: true once sshd listens on PORT.
SSHD_PID=
start_sshd() {
    { echo "Port $1"; cat "$SSH_DIR/sshd_config.lines"; } >"$SSH_DIR/sshd_config"
    "$SSHD" -t -f "$SSH_DIR/sshd_config" 2>"$WORK_DIR/sshd-check.log" ||
        skip "sshd refuses to run here: $(tail -n 1 "$WORK_DIR/sshd-check.log")"
    "$SSHD" -D -e -f "$SSH_DIR/sshd_config" 2>"$WORK_DIR/sshd.log" &
    SSHD_PID=$!
    for _ in $(seq 50); do
        grep -q "Server listening" "$WORK_DIR/sshd.log" 2>/dev/null && return 0
        kill -0 "$SSHD_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
stop_sshd() {
    [[ -n $SSHD_PID ]] && kill "$SSHD_PID" 2>/dev/null
    wait 2>/dev/null || true
    cleanup
}
trap stop_sshd EXIT
# A free port among a few high ones (another run of the tests may hold one).
PORT=
for candidate in 8231 8232 8233 8234 8235 8236 8237 8238 8239; do
    if start_sshd "$candidate"; then
        PORT=$candidate
        break
    fi
    kill "$SSHD_PID" 2>/dev/null || true
    wait "$SSHD_PID" 2>/dev/null || true
done
[[ -n $PORT ]] || skip "sshd would not listen on any of the ports 8231-8239: $(tail -n 1 "$WORK_DIR/sshd.log")"

# ssh_to_program [COMMAND]: the player's ssh, in the tmux pane, with a terminal of its own.
ssh_to_program() {
    local command
    command=$(printf '%q ' ssh -F /dev/null -tt -p "$PORT" -o IdentitiesOnly=yes -o BatchMode=yes -i "$SSH_DIR/player_key" -o StrictHostKeyChecking=no \
        -o UserKnownHostsFile="$SSH_DIR/known_hosts" -o LogLevel=ERROR "$USER_NAME@127.0.0.1" "$@")
    write_tmux_conf off
    tmux_ -f "$WORK_DIR/.tmux.conf" new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK_DIR" \
        "$command; echo \$? >$(printf '%q' "$WORK_DIR/.exit_status")"
}

# the_program: the pid of the program that sshd started for the player.
the_program() {
    local pid
    for pid in $(pgrep -x orvexvga); do
        if [[ $(readlink "/proc/$pid/exe") == "$ORVEX_BINARY" ]] &&
            tr '\0' '\n' <"/proc/$pid/environ" | grep -q "^SSH_CONNECTION=127.0.0.1 "; then
            echo "$pid"
            return
        fi
    done
    fail "no program started over ssh"
}

# A command asked for is ignored: the player still gets the program.
ssh_to_program "touch $(printf '%q' "$WORK_DIR/shell-was-reached")"
reach_menu
program=$(the_program)
[[ $(readlink "/proc/$program/cwd") == "$DATA_HOME/orvexvga" ]] ||
    fail "the program runs in $(readlink "/proc/$program/cwd"), not in the player's data directory"
[[ $DATA_HOME/orvexvga != "$PROGRAM_DIR" ]] || fail "the test's data directory is the program's own"
! grep -q libasound "/proc/$program/maps" || fail "over ssh the program opened the machine's sound device"
[[ ! -e $WORK_DIR/shell-was-reached ]] || fail "the command asked for on ssh's command line was run"

# A refused key rings the player's terminal (tmux here, which plays no notes): 256 characters
# at the menu, of which the line input takes 255.
[[ $(tmux_ display-message -p -t "$SESSION" '#{window_bell_flag}') == 0 ]] ||
    fail "the player's terminal rang before any key was refused"
type_text "$(printf 'x%.0s' $(seq 256))"
for _ in $(seq 50); do
    [[ $(tmux_ display-message -p -t "$SESSION" '#{window_bell_flag}') == 1 ]] && break
    sleep 0.1
done
[[ $(tmux_ display-message -p -t "$SESSION" '#{window_bell_flag}') == 1 ]] ||
    fail "the refused key did not ring the player's terminal"
press C-c
# The program ends, and the session with it.
[[ $(wait_exit 15) == 0 ]] || fail "the ssh session did not end with 0 when the program ended"
[[ -d $DATA_HOME/orvexvga ]] || fail "the player's data directory was not made"
pass
