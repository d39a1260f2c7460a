// mGBA's save states (raw and PNG) and Retron 5 files in the page: read,
// shown and saved with the browser's own zlib streams, in place through a
// writable handle and as a download, each byte as the companion writes the
// same edit; a stream that does not inflate, and a state saved without its
// save, refused with the window's words and never written. The status line
// says exactly what the player does next: a state's own words, which load
// the state in mGBA and keep its name, never a plain save's.
import { readFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { test, expect, cli, cliValues, asShown, windowTexts, rawState, pngState, retron5, Profiles } from './support.mjs';

const t = windowTexts(null).texts;
const fill = (text, ...args) => text.replace(/%(\d)/g, (m, d) => args[d - 1] ?? m);

// Each container around the sample's save, with the words for its layout
// and whether it is a state, whose status line adds the note after Load and
// says what to do with it after Save. The PNG state's save chunk
// and the raw state's item lie past the module's first buffer, as does the
// header after 0x20000 zeros. A packed save's new stream is shorter than the
// one it replaces: the file's length changes.
const Containers = [
  ['a raw mGBA state', 'Doom.ss1', (save) => rawState(save), 'layoutState', true, false],
  ['a PNG mGBA state', 'Doom.ss2', (save) => pngState(save), 'layoutStatePng', true, true],
  ['a packed Retron 5 file', 'Retron.sav', (save) => retron5(save), 'layoutRetron5', false, true],
  ['a Retron 5 file after 0x20000 zeros, not packed', 'Padded.sav', (save) => retron5(save, { packed: false, zeros: 0x20000 }), 'layoutRetron5', false, false],
];

function sampleSave(files) {
  files.sample('sample.sav');
  return files.read('sample.sav');
}

// The file as the companion writes health 4321 into its slot 1; shorter
// than it was, or as long.
function expectedAfterEdit(files, name, shrinks) {
  const expected = files.copy(name, `expected-${name}`);
  cli('set', expected, '--slot', '1', 'health=4321');
  const bytes = files.read(`expected-${name}`);
  expect(bytes.length < files.read(name).length).toBe(shrinks);
  return bytes;
}

for (const [profile, use] of Profiles) {
  test.describe(`${profile}: states and Retron 5 files`, () => {
    test.use(use);

    for (const [label, name, make, layout, isState, shrinks] of Containers) {
      const slots = `${name}: slots 1, 2, 3 and 4 hold games – ${t[layout]}`;
      const loads = async (app, path) => {
        expect(await app.shown()).toEqual(asShown(cliValues(path, 1)));
        await expect(app.page.getByRole('status')).toHaveText(isState ? fill(t.withNote, slots, t.stateNoteShort) : slots);
        await app.typeIn('txtHealth', '4321');
      };

      test(`${label}: loaded, and saved as a download with the companion's bytes`, async ({ app, files, page }) => {
        const path = files.write(name, make(sampleSave(files)));
        await app.open();
        await app.choose(path);
        await loads(app, path);
        const [download] = await Promise.all([page.waitForEvent('download'), app.press('cmdSave')]);
        await app.settle();
        expect(download.suggestedFilename()).toBe(name);
        expect(Buffer.compare(readFileSync(await download.path()), expectedAfterEdit(files, name, shrinks))).toBe(0);
        await expect(page.getByRole('status')).toHaveText(fill(isState ? t.statusDownloadedState : t.statusDownloaded, name));
      });

      test.describe('in place', () => {
        test.use({ picker: 'handle' });

        test(`${label}: written into the file itself with the companion's bytes`, async ({ app, files }) => {
          const bytes = make(sampleSave(files));
          const path = files.write(name, bytes);
          await app.open();
          await app.handleWith(name, bytes);
          await app.press('cmdBrowse');
          await app.settle();
          await loads(app, path);
          await app.press('cmdSave');
          await app.settle();
          const expected = expectedAfterEdit(files, name, shrinks);
          await expect.poll(async () => Buffer.compare(await app.contents(name), expected)).toBe(0);
          await expect(app.page.getByRole('status')).toHaveText(fill(isState ? t.statusSavedState : t.statusWrittenIn, name));
        });
      });

      if (use.hasTouch) {
        test(`${label}: given to the share sheet with the companion's bytes`, async ({ app, files, page }) => {
          const path = files.write(name, make(sampleSave(files)));
          await page.addInitScript(() => {
            window.__vmxShared = [];
            navigator.canShare = () => true;
            navigator.share = async ({ files }) => {
              for (const f of files) window.__vmxShared.push({ name: f.name, bytes: [...new Uint8Array(await f.arrayBuffer())] });
            };
          });
          await app.open();
          await app.choose(path);
          await loads(app, path);
          await app.press('cmdSave');
          await app.settle();
          const [shared] = await page.evaluate(() => window.__vmxShared);
          expect(shared.name).toBe(name);
          expect(Buffer.compare(Buffer.from(shared.bytes), expectedAfterEdit(files, name, shrinks))).toBe(0);
          await expect(page.getByRole('status')).toHaveText(fill(isState ? t.statusSharedState : t.statusShared, name));
        });
      }
    }
  });
}

// Files that hold no save to show: refused at Load with the window's words,
// and Save writes nothing into them.
const save = Buffer.alloc(512, 0xff);
const Refused = [
  ['a PNG state whose save stream is cut short', 'Cut.ss0', () => pngState(save, deflateSync(save).subarray(0, -6)), t.stateDamaged],
  ['a PNG state whose save stream runs on past its end', 'Long.ss0', () => pngState(save, Buffer.concat([deflateSync(save), Buffer.from([0])])), t.stateDamaged],
  ['a Retron 5 file whose data are no zlib stream', 'Bad.sav', () => retron5(save, { stream: Buffer.alloc(40, 0x5a) }), t.retron5Damaged],
  ['a state saved without its save', 'NoSave.ss3', () => rawState(null), t.stateWithoutSave],
  // No plain save that holds no game: Save would write over mGBA's magic and registers.
  ['a raw state cut within its machine state', 'Short.ss1', () => rawState(save).subarray(0, 200000), t.stateDamaged],
];

test.describe('in place', () => {
  test.use({ picker: 'handle' });

  for (const [label, name, make, words] of Refused) {
    test(`${label}: refused at Load and at Save, never written`, async ({ app, page }) => {
      const bytes = make();
      await app.open();
      await app.handleWith(name, bytes);
      await app.click('cmdBrowse');
      expect(await app.message()).toMatchObject({ text: 'Error in file name', reason: words });
      let downloads = 0;
      page.on('download', () => downloads++);
      await app.click('cmdSave');
      expect(await app.message()).toMatchObject({ text: 'Error saving file', reason: `${name}: ${words}` });
      expect(Buffer.compare(await app.contents(name), bytes)).toBe(0);
      expect(downloads).toBe(0);
    });
  }
});
