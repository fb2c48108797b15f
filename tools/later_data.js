// Moves the data the program reads only after its welcome screen out of the first of its two
// WebAssembly modules into the second: the bytes between the two addresses of the record tagged
// "zebdisk:later" (the section the browser backend names) are zeroed in FIRST and written into
// SECOND as an active data segment, so that they are in memory once SECOND is instantiated.
//   node later_data.js FIRST.wasm SECOND.wasm
'use strict';
const fs = require('fs');
const { sections, imports, dataSegments, uleb, sleb } = require('./wasm_module');

const [firstFile, secondFile] = process.argv.slice(2);
if (!firstFile || !secondFile) {
  console.error('usage: node later_data.js FIRST.wasm SECOND.wasm');
  process.exit(2);
}
const fail = (message) => {
  console.error(`later_data: ${message}`);
  process.exit(1);
};

let first, second, firstSegments;
try {
  first = fs.readFileSync(firstFile);
  second = fs.readFileSync(secondFile);
  firstSegments = dataSegments(first);
} catch (error) {
  fail(error.message);
}

// A little-endian word of the memory the segments fill (zero where none does).
const word = (address) => {
  let value = 0;
  for (let i = 3; i >= 0; --i) {
    const segment = firstSegments.find((s) => s.address <= address + i && address + i < s.address + s.size);
    value = value * 256 + (segment ? first[segment.at + address + i - segment.address] : 0);
  }
  return value;
};
// The record: its tag (16 bytes, the text and zeros), then the section's first address and the
// one after its end.
const tag = Buffer.from('zebdisk:later\0');
let begin = -1, end = -1;
for (const segment of firstSegments) {
  const found = first.subarray(segment.at, segment.at + segment.size).indexOf(tag);
  if (found >= 0) {
    begin = word(segment.address + found + 16);
    end = word(segment.address + found + 20);
    break;
  }
}
if (begin < 0) fail(`${firstFile} holds no record tagged "zebdisk:later"`);
if (end < begin) fail(`the later data runs from ${begin} back to ${end}`);

// Its bytes, taken out of the first module (where the linker may have left gaps, the memory
// starts zeroed and stays so).
const later = Buffer.alloc(end - begin);
for (const segment of firstSegments) {
  const from = Math.max(begin, segment.address), to = Math.min(end, segment.address + segment.size);
  if (from >= to) continue;
  const at = segment.at + from - segment.address;
  first.copy(later, from - begin, at, at + to - from);
  first.fill(0, at, at + to - from);
}

// The second module gets them as its data section, which it has none of yet; its memory is the
// first one's.
const secondSections = sections(second);
if (secondSections.some((section) => section.id === 11)) fail(`${secondFile} has data of its own`);
if (!imports(second).some((entry) => entry.kind === 2)) fail(`${secondFile} does not import the first module's memory`);
const contents = Buffer.concat([Buffer.from([...uleb(1), 0, 0x41, ...sleb(begin), 0x0b, ...uleb(later.length)]), later]);
// After the code section: custom sections may follow anything, the data section only the code.
const code = secondSections.find((section) => section.id === 10);
const cut = code ? code.end : second.length;
const dataSection = Buffer.concat([Buffer.from([11, ...uleb(contents.length)]), contents]);
fs.writeFileSync(secondFile, Buffer.concat([second.subarray(0, cut), dataSection, second.subarray(cut)]));
fs.writeFileSync(firstFile, first);
console.log(`later_data: ${later.length} bytes at ${begin} moved into ${secondFile}`);
