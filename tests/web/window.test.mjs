// The window's behaviour in the page: every value of every slot shown, edits
// kept across slot switches, the count boxes' rule, greyed check boxes and a
// slot that cannot be shown; judged by what the page shows and the bytes it
// saves, beside velmorandix-cli.
import { test, expect, cli, cliValues, asShown, assignments, countBoxes, Slots, SampleSlots } from './support.mjs';

test('start-up shows the defaults of slot 1 with the focus in File:', async ({ app, page, files }) => {
  await app.open();
  // The cli shows a slot that holds no game with the same defaults.
  expect(await app.shown()).toEqual(asShown(cliValues(files.write('empty.sav', Buffer.alloc(512)), 1)));
  expect(await app.text('txt_FileName')).toBe('Doom.sav');
  expect(await app.slotChecked()).toBe(0);
  expect(await page.evaluate(() => document.activeElement.id)).toBe('txt_FileName');
});

// Streaming compilation takes the module only under application/wasm, and
// not every browser has it: there the module is compiled from its bytes.
for (const [label, setUp] of [
  ['a host that serves the module under another type', (page) => page.route('**/velmorandix.wasm', async (route) => {
    const response = await route.fetch();
    await route.fulfill({ status: 200, contentType: 'application/octet-stream', body: await response.body() });
  })],
  ['a browser without streaming compilation', (page) => page.addInitScript(() => { delete WebAssembly.compileStreaming; })],
]) {
  test(`${label}: the window starts and loads`, async ({ app, page, files }) => {
    await setUp(page);
    const path = files.sample('old.sav');
    await app.open();
    await app.load(path);
    expect(await app.shown()).toEqual(asShown(cliValues(path, 1)));
  });
}

// The module follows the page: the window answers before it has come, and
// what needs it waits its turn behind it.
test('before the module has come the window is ready, and a Load waits for it', async ({ app, page, files }) => {
  let release;
  const held = new Promise((done) => { release = done; });
  await page.route('**/velmorandix.wasm', async (route) => { await held; await route.continue(); });
  const path = files.sample('late.sav');
  await app.open();
  await expect(app.el('Main')).not.toHaveAttribute('aria-busy');
  expect(await app.shown()).toEqual(asShown(cliValues(files.write('empty.sav', Buffer.alloc(512)), 1)));
  await app.pick(path);
  await expect(app.el('Main')).toHaveAttribute('aria-busy', 'true');
  release();
  await app.settle();
  expect(await app.shown()).toEqual(asShown(cliValues(path, 1)));
});

test('an edit made before the module has come raises the browser\'s question on leaving', async ({ app, page }) => {
  await page.route('**/velmorandix.wasm', () => {}); // never answered
  await app.open();
  await app.typeIn('txtArmour', '888');
  const left = Promise.race([page.waitForEvent('dialog').then((d) => d), page.waitForEvent('close').then(() => null)]);
  await page.close({ runBeforeUnload: true });
  const dialog = await left;
  expect(dialog?.type()).toBe('beforeunload');
  await dialog.dismiss();
});

test('every value of every slot is shown as the cli shows it', async ({ app, files }) => {
  const path = files.sample('four.sav');
  await app.open();
  await app.load(path);
  for (let n = 1; n <= 4; n++) {
    if (n > 1) await app.click(Slots[n - 1]);
    await expect.poll(() => app.slotChecked()).toBe(n - 1);
    expect(await app.shown(), `slot ${n}`).toEqual(asShown(cliValues(path, n)));
  }
});

