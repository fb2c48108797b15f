// The browser edition as a document: the text of the screen on show, for screen readers, for
// copying and for the browser's find; the tab's title naming the screen; the "Text" button that
// shows the text beside the picture (below it on a phone held upright); the search of the whole
// edition. zebdisk-page.js hands it the program's text; window.zebDocument is its side of that.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const textArea = document.getElementById('text');
  const button = document.getElementById('text-button');
  const search = window.ZebSearch || null;  // archive/edition-search.js, when the site has the archive

  let lines = [];
  let keys = '';

  // One paragraph a line. A line that stays keeps its node, so a screen reader announces what
  // changed (a typed character, a new page) rather than the whole screen again.
  function showText(text, settled) {
    // While the program draws, the region is busy: a screen reader waits for the page to be
    // complete rather than reading every character a typing page puts out.
    textArea.setAttribute('aria-busy', String(!settled));
    const wanted = text === '' ? [] : text.split('\n');
    const nodes = textArea.children;
    for (let i = 0; i < wanted.length; ++i) {
      if (i < nodes.length) {
        if (nodes[i].textContent !== wanted[i]) nodes[i].textContent = wanted[i];
      } else {
        const line = document.createElement('p');
        line.textContent = wanted[i];  // program text, never markup
        textArea.append(line);
      }
    }
    while (nodes.length > wanted.length) nodes[nodes.length - 1].remove();
    lines = wanted;
    name();
  }

  function name() {
    const screen = search ? search.screenOf(lines, keys) : null;
    const title = search ? search.title(screen) : 'ZEB-DISK 04/94';
    if (document.title !== title) document.title = title;
    canvas.setAttribute('aria-label', 'Bildschirm: ' + (screen ? title.replace(/^ZEB-DISK 04\/94 — /, '') : 'ZEB-DISK 04/94'));
  }

  function showPanel(shown) {
    document.body.classList.toggle('with-text', shown);
    button.setAttribute('aria-pressed', String(shown));
  }
  button.addEventListener('click', () => {
    showPanel(!document.body.classList.contains('with-text'));
    button.blur();  // keys go to the edition again
  });

  if (search && search.available) {
    search.attach(document.getElementById('search-field'), document.getElementById('search-results'),
                  document.getElementById('search-status'), (screen) => '#keys=' + search.encodeKeys(screen.keys));
  } else {
    document.getElementById('search').hidden = true;
  }

  window.zebDocument = {
    text: showText,
    keys(read) {
      keys = read;
      name();
    },
    lines: () => lines.slice(),
  };
})();
