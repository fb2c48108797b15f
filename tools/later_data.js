// Moves the data the program reads only after its welcome screen out of the first of its two
// WebAssembly modules into the second: the bytes between the two addresses of the record tagged
// "zebdisk:later" (the section the browser backend names) are zeroed in FIRST and written into
// SECOND as an active data segment, so that they are in memory once SECOND is instantiated.
//   node later_data.js FIRST.wasm SECOND.wasm
'use strict';
const fs = require('fs');

const [firstFile, secondFile] = process.argv.slice(2);
if (!firstFile || !secondFile) {
  console.error('usage: node later_data.js FIRST.wasm SECOND.wasm');
  process.exit(2);
}
const fail = (message) => {
  console.error(`later_data: ${message}`);
  process.exit(1);
};

// A reader of LEB128 numbers over `bytes` from `at`.
function reader(bytes, at = 0) {
  const r = {
    at,
    u() {
      let value = 0, shift = 0, byte;
      do {
        byte = bytes[r.at++];
        value += (byte & 0x7f) * 2 ** shift;
        shift += 7;
      } while (byte & 0x80);
      return value;
    },
    s() {
      let value = 0n, shift = 0n, byte;
      do {
        byte = bytes[r.at++];
        value |= BigInt(byte & 0x7f) << shift;
        shift += 7n;
      } while (byte & 0x80);
      if (byte & 0x40) value -= 1n << shift;
      return Number(BigInt.asIntN(32, value));
    },
  };
  return r;
}
const uleb = (value) => {
  const out = [];
  do {
    let byte = value & 0x7f;
    value = Math.floor(value / 128);
    if (value) byte |= 0x80;
    out.push(byte);
  } while (value);
  return out;
};
const sleb = (value) => {
  const out = [];
  for (;;) {
    const byte = value & 0x7f;
    value >>= 7;
    if ((value === 0 && !(byte & 0x40)) || (value === -1 && byte & 0x40)) return out.concat(byte);
    out.push(byte | 0x80);
  }
};

// A module's sections: { id, start, end } of each one's contents, in order.
function sections(bytes) {
  if (bytes.readUInt32LE(0) !== 0x6d736100) fail('not a WebAssembly module');
  const r = reader(bytes, 8), out = [];
  while (r.at < bytes.length) {
    const id = bytes[r.at++], size = r.u();
    out.push({ id, start: r.at, end: r.at + size });
    r.at += size;
  }
  return out;
}

// The active segments of the data section: { address, at (of its first byte in the file), size }.
function segments(bytes, section) {
  const r = reader(bytes, section.start), out = [];
  for (let count = r.u(); count > 0; --count) {
    const flags = r.u();
    if (flags === 1) {
      r.at += r.u();  // passive: no address
      continue;
    }
    if (flags === 2) r.u();
    else if (flags !== 0) fail(`a data segment with flags ${flags}`);
    if (bytes[r.at++] !== 0x41) fail('a data segment whose address is no i32.const');
    const address = r.s();
    if (bytes[r.at++] !== 0x0b) fail('a data segment whose address is more than an i32.const');
    const size = r.u();
    out.push({ address, at: r.at, size });
    r.at += size;
  }
  return out;
}

const first = fs.readFileSync(firstFile), second = fs.readFileSync(secondFile);
const firstData = sections(first).find((section) => section.id === 11);
if (!firstData) fail(`${firstFile} has no data`);
const firstSegments = segments(first, firstData);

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
const importSection = secondSections.find((section) => section.id === 2);
let importsMemory = false;
if (importSection) {
  const r = reader(second, importSection.start);
  for (let count = r.u(); count > 0; --count) {
    for (let name = 0; name < 2; ++name) {
      const length = r.u();
      r.at += length;
    }
    const kind = second[r.at++];
    if (kind === 0) r.u();
    else if (kind === 1 || kind === 2) {
      if (kind === 1) ++r.at;
      const limits = second[r.at++];
      r.u();
      if (limits & 1) r.u();
      if (kind === 2) importsMemory = true;
    } else r.at += 2;
  }
}
if (!importsMemory) fail(`${secondFile} does not import the first module's memory`);
const contents = Buffer.concat([Buffer.from([...uleb(1), 0, 0x41, ...sleb(begin), 0x0b, ...uleb(later.length)]), later]);
// After the code section: custom sections may follow anything, the data section only the code.
const code = secondSections.find((section) => section.id === 10);
const cut = code ? code.end : second.length;
const dataSection = Buffer.concat([Buffer.from([11, ...uleb(contents.length)]), contents]);
fs.writeFileSync(secondFile, Buffer.concat([second.subarray(0, cut), dataSection, second.subarray(cut)]));
fs.writeFileSync(firstFile, first);
console.log(`later_data: ${later.length} bytes at ${begin} moved into ${secondFile}`);
