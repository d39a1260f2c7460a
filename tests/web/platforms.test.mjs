// From the emulator's file and back in the fewest taps, each platform's own
// way, with the APIs that headless Chromium lacks faked: the last file's
// handle kept for the next visit and opened again once the browser allows; a
// file shared to the installed app (the share target, posted to the service
// worker), saved through the save picker or downloaded; a file opened with
// the app (launchQueue), written in place; and the share sheet where a touch
// screen can share files (navigator.share with canShare). Each Save is
// judged by the exact bytes the page hands on, and by the one thing the
// status line says: written into the file itself, shared, or downloaded.
import { test, expect, cli, cliValues, asShown, windowTexts, Profiles } from './support.mjs';
import { readFileSync } from 'node:fs';

const English = windowTexts(null).texts;
const fill = (text, ...args) => text.replace(/%(\d)/g, (m, d) => args[d - 1] ?? m);
const Said = {
  written: (name) => fill(English.statusWrittenIn, name),
  shared: (name) => fill(English.statusShared, name),
  downloaded: (name) => fill(English.statusDownloaded, name),
};

// The sample games in a file with a tail, and the bytes a Save that sets
// `assignment` in slot 1 must give: every byte but the save's as they were.
function sampleAndExpected(files, name, assignment) {
  files.sample(name, { length: 8208 });
  const expected = files.copy(name, `expected-${name}`);
  cli('set', expected, '--slot', '1', assignment);
  return { bytes: files.read(name), expected: readFileSync(expected) };
}

// Waits for the page of a new navigation to be ready.
const ready = (page) => page.waitForSelector('html[data-ready]');

// The share sheet of a phone or a tablet: canShare takes files, and share
// keeps what it was given; `refusal` is the error's name share rejects with.
function shareSheet(refusal) {
  window.__vmxShared = [];
  navigator.canShare = (data) => Array.isArray(data?.files) && data.files.every((f) => f instanceof File);
  navigator.share = async (data) => {
    const given = { keys: Object.keys(data), files: [] };
    for (const f of data.files) given.files.push({ name: f.name, type: f.type, bytes: [...new Uint8Array(await f.arrayBuffer())] });
    window.__vmxShared.push(given);
    if (refusal) throw new DOMException('The share did not happen.', refusal);
  };
}

// A download that a Save starts, or null where none starts.
function nextDownload(page) {
  return page.waitForEvent('download', { timeout: 3000 }).then(async (d) => ({
    name: d.suggestedFilename(), bytes: readFileSync(await d.path()),
  }), () => null);
}

