// Reading a WebAssembly module's binary, as far as the browser edition's build tools need it:
// its sections, its imports, its data segments and its functions' names.
'use strict';

// A reader of LEB128 numbers and names over `bytes` from `at`.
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
    name() {
      const length = r.u();
      r.at += length;
      return bytes.toString('utf8', r.at - length, r.at);
    },
    limits() {
      const flags = bytes[r.at++];
      r.u();
      if (flags & 1) r.u();
    },
  };
  return r;
}

// The module's sections: { id, start, end } of each one's contents, in order.
function sections(bytes) {
  if (bytes.length < 8 || bytes.readUInt32LE(0) !== 0x6d736100) throw new Error('not a WebAssembly module');
  const r = reader(bytes, 8), out = [];
  while (r.at < bytes.length) {
    const id = bytes[r.at++], size = r.u();
    out.push({ id, start: r.at, end: r.at + size });
    r.at += size;
  }
  return out;
}

// Its imports: { module, field, kind } (0 a function, 1 a table, 2 a memory, 3 a global).
function imports(bytes) {
  const section = sections(bytes).find((s) => s.id === 2);
  if (!section) return [];
  const r = reader(bytes, section.start), out = [];
  for (let count = r.u(); count > 0; --count) {
    const module = r.name(), field = r.name(), kind = bytes[r.at++];
    if (kind === 0) r.u();
    else if (kind === 1) {
      ++r.at;
      r.limits();
    } else if (kind === 2) r.limits();
    else r.at += 2;
    out.push({ module, field, kind });
  }
  return out;
}

// How many functions it defines, and the names its name section gives functions (by index,
// imported functions first).
function functions(bytes) {
  let defined = 0;
  const names = new Map();
  for (const section of sections(bytes)) {
    const r = reader(bytes, section.start);
    if (section.id === 3) defined = r.u();
    if (section.id !== 0 || r.name() !== 'name') continue;
    while (r.at < section.end) {
      const part = bytes[r.at++];
      const size = r.u();
      const partEnd = r.at + size;
      if (part === 1) {
        for (let count = r.u(); count > 0; --count) {
          const index = r.u();
          names.set(index, r.name());
        }
      }
      r.at = partEnd;
    }
  }
  return { imported: imports(bytes).filter((entry) => entry.kind === 0).length, defined, names };
}

// The active data segments of its data section: { address, at (of the first byte in the file),
// size }; passive ones have no address and are left out.
function dataSegments(bytes) {
  const section = sections(bytes).find((s) => s.id === 11);
  if (!section) return [];
  const r = reader(bytes, section.start), out = [];
  for (let count = r.u(); count > 0; --count) {
    const flags = r.u();
    if (flags === 1) {
      r.at += r.u();
      continue;
    }
    if (flags === 2) r.u();
    else if (flags !== 0) throw new Error(`a data segment with flags ${flags}`);
    if (bytes[r.at++] !== 0x41) throw new Error('a data segment whose address is no i32.const');
    const address = r.s();
    if (bytes[r.at++] !== 0x0b) throw new Error('a data segment whose address is more than an i32.const');
    const size = r.u();
    out.push({ address, at: r.at, size });
    r.at += size;
  }
  return out;
}

// LEB128 encodings, for writing.
function uleb(value) {
  const out = [];
  do {
    let byte = value & 0x7f;
    value = Math.floor(value / 128);
    if (value) byte |= 0x80;
    out.push(byte);
  } while (value);
  return out;
}
function sleb(value) {
  const out = [];
  for (;;) {
    const byte = value & 0x7f;
    value >>= 7;
    if ((value === 0 && !(byte & 0x40)) || (value === -1 && byte & 0x40)) return out.concat(byte);
    out.push(byte | 0x80);
  }
}

module.exports = { sections, imports, functions, dataSegments, uleb, sleb };
