// The page's own words, one table per language: the edition's German, and English for readers
// who read no German. The picture stays German whatever the page speaks; the Text panel's switch
// chooses, the choice is kept in this browser, and a reader whose browser prefers German gets
// German from the start, every other reader English. Elements of the page name their words in
// data-words ("text:next" for the text, "aria-label:volume" for an attribute, several with ";").
'use strict';
window.zebWords = (function () {
  const tables = {
    de: {
      title: 'ZEB-DISK 04/94',
      description: 'ZEB-DISK 04/94, ein Diskmagazin für Mailbox-User aus dem Jahr 1994, im Browser: mit Musik, ' +
                   'Hauptmenü, zehn Rubriken und einem Extra-Menü voller handgezeichneter Seiten.',
      screen: 'Bildschirm',
      screenKeys: 'Tasten gehen an die Ausgabe, solange der Bildschirm den Fokus hat; Tab führt zu den Knöpfen.',
      loading: 'ZEB-DISK 04/94 lädt …',
      choices: 'Auswahl',
      next: 'Weiter',
      toMenu: 'Zurück zum Menü',
      keyboard: 'Tastatur',
      endLine: 'Eingabe beenden',
      restart: 'Neu starten',
      resume: 'Weiterlesen',
      bar: 'Knöpfe der Seite',
      barToggle: 'Knöpfe',
      fullscreen: 'Vollbild',
      soundOn: 'Ton: an',
      soundOff: 'Ton: aus',
      volume: 'Lautstärke',
      save: 'Bild speichern',
      text: 'Text',
      textTitle: 'Der Text des Bildschirms, zum Lesen, Kopieren und Suchen',
      panel: 'Text und Suche',
      textRegion: 'Text des Bildschirms',
      language: 'Sprache',
      search: 'Suche in der ganzen Ausgabe:',
      nothingFound: 'Nichts gefunden.',
      found: (n) => (n === 1 ? '1 Bildschirm:' : n + ' Bildschirme:'),
      archive: 'Das Archiv:',
      allScreens: 'alle Bildschirme',
      allTexts: 'alle Texte',
      asText: 'als Textdatei',
      ebook: 'E-Book',
      ebookTitle: 'Die ganze Ausgabe als E-Book (EPUB)',
      badLink: 'Die Tasten des Links sind kein URL-kodierter Text; die Ausgabe beginnt von vorn.',
      cannotStart: 'Die Ausgabe konnte nicht starten: ',
      noWasmScript: 'zebdisk-wasm.js fehlt neben der Seite.',
      stillLoading: 'Einen Augenblick: der Rest der Ausgabe lädt noch …',
      noRest: 'Der Rest der Ausgabe kam nicht an; die Ausgabe versucht es beim nächsten Tastendruck wieder.',
      noMusic: 'Die Musik kann in diesem Browser nicht spielen; die Ausgabe läuft ohne sie weiter.',
      noWasm: 'dieser Browser kennt kein WebAssembly. Ein Browser von 2018 oder später zeigt sie, das Archiv ' +
              'auch ohne (archive/index.html).',
      // The program's own lines on the page (the end, a link it cannot read), as it says them.
      program: [],
      // The labels of choices that are no line of the screen's text.
      labels: {},
    },
    en: {
      title: 'ZEB-DISK 04/94',
      description: 'ZEB-DISK 04/94, a German disk magazine for mailbox users from 1994, in the browser: with music, ' +
                   'a main menu, ten sections and an extra menu full of hand-drawn pages.',
      screen: 'Screen',
      screenKeys: 'Keys go to the edition while the screen has the focus; Tab leads to the buttons.',
      loading: 'ZEB-DISK 04/94 is loading …',
      choices: 'Choices',
      next: 'Next',
      toMenu: 'Back to the menu',
      keyboard: 'Keyboard',
      endLine: 'Finish typing',
      restart: 'Start again',
      resume: 'Read on',
      bar: 'The page\'s buttons',
      barToggle: 'Buttons',
      fullscreen: 'Full screen',
      soundOn: 'Sound: on',
      soundOff: 'Sound: off',
      volume: 'Volume',
      save: 'Save picture',
      text: 'Text',
      textTitle: 'The screen\'s text, to read, copy and search',
      panel: 'Text and search',
      textRegion: 'The screen\'s text',
      language: 'Language',
      search: 'Search the whole edition:',
      nothingFound: 'Nothing found.',
      found: (n) => (n === 1 ? '1 screen:' : n + ' screens:'),
      archive: 'The archive:',
      allScreens: 'every screen',
      allTexts: 'every text',
      asText: 'as a text file',
      ebook: 'E-book',
      ebookTitle: 'The whole edition as an e-book (EPUB)',
      badLink: 'The link\'s keys are not URL-encoded text; the edition starts from the beginning.',
      cannotStart: 'The edition could not start: ',
      noWasmScript: 'zebdisk-wasm.js is missing beside the page.',
      stillLoading: 'One moment: the rest of the edition is still loading …',
      noRest: 'The rest of the edition did not arrive; the edition tries again at the next key.',
      noMusic: 'The music cannot play in this browser; the edition goes on without it.',
      noWasm: 'this browser knows no WebAssembly. A browser from 2018 or later shows it; the archive works ' +
              'without (archive/index.html).',
      labels: { 'Ja, mit Sound': 'Yes, with sound', 'Nein, ohne Sound': 'No, without sound' },
      program: [
        [/^Die Ausgabe ist zu Ende(?: \(Exit-Code (\d+)\))?\. Eine Taste, ein Klick oder ein Tippen startet sie von vorn\.$/,
         (m) => 'The edition has ended' + (m[1] ? ` (exit code ${m[1]})` : '') + '. A key, a click or a tap starts it again.'],
        [/^Läuft vor: (\d+) %$/, (m) => `Running ahead: ${m[1]} %`],
        [/^Die Tasten des Links sind nicht lesbar \((.*)\); die Ausgabe beginnt von vorn\.$/s,
         (m) => `The link's keys cannot be read (${m[1]}); the edition starts from the beginning.`],
      ],
    },
  };

  const kept = 'zebdisk-language';
  let language = 'en';
  try {
    const chosen = localStorage.getItem(kept);
    if (chosen in tables) language = chosen;
    else if (/^de\b/i.test((navigator.languages && navigator.languages[0]) || navigator.language || '')) language = 'de';
  } catch (e) {
    if (/^de\b/i.test(navigator.language || '')) language = 'de';
  }
  const listeners = [];

  // The word `key` in the language in use.
  function word(key, ...args) {
    const entry = tables[language][key];
    return typeof entry === 'function' ? entry(...args) : entry;
  }

  // A line the program put on the page, in the language in use.
  function programLine(text) {
    for (const [pattern, english] of tables[language].program) {
      const match = pattern.exec(text);
      if (match) return english(match);
    }
    return text;
  }

  // A choice's label in the language in use: the page's own, or the screen's line translated
  // (`translate`, which gives null for a line it does not know).
  function label(text, translate) {
    return tables[language].labels[text] || (language === 'de' ? null : translate(text)) || text;
  }

  // Every element that names its words gets them; the document says which language it speaks.
  function apply() {
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll('[data-words]')) {
      for (const part of element.dataset.words.split(';')) {
        const [where, key] = part.split(':');
        if (where === 'text') element.textContent = word(key);
        else element.setAttribute(where, word(key));
      }
    }
    const description = document.querySelector('meta[name="description"]');
    if (description) description.content = word('description');
  }

  function use(chosen) {
    if (!(chosen in tables) || chosen === language) return;
    language = chosen;
    try {
      localStorage.setItem(kept, chosen);
    } catch (e) {
      // a browser that keeps nothing
    }
    apply();
    for (const listener of listeners) listener(language);
  }

  return {
    word,
    label,
    programLine,
    apply,
    use,
    language: () => language,
    onChange: (listener) => listeners.push(listener),
  };
})();