test.describe('edits in two slots, kept across switches and saved as the cli sets them', () => {
  for (const { label, options } of [
    { label: 'usual order, 512 bytes', options: {} },
    { label: 'reversed order', options: { order: 'reversed' } },
    { label: 'an 8208-byte file keeps its length and tail', options: { length: 8208 } },
  ]) {
    test(label, async ({ app, files }) => {
      const path = files.sample('edit.sav', options);
      const before = files.read('edit.sav');
      await app.open();
      await app.load(path);
      await app.type('txtHealth', '321');
      await app.click('chkChainsaw');
      await app.page.locator('#cmbLevel').selectOption({ index: 7 });
      await app.click(Slots[2]);
      await app.type('txtCells_m', '777');
      await app.click('chkMusic');
      await app.click(Slots[0]);
      expect(await app.text('txtHealth')).toBe('321');
      await app.click(Slots[2]);
      expect(await app.text('txtCells_m')).toBe('777');
      const saved = await app.saveDownload();

      // The same edits through the cli, on a copy.
      const expected = files.copy('edit.sav', 'expected.sav');
      cli('set', expected, '--slot', '1', 'health=321', `ownsChainsaw=${SampleSlots[0].ownsChainsaw ? 0 : 1}`, 'level=7');
      cli('set', expected, '--slot', '3', 'maxCells=777', `music=${SampleSlots[2].music === 0 ? 1 : 0}`);
      expect(saved.name).toBe('edit.sav');
      expect(saved.bytes.length).toBe(before.length);
      expect(Buffer.compare(saved.bytes, files.read('expected.sav'))).toBe(0);
      expect(cli('show', expected, '--json')).toContain(options.order === 'reversed' ? '"reversed"' : '"usual"');
      expect(Buffer.compare(files.read('edit.sav'), before), 'the chosen file stays as it was').toBe(0);
    });
  }
});

// The count box's rule, each text typed and the box left with Tab.
const CountCases = [
  ['', '0'], ['0', '0'], ['-5', '0'], ['-0.5', '0'], ['abc', '0'], ['12abc', '12'], ['007', '7'],
  ['1,000', '1'], ['12.5', '12.5'], ['0.5', '0.5'], ['100', '100'], ['65535', '65535'],
  ['65535.5', '65535'], ['65536', '65535'], [' 42', '42'], ['+3', '3'], ['.25', '0.25'], ['5.', '5'],
  ['1.5.6', '1.5'], ['999999', '65535'], ['٣', '0'],
];

test('leaving a count box normalises its text', async ({ app }) => {
  await app.open();
  for (const box of ['txtHealth', 'txtCells_m']) {
    for (const [typed, after] of CountCases) {
      if (typed.length <= 6) {
        await app.type(box, typed);
      } else { // too long to type: set as the program would
        await app.click(box);
        await app.el(box).evaluate((e, t) => { e.value = t; }, typed);
      }
      expect(await app.text(box), `typed <${typed}>`).toBe(typed); // nothing filters the keys
      await app.page.keyboard.press('Tab');
      await app.settle();
      expect(await app.text(box), `${box} <${typed}>`).toBe(after);
    }
  }
  // The same in every box.
  for (const box of countBoxes) {
    await app.type(box, '12abc');
    await app.page.keyboard.press('Tab');
    await app.settle();
    expect(await app.text(box), box).toBe('12');
  }
});

test('only a move to another control normalises', async ({ app }) => {
  await app.open();
  for (const [clicked, normalises] of [
    ['Label5', false], ['Label16', false], ['Frame3', false], ['Frame1', false],
    ['chkShotgun', true], ['chkAutorun', true], ['txtCells_m', true], ['txt_FileName', true], ['cmbWeapon', true],
  ]) {
    await app.type('txtHealth', '12abc');
    const target = app.el(clicked);
    // A frame is clicked on its border, away from the controls inside.
    if (clicked.startsWith('Frame')) await target.click({ position: { x: 3, y: (await target.boundingBox()).height - 2 } });
    else await target.click();
    await app.settle();
    expect(await app.text('txtHealth'), clicked).toBe(normalises ? '12' : '12abc');
    expect(await app.page.evaluate(() => document.activeElement.id), clicked).toBe(normalises ? clicked : 'txtHealth');
    if (clicked === 'cmbWeapon') await app.page.keyboard.press('Escape');
  }
  expect(await app.shown()).toMatchObject({ ownsShotgun: 1, autorun: 1 }); // the clicks went through
});

