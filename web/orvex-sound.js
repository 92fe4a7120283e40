"use strict";
// The speaker's tones on the page's Web Audio clock (orvex-page.js hands
// them on from the program).
const orvexSound = (function () {
    // Browsers let a page sound only after the player has done something.
    let audio = null;
    let volume = null;
    let chain = null; // the oscillator of tones that follow each other without a gap
    const oscillators = new Set(); // every one started and not yet ended
    let chainEnd = -1;
    let offset = 0; // the audio clock minus the page's clock, for the chain

    function startSound() {
        if (audio === null && window.AudioContext) {
            audio = new AudioContext();
            volume = audio.createGain();
            volume.gain.value = 0.08;
            volume.connect(audio.destination);
        }
        if (audio && audio.state === "suspended") {
            audio.resume();
        }
    }

    function startTone(frequency, start, duration) {
        if (!audio || audio.state !== "running") {
            return;
        }
        if (start !== chainEnd || !chain) {
            // A little ahead of the audio clock, so that the first tone is not cut.
            offset = audio.currentTime + 0.03 - performance.now() / 1000;
            const oscillator = audio.createOscillator();
            oscillator.type = "square";
            const gate = audio.createGain();
            oscillator.connect(gate).connect(volume);
            oscillator.start(Math.max(audio.currentTime, start + offset));
            oscillators.add(oscillator);
            oscillator.onended = () => oscillators.delete(oscillator);
            chain = { oscillator, gate };
        }
        chainEnd = start + duration;
        const begin = Math.max(audio.currentTime, start + offset);
        const sounding = frequency > 0;
        if (sounding) {
            chain.oscillator.frequency.setValueAtTime(Math.min(frequency, audio.sampleRate / 2), begin);
        }
        chain.gate.gain.setValueAtTime(sounding ? 1 : 0, begin);
        chain.oscillator.stop(Math.max(begin, chainEnd + offset));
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
    }

    return { start: startSound, startTone, silenceTones };
})();
