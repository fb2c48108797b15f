// The browser edition's site, made ready to be served: the page gets its first picture inside,
// the offline worker gets the build's
// version (from the bytes of every file it keeps) and the list of those files, and every file a
// server sends as text or WebAssembly gets its gzip and brotli twins beside it (FILE.gz,
// FILE.br), for a server that sends what is already compressed.
//   node site_files.js SITE_DIR
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const site = process.argv[2];
if (!site) {
  console.error('usage: node site_files.js SITE_DIR');
  process.exit(2);
}
// The welcome screen's picture, which the page shows until the program's first one, goes inside
// the page: it comes with the page's first answer and takes none of the few connections a
// browser opens while the program loads.
const page = path.join(site, 'index.html');
const picture = 'archive/screens/01-start-01-welcome.png';
if (fs.existsSync(path.join(site, picture))) {
  const html = fs.readFileSync(page, 'utf8');
  const inside = `url(data:image/png;base64,${fs.readFileSync(path.join(site, picture)).toString('base64')})`;
  fs.writeFileSync(page, html.split(`url(${picture})`).join(inside));
}

const all = (dir) => fs.readdirSync(path.join(site, dir), { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))
  .flatMap((entry) => (entry.isDirectory() ? all(path.join(dir, entry.name)) : [path.join(dir, entry.name)]));

// What the page needs, and the archive's pages; the archive's pictures are kept as they are seen,
// the WebAssembly as a script only serves a page opened from disk, which has no worker, and the
// e-book (0.9 MB) is a download for a reader of its own, which no visit of the page should fetch.
const kept = all('.').filter((file) => !/\.(gz|br)$/.test(file) && file !== 'zebdisk-worker.js' &&
  file !== 'zebdisk-wasm.js' && !file.startsWith('archive/screens/') && !file.endsWith('.epub'))
  .map((file) => file.split(path.sep).join('/'));
const hash = crypto.createHash('sha256');
for (const file of kept) hash.update(file + '\0').update(fs.readFileSync(path.join(site, file)));
const version = hash.digest('hex').slice(0, 16);
const template = fs.readFileSync(path.join(__dirname, '..', 'platform', 'browser', 'browser_worker.js'), 'utf8');
fs.writeFileSync(path.join(site, 'zebdisk-worker.js'),
                 template.replace("'@VERSION@'", JSON.stringify(version)).replace('@FILES@', JSON.stringify(kept)));

let twins = 0;
for (const file of all('.')) {
  if (!/\.(html|js|wasm|mod|txt|webmanifest|svg|json|css)$/.test(file)) continue;
  const data = fs.readFileSync(path.join(site, file));
  fs.writeFileSync(path.join(site, file + '.gz'), zlib.gzipSync(data, { level: 9 }));
  fs.writeFileSync(path.join(site, file + '.br'), zlib.brotliCompressSync(data, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }));
  twins += 2;
}
console.log(`${site}: worker version ${version}, ${kept.length} files kept offline, ${twins} compressed twins`);
