// A Save that cannot destroy a file: the question before writing into a
// file that holds no save, a fresh save file of all 0xFF, and the reasons
// under "Error in file name"; judged by the bytes beside velmorandix-cli.
import { test, expect, cli, cliValues, asShown, windowTexts, sharkPort, Profiles, Slots, SrmLength, SrmSaveOffset, Locales } from './support.mjs';
import { readFileSync, utimesSync, writeFileSync } from 'node:fs';
import { crc32, deflateSync } from 'node:zlib';

// The start of a ROM typed by mistake for its save: no byte of 255, so no
// record holds a game in either order, no signature, and not blank.
function romLike(length = 4096) {
  const bytes = Buffer.alloc(length);
  for (let i = 0; i < length; i++) bytes[i] = (i * 31 + 7) % 251;
  return bytes;
}

// Clicks Save and gives the download it starts, or null where none starts
// while the page handles the click.
async function saveOnce(app) {
  const download = app.page.waitForEvent('download', { timeout: 3000 }).catch(() => null);
  await app.click('cmdSave');
  return download;
}

test.describe('Save into a file that holds no save asks first', () => {
  test('a download under its name: Escape and Cancel write nothing, Write writes', async ({ app, files, page }) => {
    const rom = romLike();
    const path = files.write('Doom.gba', rom);
    await app.open();
    await app.choose(path);
    // Load shows four empty slots with no message.
    expect(await app.box().isVisible()).toBe(false);
    expect(await app.shown()).toEqual(asShown(cliValues(files.write('zero.sav', Buffer.alloc(512)), 1)));
    await app.type('txtHealth', '77');
    const shown = await app.shown();
    let downloads = 0;
    page.on('download', () => downloads++);
    for (const answer of ['Escape', 'Cancel']) {
      await app.click('cmdSave');
      expect(await app.question()).toEqual({
        title: 'Velmorandix', text: 'Doom.gba holds no saved game. Write the four slots into it?', icon: 'question',
        buttons: ['Write', 'Cancel'], focused: 'Cancel',
      });
      if (answer === 'Escape') await page.keyboard.press('Escape');
      else await app.el('msgCancel').click();
      await expect(app.box()).toBeHidden();
      await app.settle();
      expect(downloads, answer).toBe(0);
      expect(await app.shown(), answer).toEqual(shown);
    }
    // Enter takes the default, Cancel.
    await app.click('cmdSave');
    await expect(app.el('msgCancel')).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(app.box()).toBeHidden();
    await app.settle();
    expect(downloads).toBe(0);

    const [download] = await Promise.all([page.waitForEvent('download'), app.click('cmdSave').then(() => app.el('msgWrite').click())]);
    const expected = files.write('expected.gba', rom);
    cli('set', expected, '--slot', '1', 'health=77', '--force');
    expect(download.suggestedFilename()).toBe('Doom.gba');
    expect(Buffer.compare(files.read('Doom.gba'), rom)).toBe(0);
    expect(Buffer.compare(readFileSync(await download.path()), files.read('expected.gba'))).toBe(0);
  });

  test.describe('in place', () => {
    test.use({ picker: 'handle' });

    test('Escape leaves every byte; Write writes', async ({ app, files, page }) => {
      const rom = romLike(8192);
      await app.open();
      await app.handleWith('Doom.gba', rom);
      await app.click('cmdBrowse');
      await expect(app.el('txt_FileName')).toHaveValue('Doom.gba');
      await app.type('txtArmour', '5');
      await app.click('cmdSave');
      expect((await app.question()).text).toBe('Doom.gba holds no saved game. Write the four slots into it?');
      await page.keyboard.press('Escape');
      await app.settle();
      expect(Buffer.compare(await app.contents('Doom.gba'), rom)).toBe(0);
      await app.click('cmdSave');
      await app.el('msgWrite').click();
      await app.settle();
      const expected = files.write('expected.gba', rom);
      cli('set', expected, '--slot', '1', 'armour=5', '--force');
      expect(Buffer.compare(await app.contents('Doom.gba'), files.read('expected.gba'))).toBe(0);
    });
  });

  test.describe('never asked about a save, a blank file or the file loaded under another name', () => {
    for (const [label, make] of [
      ['a save', (files) => files.sample('real.sav')],
      ['all 0x00', (files) => files.write('zeros.sav', Buffer.alloc(512))],
      ['all 0xFF', (files) => files.write('ones.sav', Buffer.alloc(8192, 0xff))],
      ['a ROM, saved under a new name', (files) => files.write('Doom.gba', romLike())],
    ]) {
      test(label, async ({ app, files }) => {
        const path = make(files);
        await app.open();
        await app.choose(path);
        if (label.startsWith('a ROM')) await app.type('txt_FileName', 'Doom.sav');
        const download = await saveOnce(app);
        expect(await app.box().isVisible()).toBe(false);
        expect(download).not.toBeNull();
      });
    }
  });
});

