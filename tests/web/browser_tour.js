// The edition in Debian's Chromium (headless, driven through the DevTools protocol by
// puppeteer-core): the page opened from disk walks the archive export's tour with real key
// events, and at every key the canvas must hold exactly the export's picture of that screen.
// At every key, too, the page's text of the screen is the export's (document_checks.js). Then the
// sound (non-silent while the music plays, silent after the fade), the restart after the end, the
// deep links, a good one and a bad one, the address of every screen with Back and Forward, and
// the search. The same tour by taps on an emulated phone (portrait and landscape) and by mouse
// clicks. Prints the figures it measured on the way, and beside the browser's the window's (the
// native zebdisk beside ZEBDISK_REPLAY, under Xvfb) in the same states over the same seconds.
// Usage: node browser_tour.js SITE_DIR [ZEBDISK_REPLAY]
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const documentChecks = require('./document_checks');
const readerChecks = require('./reader_checks');
const offlineChecks = require('./offline_checks');
const memoryRun = require('./memory_run');

const site = path.resolve(process.argv[2] || 'build-web/site');
const indexUrl = 'file://' + path.join(site, 'index.html');
const archive = path.join(site, 'archive');
const replay = path.resolve(process.argv[3] || 'build/edition/zebdisk-replay');
const edition = path.dirname(replay);  // the window's zebdisk lies beside it

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

// Every wait is a bound for a hang, not for speed: ZEB_TIME_SCALE stretches them all for a busy
// or a slow machine.
const timeScale = Number(process.env.ZEB_TIME_SCALE) || 1;
const started = Date.now();
function progress(message) {
  console.log(`[${Math.round((Date.now() - started) / 1000)} s] ${message}`);
}

// A failing wait keeps what the canvas showed, as a PNG, and says where it is.
async function failShowing(page, message) {
  try {
    const shot = path.join(require('os').tmpdir(), `browser-tour-${process.pid}.png`);
    const data = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    fs.writeFileSync(shot, Buffer.from(data.replace(/^data:image\/png;base64,/, ''), 'base64'));
    message += ` (the canvas as it was: ${shot})`;
  } catch (e) {
    message += ' (no picture of the canvas: ' + e.message + ')';
  }
  fail(message);
}

// A PNG of the export (8-bit or less, indexed) as RGB bytes.
function readPng(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, depth = 0, palette = null;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      if (body[9] !== 3) fail(file + ' is not an indexed PNG');
    } else if (type === 'PLTE') palette = body;
    else if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = Math.ceil((width * depth) / 8);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x > 0 ? rows[y * stride + x - 1] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x > 0 && y > 0 ? rows[(y - 1) * stride + x - 1] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = value & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  const perByte = 8 / depth, mask = (1 << depth) - 1;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const byte = rows[y * stride + Math.floor(x / perByte)];
      const index = (byte >> (8 - depth * (1 + (x % perByte)))) & mask;
      palette.copy(rgb, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
  return { width, height, rgb: rgb.toString('base64') };
}

// In the page: how the canvas differs from the expected picture. Left out, as in the window's
// tour: the cursor's two rows in one text cell, the twinkling bands, rows below `top`.
function compareInPage() {
  const want = window.__want;
  const canvas = document.getElementById('screen');
  if (!canvas) return 'no edition at ' + location.href;
  if (!document.body.classList.contains('running')) return 'no picture yet';
  if (canvas.width !== want.width || canvas.height !== want.height)
    return `canvas ${canvas.width}x${canvas.height}, picture ${want.width}x${want.height}`;
  const have = canvas.getContext('2d').getImageData(0, 0, want.width, want.height).data;
  const text = want.height === 400;
  const rows = want.top > 0 ? Math.min(want.top, want.height) : want.height;
  let differing = 0, first = null, cursorCell = -1, cursorOnly = true;
  for (let y = 0; y < rows; ++y) {
    if (want.twinkles && ((y >= 1 && y <= 100) || (y >= 379 && y <= 478))) continue;
    for (let x = 0; x < want.width; ++x) {
      const i = y * want.width + x;
      if (have[4 * i] === want.rgb[3 * i] && have[4 * i + 1] === want.rgb[3 * i + 1] &&
          have[4 * i + 2] === want.rgb[3 * i + 2]) continue;
      ++differing;
      if (!first) first = `(${x},${y}) is ${have.slice(4 * i, 4 * i + 3).join(',')}, not ${want.rgb.slice(3 * i, 3 * i + 3).join(',')}`;
      const cell = Math.floor(y / 16) * 80 + Math.floor(x / 8);
      if (!(text && y % 16 >= 14 && (cursorCell < 0 || cursorCell === cell))) cursorOnly = false;
      if (text && y % 16 >= 14 && cursorCell < 0) cursorCell = cell;
    }
  }
  if (differing === 0 || (text && cursorOnly)) return '';
  return `${differing} pixels differ, first ${first}`;
}