for (const [profile, use] of Profiles) {
  const touch = !!use.hasTouch;

  test.describe(`${profile}: the last file, opened again on the next visit`, () => {
    test.use({ ...use, picker: 'handle' });

    // The browser asks again before a page of a new visit may use a kept
    // handle: the player's answer is window.__vmxGrant.
    const askingBrowser = () => {
      window.__vmxAsked = [];
      let granted = false;
      FileSystemHandle.prototype.queryPermission = async () => (granted ? 'granted' : 'prompt');
      FileSystemHandle.prototype.requestPermission = async (mode) => {
        window.__vmxAsked.push(mode);
        granted = !!window.__vmxGrant;
        return granted ? 'granted' : 'denied';
      };
    };

    test('"Open Game.sav again" asks the browser, then loads; Save writes into the file itself', async ({ app, files, page }) => {
      const { bytes, expected } = sampleAndExpected(files, 'Game.sav', 'health=321');
      await app.open();
      await expect(app.el('openAgain')).toBeHidden();
      await app.handleWith('Game.sav', bytes);
      await app.press('cmdBrowse');
      await expect(app.el('txtHealth')).toHaveValue('200');

      await page.addInitScript(askingBrowser);
      await page.reload();
      await ready(page);
      const again = app.el('openAgain');
      await expect(again).toHaveText('Open Game.sav again');
      await expect(app.el('txt_FileName')).toHaveValue('Doom.sav');
      // A target for a finger in the bar, or under the window beside the
      // status line; on screen either way, and reached by Tab after Save.
      const box = await again.boundingBox();
      const viewport = page.viewportSize();
      expect(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height).toBe(true);
      if (touch) expect(box.width >= 44 && box.height >= 44, `${box.width} by ${box.height}`).toBe(true);
      else expect(box.y).toBeGreaterThanOrEqual((await app.el('client').boundingBox()).y + (await app.el('client').boundingBox()).height);
      await app.el('cmdSave').focus();
      await page.keyboard.press('Tab');
      await expect(again).toBeFocused();

      // Refused: nothing changes, and the offer stays.
      await app.press('openAgain');
      await app.settle();
      expect(await page.evaluate(() => window.__vmxAsked)).toEqual([{ mode: 'readwrite' }]);
      await expect(app.el('txt_FileName')).toHaveValue('Doom.sav');
      await expect(again).toBeVisible();

      // Allowed: the file loads, and the offer goes.
      await page.evaluate(() => { window.__vmxGrant = true; });
      await app.press('openAgain');
      await expect(app.el('txt_FileName')).toHaveValue('Game.sav');
      await app.settle();
      expect(await app.shown()).toEqual(asShown(cliValues(files.path('Game.sav'), 1)));
      await expect(again).toBeHidden();
      await app.typeIn('txtHealth', '321');
      const download = nextDownload(page);
      await app.press('cmdSave');
      await app.settle();
      await expect(page.getByRole('status')).toHaveText(Said.written('Game.sav'));
      expect(Buffer.compare(await app.contents('Game.sav'), expected)).toBe(0);
      expect(await download).toBeNull();
    });

    test('a kept file that is gone says so, and is offered no more', async ({ app, files, page }) => {
      files.sample('Gone.sav');
      await app.open();
      await app.handleWith('Gone.sav', files.read('Gone.sav'));
      await app.press('cmdBrowse');
      await expect(app.el('txtHealth')).toHaveValue('200');
      await app.settle();
      await page.reload();
      await ready(page);
      await expect(app.el('openAgain')).toHaveText('Open Gone.sav again');
      await page.evaluate(async () => (await navigator.storage.getDirectory()).removeEntry('Gone.sav'));
      await app.press('openAgain');
      expect(await app.message()).toMatchObject({ text: 'Error in file name', reason: expect.stringMatching(/.+/) });
      await expect(app.el('openAgain')).toBeHidden();
      await page.reload();
      await ready(page);
      await page.evaluate(() => new Promise((done) => setTimeout(done, 200)));
      await expect(app.el('openAgain')).toBeHidden();
    });
  });

  test.describe(`${profile}: a file shared to the app`, () => {
    test.use({ ...use, serviceWorkers: 'allow' });

    // The page's worker installed and in control, then the share as the
    // system makes it: the manifest's share target posted as a form, which
    // the worker answers with the page.
    async function share(app, page, server, path) {
      await app.open();
      await page.evaluate(() => navigator.serviceWorker.ready);
      const target = await page.evaluate(async () => (await (await fetch('manifest.webmanifest')).json()).share_target);
      expect(target).toMatchObject({ method: 'POST', enctype: 'multipart/form-data' });
      await page.goto('about:blank');
      await page.setContent(`<form method="post" enctype="multipart/form-data" action="${new URL(target.action, server + '/')}">` +
        `<input type="file" name="${target.params.files[0].name}"></form>`);
      await page.setInputFiles('input', path);
      await page.evaluate(() => document.forms[0].submit());
      await page.waitForURL(/\?shared$/);
      await ready(page);
      await app.settle();
      // The page's own address again, which a reload opens with no file.
      expect(page.url()).toBe(server + '/');
    }

    test('opens loaded; Save gives the save picker its name, writes the copy, then writes in place', async ({ app, files, page, server }) => {
      const { expected } = sampleAndExpected(files, 'Doom.srm', 'health=321');
      await page.addInitScript(() => {
        window.showSaveFilePicker = async (options) => {
          (window.__vmxSaveOptions ??= []).push(options);
          return (await navigator.storage.getDirectory()).getFileHandle(options.suggestedName, { create: true });
        };
      });
      await share(app, page, server, files.path('Doom.srm'));
      await expect(app.el('txt_FileName')).toHaveValue('Doom.srm');
      expect(await app.shown()).toEqual(asShown(cliValues(files.path('Doom.srm'), 1)));
      await expect(page.getByRole('status')).toHaveText('Doom.srm: slots 1, 2, 3 and 4 hold games');
      await app.typeIn('txtHealth', '321');
      const download = nextDownload(page);
      await app.press('cmdSave');
      await app.settle();
      const [options] = await page.evaluate(() => window.__vmxSaveOptions);
      expect(options.suggestedName).toBe('Doom.srm');
      expect(options.types[0].accept['application/octet-stream']).toContain('.srm');
      expect(Buffer.compare(await app.contents('Doom.srm'), expected)).toBe(0);
      await expect(page.getByRole('status')).toHaveText(Said.written('Doom.srm'));
      // The next Save writes into that file, with no picker.
      await app.typeIn('txtArmour', '77');
      await app.press('cmdSave');
      await app.settle();
      cli('set', files.path('expected-Doom.srm'), '--slot', '1', 'armour=77');
      expect(Buffer.compare(await app.contents('Doom.srm'), files.read('expected-Doom.srm'))).toBe(0);
      expect(await page.evaluate(() => window.__vmxSaveOptions.length)).toBe(1);
      expect(await download).toBeNull();
      // Taken once: a reload opens no file.
      await page.reload();
      await ready(page);
      await app.settle();
      await expect(app.el('txt_FileName')).toHaveValue('Doom.sav');
    });

    test('the save picker on a file that holds other games asks first; Cancel writes nothing', async ({ app, files, page, server }) => {
      sampleAndExpected(files, 'Doom.sav', 'health=321');
      files.write('Other.sav', Buffer.alloc(512));
      cli('set', files.path('Other.sav'), '--slot', '2', 'health=5');
      const other = files.read('Other.sav');
      await share(app, page, server, files.path('Doom.sav'));
      await page.evaluate(async (bytes) => {
        const dir = await navigator.storage.getDirectory();
        const handle = await dir.getFileHandle('Other.sav', { create: true });
        const writable = await handle.createWritable();
        await writable.write(new Uint8Array(bytes));
        await writable.close();
        window.showSaveFilePicker = async () => handle;
      }, [...other]);
      await app.typeIn('txtHealth', '321');
      await app.press('cmdSave');
      expect((await app.question()).text).toBe('Other.sav holds saved games that are not the ones shown. Write the four slots over them?');
      await app.answer('msgCancel');
      expect(Buffer.compare(await app.contents('Other.sav'), other)).toBe(0);
    });

    test('where the browser has no save picker, Save downloads the copy under its name', async ({ app, files, page, server }) => {
      const { expected } = sampleAndExpected(files, 'Doom.sav', 'health=321');
      await page.addInitScript(() => { delete window.showSaveFilePicker; });
      await share(app, page, server, files.path('Doom.sav'));
      await expect(app.el('txtHealth')).toHaveValue('200');
      await app.typeIn('txtHealth', '321');
      const download = nextDownload(page);
      await app.press('cmdSave');
      const saved = await download;
      expect(saved.name).toBe('Doom.sav');
      expect(Buffer.compare(saved.bytes, expected)).toBe(0);
      await expect(page.getByRole('status')).toHaveText(Said.downloaded('Doom.sav'));
    });
  });

  test.describe(`${profile}: a file opened with the app`, () => {
    test.use({ ...use, picker: 'handle' });

    // The system starts the app with the file's handle in the launch queue.
    const launchedWith = (name) => {
      Object.defineProperty(window, 'launchQueue', {
        value: {
          setConsumer(consume) {
            navigator.storage.getDirectory().then((dir) => dir.getFileHandle(name))
              .then((handle) => consume({ targetURL: location.href, files: [handle] }));
          },
        },
      });
    };

    test('loads at the start; Save writes into the file itself', async ({ app, files, page }) => {
      const { bytes, expected } = sampleAndExpected(files, 'Opened.sav', 'health=321');
      await app.open();
      await app.handleWith('Opened.sav', bytes);
      await page.addInitScript(launchedWith, 'Opened.sav');
      await page.reload();
      await ready(page);
      await expect(app.el('txt_FileName')).toHaveValue('Opened.sav');
      await app.settle();
      expect(await app.shown()).toEqual(asShown(cliValues(files.path('Opened.sav'), 1)));
      await app.typeIn('txtHealth', '321');
      const download = nextDownload(page);
      await app.press('cmdSave');
      await app.settle();
      await expect(page.getByRole('status')).toHaveText(Said.written('Opened.sav'));
      expect(Buffer.compare(await app.contents('Opened.sav'), expected)).toBe(0);
      expect(await download).toBeNull();
    });
  });

  test.describe(`${profile}: the share sheet`, () => {
    test.use(use);

    // Where a screen can share files and there is no handle: a finger's
    // screen shares (an iPhone, an iPad), a mouse's downloads (a Mac); one
    // that cannot share the file downloads; a share that the browser no
    // longer allows downloads; a sheet closed with nothing chosen hands on
    // nothing.
    const cases = [
      ['canShare says yes', null, touch ? 'shared' : 'downloaded'],
      ['the share is no longer allowed', 'NotAllowedError', 'downloaded'],
      ['the sheet is closed', 'AbortError', touch ? null : 'downloaded'],
      ['canShare says no', 'no', 'downloaded'],
    ];
    for (const [label, refusal, outcome] of cases) {
      test(`${label}: ${outcome ?? 'nothing handed on'}`, async ({ app, files, page }) => {
        const { expected } = sampleAndExpected(files, 'Doom.sav', 'health=321');
        await page.addInitScript(shareSheet, refusal === 'no' ? null : refusal);
        if (refusal === 'no') await page.addInitScript(() => { navigator.canShare = () => false; });
        await app.open();
        await app.choose(files.path('Doom.sav'));
        const loaded = await page.getByRole('status').textContent();
        await app.typeIn('txtHealth', '321');
        const download = nextDownload(page);
        await app.press('cmdSave');
        await app.settle();
        const given = await page.evaluate(() => window.__vmxShared);
        const saved = await download;
        if (touch && refusal !== 'no') {
          expect(given).toHaveLength(1);
          expect(given[0].keys).toEqual(['files']);
          expect(given[0].files.map((f) => [f.name, f.type])).toEqual([['Doom.sav', 'application/octet-stream']]);
          expect(Buffer.compare(Buffer.from(given[0].files[0].bytes), expected)).toBe(0);
        } else {
          expect(given).toEqual([]);
        }
        const status = page.getByRole('status');
        if (outcome === 'downloaded') {
          expect(saved.name).toBe('Doom.sav');
          expect(Buffer.compare(saved.bytes, expected)).toBe(0);
          await expect(status).toHaveText(Said.downloaded('Doom.sav'));
        } else {
          expect(saved).toBeNull();
          await expect(status).toHaveText(outcome ? Said.shared('Doom.sav') : loaded);
        }
      });
    }
  });
}