// A new chip, or an emulator's new save file: every record all 0xFF.
test.describe('a fresh save file of all 0xFF: empty slots, a game stored in slot 3, the rest kept', () => {
  for (const [name, length, at] of [['fresh.sav', 512, 0], ['fresh8k.sav', 8192, 0], ['fresh.srm', SrmLength, SrmSaveOffset]]) {
    test(name, async ({ app, files }) => {
      const bytes = Buffer.alloc(length, 0xff);
      const path = files.write(name, bytes);
      const defaults = asShown(cliValues(files.write('zero.sav', Buffer.alloc(512)), 1));
      await app.open();
      await app.choose(path);
      for (let n = 1; n <= 4; n++) {
        if (n > 1) await app.click(Slots[n - 1]);
        expect(await app.box().isVisible(), `slot ${n}`).toBe(false);
        expect(await app.shown(), `slot ${n}`).toEqual(defaults);
      }
      // Afresh: slot 1 is stored on the way to slot 3, as in the window.
      await app.load();
      await app.click(Slots[2]);
      await app.type('txtHealth', '77');
      // A blank file is written without a question.
      const saved = await app.saveDownload();
      const expected = files.write('expected', bytes);
      cli('set', expected, '--slot', '1', 'health=100');
      cli('set', expected, '--slot', '3', 'health=77');
      expect(saved.bytes.length).toBe(length);
      expect(Buffer.compare(saved.bytes, files.read('expected'))).toBe(0);
      for (const n of [2, 4]) {
        const record = saved.bytes.subarray(at + (n - 1) * 128, at + (n - 1) * 128 + 48);
        expect(record.every((b) => b === 0xff), `slot ${n} as it was`).toBe(true);
      }
    });
  }
});

// Each kind of Load failure says why under "Error in file name".
test.describe('the reason under "Error in file name"', () => {
  for (const [locale, lang] of [['en-US', null], ['de-DE', 'de']]) {
    test.describe(locale, () => {
      test.use({ locale });
      test('no file chosen, a slot that cannot be shown, a file the browser can no longer read', async ({ app, files }) => {
        const shownByWindow = windowTexts(lang).texts;
        const fill = (text, ...args) => text.replace(/%(\d)/g, (m, d) => args[d - 1]);
        await app.open();
        await app.click('cmdLoad');
        expect(await app.message()).toMatchObject({ text: shownByWindow.errorInFileName, reason: shownByWindow.noFileChosen });

        const odd = files.sample('odd.sav');
        const bytes = files.read('odd.sav');
        bytes[4] = 30;
        files.write('odd.sav', bytes);
        await app.choose(odd);
        expect(await app.message()).toMatchObject({ text: shownByWindow.errorInFileName, reason: fill(shownByWindow.cannotShowLevel, 1, 30) });

        const good = files.sample('good.sav');
        await app.choose(good);
        writeFileSync(good, Buffer.alloc(700, 1)); // changed after the browser took it
        utimesSync(good, new Date(2001, 1, 1), new Date(2001, 1, 1));
        await app.click('cmdLoad');
        const failed = await app.message();
        expect(failed.text).toBe(shownByWindow.errorInFileName);
        expect(failed.reason.length).toBeGreaterThan(0); // the browser's own
      });
    });
  }
});

