// Files as the window has them: "..." and Load, Save in place through a
// writable handle or as a download that keeps the file's tail, drops, bad
// input, offline use and the page's requests.
import { test, expect, cli, cliValues, asShown, App, Slots, SrmLength, SrmSaveOffset } from './support.mjs';
import { statSync, utimesSync, writeFileSync } from 'node:fs';

test('Load with no file chosen says "Error in file name" and changes nothing', async ({ app }) => {
  await app.open();
  const shown = await app.shown();
  await app.click('cmdLoad');
  expect(await app.message()).toEqual({ title: 'Velmorandix', text: 'Error in file name', reason: 'No file was chosen.', icon: 'none', button: 'OK' });
  expect(await app.shown()).toEqual(shown);
  // The focus goes back where it was.
  expect(await app.page.evaluate(() => document.activeElement.id)).toBe('cmdLoad');
});

test('Load reads only the start of the file', async ({ app, files, page }) => {
  const path = files.sample('tail.sav', { length: 8208 });
  await app.open();
  await app.load(path);
  await expect.poll(() => app.shown()).toEqual(asShown(cliValues(path, 1)));
  expect(await page.evaluate(() => window.__vmxReads)).toEqual([512]);
});

test('a RetroArch .srm: its save read, shown, saved where it lies, the rest kept', async ({ app, files, page }) => {
  const path = files.sample('game.srm', { srm: true });
  await app.open();
  await app.load(path);
  for (let n = 1; n <= 4; n++) {
    if (n > 1) await app.click(Slots[n - 1]);
    expect(await app.shown(), `slot ${n}`).toEqual(asShown(cliValues(path, n)));
  }
  // The flash room and the save, and nothing after them.
  const reads = await page.evaluate(() => window.__vmxReads);
  expect(reads.reduce((a, b) => a + b, 0)).toBe(SrmSaveOffset + 512);
  await app.type('txtHealth', '99');
  const saved = await app.saveDownload();
  const expected = files.copy('game.srm', 'expected.srm');
  cli('set', expected, '--slot', '4', 'health=99');
  expect(saved.bytes.length).toBe(SrmLength);
  expect(Buffer.compare(saved.bytes, files.read('expected.srm'))).toBe(0);
});

test('a file named other than the one chosen cannot be loaded', async ({ app, files }) => {
  const path = files.sample('chosen.sav');
  await app.open();
  await app.choose(path);
  await app.type('txt_FileName', 'other.sav');
  const shown = await app.shown();
  await app.click('cmdLoad');
  expect((await app.message()).text).toBe('Error in file name');
  expect(await app.shown()).toEqual(shown);
});

test('a file picked with "..." is loaded at once; Save keeps every slot', async ({ app, files }) => {
  const path = files.sample('Doom.sav');
  await app.open();
  await app.choose(path);
  expect(await app.shown()).toEqual(asShown(cliValues(path, 1)));
  await app.type('txtHealth', '77');
  const saved = await app.saveDownload();
  const expected = files.copy('Doom.sav', 'expected.sav');
  cli('set', expected, '--slot', '1', 'health=77');
  expect(Buffer.compare(saved.bytes, files.read('expected.sav'))).toBe(0);
});

// Under another name, the download is the loaded file with the new save:
// its length and every byte outside the save.
test('Save under a name typed after Load downloads the loaded file with the new save', async ({ app, files }) => {
  const path = files.sample('tail.sav', { length: 8208 });
  await app.open();
  await app.load(path);
  await app.type('txtHealth', '77');
  await app.type('txt_FileName', 'Copy.sav');
  const saved = await app.saveDownload();
  const expected = files.copy('tail.sav', 'expected.sav');
  cli('set', expected, '--slot', '1', 'health=77');
  expect(saved.name).toBe('Copy.sav');
  expect(saved.bytes.length).toBe(8208);
  expect(Buffer.compare(saved.bytes, files.read('expected.sav'))).toBe(0);
});