test('the manifest lists the file handlers and the share target for every ending the picker takes', async ({ app, page, server }) => {
  await page.addInitScript(() => {
    window.showOpenFilePicker = async (options) => {
      window.__vmxPickerOptions = options;
      throw new DOMException('The user aborted a request.', 'AbortError');
    };
  });
  await app.open();
  await app.click('cmdBrowse');
  const endings = (await page.evaluate(() => window.__vmxPickerOptions)).types[0].accept['application/octet-stream'];
  expect(endings).toContain('.sav');
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  const scope = new URL(manifest.scope, server + '/').href;
  expect(manifest.file_handlers).toHaveLength(1);
  const [handler] = manifest.file_handlers;
  expect(new URL(handler.action, server + '/').href.startsWith(scope)).toBe(true);
  expect(Object.values(handler.accept)).toEqual([endings]);
  expect(Object.keys(handler.accept)[0]).not.toBe('application/octet-stream');
  const target = manifest.share_target;
  expect(new URL(target.action, server + '/').href.startsWith(scope)).toBe(true);
  expect(target).toMatchObject({ method: 'POST', enctype: 'multipart/form-data' });
  expect(target.params.files).toHaveLength(1);
  expect(target.params.files[0].accept).toEqual(expect.arrayContaining(['application/octet-stream', ...endings]));
});