// On a phone, in every language, and at 200 % zoom: the question and a
// reason in the window's words, the box and its buttons within the screen,
// no word broken, Cancel the default.
for (const [width, height, zoom] of [[390, 844, 1], [195, 422, 2]]) test.describe(`the question and a reason on a phone${zoom > 1 ? ' at 200 %' : ''}`, () => {
  test.use({ viewport: { width, height }, deviceScaleFactor: zoom, hasTouch: true, isMobile: true });
  for (const [locale, lang] of Locales) {
    test.describe(locale, () => {
      test.use({ locale });
      test('the words, the box within the screen', async ({ app, files, page }) => {
        const t = windowTexts(lang).texts;
        const fill = (text, ...args) => text.replace(/%(\d)/g, (m, d) => args[d - 1]);
        const inScreen = async () => {
          const box = await app.box().boundingBox();
          expect(box.x).toBeGreaterThanOrEqual(0);
          expect(box.x + box.width).toBeLessThanOrEqual(width);
          expect(box.y + box.height).toBeLessThanOrEqual(height);
          expect(await app.box().evaluate((e) => e.scrollWidth <= e.clientWidth)).toBe(true);
          // Each button inside the box, its words whole: no more lines than words.
          expect(await app.box().evaluate((e) => {
            const inside = e.getBoundingClientRect();
            return [...e.querySelectorAll('button')].filter((b) => !b.hidden && b.offsetParent).flatMap((b) => {
              const r = b.getBoundingClientRect(), range = document.createRange();
              range.selectNodeContents(b);
              const lines = new Set([...range.getClientRects()].map((l) => Math.round(l.top))).size;
              return r.left < inside.left - 0.5 || r.right > inside.right + 0.5 || lines > b.textContent.trim().split(/\s+/).length
                ? [`${b.textContent}: ${r.left.toFixed(1)}-${r.right.toFixed(1)} in ${inside.left.toFixed(1)}-${inside.right.toFixed(1)}, ${lines} lines`] : [];
            });
          })).toEqual([]);
        };
        await app.open();
        await app.choose(files.write('Doom.gba', romLike()));
        await app.el('cmdSave').tap();
        expect(await app.question()).toMatchObject({
          text: fill(t.noGameQuestion, 'Doom.gba'), buttons: [t.writeButton, t.cancel], focused: t.cancel,
        });
        await inScreen();
        await app.el('msgCancel').tap();
        await expect(app.box()).toBeHidden();

        const odd = files.sample('odd.sav');
        const bytes = files.read('odd.sav');
        bytes[4] = 30;
        files.write('odd.sav', bytes);
        const [chooser] = await Promise.all([page.waitForEvent('filechooser'), app.el('cmdBrowse').tap()]);
        await chooser.setFiles(odd);
        await expect(app.box()).toBeVisible();
        await inScreen();
        expect(await app.message()).toMatchObject({ text: t.errorInFileName, reason: fill(t.cannotShowLevel, 1, 30) });
      });
    });
  }
});

for (const [profile, use] of Profiles) {
  test.describe(`${profile}: a file read again`, () => {
    test.use(use);

    test('the same file picked again is read again', async ({ app, files }) => {
      const path = files.sample('again.sav');
      await app.open();
      await app.choose(path);
      await expect(app.el('txtHealth')).toHaveValue('200');
      cli('set', path, '--slot', '1', 'health=300'); // the emulator saved meanwhile
      await app.choose(path);
      await expect(app.el('txtHealth')).toHaveValue('300');
    });

    test.describe('in place', () => {
      test.use({ picker: 'handle' });

      test('a Load that fails, the file mended, Load again: then Save writes', async ({ app, files }) => {
        files.sample('mend.sav');
        const good = files.read('mend.sav');
        const broken = Buffer.from(good);
        broken[4] = 30; // slot 1's level, which cannot be shown
        await app.open();
        await app.handleWith('mend.sav', broken);
        await app.press('cmdBrowse');
        expect((await app.message()).text).toBe('Error in file name');
        await app.press('cmdSave');
        expect((await app.message()).reason).toBe('mend.sav: Its save could not be read, so Save writes nothing into it.');
        expect(Buffer.compare(await app.contents('mend.sav'), broken)).toBe(0);
        await app.handleWith('mend.sav', good);
        await app.press('cmdLoad');
        await expect(app.el('txtHealth')).toHaveValue('200');
        await app.typeIn('txtHealth', '4321');
        await app.press('cmdSave');
        await expect(app.page.getByRole('status')).toHaveText('Written into mend.sav itself: start the game again in the emulator.');
        const expected = files.copy('mend.sav', 'expected.sav');
        cli('set', expected, '--slot', '1', 'health=4321');
        expect(Buffer.compare(await app.contents('mend.sav'), files.read('expected.sav'))).toBe(0);
      });
    });
  });
}

