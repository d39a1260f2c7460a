// Edits and saves that a slip must not cost: the question before Save
// downloads a new file with no file behind it, edits not saved kept from a
// Load, a new pick and leaving the page, a slow read that takes no typing,
// a double tap on Save and a path typed into File:; on a phone by touch and
// on a computer by mouse, judged by what the page shows and the bytes saved.
import { test, expect, cli, cliValues, asShown, Profiles, Slots, SampleSlots } from './support.mjs';
import { readFileSync } from 'node:fs';

for (const [profile, use] of Profiles) {
  test.describe(profile, () => {
    test.use(use);
    const downloads = (page) => {
      const names = [];
      page.on('download', (d) => names.push(d.suggestedFilename()));
      return names;
    };
    const bytesOf = async (download) => readFileSync(await download.path());

    test('Save with no file chosen asks before it downloads a new file, and the status line says so', async ({ app, files, page }) => {
      await app.open();
      await app.typeIn('txtHealth', '200');
      const names = downloads(page);
      for (const answer of ['Escape', 'msgCancel']) {
        await app.press('cmdSave');
        expect(await app.question()).toEqual({
          title: 'Velmorandix', text: 'No save file was chosen. Download a new save file that holds only the slots shown?',
          icon: 'question', buttons: ['Download', 'Cancel'], focused: 'Cancel',
        });
        if (answer === 'Escape') await page.keyboard.press('Escape');
        else await app.press(answer);
        await expect(app.box()).toBeHidden();
        await app.settle();
        expect(names, answer).toEqual([]);
        await expect(page.getByRole('status')).toHaveText('');
      }
      await app.press('cmdSave');
      const [download] = await Promise.all([page.waitForEvent('download'), app.press('msgWrite')]);
      // Slot 1 as shown, the other three empty: the window's Save at start.
      const expected = files.write('expected.sav', Buffer.alloc(512));
      cli('set', expected, '--slot', '1', 'health=200');
      expect(download.suggestedFilename()).toBe('Doom.sav');
      expect(Buffer.compare(await bytesOf(download), files.read('expected.sav'))).toBe(0);
      await expect(page.getByRole('status')).toHaveText(
        'Doom.sav was downloaded as a new save file that holds only the slots shown, not the games of any other file.');
    });

    test.describe('leaving the page raises the browser\'s question only while edits are not saved', () => {
      for (const [label, steps, asks] of [
        ['an edit in slot 2', async (app) => {
          await app.press(Slots[1]);
          await app.typeIn('txtArmour', '888');
        }, true],
        ['every slot looked at, a number typed again as it was', async (app) => {
          for (const slot of [...Slots.slice(1), Slots[0]]) await app.press(slot);
          await app.typeIn('txtHealth', String(SampleSlots[0].health));
        }, false],
        ['an edit, then Save', async (app) => {
          await app.typeIn('txtArmour', '888');
          await Promise.all([app.page.waitForEvent('download'), app.press('cmdSave')]);
        }, false],
      ]) {
        test(label, async ({ app, files, page }) => {
          await app.open();
          await app.choose(files.sample('Doom.sav'));
          await steps(app);
          await app.settle();
          const shown = await app.shown();
          const left = Promise.race([page.waitForEvent('dialog').then((d) => d), page.waitForEvent('close').then(() => null)]);
          await page.close({ runBeforeUnload: true });
          const dialog = await left;
          if (!asks) {
            expect(dialog).toBeNull();
            return;
          }
          expect(dialog.type()).toBe('beforeunload');
          await dialog.dismiss(); // stay
          expect(page.isClosed()).toBe(false);
          expect(await app.shown()).toEqual(shown);
        });
      }
    });

    test('Load and a new pick with edits not saved ask first; Cancel keeps the edits and the file', async ({ app, files, page }) => {
      const first = files.sample('first.sav');
      const second = files.sample('second.sav');
      cli('set', second, '--slot', '1', 'health=5');
      await app.open();
      await app.choose(first);
      const status = page.getByRole('status');
      const loaded = await status.textContent();
      await app.press(Slots[1]);
      await app.typeIn('txtArmour', '888');
      const asked = {
        title: 'Velmorandix', text: 'Discard the changes you have not saved?', icon: 'question',
        buttons: ['Discard', 'Cancel'], focused: 'Cancel',
      };
      for (const how of ['Load', 'a pick', 'a drop']) {
        if (how === 'Load') await app.press('cmdLoad');
        else if (how === 'a pick') await app.pick(second);
        else await app.drop({ files: [second] });
        expect(await app.question(), how).toEqual(asked);
        await app.answer('msgCancel');
        await expect(app.el('txt_FileName'), how).toHaveValue('first.sav');
        expect(await app.slotChecked(), how).toBe(1);
        expect(await app.text('txtArmour'), how).toBe('888');
        await expect(status, how).toHaveText(loaded);
      }
      // The edits kept are the first file's, which Save then writes.
      const [download] = await Promise.all([page.waitForEvent('download'), app.press('cmdSave')]);
      const expected = files.copy('first.sav', 'expected.sav');
      cli('set', expected, '--slot', '2', 'armour=888');
      expect(Buffer.compare(await bytesOf(download), files.read('expected.sav'))).toBe(0);
      // Saved, they are no longer asked about.
      await app.press('cmdLoad');
      await app.settle();
      expect(await app.box().isVisible()).toBe(false);
      expect(await app.slotChecked()).toBe(0);
      // Discard lets the new file in.
      await app.typeIn('txtArmour', '9');
      await app.pick(second);
      await app.answer('msgWrite');
      await expect(app.el('txt_FileName')).toHaveValue('second.sav');
      expect(await app.shown()).toEqual(asShown(cliValues(second, 1)));
    });

    test('a slow read says "Reading NAME…" and takes no typing; the taps that waited run after it', async ({ app, files, page }) => {
      const path = files.sample('slow.sav');
      await app.open();
      // The file comes only when the test lets it, as from a cloud file provider.
      await page.evaluate(() => {
        const read = Blob.prototype.arrayBuffer;
        const gate = new Promise((open) => { window.__vmxLetRead = open; });
        Blob.prototype.arrayBuffer = async function () {
          await gate;
          return read.call(this);
        };
      });
      await app.pick(path);
      const status = page.getByRole('status');
      await expect(status).toHaveText('Reading slow.sav…');
      const before = await app.shown();
      await app.typeIn('txtHealth', '555');
      await app.press('chkShotgun');
      await app.el('cmbLevel').focus();
      await page.keyboard.press('ArrowDown');
      expect(await app.shown()).toEqual(before);
      // Slot 3 and Save, which wait for the read.
      await app.press(Slots[2]);
      await app.press('cmdSave');
      const download = page.waitForEvent('download');
      await page.evaluate(() => window.__vmxLetRead());
      const saved = await download;
      await app.settle();
      expect(await app.slotChecked()).toBe(2);
      expect(await app.shown()).toEqual(asShown(cliValues(path, 3)));
      const expected = files.copy('slow.sav', 'expected.sav');
      cli('set', expected, '--slot', '3', `health=${SampleSlots[2].health}`);
      expect(Buffer.compare(await bytesOf(saved), files.read('expected.sav'))).toBe(0);
      await expect(status).toHaveText('slow.sav was downloaded: put it back into the emulator\'s save folder under the game\'s name.');
      // Once read, the form takes typing again.
      await app.typeIn('txtHealth', '555');
      expect(await app.text('txtHealth')).toBe('555');
    });

    test('two quick taps on Save give one download', async ({ app, files, page }) => {
      const twice = async () => {
        const box = await app.el('cmdSave').boundingBox();
        const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
        if (app.touch) {
          await page.touchscreen.tap(x, y);
          await page.touchscreen.tap(x, y);
        } else {
          await page.mouse.dblclick(x, y);
        }
      };
      await app.open();
      const names = downloads(page);
      // With no file: the second lands on the question, which the first raised.
      await app.typeIn('txtHealth', '7');
      await twice();
      await app.answer('msgWrite');
      // A loaded file, downloaded at once.
      await app.choose(files.sample('Doom.sav'));
      await app.typeIn('txtHealth', '8');
      await twice();
      await app.settle();
      // Another edit's Save downloads: a second download of the taps would have come before it.
      await app.typeIn('txtHealth', '9');
      await Promise.all([page.waitForEvent('download'), app.press('cmdSave')]);
      expect(names).toEqual(['Doom.sav', 'Doom.sav', 'Doom.sav']);
      // So does a Save again a while later, with nothing changed.
      await page.waitForTimeout(1100);
      await Promise.all([page.waitForEvent('download'), app.press('cmdSave')]);
      expect(names).toHaveLength(4);
    });

    test('a path typed into File: downloads under its file\'s name, which the status line gives', async ({ app, files, page }) => {
      await app.open();
      await app.choose(files.sample('Doom.sav'));
      for (const typed of ['/sdcard/MyBoy/save/Doom.sav', 'C:\\Saves\\Doom?~*.sav']) {
        await app.typeIn('txt_FileName', typed);
        const [download] = await Promise.all([page.waitForEvent('download'), app.press('cmdSave')]);
        await app.settle();
        const name = download.suggestedFilename();
        expect(name, typed).toMatch(/^Doom[^/\\]*\.sav$/);
        await expect(page.getByRole('status')).toHaveText(
          `${name} was downloaded: put it back into the emulator's save folder under the game's name.`);
      }
    });
  });
}