// A song (an MP3 frame opens with 0xFF), and a file of an .srm's length
// whose room before the save is not all 0xFF: their first 512 bytes are
// taken for the save, and slot 1 cannot be shown.
const unreadable = {
  'song.mp3': () => {
    const bytes = Buffer.alloc(4176, 0x5a);
    Buffer.from([0xff, 0xfb, 0x90, 0x64, 0x00, 0x0f, 0xf0, 0x00]).copy(bytes);
    return bytes;
  },
  'almost.srm': () => {
    const bytes = Buffer.alloc(SrmLength, 0xff);
    bytes[4] = 30; // slot 1's level
    return bytes;
  },
};

test.describe('Save never writes into a chosen file whose last Load failed', () => {
  for (const [name, make] of Object.entries(unreadable)) {
    for (const how of ['picked', 'dropped']) {
      test(`${name}, ${how}`, async ({ app, files }) => {
        const bytes = make();
        const path = files.write(name, bytes);
        await app.open();
        if (how === 'picked') {
          const [chooser] = await Promise.all([app.page.waitForEvent('filechooser'), app.click('cmdBrowse')]);
          await chooser.setFiles(path);
        } else {
          await app.drop({ files: [path] });
        }
        expect((await app.message()).text).toBe('Error in file name');
        await expect(app.el('txt_FileName')).toHaveValue(name);
        let downloads = 0;
        app.page.on('download', () => downloads++);
        await app.type('txtHealth', '5');
        await app.click('cmdSave');
        const refused = await app.message();
        expect(refused.icon).toBe('critical');
        expect(refused.text).toBe('Error saving file');
        expect(refused.reason).toBe(`${name}: Its save could not be read, so Save writes nothing into it.`);
        expect(downloads).toBe(0);
        expect(Buffer.compare(files.read(name), bytes)).toBe(0);
        // With no file behind it, another name still gets a new save.
        await app.type('txt_FileName', 'Doom.sav');
        const saved = await app.saveNew();
        expect([saved.name, saved.bytes.length]).toEqual(['Doom.sav', 512]);
      });
    }
  }
});