async function expectScreen(page, stem, options = {}, seconds = 30) {
  const picture = readPng(path.join(archive, 'screens', stem + '.png'));
  await page.evaluate((want) => {
    want.rgb = Uint8Array.from(atob(want.rgb), (c) => c.charCodeAt(0));
    window.__want = want;
    window.__compare = new Function('return (' + want.compare + ')()');
  }, { ...picture, ...options, compare: compareInPage.toString() });
  const deadline = Date.now() + seconds * timeScale * 1000;
  let last = '';
  while (Date.now() < deadline) {
    last = await page.evaluate(() => window.__compare());
    if (last === '') return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await failShowing(page, `the page does not show ${stem} after ${seconds * timeScale} s: ${last}`);
}

// The tour's key notation as puppeteer's key names.
function keyName(key) {
  if (key === '{Space}') return 'Space';
  if (key === '{Enter}') return 'Enter';
  if (/^\d$/.test(key)) return 'Digit' + key;
  if (key.length === 1) return key;
  fail('the tour has a key this test cannot press: ' + key);
}

async function waitFor(page, predicate, what, seconds = 20, ...args) {
  try {
    await page.waitForFunction(predicate, { timeout: seconds * timeScale * 1000, polling: 50 }, ...args);
  } catch (e) {
    await failShowing(page, what);
  }
}

// Largest absolute sample in the analyser's window, within 3 s.
async function loudness(page) {
  return page.evaluate(async () => {
    let peak = 0;
    for (let round = 0; round < 30 && peak === 0; ++round) {
      if (!zeb.audio) return -1;
      const samples = new Float32Array(zeb.audio.analyser.fftSize);
      zeb.audio.analyser.getFloatTimeDomainData(samples);
      for (const s of samples) peak = Math.max(peak, Math.abs(s));
      if (peak === 0) await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return peak;
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const ticksPerSecond = Number(childProcess.execFileSync('getconf', ['CLK_TCK']).toString()) || 100;

// CPU ticks (user + system) of each thread of a process, by thread name; {} once it has gone.
function threadTicks(pid) {
  const ticks = {};
  let tasks = [];
  try {
    tasks = fs.readdirSync(`/proc/${pid}/task`);
  } catch (e) {
    return ticks;
  }
  for (const task of tasks) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/task/${task}/stat`, 'latin1');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks[name] = (ticks[name] || 0) + Number(fields[11]) + Number(fields[12]);
    } catch (e) {
      // the thread ended meanwhile
    }
  }
  return ticks;
}

function addTicks(into, ticks) {
  for (const [name, n] of Object.entries(ticks)) into[name] = (into[name] || 0) + n;
  return into;
}

const percentOf = (ticks, seconds) => Math.round((ticks / ticksPerSecond / seconds) * 1000) / 10;

// What one state costs over `seconds`, in % of one core, measured in the tab and in the window
// at the same time: the browser's renderer processes together (every thread, from /proc; the
// other tabs are blank), the page's main thread alone (DevTools' TaskDuration), the GPU process
// (which composites the tab's pictures) and the pictures the page put up; the window's process
// (every thread) and the pictures it put up.
async function measureState(browser, page, window, seconds) {
  // Both settle first. A screen's code that has just become hot is compiled again, optimised,
  // on V8's threads for a few seconds.
  await sleep(5000);
  const system = await browser.target().createCDPSession();
  const pidsOf = async (type) => (await system.send('SystemInfo.getProcessInfo')).processInfo
    .filter((p) => p.type === type).map((p) => p.id);
  const processTicks = (pids) => pids.reduce((all, pid) => addTicks(all, threadTicks(pid)), {});
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskSeconds = async () =>
    (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const pids = await pidsOf('renderer'), gpuPids = await pidsOf('GPU');
  const r0 = processTicks(pids), g0 = processTicks(gpuPids), t0 = await taskSeconds();
  const p0 = await page.evaluate(() => zeb.pictures);
  const w0 = window ? await window.sample() : null;
  const began = Date.now();
  await sleep(seconds * 1000);
  const r1 = processTicks(pids), g1 = processTicks(gpuPids), t1 = await taskSeconds();
  const p1 = await page.evaluate(() => zeb.pictures);
  const w1 = window ? await window.sample() : null;
  const wall = (Date.now() - began) / 1000;
  await session.detach();
  await system.detach();
  const threads = {};
  for (const [name, n] of Object.entries(r1)) if (n - (r0[name] || 0) > 0) threads[name] = percentOf(n - (r0[name] || 0), wall);
  const sum = (ticks) => Object.values(ticks).reduce((a, b) => a + b, 0);
  const figures = {
    browser: { renderers: percentOf(sum(r1) - sum(r0), wall), mainThread: Math.round(((t1 - t0) / wall) * 1000) / 10,
               gpu: percentOf(sum(g1) - sum(g0), wall), pictures: p1 - p0, threads },
  };
  if (window) {
    figures.window = { cpu: percentOf(w1.ticks - w0.ticks, wall),
                       pictures: w1.pictures === null || w0.pictures === null ? null : w1.pictures - w0.pictures };
  }
  return figures;
}

// The window: the native program in an X server of its own, keys typed with xdotool, its screens
// told by their exported pictures (window_compare), its music through SDL's disk driver, its
// pictures counted by the program itself (ZEBDISK_COUNTS, written on SIGUSR1). Null, with the
// reason printed, where the machine lacks a part of it.
async function startWindow(scratch) {
  const compare = path.join(edition, '..', 'tests', 'window_compare');
  for (const tool of ['Xvfb', 'xdotool', 'xwd']) {
    try {
      childProcess.execFileSync('sh', ['-c', `command -v ${tool}`], { stdio: 'ignore' });
    } catch (e) {
      console.log(`the window is not measured: no ${tool}`);
      return null;
    }
  }
  if (!fs.existsSync(path.join(edition, 'zebdisk')) || !fs.existsSync(compare)) {
    console.log(`the window is not measured: no ${edition}/zebdisk or ${compare} (build the native tree first)`);
    return null;
  }
  const xvfb = childProcess.spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
                                  { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve) => {
    let text = '';
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.on('exit', () => resolve(null));
  });
  if (!display) {
    console.log('the window is not measured: Xvfb did not start');
    return null;
  }
  const env = { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'disk', SDL_DISKAUDIOFILE: path.join(scratch, 'music.raw'),
                SDL_DISKAUDIODELAY: '48', ZEBDISK_COUNTS: path.join(scratch, 'counts.txt'), LC_ALL: 'C.UTF-8' };
  let program = null, windowId = null, shots = 0;
  const xdotool = (...args) => childProcess.execFileSync('xdotool', args, { env, timeout: 30000 }).toString().trim();
  const window = {
    // Starts the program afresh and waits for its window.
    async start() {
      window.stop();
      program = childProcess.spawn('./zebdisk', [], { cwd: edition, env, stdio: 'ignore' });
      windowId = xdotool('search', '--sync', '--name', '^ZEB-DISK 04/94$').split('\n')[0];
      xdotool('windowfocus', '--sync', windowId);
    },
    key(name) {
      xdotool('key', '--window', windowId, name);
    },
    // Waits until the window shows exactly the export's picture of `stem`.
    async expect(stem, options = {}) {
      const shot = path.join(scratch, 'shot.xwd');
      const args = [shot, path.join(archive, 'screens', stem + '.png')];
      if (options.twinkles) args.push('--twinkles');
      const deadline = Date.now() + 60000;
      let last = '';
      while (Date.now() < deadline) {
        ++shots;
        childProcess.execFileSync('xwd', ['-silent', '-id', windowId, '-out', shot], { env });
        const result = childProcess.spawnSync(compare, args);
        if (result.status === 0) return;
        last = result.stdout.toString().trim();
        await sleep(250);
      }
      fail(`the window does not show ${stem}: ${last}`);
    },
    // The program's CPU ticks so far, and the pictures it has put up (null when it does not say).
    async sample() {
      const ticks = Object.values(threadTicks(program.pid)).reduce((a, b) => a + b, 0);
      const file = env.ZEBDISK_COUNTS;
      fs.rmSync(file, { force: true });
      // Only a program that answers SIGUSR1 is asked: the signal would end any other.
      const caught = /^SigCgt:\s*([0-9a-f]+)/m.exec(fs.readFileSync(`/proc/${program.pid}/status`, 'latin1'));
      if (!caught || !(BigInt('0x' + caught[1]) & (1n << 9n))) return { ticks, pictures: null };
      program.kill('SIGUSR1');
      let pictures = null;
      for (let i = 0; i < 30 && pictures === null; ++i) {
        await sleep(100);
        if (!fs.existsSync(file)) continue;
        const line = fs.readFileSync(file, 'utf8').split('\n').find((l) => l.startsWith('pictures '));
        if (line) pictures = Number(line.split(' ')[1]);
      }
      return { ticks, pictures };
    },
    stop() {
      if (program && program.exitCode === null) program.kill('SIGTERM');
      program = null;
    },
    close() {
      window.stop();
      xvfb.kill('SIGTERM');
    },
  };
  return window;
}

// The farewell screen with `typed` typed into it, as the replay shows it: the picture a page
// must show once the same text came in through its keyboard field.
function farewellTyped(typed) {
  const out = fs.mkdtempSync(path.join(require('os').tmpdir(), 'zeb-farewell-'));
  const run = require('child_process').spawnSync(replay, ['--keys', '-', '--out', out], { input: 'nq' + typed });
  if (run.status !== 3) fail(`the replay of the typed farewell ended with ${run.status}: ${run.stderr}`);
  const last = fs.readdirSync(out).filter((f) => /^\d+\.png$/.test(f)).sort().pop();
  const picture = readPng(path.join(out, last));
  fs.rmSync(out, { recursive: true, force: true });
  return picture;
}

// Where a tap or a click types the tour's key on the screen shown: the middle of the choice of
// that key (as typed, else the same letter in the other case), in the page's coordinates; on a
// screen without choices (a page), the middle of the picture. Null: the screen offers choices
// but none for this key.
async function pointFor(page, key) {
  return page.evaluate((key) => {
    const canvas = document.getElementById('screen');
    const r = canvas.getBoundingClientRect();
    const at = (x, y) => ({ x: r.left + ((x + 0.5) * r.width) / canvas.width, y: r.top + ((y + 0.5) * r.height) / canvas.height });
    if (!zeb.choices.length) return { ...at(canvas.width / 2, canvas.height / 2), choice: null };
    const choice = zeb.choices.find((c) => c.key === key) ||
                   zeb.choices.find((c) => c.key.toLowerCase() === key.toLowerCase());
    if (!choice) return null;
    return { ...at((choice.x0 + choice.x1) >> 1, (choice.y0 + choice.y1) >> 1), choice };
  }, key);
}

// The export's tour by taps (an emulated phone: touch, device pixel ratio 3) or by mouse clicks
// on the page's buttons alone, never on the picture and no key event at all: a choice's button,
// "Weiter" on a page, at the farewell "Tastatur" and "Eingabe beenden", then "Neu starten". At
// every step the canvas must be the export's picture, as in the key tour, every button has a
// finger's size and says what it answers, and (`axe`) the page has no accessibility fault.
// Text typed into the keyboard field (as an input method types: no key events) must be echoed,
// umlauts included.
// With `english`, the page speaks English (as it does for a reader whose browser prefers no
// German): its buttons say their English words, and at every step the screen's text is the
// export's English of that screen, in a region that says it is English; switched back, German.
async function pointerTour(browser, tour, errors, { name, viewport, touch, axe, english, checks }) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(viewport);
  if (english) await page.evaluateOnNewDocument(() => localStorage.setItem('zebdisk-language', 'en'));
  await page.evaluateOnNewDocument(() => {
    window.__keyEvents = 0;
    window.__pictureTouched = 0;
    for (const type of ['keydown', 'keypress', 'keyup']) window.addEventListener(type, () => ++window.__keyEvents, true);
    window.addEventListener('pointerdown', (event) => { if (event.target.id === 'screen') ++window.__pictureTouched; }, true);
  });
  await page.goto(indexUrl);
  await waitFor(page, () => window.zeb && zeb.firstPictureMs !== null, `${name}: no picture 10 s after loading`, 10);
  const layout = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const c = document.getElementById('choices').getBoundingClientRect();
    return { top: r.top, left: r.left, width: r.width, height: r.height, pageWidth: document.documentElement.scrollWidth,
             choices: { left: c.left, top: c.top, width: c.width, height: c.height } };
  });
  // A 4:3 picture; upright, at the top over the full width with the buttons below it; turned, or
  // on a desktop, the buttons in a column beside it. Nothing wider than the screen.
  const portrait = viewport.height > viewport.width;
  const apart = (a, b) => a.left >= b.left + b.width - 1 || b.left >= a.left + a.width - 1 ||
                          a.top >= b.top + b.height - 1 || b.top >= a.top + a.height - 1;
  if (Math.abs(layout.height - (layout.width * 3) / 4) > 1 || (portrait && (layout.top !== 0 || layout.width !== viewport.width)) ||
      layout.choices.width < 150 || !apart(layout, layout.choices) || layout.pageWidth > viewport.width)
    fail(`${name}: the picture and its buttons are laid out at ${JSON.stringify(layout)}`);
  const press = async (button) => {
    if (touch) await button.tap();
    else await button.click();
  };
  // The button of the row that says `label`, once the row offers it.
  const word = (key) => page.evaluate((key) => zebWords.word(key), key);
  const buttonNamed = async (label, stem) => {
    const deadline = Date.now() + 10000 * timeScale;
    for (;;) {
      for (const button of await page.$$('#choices button'))
        if ((await button.evaluate((e) => e.textContent)) === label) return button;
      if (Date.now() > deadline) {
        const labels = await page.$$eval('#choices button', (bs) => bs.map((b) => b.textContent));
        fail(`${name}: no button "${label}" at ${stem}: ${labels.join(' | ')}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  };
  const checkButtons = async (stem) => {
    const faults = await page.evaluate(() => [...document.querySelectorAll('#choices button, #bar button')]
      .filter((b) => b.getClientRects().length && getComputedStyle(b).display !== 'none')
      .map((b) => ({ label: b.textContent.trim() || b.getAttribute('aria-label'), r: b.getBoundingClientRect() }))
      .filter(({ label, r }) => r.width < 44 || r.height < 44 || label.length <= 1)
      .map(({ label, r }) => `${label} ${Math.round(r.width)}x${Math.round(r.height)}`));
    if (faults.length) fail(`${name}: buttons at ${stem} smaller than a finger, or only a letter: ${faults.join(' | ')}`);
  };
  let heard = false, steps = 0;
  for (const [key, stem, flags] of tour) {
    const options = { twinkles: flags === 'twinkles' };
    if (stem.endsWith('-device-dialog')) options.top = 192;
    await expectScreen(page, stem, options);
    await checkButtons(stem);
    if (english) await checks.expectText(page, stem, 'en');
    if (axe) await axe(page, `${name}, ${stem}`);
    if (stem.endsWith('-main-menu') && !heard) {
      const peak = await loudness(page);
      if (!(peak > 0.01)) fail(`${name}: the music is silent after the sound setup (peak ${peak})`);
      heard = true;
      // The bar's sound button silences the music and brings it back, saying which; the slider
      // sets its volume.
      if (!touch) {
        const gain = () => page.evaluate(() => zeb.audio.gain.gain.value);
        const said = () => page.$eval('#sound', (b) => b.getAttribute('aria-label') + ' ' + b.hasAttribute('aria-pressed'));
        const slide = (value) => page.$eval('#volume', (v, to) => { v.value = to; v.dispatchEvent(new Event('input')); }, value);
        await page.click('#sound');
        const off = await gain(), offSaid = await said();
        await page.click('#sound');
        const on = await gain(), onSaid = await said();
        await slide(40);
        const forty = await gain();
        await slide(100);
        if (off !== 0 || on !== 1 || Math.abs(forty - 0.4) > 1e-6 || (await gain()) !== 1)
          fail(`${name}: sound off, on and the volume at 40 give the gains ${[off, on, forty]}`);
        if (offSaid !== 'Ton: aus false' || onSaid !== 'Ton: an false')
          fail(`${name}: the sound button says "${offSaid}" when off and "${onSaid}" when on`);
      }
    }
    ++steps;
    if (key === '{Enter}') {
      // The farewell: its keyboard button focuses the keyboard field, then the keyboard types.
      await press(await buttonNamed(await word('keyboard'), stem));
      await waitFor(page, () => document.activeElement && document.activeElement.id === 'typing',
                    `${name}: the keyboard button at the farewell brings up no keyboard`, 5);
      // A word an input method composes shows before it is taken.
      if (touch) {
        const cdp = await page.createCDPSession();
        await cdp.send('Input.imeSetComposition', { text: 'Gr', selectionStart: 2, selectionEnd: 2 });
        const composing = await page.$eval('#typing', (field) => {
          const r = field.getBoundingClientRect();
          return { value: field.value, width: r.width, height: r.height, opacity: getComputedStyle(field).opacity };
        });
        if (composing.value !== 'Gr' || composing.width < 100 || composing.height < 40 || composing.opacity !== '1')
          fail(`${name}: a word being composed does not show: ${JSON.stringify(composing)}`);
        await cdp.send('Input.insertText', { text: 'Gr' });
        await cdp.detach();
        await page.keyboard.sendCharacter('üße');
      } else {
        await page.keyboard.sendCharacter('Grüße');
      }
      await page.evaluate((want) => { want.rgb = Uint8Array.from(atob(want.rgb), (c) => c.charCodeAt(0)); window.__want = want; },
                          farewellTyped('Grüße'));
      await waitFor(page, () => window.__compare() === '', `${name}: the farewell does not echo what its keyboard typed`, 10);
      const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
      if (focused !== 'typing') fail(`${name}: the keyboard field lost the focus while typing (to ${focused})`);
      const keyboards = await page.$$eval('button', (bs, label) => bs.filter((b) => b.textContent.trim() === label && b.getClientRects().length).length,
                                          await word('keyboard'));
      if (keyboards !== 1) fail(`${name}: ${keyboards} keyboard buttons at the farewell`);
      if (axe) await axe(page, `${name}, the farewell while typing`);
      await press(await buttonNamed(await word('endLine'), stem));
      continue;
    }
    const choice = await page.evaluate((key) => zeb.choices.find((c) => c.key === key) ||
                                                zeb.choices.find((c) => c.key.toLowerCase() === key.toLowerCase()) || null,
                                        key === '{Space}' ? ' ' : key);
    const noChoices = await page.evaluate(() => zeb.choices.length === 0);
    if (!choice && !noChoices) fail(`${name}: ${stem} offers no choice for the key ${key}`);
    const label = choice ? await page.evaluate((c) => {
      const shown = zebWords.label(c.label, zebDocument.translate);
      return shown.includes(c.key) ? shown : c.key + ' ' + shown;
    }, choice) : await word('next');
    await press(await buttonNamed(label, stem));
  }
  await waitFor(page, () => /zu Ende|has ended/.test(document.getElementById('message').textContent),
                `${name}: no word of how to start again after the farewell`);
  // The line leaves the page's buttons free; its button starts the edition again.
  const covered = await page.evaluate(() => {
    const line = document.getElementById('message').getBoundingClientRect();
    return [...document.querySelectorAll('#bar button, #choices button')].filter((b) => b.getClientRects().length)
      .filter((b) => {
        const r = b.getBoundingClientRect();
        return !(r.right <= line.left || r.left >= line.right || r.bottom <= line.top || r.top >= line.bottom);
      }).map((b) => b.textContent.trim() || b.getAttribute('aria-label'));
  });
  if (covered.length) fail(`${name}: the end line covers the buttons ${covered.join(', ')}`);
  if (axe) await axe(page, `${name}, the end`);
  await press(await buttonNamed(await word('restart'), 'the end'));
  await expectScreen(page, tour[0][1], {}, 10);
  if (english) {
    // Back to German, on the Text panel's switch.
    await press(await page.$('#text-button'));
    await press(await page.$('#languages button[lang="de"]'));
    await checks.expectText(page, tour[0][1]);
  }
  const { keyEvents, pictureTouched } = await page.evaluate(() => ({ keyEvents: window.__keyEvents, pictureTouched: window.__pictureTouched }));
  if (keyEvents !== 0) fail(`${name}: ${keyEvents} key events reached the page`);
  if (pictureTouched !== 0) fail(`${name}: the picture was pressed ${pictureTouched} times`);
  await page.close();
  console.log(`PASS: ${name}: the tour in ${steps} ${touch ? 'taps' : 'clicks'} on the page's buttons, every screen as exported, ` +
              `no key event${axe ? ', no accessibility fault' : ''}${english ? ', the text in English and German again' : ''}; ` +
              'the typed farewell; restart');
}

(async () => {
  if (!fs.existsSync(path.join(archive, 'tour.txt'))) fail('no ' + archive + '/tour.txt (make web)');
  const tour = fs.readFileSync(path.join(archive, 'tour.txt'), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
  const checks = documentChecks({ archive, fail, expectScreen, keyName });
  const readers = readerChecks({ site, archive, indexUrl, fail, expectScreen, keyName, waitFor, timeScale });

  // A reader whose browser prefers German gets the page in German: the tours read its German words.
  const args = ['--mute-audio', '--lang=de-DE', '--accept-lang=de-DE'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  const figures = {};
  try {
    let page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // Chromium warns of what it means to drop (ScriptProcessorNode, for one).
    const deprecations = [];
    const watchConsole = (tab) => tab.on('console', (message) => {
      if (/deprecat/i.test(message.text())) deprecations.push(message.text());
    });
    watchConsole(page);
    await page.setViewport({ width: 640, height: 480 });

    // The picture fills a 640x480 viewport 1:1.
    await page.goto(indexUrl);
    await waitFor(page, () => window.zeb && zeb.firstPictureMs !== null, 'no picture 30 s after loading', 30);
    figures.welcomeMs = await page.evaluate(() => zeb.firstPictureMs);
    const box = await page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height].join(',');
    });
    if (box !== '0,0,640,480') fail('in a 640x480 viewport the canvas covers ' + box);

    // The whole tour; after the sound setup's rate, the music must be audible.
    let pressed = 0, heard = false;
    const tourStarted = Date.now();
    for (const [key, stem, flags] of tour) {
      const options = { twinkles: flags === 'twinkles' };
      // The replay lists its own two devices, the page the browser's: only the header (12 rows) is alike.
      if (stem.endsWith('-device-dialog')) options.top = 192;
      await expectScreen(page, stem, options);
      await checks.expectText(page, stem);
      if (stem.endsWith('-main-menu') && !heard) {
        const peak = await loudness(page);
        if (!(peak > 0.01)) fail(`the music is silent after the sound setup (peak ${peak})`);
        figures.musicPeak = peak;
        heard = true;
      }
      await page.keyboard.press(keyName(key));
      ++pressed;
      progress(`screen ${pressed} of ${tour.length}: ${stem}, key ${key}`);
    }
    await waitFor(page, () => /zu Ende/.test(document.getElementById('message').textContent),
                  'no word of how to start again after the farewell');
    figures.tourSeconds = (Date.now() - tourStarted) / 1000;
    // The fade: the last block played is a small part of the loudest of the blocks before it
    // (about 1.3 s of music at 8000 Hz); then the sound stops altogether.
    const after = await page.evaluate(() => ({ audio: zeb.audio, peaks: zeb.peaks }));
    if (after.audio !== null) fail('the music still plays after the end');
    const loudest = Math.max(...after.peaks), lastPeak = after.peaks[after.peaks.length - 1];
    if (!(loudest > 0.01 && lastPeak < loudest / 8))
      fail(`no fade at the end: last block ${lastPeak}, the loudest before it ${loudest}`);
    figures.fade = { loudest, last: lastPeak };
    // The music of the tour, from the sound setup to the fade: how long, and how often the ring
    // ran dry (reported, not held to: a machine busy enough stalls any tab).
    figures.tourMusic = await page.evaluate(() => zeb.musicPlayed[zeb.musicPlayed.length - 1]);
    const farewell = tour[tour.length - 1][1];
    await expectScreen(page, farewell, {}, 5);  // the last screen stays
    // (typed text aside: the farewell's picture is compared before the typing)

    // A key starts the edition again.
    await page.keyboard.press('x');
    await expectScreen(page, tour[0][1], {}, 10);
    await waitFor(page, () => document.getElementById('message').textContent === '', 'the end message stays');
    if (await page.evaluate(() => location.hash !== '')) fail('after the restart the address is ' + page.url());
    console.log(`PASS: tour of ${pressed} keys, every screen and its text as exported; music on and silent after the fade; restart`);

    // The same tour by taps on a phone, upright and turned, and by mouse on a desktop.
    const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    await pointerTour(browser, tour, errors, { name: 'phone, portrait', touch: true, viewport: { width: 390, height: 844, ...phone }, axe: readers.axe });
    await pointerTour(browser, tour, errors, { name: 'phone, landscape, in English', touch: true, viewport: { width: 844, height: 390, ...phone },
                                               english: true, checks });
    await pointerTour(browser, tour, errors, { name: 'desktop, mouse', touch: false, viewport: { width: 1280, height: 800 }, axe: readers.axe });
    await readers.keyboardTour(browser, tour, errors);
    await readers.screenReaderTour(browser, tour, errors);
    await readers.pages(browser, tour, errors);

    // The contact sheet on the phone: laid out for its width, one column of screens, and every
    // link a finger's size (44 CSS pixels at least) or a whole picture.
    {
      const sheet = await browser.newPage();
      await sheet.setViewport({ width: 390, height: 844, ...phone });
      await sheet.goto('file://' + path.join(archive, 'index.html'));
      const facts = await sheet.evaluate(() => ({
        width: document.documentElement.scrollWidth,
        lefts: [...new Set([...document.querySelectorAll('figure')].map((f) => Math.round(f.getBoundingClientRect().left)))],
        small: [...document.querySelectorAll('a')].filter((a) => a.getClientRects().length)  // the other language's are not shown
          .map((a) => a.getBoundingClientRect())
          .filter((r) => r.width < 44 || r.height < 44).length,
      }));
      if (facts.width > 390 || facts.lefts.length !== 1 || facts.small !== 0)
        fail('the contact sheet on a phone: ' + JSON.stringify(facts));
      await sheet.close();
    }
    // The site's icon is the edition's (a PNG), where a browser asks for it.
    const icon = fs.readFileSync(path.join(site, 'favicon.ico'));
    if (!icon.subarray(1, 4).equals(Buffer.from('PNG'))) fail('favicon.ico is not the edition\'s PNG icon');

    // A tab of its own from here on, so that the tour's work does not count in the figures;
    // a new document each time, since a changed #keys in the same one reloads the page.
    await page.close();
    page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    watchConsole(page);
    await page.setViewport({ width: 640, height: 480 });
    const open = async (hash) => {
      await page.goto('about:blank');
      await page.goto(indexUrl + hash);
    };

    // What the states of a reader's visit cost, the tab and the window side by side over the same
    // seconds: the welcome screen (text mode: the cursor blinks), the main menu without music and
    // with it (8000 Hz; in the tab a click is the gesture that lets it play), the twinkling stars
    // of the notes and the farewell screen with music.
    const mainMenu = tour.find(([, stem]) => stem.endsWith('-main-menu'))[1];
    const [, notesRules] = tour.find(([, stem]) => stem.startsWith('05-notes-01'));
    const [, twinkling] = tour.find(([, , flags]) => flags === 'twinkles');
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zebdisk-web-'));
    const window = await startWindow(scratch);
    const seconds = 10;
    const both = async (stem, options, browserKeys, windowKeys) => {
      for (const key of browserKeys) await page.keyboard.press(key);
      if (window) for (const key of windowKeys) window.key(key);
      await expectScreen(page, stem, options);
      if (window) await window.expect(stem, options);
    };
    try {
      figures.states = {};
      await open('');
      if (window) await window.start();
      await both(tour[0][1], {}, [], []);
      figures.states.welcome = await measureState(browser, page, window, seconds);
      await open('#keys=n');
      await both(mainMenu, {}, [], ['n']);
      figures.menuLinkMs = await page.evaluate(() => zeb.firstPictureMs - zeb.startedMs);
      figures.states.menu = await measureState(browser, page, window, seconds);
      await open('#keys=ja3');
      if (window) await window.start();
      await both(mainMenu, {}, [], ['j', 'a', '3']);
      await page.click('#screen');
      await waitFor(page, () => zeb.audio && zeb.audio.context.state === 'running', 'a click does not start the music', 5);
      figures.states.menuWithMusic = await measureState(browser, page, window, seconds);
      await both(notesRules, {}, ['h'], ['h']);
      await both(twinkling, { twinkles: true }, ['x'], ['x']);
      figures.states.starsWithMusic = await measureState(browser, page, window, seconds);
      await both(mainMenu, {}, ['x'], ['x']);
      await both(farewell, {}, ['q'], ['q']);
      figures.states.farewellWithMusic = await measureState(browser, page, window, seconds);
      figures.statesMusic = await page.evaluate(() => ({ seconds: zeb.audio.played / zeb.audio.rate,
                                                         underruns: zeb.audio.underruns }));
      // What the same number of pictures costs Chromium on a canvas that changes one pixel a
      // picture and runs no program: the least a state with pictures can cost in this browser.
      figures.floors = {};
      for (const state of ['welcome', 'starsWithMusic']) {
        const { pictures } = figures.states[state].browser;
        if (!pictures) continue;
        await page.goto('about:blank');
        await page.goto('file://' + path.join(__dirname, 'floor.html') + '?ms=' + Math.round((seconds * 1000) / pictures));
        figures.floors[state] = (await measureState(browser, page, null, seconds)).browser;
        delete figures.floors[state].threads;
      }
    } finally {
      if (window) window.close();
      fs.rmSync(scratch, { recursive: true, force: true });
    }

    // Deep links: "nP" opens the PD tip; a bad script says so and the edition starts as usual.
    await open('#keys=nP');
    const pdTipPage = fs.readdirSync(path.join(archive, 'screens')).find((f) => /-pd-tip-01-.*[^x]\.png$/.test(f)).replace('.png', '');
    await expectScreen(page, pdTipPage);
    // A canvas the browser gave back blank (a lost context) shows the picture again, though the
    // page waits for a key and draws nothing new.
    await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const context = canvas.getContext('2d');
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
      canvas.dispatchEvent(new Event('contextrestored'));
    });
    await expectScreen(page, pdTipPage, {}, 2);
    await open('#keys=' + encodeURIComponent('n{Foo}'));
    await expectScreen(page, tour[0][1]);
    const message = await page.evaluate(() => document.getElementById('message').textContent);
    if (!/unknown key \{Foo\}/.test(message)) fail('a bad deep link shows no message, but: ' + JSON.stringify(message));
    // From the contact sheet: a twinkling page's "live" link, clicked, opens it with its stars.
    await page.goto('about:blank');
    await page.goto('file://' + path.join(archive, 'index.html'));
    await Promise.all([
      page.waitForNavigation(),
      page.evaluate((stem) => {
        const figure = [...document.querySelectorAll('figure')].find((f) => f.querySelector(`img[src="screens/${stem}.png"]`));
        [...figure.querySelectorAll('a')].find((a) => a.textContent === 'live').click();
      }, twinkling),
    ]);
    await expectScreen(page, twinkling, { twinkles: true });
    console.log('PASS: deep links (#keys=nP opens the PD tip, again after the canvas came back blank; the contact sheet\'s link opens ' + twinkling +
                '; a bad one is named on the page)');

    // The address of every screen, the search, the text beside the picture.
    figures.backMs = await checks.backAndForward(page, indexUrl, tour);
    figures.pastedLinkMs = await checks.pastedLink(page, indexUrl, tour);
    await checks.typing(page, indexUrl, tour);
    await checks.search(page, indexUrl, 'file://' + path.join(archive, 'index.html'), tour);
    await checks.sheetLanguages(page, 'file://' + path.join(archive, 'index.html'));
    const pdTip = tour.find(([, stem]) => /-pd-tip-01-/.test(stem))[1];
    await checks.textPanel(page, indexUrl, pdTip);

    // The whole tour as one deep link: keys as fast as the program asks for them (the stars
    // get theirs after 1000 polls, as in the replay), for the drawing time.
    await open('#keys=' + encodeURIComponent(tour.map(([key]) => key).join('')));
    await waitFor(page, () => /zu Ende/.test(document.getElementById('message').textContent),
                  'the tour as a deep link does not reach the end', 60);
    Object.assign(figures, await page.evaluate(() => ({
      linkTourMs: performance.now() - zeb.startedMs,
      linkBusyMs: performance.now() - zeb.startedMs - zeb.waitedMs,
      linkPresentMs: zeb.presentMs,
      linkRanMs: zeb.ranMs,
      linkAudioOpenMs: zeb.audioOpenMs,
      linkPictures: zeb.pictures,
    })));
    // The program's drawing: its own run time (as it measures it between its waits) but for
    // putting up pictures and opening the sound output; what the waits themselves cost
    // (Asyncify's unwinding and rewinding, the page's timers) is busy time beyond that.
    figures.linkDrawingMs = figures.linkRanMs - figures.linkPresentMs - figures.linkAudioOpenMs;
    figures.linkWaitOverheadMs = figures.linkBusyMs - figures.linkRanMs;
    figures.served = await offlineChecks({ site, archive, fail, expectScreen, waitFor, tour }).run(browser, errors);
    figures.lighthouse = await readerChecks.lighthouse(browser, site, fail);
    figures.memory = await memoryRun({ site, fail, timeScale });
    if (errors.length) fail('errors on the page: ' + errors.join('; '));
    if (deprecations.length) fail('Chromium warns: ' + deprecations.join('; '));
  } finally {
    await browser.close();
  }
  const sizes = {};
  for (const file of ['index.html', 'zebdisk.js', 'zebdisk.wasm', 'zebdisk.deferred.wasm', 'zebdisk-page.js', 'zebdisk-early.js',
                      'zeb1.mod']) {
    const data = fs.readFileSync(path.join(site, file));
    sizes[file] = { bytes: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length };
  }
  const total = Object.values(sizes).reduce((sum, s) => ({ bytes: sum.bytes + s.bytes, gzip: sum.gzip + s.gzip }), { bytes: 0, gzip: 0 });
  console.log('FIGURES ' + JSON.stringify({ ...figures, sizes, total }));
})().catch((error) => fail(error.stack || String(error)));
