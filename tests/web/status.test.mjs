// The status line: what Load found, what Save did and what the page waits
// for, read out by screen readers; under the window on a wide screen and in
// the bar on a narrow one, in every language, in the window's own words.
import { test, expect, cli, windowTexts, sharkPort, SrmSaveOffset, Locales } from './support.mjs';

const fill = (text, ...args) => text.replace(/%(\d)/g, (m, d) => args[d - 1] ?? m);

// Files with their games: one in each slot, slots 1 and 3 of an .srm, one
// game in the reversed order, slots 1 and 3 of a SharkPort file, whose
// layout's name has brackets of its own, none.
const Loads = [
  { name: 'four.sav', games: [1, 2, 3, 4], how: [], make: (files) => files.sample('four.sav') },
  {
    name: 'Doom.srm', games: [1, 3], how: ['layoutSrm'], make: (files) => {
      files.sample('Doom.srm', { srm: true });
      const bytes = files.read('Doom.srm');
      for (const n of [2, 4]) bytes[SrmSaveOffset + (n - 1) * 128] = 0;
      return files.write('Doom.srm', bytes);
    },
  },
  {
    name: 'one.sav', games: [2], how: ['layoutReversed'], make: (files) => {
      const path = files.sample('one.sav');
      const bytes = files.read('one.sav');
      for (const n of [1, 3, 4]) bytes[(n - 1) * 128] = 0;
      files.write('one.sav', bytes);
      cli('convert', path, '--to', 'reversed');
      return path;
    },
  },
  {
    name: 'Doom.sps', games: [1, 3], how: ['layoutSharkPort'], make: (files) => {
      files.sample('Doom.sav');
      const bytes = files.read('Doom.sav');
      for (const n of [2, 4]) bytes[(n - 1) * 128] = 0;
      return files.write('Doom.sps', sharkPort(bytes));
    },
  },
  { name: 'empty.sav', games: [], how: [], make: (files) => files.write('empty.sav', Buffer.alloc(512)) },
];

// What the status line says after Load, put together from the window's texts.
function loaded(t, { name, games, how }) {
  const list = games.length > 2
    ? games.slice(0, -2).reduceRight((rest, n) => fill(t.listItem, n, rest), fill(t.listPair, ...games.slice(-2)))
    : fill(t.listPair, ...games);
  const slots = games.length === 0 ? fill(t.statusNoGames, name)
    : games.length === 1 ? fill(t.statusOneGame, name, games[0]) : fill(t.statusGames, name, list);
  return how.length ? fill(t.withLayout, slots, how.map((k) => t[k]).join(', ')) : slots;
}

test('in English, as the player reads it', async ({ app, files }) => {
  await app.open();
  const status = app.page.getByRole('status');
  await expect(status).toHaveText('');
  const said = [];
  for (const load of Loads) {
    await app.choose(load.make(files));
    said.push(await status.textContent());
  }
  expect(said).toEqual([
    'four.sav: slots 1, 2, 3 and 4 hold games',
    'Doom.srm: slots 1 and 3 hold games – RetroArch .srm',
    'one.sav: slot 2 holds a game – reversed block order',
    'Doom.sps: slots 1 and 3 hold games – SharkPort (GameShark / Action Replay)',
    'empty.sav: no slot holds a game',
  ]);
  await app.saveDownload();
  await expect(status).toHaveText('empty.sav was downloaded: put it back into the emulator\'s save folder under the game\'s name.');
});

// A file's long name, as cartridge dumps have them, still leaves what Load
// found on screen under the wide window, on a small screen and a large one.
test('a long file name shows whole under the wide window', async ({ app, files, page }) => {
  const name = 'Doom - Game Boy Advance (USA, Europe) (Rev 1) (Beta) [Hack by someone] '
    + '(Translated into Brazilian Portuguese) v2 final FINAL.srm';
  for (const viewport of [{ width: 800, height: 600 }, { width: 1920, height: 1080 }]) {
    await page.setViewportSize(viewport);
    await app.open();
    await app.choose(files.sample(name, { srm: true }));
    const status = page.getByRole('status');
    await expect(status).toHaveText(`${name}: slots 1, 2, 3 and 4 hold games – RetroArch .srm`);
    const shown = await status.evaluate((e) => {
      const r = e.getBoundingClientRect();
      return { whole: e.scrollHeight <= e.clientHeight + 1 && e.scrollWidth <= e.clientWidth + 1, top: r.top };
    });
    expect(shown.whole, `${viewport.width} by ${viewport.height}`).toBe(true);
    expect(shown.top).toBeGreaterThanOrEqual((await page.locator('#Main').boundingBox()).y);
  }
});