test.describe('bad input shows the window\'s message or is refused, and nothing is written', () => {
  test('a 0-byte and a 3-byte file load as slots that hold no game', async ({ app, files, page }) => {
    await app.open();
    await app.type('txtHealth', '55');
    await page.keyboard.press('Tab');
    const defaults = asShown(cliValues(files.write('zero.sav', Buffer.alloc(512)), 1));
    for (const [name, bytes] of [['empty.sav', Buffer.alloc(0)], ['three.sav', Buffer.from([1, 2, 3])]]) {
      const path = files.write(name, bytes);
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), app.click('cmdBrowse')]);
      await chooser.setFiles(path);
      if (name === 'empty.sav') await app.answer('msgWrite'); // the 55 typed is discarded
      await app.settle();
      await expect.poll(() => app.shown()).toEqual(defaults);
      expect(await app.box().isVisible()).toBe(false);
      expect(Buffer.compare(files.read(name), bytes)).toBe(0);
    }
  });

  test('a 64 MiB file: the page stays responsive and reads only the start', async ({ app, files, page }) => {
    const big = Buffer.alloc(64 * 1024 * 1024, 0x5a);
    const path = files.write('big.sav', big);
    cli('set', path, '--slot', '1', 'health=6464', '--force'); // a file that holds no save yet
    await app.open();
    const started = Date.now();
    await app.choose(path);
    await expect(app.el('txtHealth')).toHaveValue('6464');
    expect(Date.now() - started).toBeLessThan(5000);
    // A frame is painted at once: nothing holds the page up.
    const frame = await page.evaluate(() => new Promise((done) => {
      const t = performance.now();
      requestAnimationFrame(() => done(performance.now() - t));
    }));
    expect(frame).toBeLessThan(1000);
    expect(await page.evaluate(() => window.__vmxReads)).toEqual([512]);
    expect(statSync(path).size).toBe(big.length);
  });

  test('a file the browser can no longer read: Load says "Error in file name", Save "Error saving file"', async ({ app, files }) => {
    const path = files.sample('changed.sav');
    await app.open();
    await app.load(path);
    await expect(app.el('txtHealth')).toHaveValue('200');
    // Changed on disk after the browser took it: the browser refuses to read it.
    writeFileSync(path, Buffer.alloc(700, 1));
    utimesSync(path, new Date(2001, 1, 1), new Date(2001, 1, 1));
    await app.type('txtHealth', '77');
    const shown = await app.shown();
    await app.click('cmdLoad');
    await app.answer('msgWrite');
    expect((await app.message()).text).toBe('Error in file name');
    expect(await app.shown()).toEqual(shown);
    let downloads = 0;
    app.page.on('download', () => downloads++);
    await app.click('cmdSave');
    const failed = await app.message();
    expect(failed.title).toBe('Velmorandix');
    expect(failed.icon).toBe('critical');
    expect(failed.text).toBe('Error saving file');
    expect(failed.reason).toBe('changed.sav: Its save could not be read, so Save writes nothing into it.');
    expect(await app.shown()).toEqual(shown); // the values stay in the page
    expect(downloads).toBe(0);
    expect(Buffer.compare(files.read('changed.sav'), Buffer.alloc(700, 1))).toBe(0);
  });

  test('Save with an empty file name says why and keeps the values', async ({ app }) => {
    await app.open();
    await app.type('txt_FileName', '');
    await app.type('txtHealth', '9');
    await app.click('cmdSave');
    const failed = await app.message();
    expect(failed).toMatchObject({ text: 'Error saving file', reason: 'The file name is empty.' });
    expect(await app.text('txtHealth')).toBe('9');
  });
});

test.describe('drops', () => {
  test('one file dropped anywhere is named in File: and loaded', async ({ app, files }) => {
    const path = files.sample('dropped.sav');
    await app.open();
    for (const onto of ['txtHealth', 'Frame2', null]) {
      await app.click(Slots[3]);
      const box = onto && (await app.el(onto).boundingBox());
      await app.drop({ files: [path] }, box ? { x: box.x + 5, y: box.y + 5 } : { x: 700, y: 580 });
      await expect(app.el('txt_FileName')).toHaveValue('dropped.sav');
      await expect.poll(() => app.slotChecked()).toBe(0);
      expect(await app.shown(), String(onto)).toEqual(asShown(cliValues(path, 1)));
    }
  });

  test('several files, a folder or text are refused with nothing changed', async ({ app, files }) => {
    const a = files.sample('a.sav');
    const b = files.sample('b.sav');
    await app.open();
    await app.type('txtHealth', '5');
    const shown = await app.shown();
    for (const data of [{ files: [a, b] }, { files: [files.dir] }, { items: [{ mimeType: 'text/plain', data: a }] }]) {
      await app.drop(data);
      await app.settle();
      expect(await app.text('txt_FileName')).toBe('Doom.sav');
      expect(await app.shown()).toEqual(shown);
      expect(await app.box().isVisible()).toBe(false);
    }
  });

  test('text dropped on a box stays the box\'s', async ({ app }) => {
    await app.open();
    const box = await app.el('txt_FileName').boundingBox();
    await app.type('txt_FileName', '');
    await app.drop({ items: [{ mimeType: 'text/plain', data: 'x.sav' }] }, { x: box.x + 10, y: box.y + 5 });
    await expect(app.el('txt_FileName')).toHaveValue('x.sav');
  });

  test('a drop with no writable handle saves as a download that keeps the tail', async ({ app, files, page }) => {
    const path = files.sample('nohandle.sav', { length: 8208 });
    await app.open();
    // A drop that carries the file alone, as a browser without handles makes it.
    await page.evaluate(async (bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], 'nohandle.sav'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, [...files.read('nohandle.sav')]);
    await expect(app.el('txt_FileName')).toHaveValue('nohandle.sav');
    await expect(app.el('txtHealth')).toHaveValue('200');
    await app.type('txtHealth', '12');
    const saved = await app.saveDownload();
    const expected = files.copy('nohandle.sav', 'expected.sav');
    cli('set', expected, '--slot', '1', 'health=12');
    expect(Buffer.compare(saved.bytes, files.read('expected.sav'))).toBe(0);
  });
});