// Files that are no save files, made as their formats lay them out: a PNG
// of a GBA screen's size, a JPEG's start, a 4 MiB GBA ROM (the logo at 4,
// the fixed byte 0x96 at 0xB2) and a zip of one stored file.
function png() {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const b = Buffer.alloc(4);
    b.writeUInt32BE(data.length);
    const c = Buffer.alloc(4);
    c.writeUInt32BE(crc32(body));
    return Buffer.concat([b, body, c]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(240, 0);
  header.writeUInt32BE(160, 4);
  header.set([8, 2, 0, 0, 0], 8); // 8 bits, RGB
  const rows = Buffer.alloc(160 * (1 + 240 * 3), 0x40);
  for (let y = 0; y < 160; y++) rows[y * (1 + 240 * 3)] = 0; // no filter
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}
function jpeg() {
  const bytes = Buffer.alloc(702, 0x10);
  Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00]).copy(bytes);
  bytes.set([0xff, 0xd9], 700);
  return bytes;
}
const GbaLogo = '24ffae51699aa2213d84820a84e409ad11248b98c0817f21a352be199309ce2010464a4af82731ec58c7e83382e3cebf85'
  + 'f4df94ce4b09c194568ac01372a7fc9f844d73a3ca9a615897a327fc039876231dc7610304ae56bf38840040a70efdff52fe03'
  + '6f9530f197fbc08560d68025a963be03014e38e2f9a234ffbb3e0344780090cb88113a9465c07c6387f03cafd625e48b380aac'
  + '7221d4f807';
function gbaRom(length = 4 << 20) {
  const rom = Buffer.alloc(length);
  for (let i = 0xc0; i < length; i++) rom[i] = (i * 13 + 5) % 253;
  rom.set([0x2e, 0x00, 0x00, 0xea]); // b 0xC0, over the header
  Buffer.from(GbaLogo, 'hex').copy(rom, 4);
  rom.write('DOOM', 0xa0, 'latin1');
  rom.write('ADME70', 0xac, 'latin1');
  rom[0xb2] = 0x96;
  return rom;
}
function zip() {
  const name = Buffer.from('notes.txt');
  const text = Buffer.from('Level 3 password? Ask Ian.\n');
  const local = Buffer.alloc(30);
  local.writeUInt32LE(0x04034b50, 0);
  local.writeUInt16LE(10, 4);
  local.writeUInt32LE(crc32(text), 14);
  local.writeUInt32LE(text.length, 18);
  local.writeUInt32LE(text.length, 22);
  local.writeUInt16LE(name.length, 26);
  const central = Buffer.alloc(46);
  central.writeUInt32LE(0x02014b50, 0);
  central.writeUInt16LE(20, 4);
  central.writeUInt16LE(10, 6);
  central.writeUInt32LE(crc32(text), 16);
  central.writeUInt32LE(text.length, 20);
  central.writeUInt32LE(text.length, 24);
  central.writeUInt16LE(name.length, 28);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(1, 8);
  end.writeUInt16LE(1, 10);
  end.writeUInt32LE(central.length + name.length, 12);
  end.writeUInt32LE(local.length + name.length + text.length, 16);
  return Buffer.concat([local, name, text, central, name, end]);
}

const NoSaveFiles = [
  ['Screenshot.png', png, 'Screenshot.png is a picture, not a save file.'],
  ['photo.jpg', jpeg, 'photo.jpg is a picture, not a save file.'],
  ['Doom.gba', gbaRom, "Doom.gba is a game's ROM, not its save file."],
  ['saves.zip', zip, 'saves.zip is an archive, not a save file.'],
];

for (const [profile, use] of Profiles) {
  test.describe(`${profile}: a picture, a ROM or an archive says what it is and is never written`, () => {
    test.use(use);
    for (const [name, make, what] of NoSaveFiles) {
      test(name, async ({ app, files, page }) => {
        const bytes = make();
        await app.open();
        await app.choose(files.sample('Doom.sav'));
        const shown = await app.shown();
        await app.pick(files.write(name, bytes));
        expect(await app.message()).toMatchObject({ text: 'Error in file name', reason: what });
        expect(await app.shown()).toEqual(shown);
        await expect(page.getByRole('status')).toHaveText('');
        let downloads = 0;
        page.on('download', () => downloads++);
        await app.press('cmdSave');
        // The words name the file: no name stands before them.
        expect(await app.message()).toMatchObject({ text: 'Error saving file', reason: what });
        expect(downloads).toBe(0);
        expect(Buffer.compare(files.read(name), bytes)).toBe(0);
      });
    }

    test.describe('in place', () => {
      test.use({ picker: 'handle' });

      test('a save that a picture replaced after its Load', async ({ app, files }) => {
        files.sample('Doom.sav');
        const picture = png();
        await app.open();
        await app.handleWith('Doom.sav', files.read('Doom.sav'));
        await app.press('cmdBrowse');
        await expect(app.el('txtHealth')).toHaveValue('200');
        await app.handleWith('Doom.sav', picture);
        await app.typeIn('txtHealth', '66');
        await app.press('cmdSave');
        expect(await app.message()).toMatchObject({
          text: 'Error saving file', reason: 'Doom.sav is a picture, not a save file.',
        });
        expect(Buffer.compare(await app.contents('Doom.sav'), picture)).toBe(0);
      });
    });
  });
}

