// The edition as readers other than a sighted one with a mouse meet it, judged by tools that
// are not ours: axe-core's rules on every state of the tours and on the archive's pages; the
// whole edition by the keyboard alone (Tab, Enter, Space, and letters while the picture has
// the focus); a screen reader's walk through it by its own commands (guidepup's virtual screen
// reader); and the page's own ways through it: "Zurück zum Menü", a tap beside the picture, the
// text below it on a phone, the links of the search and of every screen.
// Used by browser_tour.js, which hands in its way of waiting for an exported picture.
'use strict';
const fs = require('fs');
const path = require('path');

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const readerSource = fs.readFileSync(
  path.join(path.dirname(require.resolve('@guidepup/virtual-screen-reader/package.json')), 'lib/esm/index.browser.js'), 'utf8')
  .replace(/export\s*\{\s*[\w$]+ as Virtual\s*,\s*([\w$]+) as virtual\s*\}\s*;?/, 'window.__virtual = $1;');

// The export's screens (edition-index.js), in the walk's order.
function exportedScreens(archive) {
  const source = fs.readFileSync(path.join(archive, 'edition-index.js'), 'utf8');
  return JSON.parse(source.replace(/^window\.zebEdition = /, '').replace(/;\s*$/, '')).screens;
}

module.exports = function readerChecks({ site, archive, indexUrl, fail, expectScreen, keyName, waitFor, timeScale }) {
  const screens = exportedScreens(archive);
  const normalised = (lines) => lines.map((line) => line.replace(/\s+/g, ' ').trim()).filter((line) => line);

  // axe-core on the page as it stands, with its best practices: no violation at all.
  async function axe(page, where) {
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
        resultTypes: ['violations'],
      });
      return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')})`);
    });
    if (violations.length) fail(`axe at ${where}: ${violations.join('; ')}`);
  }

  const addressKeys = (page) => page.evaluate(() => {
    const match = /(?:^#|&)keys=([^&]*)/.exec(location.hash);
    return match ? decodeURIComponent(match[1]) : '';
  });
  const focused = (page) => page.evaluate(() => {
    const e = document.activeElement === document.body ? null : document.activeElement;
    return { id: e ? e.id : '', text: e ? e.textContent.trim() : '', ring: e ? getComputedStyle(e).outlineStyle : 'none' };
  });

  // A desktop's tab with the welcome screen on show.
  async function welcomeOnDesktop(browser, tour, errors) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(indexUrl);
    await expectScreen(page, tour[0][1]);
    return page;
  }

  // The whole edition from the keyboard alone: a page turned by Enter or Space on "Weiter",
  // reached with Tab; a choice by its letter, with the focus given back to the picture by
  // Escape; the farewell typed into the picture, ended on "Eingabe beenden", and "Neu starten".
  // Tab and Shift+Tab always move the focus and never reach the program; the focus shows.
  async function keyboardTour(browser, tour, errors) {
    const page = await welcomeOnDesktop(browser, tour, errors);
    if ((await focused(page)).id !== 'screen') fail('keyboard: the picture has no focus when the page opens');
    // Tab leaves the picture for the choices and the page's buttons, Shift+Tab comes back; the
    // welcome screen's question stays unanswered.
    const visited = [];
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press('Tab');
      const f = await focused(page);
      if (!f.id && !f.text) break;  // past the last control, to the browser's own
      if (f.ring === 'none') fail(`keyboard: ${f.id || f.text} has the focus without a ring`);
      visited.push(f.id || f.text);
    }
    for (let i = 0; i < 20 && (await focused(page)).id !== 'screen'; ++i) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    }
    if ((await focused(page)).id !== 'screen') fail('keyboard: Shift+Tab does not come back to the picture: ' + visited.join(' | '));
    await expectScreen(page, tour[0][1]);
    if ((await addressKeys(page)) !== '' || !visited.includes('Ja, mit Sound') || !visited.includes('sound'))
      fail(`keyboard: Tab went ${visited.join(' | ')}, the address names "${await addressKeys(page)}"`);

    const toButton = async (label, stem) => {
      for (let i = 0; i < 40; ++i) {
        if ((await focused(page)).text === label) return;
        await page.keyboard.press('Tab');
      }
      fail(`keyboard: Tab never reaches "${label}" at ${stem}`);
    };
    let steps = 0;
    for (const [key, stem, flags] of tour) {
      const options = { twinkles: flags === 'twinkles' };
      if (stem.endsWith('-device-dialog')) options.top = 192;
      await expectScreen(page, stem, options);
      const keys = await addressKeys(page);
      if (keys.includes('{Tab}') || keys.includes('{Escape}')) fail(`keyboard: the program read a Tab or an Escape: "${keys}"`);
      const onPage = await page.evaluate(() => zeb.choices.length === 0 && !zeb.typing);
      ++steps;
      if (key === '{Enter}') {
        if ((await focused(page)).id !== 'screen') await page.keyboard.press('Escape');
        await page.keyboard.type('abc');
        await toButton('Eingabe beenden', stem);
        await page.keyboard.press('Enter');
      } else if (onPage) {
        await toButton('Weiter', stem);
        await page.keyboard.press(steps % 2 ? 'Enter' : 'Space');
      } else {
        if (stem.endsWith('-main-menu') && steps === tour.findIndex(([, s]) => s === stem) + 1) {
          // A button of the bar takes Enter, as a button does anywhere.
          await toButton('Ton: an', stem);
          await page.keyboard.press('Enter');
          if ((await focused(page)).text !== 'Ton: aus') fail('keyboard: Enter on "Ton: an" does not turn the sound off');
          await page.keyboard.press('Space');
          await expectScreen(page, stem);
        }
        if ((await focused(page)).id !== 'screen') {
          await page.keyboard.press('Escape');
          if ((await focused(page)).id !== 'screen') fail(`keyboard: Escape on a button at ${stem} does not give the picture the focus`);
        }
        await page.keyboard.press(keyName(key));
      }
    }
    await waitFor(page, () => /zu Ende/.test(document.getElementById('message').textContent), 'keyboard: the edition does not end');
    await toButton('Neu starten', 'the end');
    await page.keyboard.press('Space');
    await expectScreen(page, tour[0][1], {}, 10);
    await page.close();
    console.log(`PASS: keyboard alone: the tour in ${steps} steps (Tab to "Weiter", Enter and Space; letters with the picture focused), ` +
                'Tab never reaching the program, the focus always shown; restart');
  }

  // The key script of a screen of the walk for a reader who answered the sound question with
  // "n" (no sound), and the screen's picture name.
  const setup = screens.filter((s) => s.section === screens[0].section).pop().keys;
  const withoutSound = (screen) => 'n' + screen.keys.slice(setup.length);
  const find = (test) => {
    const screen = screens.find(test);
    if (!screen) fail('the export has no screen for ' + test);
    return screen;
  };

  // A screen reader's walk: from the top of the page, "next" until it speaks the button wanted,
  // then "press"; every screen's spoken text holds the export's lines of that screen.
  async function screenReaderTour(browser, tour, errors) {
    const page = await welcomeOnDesktop(browser, tour, errors);
    await page.evaluate(readerSource);
    await page.evaluate(() => window.__virtual.start({ container: document.body }));
    const byStem = new Map(screens.map((s) => [s.stem, s]));
    // Everything the reader says from the top to the first button named `label`.
    const walkTo = async (label, stem) => page.evaluate(async (label) => {
      label = label.replace(/\s+/g, ' ').trim();
      const reader = window.__virtual;
      await reader.clearSpokenPhraseLog();
      // From the top of the document each time, as a reader who starts over on a new screen.
      await reader.stop();
      await reader.start({ container: document.body });
      for (let i = 0; i < 2000; ++i) {
        const said = (await reader.lastSpokenPhrase()).replace(/\s+/g, ' ');
        if (said.startsWith('button, ' + label) || said === 'button, ' + label) return { found: true, log: await reader.spokenPhraseLog() };
        if (said === 'end of document') break;
        await reader.next();
      }
      return { found: false, log: await reader.spokenPhraseLog() };
    }, label);
    let steps = 0;
    for (const [key, stem, flags] of tour) {
      const options = { twinkles: flags === 'twinkles' };
      if (stem.endsWith('-device-dialog')) options.top = 192;
      await expectScreen(page, stem, options);
      await waitFor(page, () => document.getElementById('text').getAttribute('aria-busy') === 'false', `screen reader: ${stem} stays busy`);
      const onPage = await page.evaluate(() => zeb.choices.length === 0 && !zeb.typing);
      let label;
      if (key === '{Enter}') label = 'Eingabe beenden';
      else if (onPage) label = 'Weiter';
      else {
        label = await page.evaluate((key) => {
          const c = zeb.choices.find((c) => c.key === key) || zeb.choices.find((c) => c.key.toLowerCase() === key.toLowerCase());
          return c ? (c.label.includes(c.key) ? c.label : c.key + ' ' + c.label) : null;
        }, key === '{Space}' ? ' ' : key);
        if (!label) fail(`screen reader: ${stem} offers no choice for ${key}`);
      }
      // The whole page read from the top, then from the top again to the button.
      const heard = normalised((await walkTo('\u0000', stem)).log).join('\n');
      const { found, log } = await walkTo(label, stem);
      if (!found) fail(`screen reader: no button "${label}" at ${stem}; it said: ${log.slice(-8).join(' / ')}`);
      const device = (line) => /^[a-z]\. /.test(line);
      for (const line of normalised(byStem.get(stem).text))
        if (!device(line) && !heard.includes(line)) fail(`screen reader: at ${stem} it never says "${line}"`);
      await page.evaluate(() => window.__virtual.act());
      ++steps;
    }
    await waitFor(page, () => /zu Ende/.test(document.getElementById('message').textContent), 'screen reader: the edition does not end');
    const { found } = await walkTo('Neu starten', 'the end');
    if (!found) fail('screen reader: no "Neu starten" at the end');
    await page.evaluate(() => window.__virtual.act());
    await expectScreen(page, tour[0][1], {}, 10);
    await page.evaluate(() => window.__virtual.stop());
    await page.close();
    console.log(`PASS: screen reader: the tour by "next" and "press" alone in ${steps} steps, every screen's text spoken; restart`);
  }

  // The page's other ways through the edition, and its archive, on a phone and a desktop.
  async function pages(browser, tour, errors) {
    const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    let page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport(phone);
    // Once the archive's scripts have come (after the first picture), the rows of buttons no
    // longer change under a tap ("Zurück zum Menü" needs them).
    const open = async (hash) => {
      await page.goto('about:blank');
      await page.goto(indexUrl + hash);
      await page.waitForFunction(() => window.zebDocument && zebDocument.archived, { timeout: 60000 });
    };
    const section = screens.filter((s) => s.section === find((s) => /-adventure-02-/.test(s.stem)).section);
    const [second, third] = [section[1], section[2]];
    const mainMenu = find((s) => s.stem.endsWith('-main-menu'));

    // A tap on the black room below the picture turns the page; the text there starts at its
    // top on the new page.
    await open('#keys=' + encodeURIComponent(withoutSound(second)));
    await expectScreen(page, second.stem);
    await page.$eval('#panel', (panel) => { panel.scrollTop = panel.scrollHeight; });
    const below = await page.evaluate(() => {
      const r = document.getElementById('panel').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + Math.min(r.height - 10, 120) };
    });
    await page.touchscreen.tap(below.x, below.y);
    await expectScreen(page, third.stem);
    await waitFor(page, () => document.getElementById('panel').scrollTop === 0, 'the text below the picture keeps the last page\'s scroll');
    let thirdKeys = await addressKeys(page);
    // The notes' twinkling page waits for its key by polling: the address names it all the same.
    const rules = find((s) => /-notes-01-/.test(s.stem)), stars = find((s) => /-notes-02-/.test(s.stem));
    await open('#keys=' + encodeURIComponent(withoutSound(rules)));
    await expectScreen(page, rules.stem);
    await (await page.evaluateHandle(() => [...document.querySelectorAll('#choices button')].find((b) => b.textContent === 'Weiter'))).tap();
    await expectScreen(page, stars.stem, { twinkles: true });
    await waitFor(page, (want) => decodeURIComponent(location.hash) === '#keys=' + want, 'the twinkling page\'s address names the page before it',
                  10, withoutSound(rules) + '{Space}');
    await open('#keys=' + encodeURIComponent(withoutSound(third)));
    await expectScreen(page, third.stem);
    thirdKeys = await addressKeys(page);
    // "Zurück zum Menü" runs ahead to the main menu, the address naming it.
    const back = await page.evaluateHandle(() => [...document.querySelectorAll('#choices button')].find((b) => b.textContent === 'Zurück zum Menü'));
    if (!(await back.evaluate((b) => !!b))) fail('no "Zurück zum Menü" on ' + third.stem);
    await back.tap();
    await expectScreen(page, mainMenu.stem);
    const menuKeys = thirdKeys + 'x'.repeat(section.length - 2);
    if ((await addressKeys(page)) !== menuKeys) fail(`"Zurück zum Menü" leads to "${await addressKeys(page)}", not "${menuKeys}"`);
    // A double tap on a menu entry opens the section at its first page: the second tap, which
    // would turn that page unseen, is dropped (one "Weiter" then shows the second page). In a
    // tab of its own, whose history has room (a tab keeps 50 entries at most).
    const tab = page;
    page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport(phone);
    await page.goto(indexUrl + '#keys=n');
    await expectScreen(page, mainMenu.stem);
    const entry = await page.evaluate(() => {
      const c = zeb.choices.find((choice) => choice.key === 'A');
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.left + (((c.x0 + c.x1) / 2 + 0.5) * r.width) / 640, y: r.top + (((c.y0 + c.y1) / 2 + 0.5) * r.height) / 480 };
    });
    await page.touchscreen.tap(entry.x, entry.y);
    await page.touchscreen.tap(entry.x, entry.y);
    await expectScreen(page, section[0].stem);
    await (await page.evaluateHandle(() => [...document.querySelectorAll('#choices button')].find((b) => b.textContent === 'Weiter'))).tap();
    await expectScreen(page, section[1].stem);
    await (await page.evaluateHandle(() => [...document.querySelectorAll('#choices button')].find((b) => b.textContent === 'Weiter'))).tap();
    await expectScreen(page, section[2].stem);
    // A malformed link typed into the open page starts the edition once, with one new entry.
    const before = await page.evaluate(() => ({ runs: zeb.runs, entries: history.length }));
    await page.goto(indexUrl + '#keys=%E0%A4%A');  // as typed into the address bar
    await expectScreen(page, tour[0][1]);
    await waitFor(page, () => /URL|kodiert/.test(document.getElementById('message').textContent), 'a malformed link is not named');
    const once = await page.evaluate(() => ({ runs: zeb.runs, entries: history.length }));
    if (once.runs !== before.runs + 1 || once.entries !== before.entries + 1)
      fail(`a malformed link: ${once.runs - before.runs} starts, ${once.entries - before.entries} new history entries`);
    await page.evaluate(() => history.back());
    await expectScreen(page, section[2].stem);
    // Back twice at once lands two screens back, with the tab's history as it was.
    const entries = await page.evaluate(() => history.length);
    await page.evaluate(() => { history.back(); history.back(); });
    await expectScreen(page, section[0].stem);
    const after = await page.evaluate(() => ({ entries: history.length, hash: decodeURIComponent(location.hash) }));
    if (after.entries !== entries) fail(`two quick Backs leave ${after.entries} history entries of ${entries} (${after.hash})`);
    await page.close();
    page = tab;
    // Unknown parameters of an address are ignored, wherever they stand.
    for (const [hash, stem] of [['#keys=n&foo=bar', mainMenu.stem], ['#foo=1&keys=nP', find((s) => /-pd-tip-01-/.test(s.stem)).stem]]) {
      await open(hash);
      await expectScreen(page, stem);
    }
    // A long link runs ahead giving the tab its turns, and says how far it is: 12,000 pages
    // turned to and fro between the main menu and the PD tip.
    await page.evaluateOnNewDocument(() => {
      window.__ahead = [];
      document.addEventListener('DOMContentLoaded', () => {
        const line = document.getElementById('message');  // the edition's page, not the archive's
        if (!line) return;
        new MutationObserver(() => {
          if (/Läuft vor|Running ahead/.test(line.textContent)) window.__ahead.push(line.textContent);
        }).observe(line, { childList: true, characterData: true, subtree: true });
      });
    });
    const pdTip = find((s) => /-pd-tip-01-/.test(s.stem));
    await open('#keys=' + encodeURIComponent('n' + 'px'.repeat(6000) + 'p'));
    await expectScreen(page, pdTip.stem, {}, 600);
    const ahead = await page.evaluate(() => ({ seen: window.__ahead.length, last: window.__ahead[window.__ahead.length - 1],
                                               now: document.getElementById('message').textContent }));
    if (ahead.seen < 2 || ahead.now !== '') fail('a long link runs ahead without a word of how far: ' + JSON.stringify(ahead));
    // A browser without WebAssembly says so in a line, not with a black page.
    {
      const bare = await browser.newPage();
      await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
      await bare.goto(indexUrl);
      await waitFor(bare, () => /WebAssembly/.test(document.getElementById('message').textContent), 'without WebAssembly the page says nothing');
      await bare.close();
    }
    // A page of one section only has no way back but its key.
    const single = find((s) => s.single && s.stem.includes('-pd-tip-'));
    await open('#keys=' + encodeURIComponent(withoutSound(single)));
    await expectScreen(page, single.stem);
    const labels = await page.$$eval('#choices button', (bs) => bs.map((b) => b.textContent));
    if (labels.join('|') !== 'Weiter') fail(`the PD tip's buttons are ${labels.join(' | ')}`);

    // The longest line of the edition wraps in the text below the picture, and in edition.html.
    const longest = screens.reduce((a, s) => (Math.max(...s.text.map((l) => l.length), 0) > Math.max(...a.text.map((l) => l.length), 0) ? s : a));
    if (!longest.keys.startsWith(setup)) fail('the longest line is on a setup screen: ' + longest.stem);
    await open('#keys=' + encodeURIComponent(withoutSound(longest)) + (/[#&]screens=(\d+)/.exec(longest.live || '') ? '&screens=' + /[#&]screens=(\d+)/.exec(longest.live)[1] : ''));
    await expectScreen(page, longest.stem, { twinkles: true });
    const wide = await page.evaluate(() => ({ page: document.documentElement.scrollWidth,
      panel: document.getElementById('panel').scrollWidth - document.getElementById('panel').clientWidth }));
    if (wide.page > phone.width || wide.panel > 0) fail(`the text of ${longest.stem} widens the phone's page: ${JSON.stringify(wide)}`);
    await axe(page, 'phone, ' + longest.stem);

    // The search: German words spelt without umlauts find them; its links carry the reader's own
    // answer to the sound question; every screen has a link of its own.
    await open('#keys=n');
    await expectScreen(page, mainMenu.stem);
    await page.waitForFunction(() => window.zebDocument && zebDocument.archived, { timeout: 60000 });  // the archive's scripts come after the first picture
    for (const word of ['Gruesse', 'moechtest', 'Grüße', 'GRUSSE', 'Möchtest fuer']) {
      await page.$eval('#search-field', (field, word) => { field.value = word; field.dispatchEvent(new Event('input')); }, word);
      const hrefs = await page.$$eval('#search-results a', (as) => as.map((a) => a.getAttribute('href')));
      if (!hrefs.length) fail(`the search finds nothing for "${word}"`);
      const foreign = hrefs.filter((href) => href.startsWith('#keys=ja3'));
      if (foreign.length) fail(`searched links for "${word}" carry another sound answer: ${foreign[0]}`);
    }
    const lives = screens.map((s) => s.live);
    const twice = lives.filter((live, i) => lives.indexOf(live) !== i);
    if (twice.length) fail('screens that share a live link: ' + [...new Set(twice)].join(', '));
    await axe(page, 'phone, search results');

    // The archive's pages, on the phone and on a desktop.
    for (const viewport of [phone, { width: 1280, height: 800 }]) {
      await page.setViewport(viewport);
      for (const file of ['index.html', 'edition.html']) {
        await page.goto('file://' + path.join(archive, file));
        const width = await page.evaluate(() => document.documentElement.scrollWidth);
        if (width > viewport.width) fail(`archive/${file} is ${width} px wide in a ${viewport.width} px window`);
        await axe(page, `archive/${file} at ${viewport.width}x${viewport.height}`);
      }
    }
    // A reader whose browser prefers another language than German, and who has chosen none, gets
    // the page's words in English; one who prefers German, in German.
    for (const [languages, want, next] of [[['fr-FR', 'en'], 'en', 'Next'], [['de-AT', 'en'], 'de', 'Weiter']]) {
      const other = await browser.newPage();
      await other.evaluateOnNewDocument((languages) => {
        localStorage.removeItem('zebdisk-language');
        Object.defineProperty(navigator, 'languages', { get: () => languages });
        Object.defineProperty(navigator, 'language', { get: () => languages[0] });
      }, languages);
      await other.goto(indexUrl + '#keys=' + encodeURIComponent(withoutSound(second)));
      await expectScreen(other, second.stem);
      const said = await other.evaluate(() => ({ lang: document.documentElement.lang,
        buttons: [...document.querySelectorAll('#choices button')].map((b) => b.textContent) }));
      if (said.lang !== want || said.buttons[0] !== next) fail(`a browser preferring ${languages[0]}: ${JSON.stringify(said)}`);
      await other.evaluate(() => localStorage.setItem('zebdisk-language', 'de'));
      await other.close();
    }
    // The Text panel beside the picture on a desktop.
    await page.setViewport({ width: 1280, height: 800 });
    await open('#keys=' + encodeURIComponent(withoutSound(second)));
    await expectScreen(page, second.stem);
    await page.click('#text-button');
    await axe(page, 'desktop, the Text panel');
    await page.close();
    console.log('PASS: a tap beside the picture turns a page, the text starts at its top, "Zurück zum Menü" runs back to the menu; ' +
                'long lines wrap; the search folds umlauts and keeps the reader\'s sound answer; a live link per screen; ' +
                'the archive\'s pages and the Text panel pass axe');
  }

  return { axe, keyboardTour, screenReaderTour, pages };
};

// Lighthouse's accessibility, best practices and SEO of the page and of the contact sheet, as a
// phone and as a desktop sees them, served compressed over HTTP from this machine (Lighthouse
// takes no file: address) to the browser the tour runs in. Each score must be 100; the failing
// audits are named. Its performance score and timings are figures.
module.exports.lighthouse = async function lighthouse(browser, site, fail) {
  const server = await require('./site_server').serveSite(site);
  const { default: run } = await import('lighthouse');
  const port = Number(new URL(browser.wsEndpoint()).port);
  const scores = {};
  try {
    for (const [name, file] of [['page', 'index.html'], ['archive', 'archive/index.html']]) {
      for (const formFactor of ['mobile', 'desktop']) {
        const url = server.url + file;
        const settings = formFactor === 'desktop'
          ? { formFactor, screenEmulation: { mobile: false, width: 1350, height: 940, deviceScaleFactor: 1, disabled: false } }
          : { formFactor };
        const result = await run(url, { port, logLevel: 'error', output: 'json',
                                        onlyCategories: ['accessibility', 'best-practices', 'seo', 'performance'], ...settings });
        const { categories, audits } = result.lhr;
        const figures = {};
        for (const [id, category] of Object.entries(categories)) {
          figures[id] = Math.round(category.score * 100);
          // Speed is a figure (its goals are in the development notes), the rest is held to 100.
          if (id !== 'performance' && category.score !== 1) {
            const failing = category.auditRefs.filter((ref) => ref.weight > 0 && audits[ref.id].score !== null && audits[ref.id].score < 1)
              .map((ref) => `${ref.id}: ${audits[ref.id].title}`);
            fail(`Lighthouse ${name} (${formFactor}) ${id} ${figures[id]}: ${failing.join('; ')}`);
          }
        }
        for (const metric of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift'])
          figures[metric] = audits[metric] ? audits[metric].numericValue : null;
        scores[`${name}, ${formFactor}`] = figures;
      }
    }
  } finally {
    await server.close();
  }
  console.log('PASS: Lighthouse: accessibility, best practices and SEO 100 for the page and the contact sheet, phone and desktop');
  return scores;
};
