// The edition served over HTTP, as a reader on a train meets it: compressed on the wire, its
// first paint and first live picture on slow phone lines (figures), installable, working
// offline after one visit (the edition, a deep link, the search, the archive), a new build
// replacing the old one's files without mixing them, "Weiterlesen" where the reader left off,
// and the corner buttons of a 4:3 tab fading while the pointer rests.
// Used by browser_tour.js, which hands in its way of waiting for an exported picture.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PredefinedNetworkConditions } = require('puppeteer-core');
const { serveSite } = require('./site_server');

module.exports = function offlineChecks({ site, archive, fail, expectScreen, waitFor, tour }) {
  const mainMenu = tour.find(([, stem]) => stem.endsWith('-main-menu'))[1];
  const pdTip = tour.find(([, stem]) => /-pd-tip-01-/.test(stem))[1];

  // What a cold visit on a slow line costs: the first paint, the first live picture, and the
  // main menu by its link. Figures only.
  async function slowLines(browser, server) {
    const figures = {};
    for (const line of ['Fast 3G', 'Slow 3G']) {
      for (const [what, hash, stem] of [['welcome', '', tour[0][1]], ['menu', '#keys=n', mainMenu]]) {
        const context = await browser.createBrowserContext();  // a cold cache
        const page = await context.newPage();
        await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
        await page.emulateNetworkConditions(PredefinedNetworkConditions[line]);
        await page.goto(server.url + 'index.html' + hash, { waitUntil: 'domcontentloaded', timeout: 120000 });
        await expectScreen(page, stem, {}, 120);
        // The bytes that came before the first picture, and all of them until the screen.
        const times = await page.evaluate(() => {
          const all = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
          const sum = (entries) => entries.reduce((total, r) => total + r.transferSize, 0);
          return { paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
                   picture: zeb.firstPictureMs,
                   before: sum(all.filter((r) => r.responseEnd <= zeb.firstPictureMs)), bytes: sum(all) };
        });
        figures[`${line}, ${what}`] = { firstPaintMs: Math.round(times.paint), firstPictureMs: Math.round(times.picture),
                                        beforePicture: times.before, transferred: times.bytes };
        await context.close();
      }
    }
    return figures;
  }

  // On a slow line the welcome screen is up before the rest of the program has come: a key
  // pressed then waits for it, with a word on the page, and takes the reader on; no function of
  // the rest was called before the page had joined it to the program.
  async function keyBeforeTheRest(browser, server) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 3G']);
      await page.goto(server.url + 'index.html', { waitUntil: 'domcontentloaded', timeout: 120000 });
      await expectScreen(page, tour[0][1], {}, 120);
      const early = await page.evaluate(() => !zeb.restLoaded);
      await page.keyboard.press('n');
      const said = await page.$eval('#message', (line) => line.textContent);
      await expectScreen(page, mainMenu, {}, 120);
      const after = await page.evaluate(() => ({ atOnce: zeb.restLoadedAtOnce, said: document.querySelector('#message').textContent }));
      if (!early) fail('the second module came before the welcome screen, on the line it should not share');
      if (!/lädt noch/.test(said) || after.said) fail(`while the rest loads, the page says "${said}", after it "${after.said}"`);
      if (after.atOnce) {
        fail(`the program called a function of its second module ${after.atOnce} times before the page had joined it: ` +
             'platform/browser/startup_functions.txt is out of date (make web-startup)');
      }
    } finally {
      await context.close();
    }
  }

  // Whether the page is served compressed: what its biggest file costs on the wire.
  async function compressed(server) {
    const sizes = {};
    for (const file of ['index.html', 'zebdisk.wasm', 'zebdisk.deferred.wasm', 'zebdisk.js']) {
      const response = await fetch(server.url + file, { headers: { 'Accept-Encoding': 'br, gzip' } });
      const body = Buffer.from(await response.arrayBuffer());
      if (response.headers.get('content-encoding') !== 'br') fail(`${file} is not served brotli-compressed`);
      sizes[file] = { wire: Number(response.headers.get('content-length')), raw: fs.statSync(path.join(site, file)).size };
      if (body.length !== sizes[file].raw) fail(`${file}: ${body.length} bytes after unpacking, not ${sizes[file].raw}`);
    }
    return sizes;
  }

  // The cache names and, for each file the worker keeps, whether it is the one on disk now.
  const cacheState = (page, dir) => page.evaluate(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('zebdisk-'));
    const files = {};
    for (const name of names) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
        files[new URL(request.url).pathname] = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return { names, files };
  }).then(({ names, files }) => {
    const stale = Object.entries(files).filter(([file, seen]) => {
      const local = path.join(dir, decodeURIComponent(file));
      if (!fs.existsSync(local)) return true;
      return seen !== require('crypto').createHash('sha256').update(fs.readFileSync(local)).digest('hex');
    }).map(([file]) => file);
    return { names, files: Object.keys(files).length, stale };
  });
  const workerReady = (page) => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    for (let i = 0; i < 400 && !navigator.serviceWorker.controller; ++i) await new Promise((resolve) => setTimeout(resolve, 25));
    return registration.active ? registration.active.scriptURL : null;
  });

  // Under a policy that allows the site's own scripts and WebAssembly alone, the edition plays
  // its music (the worklet is a file of the site) and the search of the page and of the contact
  // sheet works (no inline script or handler): the browser reports no violation.
  async function strictPolicy(browser, errors) {
    const server = await serveSite(site, { headers: { 'Content-Security-Policy': "script-src 'self' 'wasm-unsafe-eval'" } });
    const page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    try {
      await page.evaluateOnNewDocument(() => {
        window.__refused = [];
        document.addEventListener('securitypolicyviolation', (event) => window.__refused.push(event.violatedDirective + ' ' + event.blockedURI));
      });
      await page.goto(server.url + 'index.html#keys=ja3');
      await expectScreen(page, mainMenu);
      await page.click('#screen');  // the gesture that lets the music play
      await waitFor(page, () => zeb.audio && zeb.audio.blocks > 2, 'under a strict policy the music does not play', 10);
      await page.waitForFunction(() => window.zebDocument && zebDocument.archived, { timeout: 60000 });  // the archive's scripts come after the first picture
      await page.$eval('#search-field', (field) => { field.value = 'Ebbe'; field.dispatchEvent(new Event('input')); });
      const found = await page.$$eval('#search-results a', (as) => as.length);
      const refused = await page.evaluate(() => window.__refused);
      await page.goto(server.url + 'archive/index.html');
      await page.type('#search-field', 'Ebbe');
      const sheet = await page.$$eval('#search-results a', (as) => as.length);
      const sheetRefused = await page.evaluate(() => window.__refused);
      if (!found || !sheet || refused.length || sheetRefused.length)
        fail(`under a strict policy: ${found} and ${sheet} found, refused ${JSON.stringify([...refused, ...sheetRefused])}`);
    } finally {
      await page.close();
      await server.close();
    }
  }

  async function run(browser, errors) {
    await strictPolicy(browser, errors);
    const figures = {};
    // A copy of the site of its own: the test builds it anew below.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zebdisk-site-'));
    fs.cpSync(site, copy, { recursive: true });
    const server = await serveSite(copy);
    try {
      figures.wire = await compressed(server);
      figures.slowLines = await slowLines(browser, server);
      await keyBeforeTheRest(browser, server);

      // One visit (in the browser's own profile: an incognito one installs nothing); then the
      // network goes.
      let page = await browser.newPage();
      page.on('pageerror', (error) => errors.push(error.message));
      await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
      await page.goto(server.url + 'index.html');
      await expectScreen(page, tour[0][1]);
      const cdp = await page.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      await cdp.detach();
      if (installabilityErrors.length)
        fail('the page cannot be installed: ' + installabilityErrors.map((e) => e.errorId).join(', '));
      if (!(await workerReady(page))) fail('no offline worker took over the page');
      // A picture of the archive looked at once is kept too.
      const picture = 'archive/screens/' + pdTip + '.png';
      await page.evaluate((url) => fetch(url).then((r) => r.blob()), picture);
      const first = await cacheState(page, copy);
      if (first.names.length !== 1 || first.stale.length) fail('the worker keeps ' + JSON.stringify(first));

      await page.setOfflineMode(true);
      await page.reload();
      await expectScreen(page, tour[0][1]);
      await page.goto('about:blank');
      await page.goto(server.url + 'index.html#keys=nP');
      await expectScreen(page, pdTip);
      await page.waitForFunction(() => window.zebDocument && zebDocument.archived, { timeout: 60000 });  // the archive's scripts come after the first picture
      await page.$eval('#search-field', (field) => { field.value = 'Ebbe'; field.dispatchEvent(new Event('input')); });
      if (!(await page.$$eval('#search-results a', (as) => as.length))) fail('offline, the search finds nothing');
      await page.goto(server.url + 'archive/index.html');
      const sheet = await page.evaluate(async (url) => ({ figures: document.querySelectorAll('figure').length,
                                                         picture: (await fetch(url)).ok }), picture.replace(/^archive\//, ''));
      if (!sheet.figures || !sheet.picture) fail('offline, the contact sheet or its kept picture is missing: ' + JSON.stringify(sheet));
      await page.setOfflineMode(false);
      await page.close();

      // A new build: the next visit still gets the old one whole, and once no page of it is open
      // the new one takes over, whole, and the old cache is gone.
      fs.appendFileSync(path.join(copy, 'zebdisk-page.js'), '\n// a later build\n');
      childProcess.execFileSync('node', [path.join(__dirname, '..', '..', 'tools', 'site_files.js'), copy], { stdio: 'ignore' });
      let state = null;
      for (let visit = 1; visit <= 3; ++visit) {
        page = await browser.newPage();
        page.on('pageerror', (error) => errors.push(error.message));
        await page.goto(server.url + 'index.html');
        await expectScreen(page, tour[0][1]);
        await workerReady(page);
        state = await cacheState(page, copy);
        const loaded = await page.evaluate(() => fetch('zebdisk-page.js').then((r) => r.text()).then((t) => t.includes('a later build')));
        await page.close();
        if (state.names.length === 1 && state.stale.length === 0 && loaded) {
          figures.newBuildAfterVisits = visit;
          break;
        }
        if (visit === 3) fail('a new build does not replace the old one: ' + JSON.stringify(state));
      }

      // "Weiterlesen" on a new visit, at the screen where the reader left off.
      page = await browser.newPage();
      await page.goto(server.url + 'index.html#keys=nP');
      await expectScreen(page, pdTip);
      await page.goto('about:blank');
      await page.goto(server.url + 'index.html');
      await expectScreen(page, tour[0][1]);
      const resume = await page.evaluateHandle(() => [...document.querySelectorAll('#choices button')].find((b) => b.textContent === 'Weiterlesen'));
      if (!(await resume.evaluate((b) => !!b))) fail('no "Weiterlesen" on a new visit');
      await resume.click();
      await expectScreen(page, pdTip);

      // In a 4:3 tab the corner buttons fade while the pointer rests, come back when it moves,
      // and stay while one of them has the focus.
      await page.setViewport({ width: 800, height: 600 });
      await page.mouse.move(10, 10);
      const opacity = () => page.$eval('#bar', (bar) => Number(getComputedStyle(bar).opacity));
      await waitFor(page, () => Number(getComputedStyle(document.getElementById('bar')).opacity) === 0, 'the corner buttons stay over the picture', 10);
      await page.mouse.move(200, 200);
      await waitFor(page, () => Number(getComputedStyle(document.getElementById('bar')).opacity) === 1, 'the corner buttons do not come back', 5);
      await page.focus('#text-button');
      await waitFor(page, () => document.body.classList.contains('idle'), 'the pointer\'s rest is not noticed', 10);
      if ((await opacity()) !== 1) fail('a corner button with the focus fades');
      await page.close();
      console.log(`PASS: a strict Content-Security-Policy holds music and search; served compressed; a key on the welcome screen waits for the rest of the program; ` +
                  `installable; offline after one visit (the edition, a deep link, the search, the archive); ` +
                  `a new build whole after ${figures.newBuildAfterVisits} visit(s), never mixed; "Weiterlesen"; the corner buttons fade`);
    } finally {
      await server.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
    return figures;
  }

  return { run };
};