// Blank is all of a file or a SharkPort file's payload, not its first 512
// bytes: another game keeps its data higher up. The module holds 131,584
// bytes of a file and is given the rest in chunks.
const withData = (length, at) => Buffer.alloc(length, 0xff).fill(0x42, at, at + 100);
const BlankOrNot = [
  ['another game\'s 64 KiB save, 0xFF in its first 512 bytes', 'other.sav', () => withData(65536, 0x8000), true],
  ['a SharkPort file of such a 64 KiB payload', 'other.sps', () => sharkPort(withData(65536, 0x8000), 65536), true],
  ['0xFF as far as the module holds a file, then data', 'long.sav', () => withData(300_000, 200_000), true],
  ['a blank file longer than the module holds', 'blank.sav', () => Buffer.alloc(300_000, 0xff), false],
  ['a SharkPort file of a blank 64 KiB payload', 'blank.sps', () => sharkPort(Buffer.alloc(65536, 0xff), 65536), false],
];

for (const [profile, use] of Profiles) {
  test.describe(`${profile}: Save asks before it writes over what the player has not seen`, () => {
    test.use(use);

    for (const [label, name, make, asks] of BlankOrNot) {
      test(`${label}: ${asks ? 'asked' : 'not asked'}`, async ({ app, files, page }) => {
        const bytes = make();
        const path = files.write(name, bytes);
        await app.open();
        await app.choose(path);
        const download = page.waitForEvent('download', { timeout: 5000 }).catch(() => null);
        await app.press('cmdSave');
        if (asks) {
          expect((await app.question()).text).toBe(`${name} holds no saved game. Write the four slots into it?`);
          await app.answer('msgCancel');
          expect(await download).toBeNull();
        } else {
          expect(await download).not.toBeNull();
          expect(await app.box().isVisible()).toBe(false);
        }
        expect(Buffer.compare(files.read(name), bytes)).toBe(0);
      });
    }

    test.describe('in place', () => {
      test.use({ picker: 'handle' });

      test('the emulator wrote the file after its Load: asked; Cancel keeps its games, Write writes, and then asks no more', async ({ app, files, page }) => {
        files.sample('Doom.sav');
        const loaded = files.read('Doom.sav');
        cli('set', files.copy('Doom.sav', 'newer.sav'), '--slot', '2', 'health=999'); // the player saved in the game
        const newer = files.read('newer.sav');
        await app.open();
        await app.handleWith('Doom.sav', loaded);
        await app.press('cmdBrowse');
        await expect(app.el('txtHealth')).toHaveValue('200');
        await app.typeIn('txtHealth', '77');
        await app.handleWith('Doom.sav', newer);
        for (const answer of ['Escape', 'msgCancel']) {
          await app.press('cmdSave');
          expect(await app.question(), answer).toEqual({
            title: 'Velmorandix', text: 'Doom.sav holds saved games that are not the ones shown. Write the four slots over them?',
            icon: 'question', buttons: ['Write', 'Cancel'], focused: 'Cancel',
          });
          if (answer === 'Escape') await page.keyboard.press('Escape');
          else await app.press(answer);
          await expect(app.box()).toBeHidden();
          await app.settle();
          expect(Buffer.compare(await app.contents('Doom.sav'), newer), answer).toBe(0);
        }
        await app.press('cmdSave');
        await app.answer('msgWrite');
        await expect(page.getByRole('status')).toHaveText('Written into Doom.sav itself: start the game again in the emulator.');
        const expected = files.copy('Doom.sav', 'expected.sav');
        cli('set', expected, '--slot', '1', 'health=77');
        expect(Buffer.compare(await app.contents('Doom.sav'), files.read('expected.sav'))).toBe(0);
        // The file holds the slots shown now, as if just loaded.
        await app.typeIn('txtHealth', '78');
        await app.press('cmdSave');
        cli('set', expected, '--slot', '1', 'health=78');
        await expect.poll(async () => Buffer.compare(await app.contents('Doom.sav'), files.read('expected.sav'))).toBe(0);
        expect(await app.box().isVisible()).toBe(false);
      });
    });
  });
}
