// What the page's tests share: the site served on the loopback address, the
// window's tables (as dumped from ui/layout.h and save/slot_values.h),
// velmorandix-cli for the files and the bytes to expect, and helpers that
// drive the page with real mouse and key events.
import { test as base, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crc32, deflateSync } from 'node:zlib';
import { start } from '../../tools/web/serve.mjs';

export { expect };

const root = new URL('../../', import.meta.url).pathname;
export const site = join(root, 'build-web/site');
export const tables = JSON.parse(readFileSync(join(root, 'build-web/tables.json'), 'utf8'));
export const cliPath = process.env.VMX_CLI ?? join(root, 'build/cli/velmorandix-cli');
const windowTextsPath = process.env.VMX_WINDOW_TEXTS ?? join(root, 'build/tests/vmx_window_texts');

export const control = (name) => tables.controls.find((c) => c.name === name);
export const valueNamed = (name) => tables.values.find((v) => v.name === name);
export const countBoxes = tables.values.filter((v) => v.kind === 'count').map((v) => v.control);
// RetroArch's .srm of its VBA cores: the save behind 128 KiB of flash room.
export const { srmSaveOffset: SrmSaveOffset, srmLength: SrmLength } = tables;
// English, then each language the program is translated into, as a browser
// names it (pt_BR: pt-BR), beside the code of its translation.
export const Locales = [['en-US', null], ...tables.languages.split(' ').map((code) => [code.replace('_', '-'), code])];
export const Slots = tables.controls.filter((c) => c.kind === 'OptionButton').map((c) => c.name);
// The two ways the page is used: a phone by touch, a computer by mouse.
export const Profiles = [
  ['a phone by touch', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }],
  ['a computer by mouse', { viewport: { width: 1280, height: 800 } }],
];
// The window's reading order, which the touch layout shows and Tab follows
// there: frame by frame, top to bottom and left to right, each current count
// before its maximum, the option buttons as one stop.
export const ReadingOrder = [
  'txt_FileName', 'cmdBrowse', 'cmdLoad', 'cmdSave', 'optSlot0', 'cmbDifficulty', 'cmbLevel', 'txtHealth',
  'txtArmour', 'cmbWeapon', 'chkMessages', 'chkMusic', 'chkSFX', 'chkLight', 'chkAutorun', 'cmbBrightness',
  'chkFists', 'chkPistol', 'chkShotgun', 'chkChaingun', 'chkChainsaw', 'chkRcktLnch', 'chkPlasma', 'chkBfg9000',
  'txtBullets_c', 'txtBullets_m', 'txtShells_c', 'txtShells_m', 'txtRockets_c', 'txtRockets_m', 'txtCells_c',
  'txtCells_m', 'cmdAbout'];
// The controls of the touch layout's bar, which stays at the foot of the screen.
export const Bar = ['cmdBrowse', 'cmdLoad', 'cmdSave'];

// What the window shows in a language (null: English), as the desktop build
// translates it: { texts: { key: text }, captions: { control: caption } }.
// The page is held to these, not to its own files.
export function windowTexts(lang) {
  const args = lang ? [lang] : [];
  return JSON.parse(execFileSync(windowTextsPath, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] }));
}

// velmorandix-cli, which uses the same save library as the window.
export function cli(...args) {
  return execFileSync(cliPath, args, { encoding: 'utf8' });
}
export function cliShow(path) {
  return JSON.parse(cli('show', path, '--json'));
}
// A slot's values as the window shows them, each a number (a list's
// position; the brightness, which show --json gives as the game shows it,
// 1 to 8, as the position of its entry).
export function cliValues(path, n) {
  const slot = cliShow(path).slots[n - 1].values;
  const position = (k, v) => (typeof v === 'object' ? v.position : k === 'brightness' ? v - 1 : v);
  return Object.fromEntries(Object.entries(slot).map(([k, v]) => [k, position(k, v)]));
}

// Assignments for `velmorandix-cli set`, from { name: value }; brightness is
// given as the position the page shows, which set takes from 1.
export function assignments(values) {
  return Object.entries(values).map(([k, v]) => `${k}=${k === 'brightness' ? v + 1 : v}`);
}

