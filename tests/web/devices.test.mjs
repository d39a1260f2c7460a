// Saves from cheat devices in the page: a SharkPort file (.sps) is read and
// saved where its save lies with its checksum anew, as the companion writes
// it; a GameShark SP file (.gsv) is read, and Save into it is refused with
// the reason, while Save under another name gives a plain .sav.
import { test, expect, cli, cliValues, asShown, sharkPort, gameSharkSp, SharkPortSaveAt, App, Profiles, Slots } from './support.mjs';

// The sample's 512 bytes, in mGBA's order: every 8-byte block reversed.
function reversedSave(files) {
  files.sample('r.sav', { order: 'reversed' });
  return files.read('r.sav');
}

test('a SharkPort file is shown as the companion shows it and saved with its checksum anew', async ({ app, files }) => {
  const path = files.write('Doom.sps', sharkPort(reversedSave(files), 65536));
  await app.open();
  await app.load(path);
  for (let n = 1; n <= 4; n++) {
    if (n > 1) await app.click(Slots[n - 1]);
    expect(await app.shown(), `slot ${n}`).toEqual(asShown(cliValues(path, n)));
  }
  await app.click(Slots[0]);
  await app.type('txtHealth', '4321');
  const saved = await app.saveDownload();
  const expected = files.copy('Doom.sps', 'expected.sps');
  cli('set', expected, '--slot', '1', 'health=4321');
  expect(saved.bytes.length).toBe(files.read('Doom.sps').length);
  expect(Buffer.compare(saved.bytes, files.read('expected.sps'))).toBe(0);
  const shown = JSON.parse(cli('show', files.write('saved.sps', saved.bytes), '--json'));
  expect(shown.checksum).toBe('right');
  expect(shown.blockOrder).toBe('reversed');
});

test('a GameShark SP file is read; Save into it says why not, and under a .sav name gives the save', async ({ app, files }) => {
  const save = reversedSave(files);
  const path = files.write('Doom.gsv', gameSharkSp(save));
  await app.open();
  await app.load(path);
  expect(await app.shown()).toEqual(asShown(cliValues(path, 1)));
  await app.type('txtHealth', '77');
  await app.click('cmdSave');
  expect(await app.message()).toEqual({
    title: 'Velmorandix', text: 'Error saving file', icon: 'critical', button: 'OK',
    reason: 'Doom.gsv: A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a '
      + ".sav name, or convert it with the companion's convert --to sav.",
  });
  await app.type('txt_FileName', 'Doom.sav');
  const saved = await app.saveDownload();
  const expected = files.write('expected.sav', save);
  cli('set', expected, '--slot', '1', 'health=77');
  expect(saved.name).toBe('Doom.sav');
  expect(Buffer.compare(saved.bytes, files.read('expected.sav'))).toBe(0);
});

test('a GameShark SP file whose save area holds no save is refused before any question', async ({ app, files }) => {
  const notASave = Buffer.from(Array.from({ length: 512 }, (_, i) => (i * 31 + 7) % 251));
  await app.open();
  await app.load(files.write('Other.gsv', gameSharkSp(notASave)));
  await app.click('cmdSave');
  expect(await app.message()).toMatchObject({ text: 'Error saving file', reason: expect.stringMatching(/^Other\.gsv: A GameShark SP file/) });
});

test.describe('in place, through a writable handle', () => {
  test.use({ picker: 'handle' });

  test('a SharkPort file is written where its save lies, and its checksum', async ({ app, files, page }) => {
    files.sample('u.sav');
    const bytes = sharkPort(files.read('u.sav'));
    files.write('inplace.sps', bytes);
    await app.open();
    await new App(page).handleWith('inplace.sps', bytes);
    await app.click('cmdBrowse');
    await expect(app.el('txtHealth')).toHaveValue('200');
    await app.type('txtArmour', '1234');
    await app.click('cmdSave');
    const expected = files.copy('inplace.sps', 'expected.sps');
    cli('set', expected, '--slot', '1', 'armour=1234');
    await expect.poll(async () => Buffer.compare(await new App(page).contents('inplace.sps'), files.read('expected.sps'))).toBe(0);
  });

  test('a SharkPort file whose lengths are broken is never written', async ({ app, files, page }) => {
    files.sample('u.sav');
    const whole = sharkPort(files.read('u.sav'));
    const cut = whole.subarray(0, whole.length - 1);
    await app.open();
    await new App(page).handleWith('cut.sps', cut);
    await app.click('cmdBrowse');
    await expect(app.el('txtHealth')).toHaveValue('200');
    await app.type('txtArmour', '1234');
    await app.click('cmdSave');
    expect((await app.message()).reason).toBe('cut.sps: This SharkPort file is not written, since its lengths are broken: '
      + 'they run past its end or leave less than 512 bytes for the save.');
    expect(Buffer.compare(await new App(page).contents('cut.sps'), cut)).toBe(0);
  });
});

for (const [profile, use] of Profiles) {
  test.describe(`${profile}: the reason a cheat device's file is not written`, () => {
    test.use(use);
    const refusedSave = async (app, page) => {
      let downloads = 0;
      page.on('download', () => downloads++);
      await app.press('cmdSave');
      const refused = await app.message();
      expect(downloads).toBe(0);
      return refused;
    };

    test('A.gsv loaded, a pick whose Load fails, A.gsv typed back: Save gives the .gsv reason and no download', async ({ app, files, page }) => {
      const path = files.write('A.gsv', gameSharkSp(reversedSave(files)));
      files.sample('odd.sav');
      const odd = files.read('odd.sav');
      odd[4] = 30; // slot 1's level, which cannot be shown
      await app.open();
      await app.choose(path);
      await app.pick(files.write('odd.sav', odd));
      expect((await app.message()).text).toBe('Error in file name');
      await app.typeIn('txt_FileName', 'A.gsv');
      expect(await refusedSave(app, page)).toMatchObject({
        text: 'Error saving file', reason: expect.stringMatching(/^A\.gsv: A GameShark SP file \(\.gsv\) is not written/),
      });
    });

    test('a SharkPort file cut before its save: Load says where it ends, and Save writes nothing', async ({ app, files, page }) => {
      files.sample('u.sav');
      const cut = sharkPort(files.read('u.sav')).subarray(0, SharkPortSaveAt - 10);
      const path = files.write('cut.sps', cut);
      await app.open();
      await app.pick(path);
      expect(await app.message()).toMatchObject({ text: 'Error in file name', reason: `cut.sps ends at byte ${cut.length}, before its save.` });
      expect((await refusedSave(app, page)).reason).toBe('cut.sps: This SharkPort file is not written, since its lengths '
        + 'are broken: they run past its end or leave less than 512 bytes for the save.');
      expect(Buffer.compare(files.read('cut.sps'), cut)).toBe(0);
    });

    // P, the length of the cartridge's header and the payload, leaves 500
    // bytes of the payload for the save.
    test('a SharkPort file whose P is too short for the save gives the SharkPort reason', async ({ app, files, page }) => {
      files.sample('u.sav');
      const bytes = sharkPort(files.read('u.sav'), 500);
      const path = files.write('short.sps', bytes);
      await app.open();
      await app.choose(path);
      await app.typeIn('txtArmour', '1234');
      expect((await refusedSave(app, page)).reason).toBe('short.sps: This SharkPort file is not written, since its lengths '
        + 'are broken: they run past its end or leave less than 512 bytes for the save.');
      expect(Buffer.compare(files.read('short.sps'), bytes)).toBe(0);
    });
  });
}
