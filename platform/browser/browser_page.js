// The page's side of the browser backend (browser_backend.cpp): the canvas, the keys, WebAudio,
// the deep link and the address, and waits that hand the tab back to the browser. Loaded after
// zebdisk.js, whose ZebDisk() starts the program, and after browser_words.js, browser_document.js
// (which shows the program's text) and browser_audio.js (the music's AudioWorklet), which come
// with it in zebdisk-page.js; window.zeb is this page's state, for readers of the console and
// for the browser test.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  // Not synchronised with the page's other painting: a picture goes up without a composited
  // frame of the whole page behind it.
  // Made with the first picture: until then the canvas shows the welcome screen's picture behind
  // it, while the program loads.
  let context = null;
  const messageLine = document.getElementById('message');
  const words = window.zebWords;
  // The line on the page: the program's (in the page's language) or the page's own.
  let message = '';
  function say(text) {
    message = text;
    messageLine.textContent = words.programLine(text);
  }
  words.onChange(() => {
    say(message);
    applyVolume();
  });

  // KeyboardEvent.code as a USB HID usage id, for the keys the window maps by position.
  const usages = {
    Enter: 0x28, Escape: 0x29, Backspace: 0x2a, Tab: 0x2b, Space: 0x2c, Insert: 0x49, Home: 0x4a,
    PageUp: 0x4b, Delete: 0x4c, End: 0x4d, PageDown: 0x4e, ArrowRight: 0x4f, ArrowLeft: 0x50,
    ArrowDown: 0x51, ArrowUp: 0x52, NumpadEnter: 0x58, Numpad0: 0x62, NumpadDecimal: 0x63,
  };
  for (let i = 1; i <= 12; ++i) usages['F' + i] = 0x39 + i;
  for (let i = 1; i <= 9; ++i) usages['Numpad' + i] = 0x58 + i;
  // Keys the browser keeps for itself as well: reload, full screen, its tools.
  const browserKeys = new Set(['F5', 'F11', 'F12']);

  const zeb = {
    events: [],             // keys and clicks not yet taken by the program
    wake: null,             // ends the wait in progress
    waitedMs: 0,            // time the program spent handing the tab back
    ranMs: 0,               // time the program ran between its waits, as it measures it
    startedMs: 0,           // when the program started
    firstPictureMs: null,   // when the welcome screen was first shown
    pictures: 0,
    presentMs: 0,           // how much of it went into rendering pictures and putting them up
    link: null,             // the deep link's keys, until the program takes them
    audio: null,            // { context, node, analyser, blocks, played, underruns } while the music plays
    audioOpenMs: 0,         // time spent opening the sound output
    peaks: [],              // the loudest sample of each of the last 100 blocks played
    musicPlayed: [],        // { seconds, underruns } of each time the music played, once it stopped
    address: null,          // the keys the address names: those of the screen on show
    linkScreens: -1,        // the deep link's screens after its keys, until the program takes them
    soundAnswer: null,      // the keys that answered the sound setup, once graphics started
    waitsForKey: false,     // the screen on show waits for a key
    ended: false,           // the program has ended; its last screen stays
    runs: 0,                // programs started in this document
    restLoaded: false,      // the program's second module (zebdisk.deferred.wasm) is compiled
    restLoadedAtOnce: 0,    // times a run needed it before the page had joined it: it came synchronously
  };
  window.zeb = zeb;

  // An address's parameters (#keys=...&screens=N, each URL-encoded); unknown ones are ignored.
  function paramsOf(hash) {
    const params = new Map();
    for (const part of hash.replace(/^#/, '').split('&')) {
      const at = part.indexOf('=');
      if (at > 0) params.set(part.slice(0, at), part.slice(at + 1));
    }
    return params;
  }
  // The keys of a #keys= address; null (and a word on the page) when they cannot be read.
  function linkOf(hash) {
    const keys = paramsOf(hash).get('keys');
    if (keys === undefined) return '';
    try {
      return decodeURIComponent(keys);
    } catch (e) {
      return null;
    }
  }
  // How many screens the program shows on its own after the link's keys before it stops running
  // ahead (the opening, the title); -1 when the link does not say.
  function screensOf(hash) {
    const screens = /^\d{1,3}$/.exec(paramsOf(hash).get('screens') || '');
    return screens ? Number(screens[0]) : -1;
  }

  function push(event) {
    zeb.events.push(event);
    if (zeb.wake) zeb.wake();
  }

  // Keys go to the program while the picture has the focus (or nothing has; a line being typed
  // has its field). Tab always moves the focus, so no reader is kept in the picture; a button,
  // a link or a field that has the focus takes its keys as on any page, and Escape there gives
  // the focus back to the picture.
  const panel = document.getElementById('panel');
  const typing = document.getElementById('typing');
  function programHasKeys(target) {
    return target === canvas || target === typing || target === document.body || target === document.documentElement ||
      target === null;
  }
  function focusPicture() {
    canvas.focus({ preventScroll: true });
  }
  zeb.focusPicture = focusPicture;
  window.addEventListener('keydown', (event) => {
    if (event.isComposing || event.metaKey) return;
    if (event.key === 'Tab') return;
    if (!programHasKeys(event.target)) {
      if (event.key === 'Escape') focusPicture();
      return;
    }
    const text = [...event.key].length === 1 ? event.key : '';
    // Soft keyboards leave `code` empty; their Enter and Backspace still name themselves.
    const usage = usages[event.code] || usages[event.key] || 0;
    if (!usage && !text) return;
    let code = usage;
    if (event.ctrlKey) code |= 1 << 16;
    if (event.altKey) code |= 1 << 17;
    if (event.getModifierState && event.getModifierState('NumLock')) code |= 1 << 18;
    if (event.repeat) code |= 1 << 19;
    const browserShortcut = (event.ctrlKey && !event.altKey) || browserKeys.has(event.code);
    if (!browserShortcut) event.preventDefault();
    // A key is the gesture that lets the music start (the answer to the sound question).
    resumeAudio();
    push({ code, text });
  });

  function resumeAudio() {
    if (zeb.audio && zeb.audio.context.state === 'suspended') zeb.audio.context.resume();
  }
  // A tap is that gesture too; mobile browsers take it only at the end of the touch.
  window.addEventListener('pointerup', resumeAudio, true);
  window.addEventListener('touchend', resumeAudio, true);

  // --- Pointer and touch: a click or a tap on the picture, as a point of it -------------------
  // The program decides what the point types (a choice's key, a Space, or nothing). A touch
  // that moved (a pan, a pinch) or was taken over by the browser is no tap.
  let pressed = null;
  canvas.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || !event.isPrimary) return;
    pressed = { id: event.pointerId, x: event.clientX, y: event.clientY };
  });
  canvas.addEventListener('pointercancel', () => { pressed = null; });
  canvas.addEventListener('pointerup', (event) => {
    const down = pressed;
    pressed = null;
    if (!down || down.id !== event.pointerId || Math.hypot(event.clientX - down.x, event.clientY - down.y) > 12) return;
    tapAt(event.clientX, event.clientY);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // The field keeps the focus while a line is typed: a press on the picture would take it away.
  // Otherwise a press gives the picture the focus, and with it the keys.
  canvas.addEventListener('mousedown', (event) => {
    event.preventDefault();
    if (document.activeElement !== typing) focusPicture();
  });
  // Some mobile browsers bring up a keyboard only from a click handler.
  canvas.addEventListener('click', () => { if (zeb.typing) showKeyboard(); });
  // On a phone, a tap on the black room around the picture turns a page as a tap on it does.
  let touchedAt = null;
  document.addEventListener('pointerdown', (event) => {
    touchedAt = event.pointerType === 'touch' && event.isPrimary ? { id: event.pointerId, x: event.clientX, y: event.clientY } : null;
  });
  document.addEventListener('pointerup', (event) => {
    const down = touchedAt;
    touchedAt = null;
    if (!down || down.id !== event.pointerId || event.target === canvas || !zeb.waitsForKey || zeb.choices.length || zeb.typing) return;
    if (Math.hypot(event.clientX - down.x, event.clientY - down.y) > 12) return;
    if (event.target.closest && event.target.closest('a, button, input, label, #bar, #search')) return;
    const selection = window.getSelection && window.getSelection();
    if (selection && !selection.isCollapsed) return;
    push({ code: usages.Space, text: ' ' });
  });
  // The second tap of a double tap is dropped where it would be another key than the first: the
  // first opened a section, say, and the second would turn its first page unseen. Quick taps
  // that turn page after page are the same key each time, and all count.
  let lastTap = null;
  const keyAt = (x, y) => {
    if (!zeb.choices.length) return ' ';
    const choice = zeb.choices.find((c) => x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1);
    return choice ? choice.key : null;
  };
  function tapAt(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor(((clientX - r.left) * canvas.width) / r.width);
    const y = Math.floor(((clientY - r.top) * canvas.height) / r.height);
    if (zeb.typing) showKeyboard();
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    const now = performance.now(), key = keyAt(x, y);
    const second = lastTap && now - lastTap.at < 500 && Math.hypot(clientX - lastTap.x, clientY - lastTap.y) < 24;
    const dropped = second && lastTap.key !== key;
    lastTap = second ? null : { at: now, x: clientX, y: clientY, key };
    if (dropped) return;
    push({ code: 1 << 20, text: x + ' ' + y });
  }

  // --- Typed text: soft keyboards and input methods send it without key events ----------------
  // The field is focused while a line is typed; every character it would take goes to the
  // program instead, so the field stays empty. A composition (an input method's word) is taken
  // when it ends.
  function typeText(text) {
    for (const ch of text) {
      if (ch === '\n' || ch === '\r') push({ code: usages.Enter, text: '' });
      else push({ code: 0, text: ch });
    }
  }
  typing.addEventListener('beforeinput', (event) => {
    if (event.isComposing) return;
    switch (event.inputType) {
      case 'insertText': case 'insertReplacementText':
        typeText(event.data || (event.dataTransfer && event.dataTransfer.getData('text/plain')) || '');
        break;
      case 'insertLineBreak': case 'insertParagraph':
        push({ code: usages.Enter, text: '' });
        break;
      case 'deleteContentBackward':
        push({ code: usages.Backspace, text: '' });
        break;
      default:
        return;
    }
    event.preventDefault();
  });
  // The word an input method composes shows in the field until it is taken.
  typing.addEventListener('compositionstart', () => typing.classList.add('composing'));
  typing.addEventListener('compositionend', (event) => {
    typing.classList.remove('composing');
    typeText(event.data || '');
    typing.value = '';
  });
  typing.addEventListener('input', (event) => {
    // What got past beforeinput (a browser without it).
    if (event.isComposing || !typing.value) return;
    typeText(typing.value);
    typing.value = '';
  });
  function showKeyboard() {
    typing.hidden = false;
    typing.focus({ preventScroll: true });
  }

  // --- The page's own bar, and this screen's choices as buttons --------------------------------
  const body = document.body;
  const choiceRow = document.getElementById('choices');
  const soundButton = document.getElementById('sound');
  const volume = document.getElementById('volume');
  zeb.choices = [];     // { key, x0, y0, x1, y1, label } in the picture's pixels
  zeb.typing = false;
  zeb.volume = 1;
  zeb.muted = false;
  zeb.menuKeys = null;  // the keys that lead from the page on show back to its menu, if it has one
  document.getElementById('bar-toggle').addEventListener('click', (event) => {
    const open = body.classList.toggle('bar-open');
    event.currentTarget.setAttribute('aria-expanded', String(open));
  });
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  // The sound button says what is: "Ton: an", "Ton: aus"; a press turns it the other way.
  function applyVolume() {
    if (zeb.audio && zeb.audio.gain) zeb.audio.gain.gain.value = zeb.muted ? 0 : zeb.volume;
    const label = words.word(zeb.muted ? 'soundOff' : 'soundOn');
    soundButton.title = label;
    soundButton.setAttribute('aria-label', label);
    soundButton.querySelector('.label').textContent = label;
    soundButton.querySelector('.on').style.display = zeb.muted ? 'none' : '';
    soundButton.querySelector('.off').style.display = zeb.muted ? '' : 'none';
  }
  soundButton.addEventListener('click', () => {
    zeb.muted = !zeb.muted;
    applyVolume();
  });
  volume.addEventListener('input', () => {
    zeb.volume = volume.value / 100;
    if (zeb.volume > 0) zeb.muted = false;
    applyVolume();
  });
  applyVolume();  // in the page's language
  // What is shown, as a PNG file of the picture's own 640 pixels across.
  document.getElementById('save').addEventListener('click', () => {
    canvas.toBlob((blob) => {
      if (!blob) return;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'zeb-disk-04-94.png';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }, 'image/png');
  });
  // A button pressed with the mouse or a finger gives the keys back to the picture; one pressed
  // from the keyboard keeps the focus, as on any page.
  document.addEventListener('click', (event) => {
    const button = event.target.closest && event.target.closest('button');
    if (button && event.detail > 0 && document.activeElement === button) focusPicture();
  });

  // A button of the choice row: its label with the key standing out, as on the screen (a label
  // without the key gets it in front); or a plain word for what the page offers.
  function choiceButton(label, key, press, className) {
    const button = document.createElement('button');
    button.type = 'button';
    if (className) button.className = className;
    if (key) {
      const letter = document.createElement('span');
      letter.className = 'key';
      letter.textContent = key;
      const text = document.createElement('span');
      const at = label.indexOf(key);
      if (at < 0) text.append(letter, ' ' + label);
      else text.append(label.slice(0, at), letter, label.slice(at + key.length));
      button.append(text);
    } else {
      button.textContent = label;
    }
    button.addEventListener('click', press);
    return button;
  }
  const typeKey = (code, text) => () => push({ code, text });
  function showChoices() {
    zeb.menuKeys = window.zebDocument && zeb.address !== null ? zebDocument.menuKeys(zeb.address) : null;
    // A reader working the row from the keyboard stays in it when its buttons change.
    const hadFocus = choiceRow.contains(document.activeElement);
    const focusedLabel = hadFocus ? document.activeElement.textContent : null;
    const buttons = [];
    // In reading order, whatever order the screen drew them in.
    const inOrder = [...zeb.choices].sort((a, b) => a.y0 - b.y0 || a.x0 - b.x0);
    for (const choice of inOrder) {
      // As a tap in the middle of the choice's box.
      const middle = `${(choice.x0 + choice.x1) >> 1} ${(choice.y0 + choice.y1) >> 1}`;
      const label = words.label(choice.label, (text) => (window.zebDocument ? zebDocument.translate(text) : null));
      buttons.push(choiceButton(label, choice.key, typeKey(1 << 20, middle)));
    }
    if (zeb.resume && !zeb.address) {
      // Where this reader left off on an earlier visit, beside the welcome screen's fresh start.
      const keys = zeb.resume;
      buttons.push(choiceButton(words.word('resume'), '', () => { location.hash = 'keys=' + encodeKeys(keys); }, 'page'));
    }
    if (zeb.ended) {
      buttons.push(choiceButton(words.word('restart'), '', typeKey(usages.Space, ' '), 'page'));
    } else if (zeb.typing) {
      buttons.push(choiceButton(words.word('keyboard'), '', showKeyboard, 'page'));
      buttons.push(choiceButton(words.word('endLine'), '', typeKey(usages.Enter, ''), 'page'));
    } else if (!zeb.choices.length && !zeb.waitsForKey &&
               [...choiceRow.children].every((button) => button.classList.contains('page'))) {
      return;  // between two pages: the row stays as it is, and the focus in it
    } else if (zeb.waitsForKey && !zeb.choices.length) {
      // A page: any key turns it, and the way back to its menu runs ahead as a deep link does.
      buttons.push(choiceButton(words.word('next'), '', typeKey(usages.Space, ' '), 'page'));
      if (zeb.menuKeys !== null) {
        buttons.push(choiceButton(words.word('toMenu'), '', () => {
          if (zeb.menuKeys !== null) location.hash = 'keys=' + encodeKeys(zeb.menuKeys);
        }, 'page'));
      }
    }
    const same = buttons.length === choiceRow.children.length &&
      buttons.every((button, i) => button.textContent === choiceRow.children[i].textContent);
    // Where the row waits for the focus (a 4:3 tab), the offer to read on shows without it.
    choiceRow.classList.toggle('offer', Boolean(zeb.resume && !zeb.address));
    if (!same) {
      choiceRow.replaceChildren(...buttons);
      if (hadFocus && buttons.length) (buttons.find((b) => b.textContent === focusedLabel) || buttons[0]).focus();
    }
    if (!zeb.typing) {
      if (document.activeElement === typing) focusPicture();
      typing.hidden = true;
    }
  }
  zeb.showChoices = showChoices;

  let image = null;
  let run = null;  // the program on show: { retired }
  // A canvas whose context the browser had to drop (its GPU process restarted, say) comes back
  // blank, and the next pictures would bring back only what changes. The program's memory holds
  // the last picture whole: it goes up again at once, or with the next picture should that
  // memory have moved meanwhile.
  let wholeNext = false;
  canvas.addEventListener('contextrestored', () => {
    wholeNext = true;
    if (context && image && image.data.byteLength) {
      context.putImageData(image, 0, 0);
      wholeNext = false;
    }
  });

  // The page's side for one run of the program. A run that another has replaced gets no more
  // events, shows nothing, and its waits never end, so it stays where it is until it is gone.
  function makePage(self) {
  const page = {
    // Only the areas (x, y, w, h each) are new; the rest of the canvas stays as it is.
    show(rgba, width, height, areas) {
      if (self.retired) return;
      if (!context) {
        context = canvas.getContext('2d', { alpha: false, desynchronized: true });
        body.classList.add('running');
      }
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      // The picture as the program holds it, without a copy; a new one when its memory moved.
      if (!image || image.data.buffer !== rgba.buffer || image.data.byteOffset !== rgba.byteOffset ||
          image.width !== width || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4), width, height);
      }
      if (wholeNext) {
        context.putImageData(image, 0, 0);
        wholeNext = false;
      }
      for (let i = 0; i + 3 < areas.length; i += 4) {
        const [x, y, w, h] = areas.subarray(i, i + 4);
        context.putImageData(image, 0, 0, x, y, w, h);
      }
      ++zeb.pictures;
      if (zeb.firstPictureMs === null) {
        zeb.firstPictureMs = performance.now();
        afterFirstPicture();
      }
    },
    nextEvent() {
      if (self.retired) return null;
      const event = zeb.events.shift() || null;
      if (event) zeb.waitsForKey = false;
      return event;
    },
    wait(ms, ranMs, presentMs) {
      if (self.retired) return new Promise(() => {});
      zeb.ranMs = ranMs;
      zeb.presentMs = presentMs;
      return new Promise((resolve) => {
        const began = performance.now();
        let timer = null;
        const done = () => {
          if (timer !== null) clearTimeout(timer);
          if (self.retired) return;
          zeb.wake = null;
          // A key takes the program past its welcome screen, into its second module: the key
          // waits until that has come and joined the run.
          if (zeb.events.length && !joined(self)) {
            say(words.word('stillLoading'));
            rest().then(() => {
              if (self.retired) return;
              say('');
              joined(self);
              done();
            }, () => {
              if (self.retired) return;
              say(words.word('noRest'));
              zeb.wake = done;
            });
            return;
          }
          zeb.waitedMs += performance.now() - began;
          resolve();
        };
        if (zeb.events.length) return done();
        zeb.wake = done;
        if (ms === 0) {
          // A turn of the event loop without a timer's minimum delay.
          const channel = new MessageChannel();
          channel.port1.onmessage = done;
          channel.port2.postMessage(0);
        } else if (ms > 0) {
          // Rounded up: setTimeout drops the fraction, and a timer that ends before the deadline
          // costs the program a second wait (a rewind of its stack) for the rest of a millisecond.
          timer = setTimeout(done, Math.ceil(ms));
        }
      });
    },
    message(text) {
      if (!self.retired) say(text);
    },
    choicesBegin(isTyping) {
      if (self.retired) return;
      zeb.pendingChoices = [];
      zeb.pendingTyping = isTyping;
    },
    choice(key, x0, y0, x1, y1, label) {
      if (!self.retired) zeb.pendingChoices.push({ key, x0, y0, x1, y1, label });
    },
    choicesEnd(height) {
      if (self.retired) return;
      zeb.choices = zeb.pendingChoices;
      zeb.choicesHeight = height;
      zeb.typing = zeb.pendingTyping;
      showChoices();
    },
    // A run replaced while it was still loading gets no link: the run that replaced it has it.
    deepLink(take) {
      if (self.retired) return '';
      const keys = zeb.link || '';
      if (take) zeb.link = null;
      return keys;
    },
    deepLinkScreens() {
      return zeb.linkScreens;
    },
    // The keys read when graphics started: the reader's answer to the sound setup.
    soundAnswer(keys) {
      if (!self.retired && zeb.soundAnswer === null) zeb.soundAnswer = keys;
    },
    // The program has ended (its last screen stays until a key), or starts again.
    ended(yes) {
      if (self.retired) return;
      zeb.ended = yes;
      showChoices();
    },
    text(lines, settled) {
      if (!self.retired && window.zebDocument) zebDocument.text(lines, settled);
    },
    // The screen waits for a key; these are the keys read so far.
    address(keys, newScreen) {
      if (self.retired) return;
      zeb.waitsForKey = true;
      showAddress(keys, newScreen);
      showChoices();
    },
    // The edition from the welcome screen, in a program of its own (no C++ exceptions unwind
    // this one's stack).
    reload() {
      if (!self.retired) setTimeout(() => start('', true), 0);
    },
    toggleFullscreen() {
      toggleFullscreen();
    },
    audioAvailable() {
      // AudioWorklet needs a secure context: a page from disk or localhost, or one over https.
      return typeof AudioContext === 'function' && typeof AudioWorkletNode === 'function' &&
        typeof zebAudioWorklet === 'function';
    },
    audioStart(rate, mix) {
      if (self.retired) return false;
      const began = performance.now();
      try {
        return page.openAudio(rate, mix);
      } finally {
        zeb.audioOpenMs += performance.now() - began;
      }
    },
    openAudio(rate, mix) {
      let audioContext;
      try {
        // An output that asks for a quarter of a second at a time wakes the audio threads seldom;
        // the ring holds three times as much (see startRingPlayer), the fade's end plays out.
        audioContext = new AudioContext({ sampleRate: rate, latencyHint: 0.25 });
      } catch (e) {
        return false;
      }
      const analyser = audioContext.createAnalyser();
      const audio = { context: audioContext, node: null, analyser, blocks: 0, played: 0, underruns: 0, rate,
                      ringSeconds: 0 };
      // The page's volume comes after the analyser, which hears the music as mixed.
      const gain = audioContext.createGain();
      audio.gain = gain;
      analyser.connect(gain);
      gain.connect(audioContext.destination);
      zeb.audio = audio;
      applyVolume();
      startRingPlayer(audio, mix).catch((error) => {
        if (zeb.audio !== audio) return;
        console.error('The music cannot play: ' + error);
        say(words.word('noMusic'));
      });
      return true;
    },
    audioStop() {
      if (!self.retired) stopAudio(true);
    },
  };
  return page;
  }

  // The worklet plays from its ring; each message from it asks for frames, which the program's
  // mixer makes at once. Served, the worklet's code is a file of the site (a policy that allows
  // the site's own scripts alone allows it); a page opened from disk, which may load no file,
  // hands it in as a data: URL.
  async function startRingPlayer(audio, mix) {
    const code = '(' + zebAudioWorklet.toString() + ')();';
    await audio.context.audioWorklet.addModule(location.protocol === 'file:'
      ? 'data:text/javascript;charset=utf-8,' + encodeURIComponent(code) : 'zebdisk-worklet.js');
    if (zeb.audio !== audio) return;  // stopped meanwhile
    // About 0.1 s a block at every rate the setup offers. The output takes the music in pieces
    // as long as its latency, all at once: the ring holds three of them, and three blocks at least.
    const blockFrames = audio.rate <= 6000 ? 512 : audio.rate <= 12000 ? 1024 : 2048;
    const latency = (audio.context.baseLatency || 0) + (audio.context.outputLatency || 0);
    const blocks = Math.max(3, Math.ceil((3 * latency * audio.rate) / blockFrames));
    audio.ringSeconds = (blocks * blockFrames) / audio.rate;
    const node = new AudioWorkletNode(audio.context, 'zeb-ring-player', {
      numberOfInputs: 0, outputChannelCount: [2], processorOptions: { blockFrames, blocks },
    });
    node.port.onmessage = (event) => {
      const { frames, played, underruns } = event.data;
      audio.played = played;
      audio.underruns = underruns;
      const { samples: block, peak } = mix(frames);
      zeb.peaks.push(peak);
      if (zeb.peaks.length > 100) zeb.peaks.shift();
      ++audio.blocks;
      node.port.postMessage(block, [block.buffer]);
    };
    node.connect(audio.analyser);
    audio.node = node;
  }
  // The music stops. When the program stopped it, what is in the ring still plays (the fade's
  // end), then the output closes; a run that is replaced is silent at once.
  function stopAudio(playOut) {
    const audio = zeb.audio;
    if (!audio) return;
    zeb.musicPlayed.push({ seconds: audio.played / audio.rate, underruns: audio.underruns });
    zeb.audio = null;
    const close = () => {
      if (audio.context.state !== 'closed') audio.context.close();
    };
    if (!playOut || !audio.node || audio.context.state !== 'running') return close();
    audio.node.port.onmessage = (event) => {
      if (event.data === 'played out') close();
    };
    audio.node.port.postMessage('end');
    setTimeout(close, 1000 * (audio.ringSeconds + 1));  // however the worklet fares
  }

  // The address names the screen on show: #keys= and the keys the program has read, at every
  // wait for a key. A new screen is a new entry of the tab's history; more typed on the same one
  // is not.
  function encodeKeys(keys) {
    return encodeURIComponent(keys).replace(/[!'()*]/g, (c) => '%' + c.charCodeAt(0).toString(16).toUpperCase());
  }
  function urlOf(keys) {
    return keys ? '#keys=' + encodeKeys(keys) : location.pathname + location.search;
  }
  // The screen a reader has reached is kept in this browser alone (nothing is sent anywhere), to
  // be offered again on the next visit.
  const kept = 'zebdisk-address';
  try {
    zeb.resume = location.hash ? null : localStorage.getItem(kept) || null;
  } catch (e) {
    zeb.resume = null;
  }
  function showAddress(keys, newScreen) {
    if (keys) {
      zeb.resume = null;
      try {
        localStorage.setItem(kept, keys);
      } catch (e) {
        // a browser that keeps nothing
      }
    }
    // An address that could not be read is no screen of its own: the start takes its entry.
    const same = (linkOf(location.hash) === keys && screensOf(location.hash) < 0) || linkOf(location.hash) === null;
    zeb.address = keys;
    zeb.addressScreens = -1;
    if (window.zebDocument) zebDocument.keys(keys, newScreen);
    if (same || !newScreen) history.replaceState({ keys }, '', urlOf(keys));
    else history.pushState({ keys }, '', urlOf(keys));
    followed = location.hash;
  }

  // A program of its own for every link: the one on show is dropped, its sound closed, and a new
  // one runs with the link's keys. The page's files stay loaded.
  function start(link, fresh, screens = -1) {
    if (run) {
      run.retired = true;
      stopAudio(false);
      zeb.wake = null;
    }
    const self = { retired: false };
    run = self;
    ++zeb.runs;
    zeb.events = [];
    zeb.link = link || '';
    zeb.linkScreens = link ? screens : -1;
    zeb.address = link || '';
    zeb.addressScreens = zeb.linkScreens;
    zeb.soundAnswer = null;
    zeb.waitsForKey = false;
    zeb.ended = false;
    zeb.choices = [];
    zeb.typing = false;
    showChoices();
    say(link === null ? words.word('badLink') : '');
    if (fresh) showAddress('', true);
    zeb.startedMs = performance.now();
    zeb.firstPictureMs = null;
    zeb.waitedMs = 0;
    zeb.pictures = 0;
    zeb.audioOpenMs = 0;
    image = null;
    const failed = (error) => {
      if (!self.retired) say(words.word('cannotStart') + (error && error.message ? error.message : error));
      afterFirstPicture();
    };
    // A link's keys take the program past the welcome screen before it first waits: it starts
    // with both its modules, which come side by side.
    const both = link && location.protocol !== 'file:' ? rest() : null;
    if (both) both.catch(() => {});
    compiled().then((module) => {
      if (self.retired) return null;
      self.split = WebAssembly.Module.imports(module).some((entry) => entry.module === 'placeholder');
      return (self.split && link ? both || rest() : Promise.resolve()).then(() => module);
    }).then((module) => {
      if (!module || self.retired) return null;
      // Every run instantiates the modules compiled once.
      const instantiateWasm = (imports, receive) => {
        WebAssembly.instantiate(module, imports).then((instance) => {
          self.exports = instance.exports;
          joined(self);
          receive(instance, module);
        }, failed);
        return {};
      };
      // The music goes into the file system once that is ready, before the program starts.
      const preRun = () => {
        self.ready = true;
        putMusic(self);
      };
      self.module = { page: makePage(self), instantiateWasm, preRun, loadSplitModule: () => joinAtOnce(self),
                      print: (text) => console.log(text), printErr: (text) => console.error(text) };
      return ZebDisk(self.module);
    }).catch(failed);
  }

  // Served, the program comes in two modules: zebdisk.wasm, what it runs until the reader presses
  // the welcome screen's first key, and zebdisk.deferred.wasm, the rest, fetched with the music
  // once that screen is up (at once for a link) and joined to every run as soon as both are
  // there. A run that finds a function of the rest missing all the same (a call the build did
  // not expect before that key) waits for it on the spot.
  let restCompiling = null, restModule = null;
  let music = null;  // zeb1.mod's bytes, which the page puts into every run's file system
  function rest() {
    if (!restCompiling) {
      // The first time, what zebdisk-early.js has asked for already, if it has.
      const early = window.zebEarly || {};
      delete window.zebEarly;
      const mod = fetched('zeb1.mod', early.music).then((response) => response.arrayBuffer());
      restCompiling = Promise.all([compiledFrom('zebdisk.deferred.wasm', early.rest), mod]).then(([module, bytes]) => {
        restModule = module;
        music = new Uint8Array(bytes);
        zeb.restLoaded = true;
        if (run) joined(run);
        return module;
      }, (error) => {
        restCompiling = null;  // tried again when next asked for
        throw error;
      });
    }
    return restCompiling;
  }
  // Whether the run has its whole program, joining the rest to it if that is here.
  function joined(self) {
    if (!self.split || self.joined) return true;
    if (!restModule || !music || !self.exports) return false;
    new WebAssembly.Instance(restModule, { primary: self.exports });
    putMusic(self);
    self.joined = true;
    return true;
  }
  function putMusic(self) {
    if (!music || !self.ready || self.musicPut) return;
    self.module.FS_createDataFile('/', 'zeb1.mod', music, true, true, false);
    self.musicPut = true;
  }
  function joinAtOnce(self) {
    if (self.joined) return;
    ++zeb.restLoadedAtOnce;
    const fetchedNow = (url) => {
      const request = new XMLHttpRequest();
      request.open('GET', url, false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send();
      if (request.status !== 200) throw new Error(url + ': ' + request.status);
      return Uint8Array.from(request.responseText, (c) => c.charCodeAt(0) & 0xff);
    };
    if (!restModule) restModule = new WebAssembly.Module(fetchedNow('zebdisk.deferred.wasm'));
    if (!music) music = fetchedNow('zeb1.mod');
    zeb.restLoaded = true;
    joined(self);
  }

  // The program's WebAssembly, compiled once for every run: served, while it arrives; from disk,
  // where the page may fetch no file, from the script that holds its bytes.
  let compiling = null;
  function compiled() {
    if (compiling) return compiling;
    if (typeof WebAssembly !== 'object') {
      compiling = Promise.reject(new Error(words.word('noWasm')));
    } else if (location.protocol === 'file:') {
      compiling = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'zebdisk-wasm.js';
        script.onload = () => resolve(Uint8Array.from(atob(window.zebWasm), (c) => c.charCodeAt(0)));
        script.onerror = () => reject(new Error(words.word('noWasmScript')));
        document.head.append(script);
      }).then((bytes) => {
        music = Uint8Array.from(atob(window.zebMod), (c) => c.charCodeAt(0));
        delete window.zebWasm;
        delete window.zebMod;
        return WebAssembly.compile(bytes);
      });
    } else {
      compiling = compiledFrom('zebdisk.wasm');
    }
    return compiling;
  }

  // A file of the site, a failed answer as an error; `asked`: its fetch, where one has begun.
  function fetched(url, asked = null) {
    return (asked || fetch(url)).then((response) => {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      return response;
    });
  }
  // A served module, compiled while it arrives; where the browser cannot (no compileStreaming, or
  // a server that sends it as another type), once it has come whole.
  function compiledFrom(url, asked = null) {
    return (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetched(url, asked)) : Promise.reject(new Error()))
      .catch(() => fetched(url).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  }

  // Back, Forward, or another link in the address bar: the screen of that address.
  // Both events come for one change of the address: the second finds it followed already.
  let followed = location.hash;
  function followAddress() {
    if (location.hash === followed) return;
    followed = location.hash;
    const link = linkOf(location.hash), screens = screensOf(location.hash);
    if (link !== zeb.address || screens !== zeb.addressScreens) start(link, false, screens);
  }
  window.addEventListener('popstate', followAddress);
  window.addEventListener('hashchange', followAddress);

  // What can wait until the program is on show, so that on a slow line it does not share the
  // line with the program: the archive's scripts (the English, the search) and the offline
  // worker, which fetches the whole site for its cache. Served, the edition works offline after
  // one visit; a page opened from disk has no worker.
  let afterFirst = false;
  function afterFirstPicture() {
    if (afterFirst) return;
    afterFirst = true;
    if (run && run.split) rest().catch(() => {});
    if (window.zebDocument) zebDocument.loadArchive();
    if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol))
      navigator.serviceWorker.register('zebdisk-worker.js').catch(() => {});
  }

  // Where the page's buttons stand over the picture (a 4:3 tab), they fade after 3 s without the
  // pointer moving and come back with it, a tap or a key; a button with the focus stays.
  let idleTimer = null;
  const awake = () => {
    body.classList.remove('idle');
    clearTimeout(idleTimer);
    idleTimer = setTimeout(() => body.classList.add('idle'), 3000);
  };
  for (const type of ['pointermove', 'pointerdown', 'keydown', 'focusin']) window.addEventListener(type, awake, true);
  awake();

  start(linkOf(location.hash), false, screensOf(location.hash));
  focusPicture();
})();