// Four different games, one greyed weapon among them, made by the cli.
export const SampleSlots = [
  { health: 200, armour: 50, bullets: 123, maxBullets: 400, shells: 12, maxShells: 100, rockets: 3,
    maxRockets: 100, cells: 40, maxCells: 300, level: 5, difficulty: 2, weapon: 4, ownsShotgun: 1,
    ownsRocketLauncher: 1, messages: 0, autorun: 1, brightness: 5 },
  { health: 65535, armour: 0, bullets: 0, maxBullets: 65535, level: 24, difficulty: 3, weapon: 6,
    ownsBfg9000: 2, ownsChainsaw: 1, ownsFists: 0, music: 0, brightness: 0 },
  { health: 1, armour: 255, shells: 32768, maxShells: 256, level: 0, difficulty: 1, weapon: 7,
    ownsChaingun: 1, ownsPlasmaRifle: 1, soundEffects: 0, dynamicLighting: 0, brightness: 7 },
  { health: 42, armour: 300, rockets: 128, cells: 1, maxCells: 5000, level: 13, weapon: 2,
    ownsPistol: 0, ownsShotgun: 2, messages: 1, music: 1, brightness: 2 },
];

// A SharkPort file around `save`, built field by field: the magic, the
// platform, a title, a date, no notes, P, a cartridge header's copy, the
// payload (the save, then zeros to `payload` bytes) and the checksum.
export function sharkPort(save, payload = 512) {
  const le32 = (v) => { const b = Buffer.alloc(4); b.writeUInt32LE(v >>> 0); return b; };
  const string = (s) => Buffer.concat([le32(s.length), Buffer.from(s, 'latin1')]);
  const header = Buffer.alloc(28);
  header.write('DOOM', 0, 'latin1');
  header[20] = 1;
  const body = Buffer.alloc(payload);
  save.copy(body);
  const run = Buffer.concat([header, body]);
  let c = 0;
  for (const b of run) c = (c + ((((b << 24) >> 24) << (c % 24)) >>> 0)) >>> 0;
  return Buffer.concat([string('SharkPortSave'), le32(0x000f0000), string('DOOM\0\0\0\0\0\0\0\0'),
    string('12/25/2026 05:22:53 PM'), string(''), le32(run.length), run, le32(c)]);
}

// Where its save lies: past the strings and P (71 bytes) and the header's copy (28).
export const SharkPortSaveAt = 99;

// A GameShark SP file: its header, then a 64 KiB payload that opens with the save.
export function gameSharkSp(save) {
  const head = Buffer.alloc(0x430);
  head.write('ADVSAVEG', 0, 'latin1');
  head.write('DOOM', 0x0c, 'latin1');
  head[0x1c] = 3;
  head.writeUInt32LE(0x12345678, 0x42c);
  const payload = Buffer.alloc(65536);
  save.copy(payload);
  return Buffer.concat([head, payload]);
}

