// The music's way out in the browser: an AudioWorklet that plays from a ring of samples on the
// audio thread. The program's mixer fills the ring on the page's main thread a block of about
// 0.1 s at a time, when the worklet asks for one, so the main thread is called ten times a
// second instead of for every quantum, and a busy moment of the program is bridged by the
// blocks still in the ring. At the end the ring plays out (the end of the fade is in it) and the
// worklet says so. Part of zebdisk-page.js, whose page hands the text of zebAudioWorklet to
// the worklet (a page opened from disk may load no worklet file).
'use strict';
function zebAudioWorklet() {
  class RingPlayer extends AudioWorkletProcessor {
    constructor(options) {
      super();
      const { blockFrames, blocks } = options.processorOptions;
      this.blockFrames = blockFrames;
      this.blocks = blocks;                                   // kept queued or asked for
      this.capacity = blockFrames * (blocks + 1);             // frames; room for one block more
      this.ring = new Float32Array(2 * this.capacity);        // left, right interleaved
      this.read = 0;                                          // frame the next quantum starts at
      this.queued = 0;                                        // frames in the ring
      this.asked = 0;                                         // frames asked for, not yet here
      this.played = 0;                                        // frames played so far
      this.underruns = 0;                                     // quanta the ring ran dry in
      this.ending = false;                                    // no more blocks: play out the ring
      this.port.onmessage = (event) => {
        if (event.data === 'end') this.ending = true;
        else this.take(event.data);
      };
      this.askForMore();
    }

    // Asks for blocks until the ring and what is on its way hold `blocks` of them; the message
    // also tells the page how playing goes.
    askForMore() {
      if (this.ending) return;
      let frames = 0;
      while (this.queued + this.asked + frames < this.blocks * this.blockFrames) frames += this.blockFrames;
      if (frames === 0) return;
      this.asked += frames;
      this.port.postMessage({ frames, played: this.played, underruns: this.underruns });
    }

    take(samples) {
      const frames = Math.min(samples.length >> 1, this.capacity - this.queued);
      let at = (this.read + this.queued) % this.capacity;
      for (let i = 0; i < frames; ++i) {
        this.ring[2 * at] = samples[2 * i];
        this.ring[2 * at + 1] = samples[2 * i + 1];
        at = at + 1 === this.capacity ? 0 : at + 1;
      }
      this.queued += frames;
      this.asked = Math.max(0, this.asked - (samples.length >> 1));
    }

    process(inputs, outputs) {
      const [left, right] = outputs[0];
      const frames = Math.min(left.length, this.queued);
      for (let i = 0; i < frames; ++i) {
        left[i] = this.ring[2 * this.read];
        right[i] = this.ring[2 * this.read + 1];
        this.read = this.read + 1 === this.capacity ? 0 : this.read + 1;
      }
      left.fill(0, frames);
      right.fill(0, frames);
      if (this.ending) {
        this.queued -= frames;
        if (this.queued > 0) return true;
        this.port.postMessage('played out');
        return false;
      }
      // Before the first block arrives the music has not begun; after that a gap is heard.
      if (frames < left.length && this.played > 0) ++this.underruns;
      this.queued -= frames;
      this.played += frames;
      this.askForMore();
      return true;
    }
  }
  registerProcessor('zeb-ring-player', RingPlayer);
}
