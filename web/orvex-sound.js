"use strict";
// The speaker's tones on the page's Web Audio clock (orvex-page.js hands
// them on from the program). The square wave goes through the speaker's own
// voice: a cone that passes little below 120 Hz or above 4.3 kHz and cannot
// jump, so that a tone's start and end do not click. "?speaker=pure" in the
// page's address keeps the bare square wave.
const orvexSound = (function () {
    const pure = new URLSearchParams(location.search).get("speaker") === "pure";
    const lowest = 120; // Hz, where the cone's high-pass stands
    const highest = 4300; // Hz, where the low-pass stands
    const edge = 0.0007; // s, the time constant of a tone's rise and fall
    const tail = 10 * edge; // s, after which a fall is silent
    let audio = null;
    let voice = null; // the first node of the way to the speakers
    let chain = null; // the oscillator of tones that follow each other without a gap
    const oscillators = new Set(); // every one started and not yet ended
    let chainEnd = -1;
    let offset = 0; // the audio clock minus the page's clock, for the chain
    let scheduledEnd = 0; // on the audio clock, where the last tone asked for ends
    let activated = false; // a key or touch has let the page sound

    function create() {
        if (audio !== null || !window.AudioContext) {
            return;
        }
        audio = new AudioContext();
        const volume = audio.createGain();
        volume.gain.value = 0.08;
        volume.connect(audio.destination);
        voice = volume;
        if (!pure) {
            const highPass = audio.createBiquadFilter();
            highPass.type = "highpass";
            highPass.frequency.value = lowest;
            const lowPass = audio.createBiquadFilter();
            lowPass.type = "lowpass";
            lowPass.frequency.value = highest;
            highPass.connect(lowPass).connect(volume);
            voice = highPass;
        }
    }

    // Browsers let a page sound only after the player has done something:
    // the first key or touch starts the clock of a context made before.
    function startSound() {
        if (!activated) {
            create();
        }
        if (audio && audio.state === "suspended" && oscillators.size > 0) {
            audio.resume();
        }
        activated = true;
    }

    // With no tone left the context is suspended, so that it costs nothing
    // while the page idles; after a while without a tone it is closed, as a
    // suspended one still costs in some browsers, and the next tone makes a new one.
    const closeAfter = 10000; // ms
    let closeTimer = 0;
    function ended(oscillator) {
        oscillators.delete(oscillator);
        if (oscillators.size > 0 || !audio) {
            return;
        }
        if (audio.state === "running") {
            audio.suspend();
        }
        clearTimeout(closeTimer);
        closeTimer = setTimeout(() => {
            if (oscillators.size === 0 && audio && audio.close) {
                audio.close();
                audio = null;
                chain = null;
                chainEnd = -1;
                scheduledEnd = 0;
            }
        }, closeAfter);
    }

    // Scheduled on the audio clock even while it stands (before the first
    // key, or suspended since the last tone): tones then sound in order once it runs.
    function startTone(frequency, start, duration) {
        clearTimeout(closeTimer);
        create();
        if (!audio) {
            return;
        }
        if (start !== chainEnd || !chain) {
            // A little ahead of the audio clock, so that the first tone is not cut,
            // and never over what is still to sound.
            offset = Math.max(audio.currentTime + 0.03, scheduledEnd) - start;
            const oscillator = audio.createOscillator();
            oscillator.type = "square";
            const gate = audio.createGain();
            gate.gain.value = 0;
            oscillator.connect(gate).connect(voice);
            oscillator.start(start + offset);
            oscillators.add(oscillator);
            oscillator.onended = () => ended(oscillator);
            chain = { oscillator, gate };
        }
        chainEnd = start + duration;
        scheduledEnd = chainEnd + offset;
        const begin = start + offset;
        const sounding = frequency > 0;
        if (sounding) {
            chain.oscillator.frequency.setValueAtTime(Math.min(frequency, audio.sampleRate / 2), begin);
        }
        if (pure) {
            chain.gate.gain.setValueAtTime(sounding ? 1 : 0, begin);
        } else {
            chain.gate.gain.setTargetAtTime(sounding ? 1 : 0, begin, edge);
            chain.gate.gain.setTargetAtTime(0, scheduledEnd, edge);
        }
        chain.oscillator.stop(scheduledEnd + (pure ? 0 : tail));
        if (audio.state === "suspended" && activated) {
            audio.resume();
        }
    }

    // The run is ending: what sounds stops, and what was to come never sounds.
    function silenceTones() {
        for (const oscillator of oscillators) {
            oscillator.onended = null;
            oscillator.stop();
            oscillator.disconnect();
        }
        oscillators.clear();
        chain = null;
        chainEnd = -1;
        scheduledEnd = 0;
    }

    return { start: startSound, startTone, silenceTones, context: () => audio };
})();