// mGBA's save states and a Retron 5 file around `save`, spelled out field
// by field. The raw state: the machine state (0x61000 bytes), its extdata
// table (u32 tag, s32 size, s64 offset; an all-zero entry ends it) and the
// items, the save as tag 2 and a time (in ms) as tag 0x101. With no save, the time
// alone.
const le = (v, n) => { const b = Buffer.alloc(n); b.writeUIntLE(v, 0, Math.min(n, 6)); return b; };
const MachineState = 0x61000;
function machineState() {
  const m = Buffer.alloc(MachineState);
  for (let i = 0; i < m.length; i++) m[i] = (i * 7 + (i >> 12)) & 0xff;
  return Buffer.concat([le(0x01000006, 4), m.subarray(4)]);
}
const stateTime = { tag: 0x101, bytes: le(1_767_000_000_000, 8) };
export function rawState(save) {
  const items = [...(save ? [{ tag: 2, bytes: save }] : []), stateTime];
  let at = MachineState + 16 * (items.length + 1);
  const table = items.map(({ tag, bytes }) => {
    const entry = Buffer.concat([le(tag, 4), le(bytes.length, 4), le(at, 8)]);
    at += bytes.length;
    return entry;
  });
  return Buffer.concat([machineState(), ...table, Buffer.alloc(16), ...items.map((i) => i.bytes)]);
}
// The PNG state: a picture (a 2 x 1 header and 127 KiB of image data, more
// than a screenshot's, so that the state's chunk still opens within the
// first 128 KiB, where the library looks for it, and the save's lies past
// the module's first buffer), then mGBA's chunks: the machine state and each
// item (u32 tag, u32 size, the zlib stream); `stream` replaces the save's,
// which is stored uncompressed, so that a write's deflated one is shorter.
const chunk = (type, data) => {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
};
export function pngState(save, stream = deflateSync(save, { level: 0 })) {
  const ihdr = Buffer.concat([Buffer.from([0, 0, 0, 2, 0, 0, 0, 1]), Buffer.from([8, 2, 0, 0, 0])]);
  const idat = Buffer.from(Array.from({ length: 127 * 1024 }, (_, i) => (i * 2654435761) >>> 24));
  const item = (tag, size, z) => chunk('gbAx', Buffer.concat([le(tag, 4), le(size, 4), z]));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr), chunk('IDAT', idat),
    chunk('gbAs', deflateSync(machineState())), item(2, save.length, stream),
    item(stateTime.tag, 8, deflateSync(stateTime.bytes)), chunk('IEND', Buffer.alloc(0))]);
}
// A Retron 5 file: "RTN5", u16 version 1, u16 flags (1: packed), u32 the
// data's size, u32 the stored size, u32 the data's offset (24), u32 the
// CRC-32 of the data, then the data (the save, then 0xFF to 8 KiB) as they
// are or as a zlib stream (`stream`, where given; else stored uncompressed,
// as in the PNG state), after `zeros` zero bytes.
export function retron5(save, { packed = true, zeros = 0, stream } = {}) {
  const data = Buffer.concat([save, Buffer.alloc(8192 - save.length, 0xff)]);
  const stored = packed ? stream ?? deflateSync(data, { level: 0 }) : data;
  return Buffer.concat([Buffer.alloc(zeros), Buffer.from('RTN5', 'latin1'), le(1, 2), le(packed ? 1 : 0, 2), le(data.length, 4),
    le(stored.length, 4), le(24, 4), le(crc32(data), 4), stored]);
}

// A scratch folder for each test, with the sample file in it.
export class Files {
  constructor() { this.dir = mkdtempSync(join(tmpdir(), 'vmx-web-')); }
  path(name) { return join(this.dir, name); }
  write(name, bytes) { writeFileSync(this.path(name), bytes); return this.path(name); }
  read(name) { return readFileSync(this.path(name)); }
  copy(from, to) { copyFileSync(this.path(from), this.path(to)); return this.path(to); }
  // The four sample games in a file of `length` bytes (the rest a pattern),
  // in the usual or the reversed order.
  // With srm, a RetroArch .srm of 139,264 bytes: 128 KiB of 0xFF, then the
  // save, then the rest of the EEPROM's room (the pattern).
  sample(name, { length = 512, order = 'usual', srm = false } = {}) {
    const start = srm ? SrmSaveOffset : 0;
    const bytes = Buffer.alloc(srm ? SrmLength : length);
    for (let i = start + 512; i < bytes.length; i++) bytes[i] = (i * 7 + 3) & 0xff;
    bytes.fill(0xff, 0, start);
    const path = this.write(name, bytes);
    // Zeros, then the pattern: no blank file, so the first set takes --force.
    SampleSlots.forEach((values, i) => cli('set', path, '--slot', String(i + 1), ...assignments(values), ...(i ? [] : ['--force'])));
    if (order === 'reversed') cli('convert', path, '--to', 'reversed');
    return path;
  }
  remove() { rmSync(this.dir, { recursive: true, force: true }); }
}

// What the browser is told before the page's own script runs: how "..."
// finds its file, and a record of every Blob the page reads.
function initScript({ picker }) {
  window.__vmxReads = [];
  const read = Blob.prototype.arrayBuffer;
  Blob.prototype.arrayBuffer = function () {
    window.__vmxReads.push(this.size);
    return read.call(this);
  };
  if (picker === 'input') {
    // As in a browser without the File System Access API (Firefox, Safari,
    // a phone's Chrome before 132): the page's own file input, and downloads.
    delete window.showOpenFilePicker;
    delete window.showSaveFilePicker;
  } else if (picker === 'handle') {
    // The picker gives the handle the test put there: a real, writable one
    // from the origin-private file system.
    window.showOpenFilePicker = async (options) => {
      window.__vmxPickerOptions = options;
      if (!window.__vmxNextHandle) throw new DOMException('The user aborted a request.', 'AbortError');
      return [window.__vmxNextHandle];
    };
  }
}