test('a message box, blur() or another tab taking the focus does not normalise', async ({ app, page, context, files }) => {
  await app.open();
  await app.type('txtHealth', '12abc');
  await app.el('txtHealth').evaluate((e) => e.blur());
  await app.settle();
  expect(await app.text('txtHealth')).toBe('12abc');
  // A drop whose slot 1 cannot be shown, and its message closed.
  const odd = files.sample('odd.sav');
  const bytes = files.read('odd.sav');
  bytes[4] = 25;
  files.write('odd.sav', bytes);
  await app.type('txtHealth', '12abc');
  await app.drop({ files: [odd] });
  await app.answer('msgWrite'); // the edit is discarded
  expect((await app.message()).text).toBe('Error in file name');
  await app.settle();
  expect(await app.text('txtHealth')).toBe('12abc');

  await app.type('txtHealth', 'abc');
  const other = await context.newPage();
  await other.goto('about:blank');
  await other.bringToFront();
  await page.bringToFront();
  expect(await app.text('txtHealth')).toBe('abc');
  await page.evaluate(() => document.getElementById('txtHealth').focus());
  await app.page.keyboard.press('Tab'); // now it does
  await app.settle();
  expect(await app.text('txtHealth')).toBe('0');
});

test('Save right after typing 65536 saves 65535; abc and a slot switch store 0', async ({ app, files }) => {
  await app.open();
  await app.type('txtHealth', '65536');
  const saved = await app.saveNew();
  expect(await app.text('txtHealth')).toBe('65535');
  expect(saved.name).toBe('Doom.sav');
  expect(saved.bytes.length).toBe(512);
  expect([saved.bytes[14], saved.bytes[15]]).toEqual([255, 255]);

  await app.type('txtShells_c', 'abc');
  await app.click(Slots[1]);
  await app.click(Slots[0]);
  expect(await app.text('txtShells_c')).toBe('0');
});

test('halves store to the even neighbour', async ({ app }) => {
  await app.open();
  for (const [typed, stored] of [['2.5', 2], ['3.5', 4], ['0.5', 0], ['2.51', 3], ['65534.5', 65534], ['12.49', 12]]) {
    await app.type('txtArmour', typed);
    const { bytes } = await app.saveNew();
    expect(bytes[12] * 256 + bytes[13], typed).toBe(stored);
  }
});

test('a count box takes at most six characters from the user; the file name any', async ({ app, page }) => {
  await app.open();
  await app.type('txtBullets_c', '1234567');
  expect(await app.text('txtBullets_c')).toBe('123456');
  // Text put in at once, as a paste or an input method: as much as there is room for.
  await app.type('txtBullets_c', '12');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.insertText('abcdefgh');
  expect(await app.text('txtBullets_c')).toBe('1abcd2');
  // What the rule writes is never cut.
  await app.type('txtCells_c', '.12345');
  await page.keyboard.press('Tab');
  await app.settle();
  expect(await app.text('txtCells_c')).toBe('0.12345');
  const long = 'p'.repeat(300) + '.sav';
  await app.type('txt_FileName', long);
  expect(await app.text('txt_FileName')).toBe(long);
});

test('a greyed check box stays greyed unless clicked; a click checks it', async ({ app, files }) => {
  const path = files.sample('grey.sav');
  await app.open();
  await app.load(path);
  await app.click(Slots[1]); // slot 2: the BFG 9000 greyed
  expect((await app.shown()).ownsBfg9000).toBe(2);
  await app.click(Slots[0]);
  await app.click(Slots[1]);
  expect((await app.shown()).ownsBfg9000).toBe(2);
  let saved = await app.saveDownload();
  expect(saved.bytes[128 + 31]).toBe(2);

  const seen = [];
  for (let i = 0; i < 3; i++) {
    await app.click('chkBfg9000');
    seen.push((await app.shown()).ownsBfg9000);
  }
  expect(seen).toEqual([1, 0, 1]);
  await app.el('chkBfg9000').focus();
  await app.page.keyboard.press('Space');
  expect((await app.shown()).ownsBfg9000).toBe(0);
  saved = await app.saveDownload();
  expect(saved.bytes[128 + 31]).toBe(0);
});

