// Writes the client's word lists from a public list of offensive words (a JSON array of
// strings, such as en.json of the npm package naughty-words), local_words.txt and, for
// nicknames only, reserved_names.txt:
//   node tools/word_lists/convert.js WORDS.json
// Only entries of letters and digits are taken (a phrase can never match one chat word, and
// nicknames are compared in upper case). The chat list matches whole words and case matters,
// so each entry is written lower case, capitalised and upper case; an entry equal to an
// ordinary word is left out. The nickname list matches anywhere in the upper-case name, so an
// entry found inside an ordinary name is left out.
'use strict';
const fs = require('fs');
const path = require('path');

const repo = path.resolve(__dirname, '..', '..');
const source = process.argv[2];
if (!source) {
  console.error('usage: node tools/word_lists/convert.js WORDS.json');
  process.exit(2);
}

const lines = (file) => fs.readFileSync(path.join(__dirname, file), 'utf8')
  .split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
const words = [...JSON.parse(fs.readFileSync(source, 'utf8')), ...lines('local_words.txt')];
const ordinary = lines('ordinary_names.txt').map((l) => l.toUpperCase());

const entries = [...new Set(words.map((w) => String(w).trim().toLowerCase())
  .filter((w) => /^[a-z0-9]+$/.test(w)))];

const chat = [];
const nick = [];
for (const w of entries) {
  const upper = w.toUpperCase();
  if (!ordinary.includes(upper)) {
    for (const form of [w, w[0].toUpperCase() + w.slice(1), upper])
      if (!chat.includes(form)) chat.push(form);
  }
  if (!ordinary.some((name) => name.includes(upper))) nick.push(upper);
}
for (const name of lines('reserved_names.txt').map((l) => l.toUpperCase()))
  if (!nick.includes(name) && !ordinary.some((o) => o.includes(name))) nick.push(name);

const out = path.join(repo, 'resources', 'Xml');
fs.writeFileSync(path.join(out, 'chatFilter.txt'), chat.join('\n') + '\n');
fs.writeFileSync(path.join(out, 'Nickfliter.txt'), nick.join('\n') + '\n');
console.log(`chatFilter: ${chat.length} lines, Nickfliter: ${nick.length} lines`);
