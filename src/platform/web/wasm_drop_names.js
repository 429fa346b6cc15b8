// Build step: drops the "name" section from a wasm file in place. Linked
// with a source map, the module carries every function's name besides,
// most of a megabyte that a player's browser needs no more than the map.
//   node wasm_drop_names.js FILE
'use strict';
const fs = require('fs');
const file = process.argv[2];
const bytes = fs.readFileSync(file);
if (bytes.readUInt32LE(0) !== 0x6d736100) throw new Error(`${file} is no wasm module`);
function leb(at) {
  let value = 0, shift = 0, b;
  do { b = bytes[at++]; value += (b & 0x7f) * 2 ** shift; shift += 7; } while (b & 0x80);
  return [value, at];
}
const kept = [bytes.subarray(0, 8)];
let at = 8;
while (at < bytes.length) {
  const start = at, id = bytes[at];
  const [size, body] = leb(at + 1);
  at = body + size;
  if (id === 0) {
    const [length, name] = leb(body);
    if (bytes.subarray(name, name + length).toString() === 'name') continue;
  }
  kept.push(bytes.subarray(start, at));
}
fs.writeFileSync(file, Buffer.concat(kept));