test.describe('a slot that cannot be shown is refused as in the window', () => {
  for (const [label, offset, value] of [
    ['level 25', 4, 25], ['difficulty 4', 2, 4], ['weapon in hand 8', 23, 8], ['plasma rifle 3', 16, 3], ['BFG 9000 255', 31, 255],
  ]) {
    test(label, async ({ app, files }) => {
      const path = files.sample('odd.sav');
      const bytes = files.read('odd.sav');
      bytes[256 + offset] = value;
      files.write('odd.sav', bytes);
      await app.open();
      await app.load(path);
      await app.type('txtHealth', '321');
      const level = await app.page.locator('#cmbLevel').inputValue();
      await app.click(Slots[2]);
      expect(await app.message()).toEqual({ title: 'Velmorandix', text: 'Slot 3 holds values that cannot be shown.', reason: null, icon: 'warning', button: 'OK' });
      expect(await app.slotChecked()).toBe(0);
      expect(await app.text('txtHealth')).toBe('321');
      expect(await app.page.locator('#cmbLevel').inputValue()).toBe(level);
      // Save writes the refused record back unchanged, and slot 1 as stored.
      const saved = await app.saveDownload();
      expect(Buffer.compare(saved.bytes.subarray(256, 304), bytes.subarray(256, 304))).toBe(0);
      expect(saved.bytes[14] * 256 + saved.bytes[15]).toBe(321);
    });
  }
});

test('Load of a file whose slot 1 cannot be shown says "Error in file name" and changes nothing', async ({ app, files }) => {
  const good = files.sample('good.sav');
  const odd = files.sample('odd.sav');
  const bytes = files.read('odd.sav');
  bytes[4] = 25;
  files.write('odd.sav', bytes);
  await app.open();
  await app.load(good);
  await app.click(Slots[1]);
  await app.type('txtHealth', '4321');
  const shown = await app.shown();
  const [chooser] = await Promise.all([app.page.waitForEvent('filechooser'), app.click('cmdBrowse')]);
  await chooser.setFiles(odd);
  await app.answer('msgWrite'); // Discard: and yet a Load that fails changes nothing
  expect(await app.message()).toEqual({ title: 'Velmorandix', text: 'Error in file name', reason: 'Slot 1 holds values that cannot be shown (level 25).', icon: 'none', button: 'OK' });
  expect(await app.shown()).toEqual(shown);
  expect(await app.slotChecked()).toBe(1);
});

test('arrow keys choose a slot like a click', async ({ app, files, page }) => {
  const path = files.sample('arrows.sav');
  await app.open();
  await app.load(path);
  await app.el(Slots[0]).focus();
  await page.keyboard.press('ArrowRight');
  await app.settle();
  expect(await app.slotChecked()).toBe(1);
  expect(await app.shown()).toEqual(asShown(cliValues(path, 2)));
});

test('a slot chosen while a Load is under way is the one shown and checked after it', async ({ app, files, page }) => {
  const path = files.sample('queued.sav');
  await app.open();
  await app.load(path);
  // The Load reads the file after this task; the choice of slot 3 waits its turn.
  await page.evaluate((id) => { document.getElementById('cmdLoad').click(); document.getElementById(id).click(); }, Slots[2]);
  await app.settle();
  expect(await app.slotChecked()).toBe(2);
  expect(await app.shown()).toEqual(asShown(cliValues(path, 3)));
});
