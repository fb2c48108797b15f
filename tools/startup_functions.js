// Writes platform/browser/startup_functions.txt: the functions the browser edition runs from its
// start until the welcome screen waits for the reader's first key. The build keeps those in
// zebdisk.wasm and moves every other function into zebdisk.deferred.wasm, which the page fetches
// while the welcome screen is read.
//
// It runs the whole module (built with its functions' names), instrumented to note every function
// it enters, in Debian's Chromium on the built site, and reads back what ran.
//   node startup_functions.js SITE_DIR NAMED_WASM LIST
// (make web-startup does this for build-web.)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('../tests/web/node_modules/puppeteer-core');
const { serveSite } = require('../tests/web/site_server.js');
const { functions } = require('./wasm_module');

const [site, named, list] = process.argv.slice(2);
if (!site || !named || !list) {
  console.error('usage: node startup_functions.js SITE_DIR NAMED_WASM LIST');
  process.exit(2);
}

// A name as wasm-split reads it: every byte outside its set of name characters as \hh.
const nameCharacters = /[A-Za-z0-9!#$%&'*+\-./:<=>?@\\^_`|~]/;
const escaped = (name) => Array.from(Buffer.from(name, 'utf8'))
  .map((byte) => (byte < 0x80 && nameCharacters.test(String.fromCharCode(byte)) ? String.fromCharCode(byte)
                                                                                  : '\\' + byte.toString(16).padStart(2, '0')))
  .join('');

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zebdisk-startup-'));
  const instrumented = path.join(work, 'zebdisk.wasm');
  execFileSync('wasm-split', ['--instrument', '--enable-mutable-globals', named, '-o', instrumented]);
  const server = await serveSite(site, { extra: { '/zebdisk.wasm': instrumented } });
  const args = ['--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  let profile;
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = function (...args) {
        return instantiate.apply(this, args).then((result) => {
          window.zebInstance = result.instance || result;
          return result;
        });
      };
    });
    await page.goto(server.url);
    // Until the welcome screen has blinked its cursor a few times, waiting for a key.
    await page.waitForFunction(() => window.zeb && zeb.waitsForKey && zeb.pictures >= 4 && window.zebInstance,
                               { timeout: 60000 });
    profile = Buffer.from(await page.evaluate(() => {
      const exports = window.zebInstance.exports;
      const memory = Object.values(exports).find((value) => value instanceof WebAssembly.Memory);
      const at = memory.grow(1) * 65536;
      const size = exports.__write_profile(at, 65536);
      return Array.from(new Uint8Array(memory.buffer, at, size));
    }));
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }

  // The profile: the module's hash (8 bytes), then for every function it defines the moment it
  // was first entered (4 bytes), 0 for one that never ran.
  const { imported, defined, names } = functions(fs.readFileSync(named));
  if (profile.length !== 8 + 4 * defined) throw new Error(`a profile of ${profile.length} bytes for ${defined} functions`);
  const ran = [];
  for (let index = 0; index < defined; ++index) {
    if (!profile.readUInt32LE(8 + 4 * index)) continue;
    const name = names.get(imported + index);
    if (!name) throw new Error(`function ${imported + index} has no name (link with --profiling-funcs)`);
    ran.push(escaped(name));
  }
  ran.sort();
  fs.writeFileSync(list, '# The functions the browser edition runs until the welcome screen waits for its first key,\n' +
                         '# as wasm-split names them. Written by tools/startup_functions.js (make web-startup).\n' +
                         ran.join('\n') + '\n');
  console.log(`${list}: ${ran.length} of ${defined} functions`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