// A failed command leaves no words of an earlier one, which named another
// file or a save that did not happen.
test('a failed Load or Save clears what the line said before', async ({ app, files }) => {
  await app.open();
  const status = app.page.getByRole('status');
  await app.choose(files.sample('four.sav'));
  await expect(status).toHaveText('four.sav: slots 1, 2, 3 and 4 hold games');
  const bytes = files.read('four.sav');
  bytes[4] = 30; // slot 1's level, which cannot be shown
  await app.choose(files.write('bad.sav', bytes));
  expect((await app.message()).text).toBe('Error in file name');
  await expect(status).toHaveText('');
  await app.choose(files.sample('again.sav'));
  await app.saveDownload();
  await expect(status).not.toHaveText('');
  await app.type('txt_FileName', '');
  await app.click('cmdSave');
  expect((await app.message()).text).toBe('Error saving file');
  await expect(status).toHaveText('');
});

test.describe('in every language, at both sizes', () => {
  for (const [locale, lang] of Locales) {
    test.describe(locale, () => {
      test.use({ locale });
      for (const viewport of [{ width: 1920, height: 1080 }, { width: 390, height: 844 }]) {
        test(`${viewport.width} by ${viewport.height}`, async ({ app, files, page }) => {
          const t = windowTexts(lang).texts;
          await page.setViewportSize(viewport);
          await app.open();
          const status = page.getByRole('status');
          // A live region from the start, empty as it is, or its first words go unread.
          await expect(status).toHaveCount(1);
          for (const load of Loads) {
            await app.choose(load.make(files));
            await expect(status, load.name).toHaveText(loaded(t, load));
          }
          // Where it shows: under the window, or in the bar with Load and Save.
          const box = await status.boundingBox();
          if (viewport.width > 560) {
            const window = await page.locator('#Main').boundingBox();
            expect(box.y).toBeGreaterThanOrEqual(window.y + window.height);
            expect(box.y + box.height).toBeLessThanOrEqual(viewport.height);
            expect(box.x).toBeGreaterThanOrEqual(window.x);
            expect(box.x + box.width).toBeLessThanOrEqual(window.x + window.width);
          } else {
            const bar = await page.locator('#bar').boundingBox();
            expect(box.y).toBeGreaterThanOrEqual(bar.y);
            expect(box.y + box.height).toBeLessThanOrEqual((await app.el('cmdLoad').boundingBox()).y);
            expect(bar.y + bar.height).toBeLessThanOrEqual(viewport.height);
          }
          // The whole text shows, the longest too.
          const whole = () => status.evaluate((e) => e.scrollHeight <= e.clientHeight + 1 && e.scrollWidth <= e.clientWidth + 1);
          expect(await whole()).toBe(true);
          await app.saveDownload();
          await expect(status).toHaveText(fill(t.statusDownloaded, 'empty.sav'));
          expect(await whole()).toBe(true);
        });
      }
    });
  }
});

test.describe('in place', () => {
  test.use({ picker: 'handle' });

  test('while the browser asks for permission, then "Written into" the file itself', async ({ app, files, page }) => {
    files.sample('asked.sav');
    await app.open();
    await app.handleWith('asked.sav', files.read('asked.sav'));
    // The browser asks the player before the page may write; the test answers.
    await page.evaluate(() => {
      const handle = window.__vmxNextHandle;
      handle.queryPermission = async () => 'prompt';
      handle.requestPermission = () => new Promise((answer) => { window.__vmxAnswer = () => answer('granted'); });
    });
    await app.click('cmdBrowse');
    const status = page.getByRole('status');
    await expect(status).toHaveText('asked.sav: slots 1, 2, 3 and 4 hold games');
    await app.type('txtHealth', '9');
    await app.el('cmdSave').click();
    await expect(status).toHaveText('Waiting for permission to write into asked.sav');
    await page.evaluate(() => window.__vmxAnswer());
    await expect(status).toHaveText('Written into asked.sav itself: start the game again in the emulator.');
    const expected = files.copy('asked.sav', 'expected.sav');
    cli('set', expected, '--slot', '1', 'health=9');
    expect(Buffer.compare(await app.contents('asked.sav'), files.read('expected.sav'))).toBe(0);
  });

  test('a refused permission leaves no "Waiting" behind', async ({ app, files, page }) => {
    files.sample('refused.sav');
    await app.open();
    await app.handleWith('refused.sav', files.read('refused.sav'));
    await page.evaluate(() => {
      const handle = window.__vmxNextHandle;
      handle.queryPermission = async () => 'prompt';
      handle.requestPermission = async () => 'denied';
      handle.createWritable = async () => { throw new DOMException('The user denied permission.', 'NotAllowedError'); };
    });
    await app.click('cmdBrowse');
    await app.type('txtHealth', '9');
    await app.click('cmdSave');
    expect(await app.message()).toMatchObject({ text: 'Error saving file', reason: 'refused.sav: The user denied permission.' });
    await expect(page.getByRole('status')).toHaveText('');
    expect(Buffer.compare(await app.contents('refused.sav'), files.read('refused.sav'))).toBe(0);
  });
});
