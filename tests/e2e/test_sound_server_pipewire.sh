#!/usr/bin/env bash
# The tones as a desktop's PipeWire plays them: ALSA's default device goes
# through its pipewire plug-in to a PipeWire server of the test's own, started
# on a socket in the test's folder with a configuration of its own (a null
# sink, the native protocol, no D-Bus), whose session manager (WirePlumber,
# as desktops run it) links the program's stream to the sink; the sink's
# monitor is recorded. The menu's cue and the dice roller's melody are checked
# in the recording as in the PulseAudio test, idle and with every core busy.
# Without PipeWire, its session manager, its recorder or ALSA's pipewire
# plug-in, or when the server will not start, the test says so and is skipped.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/sound_server_lib.sh"

command -v pipewire >/dev/null || skip "no sound server: pipewire is not installed"
command -v wireplumber >/dev/null || skip "nothing links streams to the sink: wireplumber is not installed"
command -v pw-record >/dev/null || skip "no recorder: pw-record (pipewire-bin) is not installed"
command -v pw-metadata >/dev/null || skip "no way to ask for the default sink: pw-metadata (pipewire-bin) is not installed"
# Debian will not install ALSA's pipewire plug-in (pipewire-alsa) beside pulseaudio, which the
# PulseAudio test needs: scripts/setup.sh unpacks it from its package into a folder of its own.
UNPACKED_PLUGINS=/usr/local/lib/orvexvga-tests/pipewire-alsa
plugin=$(alsa_plugin pipewire "$UNPACKED_PLUGINS")
[[ -n $plugin ]] || skip "ALSA cannot reach PipeWire: its pipewire plug-in is neither installed (pipewire-alsa)" \
    "nor unpacked into $UNPACKED_PLUGINS (scripts/setup.sh)"
alsa_default_type pipewire "$(dirname "$plugin")"

# The server: the native protocol on $XDG_RUNTIME_DIR/pipewire-0, what clients
# and a session manager need, a driver for when nothing else drives the graph,
# and the null sink, at the program's rate and in mono as the recorder takes it.
# Its graph runs in steps of at least 1024 samples (21 ms, Debian's default
# step): in the steps of 256 that the program's period (480) would otherwise
# set, this server, without the real-time priority a desktop gives its own,
# lost a whole step (5.3 ms of the stream) in 7 of 16 runs with every core
# busy, on a machine already loaded by other work; in steps of 1024, in none of
# 26. It asks more of the program too: each step takes 1024 of the 1920 samples
# its buffer holds.
cat >"$WORK_DIR/pipewire.conf" <<'CONF'
context.properties = {
    core.daemon = true
    core.name = pipewire-0
    support.dbus = false
    default.clock.rate = 48000
    default.clock.min-quantum = 1024
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-access }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-session-manager }
]
context.objects = [
    { factory = spa-node-factory
        args = { factory.name = support.node.driver node.name = Dummy-Driver node.group = pipewire.dummy priority.driver = 20000 } }
    { factory = adapter
        args = { factory.name = support.null-audio-sink node.name = recorded media.class = Audio/Sink
                 object.linger = true audio.position = [ MONO ] audio.rate = 48000
                 priority.driver = 1000 priority.session = 1000 } }
]
CONF

# The session manager: WirePlumber's own scripts, without its device monitors,
# its Bluetooth part (which wants a session bus) or the desktop portal; it only
# picks the default sink and links streams to it.
mkdir -p "$XDG_CONFIG_HOME/wireplumber/main.lua.d"
cat >"$XDG_CONFIG_HOME/wireplumber/wireplumber.conf" <<'CONF'
context.properties = {
    log.level = 2
    wireplumber.script-engine = lua-scripting
    support.dbus = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-session-manager }
]
wireplumber.components = [
    { name = libwireplumber-module-lua-scripting, type = module }
    { name = main.lua, type = config/lua }
    { name = policy.lua, type = config/lua }
]
CONF
cat >"$XDG_CONFIG_HOME/wireplumber/main.lua.d/90-enable-all.lua" <<'CONF'
load_module("metadata")
default_access.properties["enable-flatpak-portal"] = false
default_access.enable()
device_defaults.properties["use-persistent-storage"] = false
device_defaults.enable()
CONF

pipewire -c "$WORK_DIR/pipewire.conf" >"$WORK_DIR/server.log" 2>&1 &
SERVER_PIDS+=($!)
wait_until "the sound server (pipewire)" "$WORK_DIR/server.log" pw-cli info 0
wireplumber >"$WORK_DIR/session.log" 2>&1 &
SERVER_PIDS+=($!)
# Ready once it has made the null sink the default, where it links new streams.
default_sink_is_recorded() { pw-metadata -n default 0 default.audio.sink | grep -q '"name":"recorded"'; }
wait_until "the session manager (wireplumber)" "$WORK_DIR/session.log" default_sink_is_recorded

# The recorder asks for more than the program's stream does (one period, 10
# ms), so that it sets nothing of the graph's steps.
start_recorder() {
    pw-record --target recorded -P stream.capture.sink=true --rate 48000 --channels 1 --format s16 \
        --latency 40ms - >"$1" 2>>"$WORK_DIR/recorder.log" &
    RECORDER_PID=$!
}

# Even so the server may now and then lose a step on a busy machine (seen in
# steps of 256, where two recorders at once heard the same hole while the
# program's stream never ran dry): a miss is said and recorded again, and only
# a second miss in a row fails.
ATTEMPTS=2
check_tones
