// Writes the program's WebAssembly and its music as a script that a page opened from disk can
// load, where it may fetch no file: window.zebWasm and window.zebMod hold the bytes,
// base64-encoded.
//   node wasm_script.js zebdisk.wasm zeb1.mod zebdisk-wasm.js
'use strict';
const fs = require('fs');
const [wasm, mod, to] = process.argv.slice(2);
if (!wasm || !mod || !to) {
  console.error('usage: node wasm_script.js WASM MOD SCRIPT');
  process.exit(2);
}
fs.writeFileSync(to, '// The edition\'s WebAssembly and music for a page opened from disk.\n' +
                 'window.zebWasm = "' + fs.readFileSync(wasm).toString('base64') + '";\n' +
                 'window.zebMod = "' + fs.readFileSync(mod).toString('base64') + '";\n');