test.describe('in place, through a writable handle', () => {
  test.use({ picker: 'handle' });

  const handleWith = (page, name, bytes) => new App(page).handleWith(name, bytes);
  const contents = (page, name) => new App(page).contents(name);

  test('the 512 bytes are written into the file; its length and tail stay', async ({ app, files, page }) => {
    files.sample('inplace.sav', { length: 8208 });
    await app.open();
    await handleWith(page, 'inplace.sav', files.read('inplace.sav'));
    await app.click('cmdBrowse');
    await expect(app.el('txt_FileName')).toHaveValue('inplace.sav');
    // Every layout's save, and all files still offered.
    const options = await page.evaluate(() => window.__vmxPickerOptions);
    expect(options.types).toHaveLength(1);
    // Every layout's endings, as the table of layouts lists them, each once.
    const states = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9].map((n) => `.ss${n}`);
    expect(options.types[0].accept).toEqual({ 'application/octet-stream': ['.sav', '.srm', '.4gs', '.sps', '.xps', '.gsv', ...states] });
    expect(options.excludeAcceptAllOption).toBe(false);
    // The pick loads.
    await expect(app.el('txtHealth')).toHaveValue('200');
    await app.type('txtHealth', '4321');
    await app.click(Slots[1]);
    await app.type('txtArmour', '9');
    let downloads = 0;
    page.on('download', () => downloads++);
    await app.click('cmdSave');
    const expected = files.copy('inplace.sav', 'expected.sav');
    cli('set', expected, '--slot', '1', 'health=4321');
    cli('set', expected, '--slot', '2', 'armour=9');
    await expect.poll(async () => Buffer.compare(Buffer.from(await contents(page, 'inplace.sav')), files.read('expected.sav'))).toBe(0);
    expect(downloads).toBe(0);
    // Load reads the file as it now is.
    await app.click('cmdLoad');
    await app.click(Slots[1]);
    await expect(app.el('txtArmour')).toHaveValue('9');
  });

  test('a RetroArch .srm is written in place where its save lies', async ({ app, files, page }) => {
    files.sample('inplace.srm', { srm: true });
    await app.open();
    await handleWith(page, 'inplace.srm', files.read('inplace.srm'));
    await app.click('cmdBrowse');
    await app.click('cmdLoad');
    await expect(app.el('txtHealth')).toHaveValue('200');
    await app.type('txtArmour', '1234');
    await app.click('cmdSave');
    const expected = files.copy('inplace.srm', 'expected.srm');
    cli('set', expected, '--slot', '1', 'armour=1234');
    await expect.poll(async () => Buffer.compare(Buffer.from(await contents(page, 'inplace.srm')), files.read('expected.srm'))).toBe(0);
  });

  test('a write that fails says "Error saving file" with the reason and keeps the values', async ({ app, files, page }) => {
    files.sample('vanish.sav');
    await app.open();
    await handleWith(page, 'vanish.sav', files.read('vanish.sav'));
    await app.click('cmdBrowse');
    await app.click('cmdLoad');
    await expect(app.el('txtHealth')).toHaveValue('200');
    await page.evaluate(async () => (await navigator.storage.getDirectory()).removeEntry('vanish.sav'));
    await app.type('txtHealth', '13');
    await app.click('cmdSave');
    const failed = await app.message();
    expect(failed.text).toBe('Error saving file');
    expect(failed.reason).toMatch(/^vanish\.sav: .+/); // the browser's reason
    expect(await app.text('txtHealth')).toBe('13');
  });

  test('a cancelled picker changes nothing', async ({ app }) => {
    await app.open();
    await app.click('cmdBrowse');
    await app.settle();
    expect(await app.text('txt_FileName')).toBe('Doom.sav');
    expect(await app.box().isVisible()).toBe(false);
  });
});