export const test = base.extend({
  // The site, served once for each worker on a port of its own.
  server: [async ({}, use) => {
    const server = await start(site, { port: 0 });
    await use(`http://127.0.0.1:${server.address().port}`);
    await new Promise((done) => server.close(done));
  }, { scope: 'worker' }],
  baseURL: async ({ server }, use) => use(server + '/'),
  picker: ['input', { option: true }],
  files: async ({}, use) => {
    const files = new Files();
    await use(files);
    files.remove();
  },
  // Every request of every test goes to the page's own origin, and the page
  // runs without an error and without breaking its content security policy.
  requests: [async ({ page, server }, use) => {
    const seen = [];
    const faults = [];
    page.on('request', (r) => seen.push(r.url()));
    page.on('pageerror', (e) => faults.push(`error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error' || /Content.Security.Policy/i.test(m.text())) faults.push(`console: ${m.text()}`);
    });
    await use(seen);
    const elsewhere = seen.filter((url) => !url.startsWith(server + '/') && !url.startsWith('blob:' + server + '/'));
    expect(elsewhere, 'requests beyond the page\'s own origin').toEqual([]);
    expect(faults, 'errors in the page').toEqual([]);
  }, { auto: true }],
  app: async ({ page, picker, hasTouch }, use) => {
    await page.addInitScript(initScript, { picker });
    // Playwright catches the browser's file chooser only once something
    // listens for it; listening from the start, no chooser slips past.
    page.on('filechooser', () => {});
    await use(new App(page, hasTouch));
  },
});

// The page, driven as a user would.
export class App {
  constructor(page, touch = false) {
    this.page = page;
    this.touch = touch;
    this.messages = [];
  }

  async open(path = '/') {
    await this.page.goto(path);
    await this.page.waitForSelector('html[data-ready]');
  }

  el(id) { return this.page.locator(`[id="${id}"]`); }

  // A click, and whatever it set under way.
  async click(id) {
    await this.el(id).click();
    await this.settle();
  }

  // Clicks into the box, selects what it holds and types the text.
  async type(id, text) {
    await this.el(id).click();
    await this.page.keyboard.press('ControlOrMeta+A');
    if (text === '') await this.page.keyboard.press('Delete');
    else await this.page.keyboard.type(text);
  }

  async text(id) { return this.el(id).inputValue(); }

  // A tap where the screen is touched, else a click, without waiting for
  // what it sets under way; and typing so into a box.
  press(id) { return this.touch ? this.el(id).tap() : this.el(id).click(); }
  async typeIn(id, words) {
    await this.press(id);
    await this.page.keyboard.press('ControlOrMeta+A');
    if (words === '') await this.page.keyboard.press('Delete');
    else await this.page.keyboard.type(words);
  }

  // "..." (on a phone "Choose file") pressed, and the file given to the
  // browser's chooser, without waiting for its Load.
  async pick(path) {
    const [chooser] = await Promise.all([this.page.waitForEvent('filechooser'), this.press('cmdBrowse')]);
    await chooser.setFiles(path);
  }

  // Every value the window shows, by name: a count box's text, a list's
  // position, a check box's state (0, 1, 2 greyed).
  async shown() {
    return this.page.evaluate((values) => Object.fromEntries(values.map((v) => {
      const e = document.getElementById(v.control);
      if (v.kind === 'count') return [v.name, e.value];
      if (e.tagName === 'SELECT') return [v.name, e.selectedIndex];
      return [v.name, e.indeterminate ? 2 : e.checked ? 1 : 0];
    })), tables.values);
  }

  async slotChecked() {
    return this.page.evaluate((ids) => ids.findIndex((id) => document.getElementById(id).checked), Slots);
  }

  // Chooses the file with "..." through the browser's file chooser, which
  // loads it.
  async choose(path) {
    await this.pick(path);
    await expect(this.el('txt_FileName')).toHaveValue(path.split('/').pop());
    await this.settle();
  }

  // Loads the file picked with "...", or with Load the file chosen before.
  async load(path) {
    if (path) await this.choose(path);
    else await this.click('cmdLoad');
    await this.settle();
  }

  // Clicks Save and gives the bytes of the download it starts, with its name.
  async saveDownload() {
    const [download] = await Promise.all([this.page.waitForEvent('download'), this.click('cmdSave')]);
    const path = await download.path();
    return { name: download.suggestedFilename(), bytes: readFileSync(path) };
  }

  // Clicks Save with no file behind it, answers the question before the new
  // file's download with its Download button, and gives the download.
  async saveNew() {
    const download = this.page.waitForEvent('download');
    await this.click('cmdSave');
    await this.answer('msgWrite');
    const saved = await download;
    return { name: saved.suggestedFilename(), bytes: readFileSync(await saved.path()) };
  }

  // Answers the question now open with one of its buttons (msgWrite, the
  // one that goes ahead, or msgCancel), and gives what it asked. The box may
  // open again at once, with what the answer led to.
  async answer(id) {
    const asked = await this.question();
    const closed = this.box().evaluate((box) => new Promise((done) => box.addEventListener('close', done, { once: true })));
    await this.press(id);
    await closed;
    await this.settle();
    return asked;
  }

  box() { return this.page.locator('#msgBox'); }

  // A file of the origin-private file system, with the given bytes, as the
  // writable handle that the next "..." gives (with the picker 'handle').
  async handleWith(name, bytes) {
    await this.page.evaluate(async ({ name, bytes }) => {
      const dir = await navigator.storage.getDirectory();
      const handle = await dir.getFileHandle(name, { create: true });
      const writable = await handle.createWritable();
      await writable.write(new Uint8Array(bytes));
      await writable.close();
      window.__vmxNextHandle = handle;
    }, { name, bytes: [...bytes] });
  }

  // The bytes of such a file now.
  async contents(name) {
    return Buffer.from(await this.page.evaluate(async (name) => {
      const dir = await navigator.storage.getDirectory();
      return [...new Uint8Array(await (await (await dir.getFileHandle(name)).getFile()).arrayBuffer())];
    }, name));
  }

  // The message box now open: its title, text and reason (the second
  // paragraph, or null), closed with its button.
  async message() {
    const box = this.box();
    await expect(box).toBeVisible();
    await expect(box.locator('#msgOk')).toBeFocused();
    const reason = box.locator('#msgReason');
    const shown = {
      title: await box.locator('#msgTitle').textContent(),
      text: await box.locator('#msgText').textContent(),
      reason: (await reason.isVisible()) ? await reason.textContent() : null,
      icon: await box.getAttribute('data-icon'),
      button: await box.locator('#msgOk').textContent(),
    };
    // A screen reader reads the text and the reason with the box.
    await expect(box).toHaveAccessibleDescription(shown.reason ? `${shown.text} ${shown.reason}` : shown.text);
    await box.locator('#msgOk').click();
    await expect(box).toBeHidden();
    return shown;
  }

  // The question now open: its text, its buttons, and which has the focus.
  async question() {
    const box = this.box();
    await expect(box).toBeVisible();
    return {
      title: await box.locator('#msgTitle').textContent(),
      text: await box.locator('#msgText').textContent(),
      icon: await box.getAttribute('data-icon'),
      buttons: await box.locator('button:visible').allTextContents(),
      focused: await this.page.evaluate(() => document.activeElement.textContent),
    };
  }

  // Waits until every handler that the page has under way has run, or a
  // message box waits for the user.
  async settle() {
    await this.page.waitForFunction(() => !document.getElementById('Main').hasAttribute('aria-busy') ||
      document.getElementById('msgBox').open);
  }

  // A drop of files (paths) or text onto a point of the page, as the
  // platform's drag and drop delivers it.
  async drop(data, at = { x: 20, y: 200 }) {
    const cdp = await this.page.context().newCDPSession(this.page);
    for (const type of ['dragEnter', 'dragOver', 'drop'])
      await cdp.send('Input.dispatchDragEvent', { type, ...at, data: { items: [], dragOperationsMask: 1, ...data } });
    await cdp.detach();
  }
}

// The values of `path`'s slot n as the page shows them: counts as text.
export function asShown(values) {
  return Object.fromEntries(Object.entries(values).map(([k, v]) => [k, valueNamed(k).kind === 'count' ? String(v) : v]));
}
