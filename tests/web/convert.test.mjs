// Save under a name whose ending is another layout's: the page hands on a
// new file of that layout with the slots shown, each byte as the
// companion's convert --to writes it; a layout that the save alone cannot
// make is refused with the companion's words, and nothing is handed on. A
// name with the loaded file's own ending, or with none of the table's,
// keeps every byte of the loaded file outside its save, and so does one
// with the ending of the loaded file's own name.
import { readFileSync } from 'node:fs';
import { test, expect, cli, windowTexts, rawState, pngState, retron5, sharkPort, Profiles } from './support.mjs';

const t = windowTexts(null).texts;

// The loaded files, each around the sample's four games.
const Loaded = {
  'Doom.ss1': (files) => rawState(sample(files)),
  'Doom.ss2': (files) => pngState(sample(files)),
  'Retron.sav': (files) => retron5(sample(files)),
  'Doom.sps': (files) => sharkPort(sample(files)),
  'Doom.sav': (files) => sample(files),
  'Doom.srm': (files) => readFileSync(files.sample('Doom.srm', { srm: true })),
  // A plain save under the name that RetroArch's mGBA core gives it.
  'Retro.srm': (files) => sample(files),
};
function sample(files) {
  files.sample('sample.sav');
  return files.read('sample.sav');
}

// [loaded, typed, what is handed on: the companion's --to, or null for a
// copy of the loaded file, or the refusal's words, the profile's row, and
// the name handed on where it is not the name typed].
const Cases = [
  ['Doom.ss1', 'Doom.sav', { to: 'sav' }, 0],
  ['Doom.ss2', 'Doom.srm', { to: 'srm' }, 1],
  ['Retron.sav', 'Doom.4GS', { to: 'srm' }, 0],
  ['Doom.sps', 'Doom.sav', { to: 'sav' }, 1],
  ['Doom.srm', 'Doom.sav', { to: 'sav' }, 0],
  ['Doom.sav', 'Doom.srm', { to: 'srm' }, 1],
  ['Doom.ss1', 'Copy.ss5', { to: null }, 1],
  ['Doom.srm', 'Doom.bak', { to: null }, 0],
  ['Retro.srm', 'Other.srm', { to: null }, 0],
  ['Doom.sav', 'Doom.ss0', { refused: 'A new mGBA save state cannot be made from a save alone.' }, 0],
  ['Doom.ss2', 'Doom.gsv', { refused: 'A new GameShark SP .gsv cannot be made from a save alone.' }, 1],
  ['Doom.ss1', 'Doom.sps', { refused: 'A new SharkPort (GameShark / Action Replay) file needs your own image of the cartridge, since the file carries a copy of its header.' }, 1],
  // The name as the file gets it: spaces around it and dots at its end go,
  // as a phone's keyboard leaves them and browsers drop them.
  ['Doom.ss2', 'Doom.sav.', { to: 'sav' }, 0, 'Doom.sav'],
  ['Doom.ss1', ' Doom.sav ', { to: 'sav' }, 1, 'Doom.sav'],
  ['Doom.sav', 'Doom.ss0 ', { refused: 'A new mGBA save state cannot be made from a save alone.' }, 1],
];

// The loaded file as the companion edits it (health 4321 in slot 1), then
// converted as the page should hand it on.
function expected(files, loaded, to) {
  const edited = files.copy(loaded, `edited-${loaded}`);
  cli('set', edited, '--slot', '1', 'health=4321');
  if (!to) return files.read(`edited-${loaded}`);
  cli('convert', edited, '--to', to, '--output', files.path('expected'));
  return files.read('expected');
}

Profiles.forEach(([profile, use], row) => {
  test.describe(`${profile}: Save under another layout's name`, () => {
    test.use(use);

    for (const [loaded, typed, { to, refused }, , handed = typed] of Cases.filter((c) => c[3] === row)) {
      test(`${loaded} saved as ${typed}: ${refused ? 'refused' : to ? `a new ${to}` : 'a copy'}`, async ({ app, files, page }) => {
        await app.open();
        await app.choose(files.write(loaded, Loaded[loaded](files)));
        await app.typeIn('txtHealth', '4321');
        await app.typeIn('txt_FileName', typed);
        const status = page.getByRole('status');
        if (refused) {
          let downloads = 0;
          page.on('download', () => downloads++);
          await app.press('cmdSave');
          await app.settle();
          expect(await app.message()).toMatchObject({ text: t.errorSavingFile, reason: `${typed}: ${refused}` });
          await expect(status).toHaveText('');
          expect(downloads).toBe(0);
          return;
        }
        const { name, bytes } = await app.saveDownload();
        expect(name).toBe(handed);
        expect(Buffer.compare(bytes, expected(files, loaded, to))).toBe(0);
        // A state's words go with a state alone.
        await expect(status).toHaveText((handed.endsWith('.ss5') ? t.statusDownloadedState : t.statusDownloaded).replace('%1', handed));
      });
    }

    // With no file loaded, the new file follows the name's ending too.
    test('with no file loaded, a new .srm of the slots shown, and no state', async ({ app, files, page }) => {
      await app.open();
      await app.typeIn('txtHealth', '200');
      await app.typeIn('txt_FileName', 'Doom.ss0');
      await app.press('cmdSave');
      await app.settle();
      expect(await app.message()).toMatchObject({ reason: `Doom.ss0: ${Cases.find((c) => c[1] === 'Doom.ss0')[2].refused}` });
      await app.typeIn('txt_FileName', 'Doom.srm');
      const { name, bytes } = await app.saveNew();
      const plain = files.write('new.sav', Buffer.alloc(512));
      cli('set', plain, '--slot', '1', 'health=200');
      cli('convert', plain, '--to', 'srm', '--output', files.path('new.srm'));
      expect(name).toBe('Doom.srm');
      expect(Buffer.compare(bytes, files.read('new.srm'))).toBe(0);
      await expect(page.getByRole('status')).toHaveText(t.statusDownloadedNew.replace('%1', 'Doom.srm'));
    });
  });
});