test('About shows the three lines of the window\'s About box', async ({ app }) => {
  await app.open();
  await app.click('cmdAbout');
  const about = await app.message();
  expect(about.title).toBe('About');
  expect(about.icon).toBe('information');
  const lines = about.text.split('\n');
  expect(lines).toHaveLength(3);
  expect(lines[0]).toBe('Velmorandix. ');
  expect(lines[1]).toBe('By Orbelandrimuskov.');
  expect(lines[2]).toMatch(/^https:\/\//);
});

test.describe('Exit', () => {
  // An installed app's own window, as the browser reports it.
  const standalone = () => {
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) => (query === '(display-mode: standalone)'
      ? Object.assign(new EventTarget(), { matches: true, media: query }) : matchMedia(query));
  };

  for (const viewport of [{ width: 800, height: 600 }, { width: 390, height: 844 }]) {
    test(`${viewport.width} wide: not in a tab; in an app's window, shown and closing it`, async ({ app, context, server, page }) => {
      await page.setViewportSize(viewport);
      await app.open();
      await expect(app.el('cmdExit')).toBeHidden();
      // A script may close the window that it opened.
      await context.addInitScript(standalone);
      const [opened] = await Promise.all([
        context.waitForEvent('page'),
        page.evaluate((url) => window.open(url), server + '/'),
      ]);
      await opened.setViewportSize(viewport);
      await opened.waitForSelector('html[data-ready]');
      await expect(opened.locator('#cmdExit')).toBeVisible();
      // In its place in the tab order: the window's, or the reading order's last.
      await opened.focus(viewport.width > 560 ? '#cmbBrightness' : '#cmdAbout');
      await opened.keyboard.press('Tab');
      await expect(opened.locator('#cmdExit')).toBeFocused();
      // The page may be gone before the click's own steps end.
      await Promise.all([opened.waitForEvent('close'), opened.click('#cmdExit').catch(() => {})]);
      expect(opened.isClosed()).toBe(true);
    });
  }
});

test.describe('offline', () => {
  test.use({ serviceWorkers: 'allow' });

  test('after one visit the page opens, loads, edits and saves with no network', async ({ app, page, context, files }) => {
    await app.open();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    expect(await page.evaluate(() => !!navigator.serviceWorker.controller)).toBe(true);
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    const path = files.sample('offline.sav');
    await app.load(path);
    await expect(app.el('txtHealth')).toHaveValue('200');
    await app.type('txtHealth', '3');
    const saved = await app.saveDownload();
    const expected = files.copy('offline.sav', 'expected.sav');
    cli('set', expected, '--slot', '1', 'health=3');
    expect(Buffer.compare(saved.bytes, files.read('expected.sav'))).toBe(0);
  });
});

test('nothing the page does with a file sends a request', async ({ app, files, requests }) => {
  await app.open();
  const before = requests.length;
  const path = files.sample('private.sav', { length: 8208 });
  await app.load(path);
  await expect(app.el('txtHealth')).toHaveValue('200');
  await app.click(Slots[2]);
  await app.type('txtHealth', '1');
  await app.saveDownload();
  await app.drop({ files: [path] });
  await expect(app.el('txtHealth')).toHaveValue('200');
  expect(requests.slice(before).filter((url) => !url.startsWith('blob:'))).toEqual([]);
});
