// The touch layout wherever the primary pointer is a finger, at a phone's and
// a tablet's sizes both ways up, at 200% zoom of a phone and with the
// browser's default font at 32 pixels; and the window's layout for a mouse.
// In every language, with real touch events: each target, the text's sizes,
// nothing cut off, the reading order, the columns, and Save and the status
// line on screen.
import { test, expect, tables, cli, cliValues, windowTexts, pngState, Locales, ReadingOrder, Bar, Slots } from './support.mjs';
import { readFileSync } from 'node:fs';

const inTab = (c) => !['Label', 'Frame'].includes(c.kind) && c.name !== 'cmdExit';
const withFull = tables.controls.filter((c) => c.full);

// Each screen: its size, the browser's default font, the columns of groups
// and frames it has room for, and whether a level's name may be wider than
// its list can be there (a screen under 24 times the font wide, where each
// list has the whole width and still less than the longest name needs).
const Screens = [
  { width: 390, height: 844, font: 16, columns: 1 },
  { width: 844, height: 390, font: 16, columns: 2 },
  { width: 768, height: 1024, font: 16, columns: 2 },
  { width: 1024, height: 768, font: 16, columns: 2 },
  // A 390-pixel phone at 200% zoom.
  { width: 195, height: 422, font: 16, columns: 1, longNamesCut: true },
  { width: 390, height: 844, font: 32, columns: 1, longNamesCut: true },
  { width: 844, height: 390, font: 32, columns: 1 },
  { width: 768, height: 1024, font: 32, columns: 1 },
  { width: 1024, height: 768, font: 32, columns: 1 },
];

// Slot 1 with every count at its largest, the widest number a box shows,
// in an mGBA state: the longest words the status line says, after Load (the
// slots, then what loading a state does) and after Save.
function widest(files) {
  const path = files.sample('wide.sav');
  const counts = tables.values.filter((v) => v.kind === 'count').map((v) => `${v.name}=65535`);
  cli('set', path, '--slot', '1', ...counts);
  return files.write('Doom.ss2', pngState(files.read('wide.sav')));
}

// What the page shows, measured in the browser: each control's box (in the
// page's coordinates, with the section of the touch layout that holds it:
// a group or a frame), each section's box, and every fault of its text: under
// `minPx`, cut off by a box that clips it or by the screen's edge, a box's
// number or a list's entry wider than the box, a control covered where it is
// tapped. A level's name wider than its list is named apart, with whether
// its number shows. It waits for a frame, in which the page takes the bar's
// height (which the status line's words change) into its room at the foot.
async function measure(minPx) {
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top + scrollY, bottom: r.bottom + scrollY, width: r.width, height: r.height };
  };
  const sections = [...document.querySelectorAll('.client > .group, .client > fieldset')];
  const controls = {};
  for (const e of document.querySelectorAll('[data-c]')) {
    controls[e.dataset.c] = { ...box(e), shown: e.checkVisibility(), section: sections.findIndex((s) => s.contains(e)) };
  }
  const faults = [];
  const cutNames = [];
  const width = document.documentElement.clientWidth;
  if (document.documentElement.scrollWidth > width) faults.push(`the page is ${document.documentElement.scrollWidth} wide`);
  const main = document.getElementById('Main');
  const nameOf = (e) => e.closest('[data-c]')?.dataset.c ?? e.id ?? e.tagName;
  const walker = document.createTreeWalker(main, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const e = node.parentElement;
    if (!node.textContent.trim() || !e.checkVisibility()) continue;
    if (parseFloat(getComputedStyle(e).fontSize) < minPx) faults.push(`${nameOf(e)}: "${node.textContent}" at ${getComputedStyle(e).fontSize}`);
    const range = document.createRange();
    range.selectNodeContents(node);
    for (const r of range.getClientRects()) {
      if (r.left < -0.5 || r.right > width + 0.5) faults.push(`${nameOf(e)}: "${node.textContent}" past the screen's edge`);
      for (let a = e; a && a !== main; a = a.parentElement) {
        const s = getComputedStyle(a);
        if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
        const room = a.getBoundingClientRect();
        if (r.left < room.left - 0.5 || r.right > room.right + 0.5 || r.top < room.top - 0.5 || r.bottom > room.bottom + 0.5)
          faults.push(`${nameOf(e)}: "${node.textContent}" cut off by its box`);
      }
    }
  }
  const canvas = document.createElement('canvas').getContext('2d');
  for (const e of main.querySelectorAll('input[type="text"], select')) {
    if (!e.checkVisibility()) continue;
    const s = getComputedStyle(e);
    canvas.font = s.font;
    if (parseFloat(s.fontSize) < minPx) faults.push(`${e.id}: text at ${s.fontSize}`);
    if (e.tagName === 'INPUT') {
      const room = e.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
      const need = canvas.measureText(e.value).width;
      if (need > room) faults.push(`${e.id}: "${e.value}" needs ${need.toFixed(1)} of ${room.toFixed(1)}`);
      continue;
    }
    // A closed list shows its entry beside the arrow.
    const room = e.clientWidth - 20;
    for (const o of e.options) {
      const need = canvas.measureText(o.textContent).width;
      if (need <= room) continue;
      if (e.id === 'cmbLevel') cutNames.push({ entry: o.textContent, numberShows: canvas.measureText(o.textContent.split(' - ')[0] + ' -').width <= room });
      else faults.push(`${e.id}: "${o.textContent}" needs ${need.toFixed(1)} of ${room}`);
    }
  }
  // Each check box's and option's words stand as far from its box as every other's.
  const gaps = new Set([...main.querySelectorAll('.check, .option')].map((e) => {
    const range = document.createRange();
    range.selectNodeContents([...e.querySelectorAll('span')].find((s) => s.checkVisibility() && s.textContent));
    return Math.round(range.getBoundingClientRect().left - e.querySelector('input').getBoundingClientRect().right);
  }));
  if (gaps.size !== 1) faults.push(`check boxes' words at ${[...gaps].join(', ')} from their boxes`);
  // Each control can be tapped where it shows, once scrolled to: nothing
  // (the bar) lies over it.
  for (const e of document.querySelectorAll('.client [data-c]')) {
    if (e.closest('.bar, fieldset') === e || e.matches('fieldset, .label') || !e.checkVisibility()) continue;
    e.scrollIntoView({ block: 'nearest' });
    const r = e.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!e.contains(hit)) faults.push(`${e.dataset.c}: under ${hit?.id || hit?.className || hit?.tagName}`);
  }
  scrollTo(0, 0);
  return { controls, sections: sections.map(box), faults, cutNames };
}

// The sections read row by row, left to right, in as many columns as the
// screen has room for; the first, with the file name, across them all. In
// each section the controls read top to bottom, or left to right on a line,
// a label beside the control it names or above it.
function expectReadingOrder({ controls, sections }, columns) {
  const [file, ...rest] = sections;
  const lefts = [...new Set(rest.map((s) => Math.round(s.left)))];
  expect(lefts.length, 'columns').toBe(columns);
  expect(file.right - file.left, 'the file name across the columns').toBeCloseTo(Math.max(...rest.map((s) => s.right)) - file.left, 0);
  for (let i = 1; i < sections.length; i++) {
    const [a, b] = [sections[i - 1], sections[i]];
    const sameRow = Math.abs(a.top - b.top) < 1 && b.left >= a.right;
    const nextRow = b.top >= Math.max(...sections.slice(0, i).map((s) => s.bottom)) - 1 && Math.round(b.left) === Math.min(...lefts);
    expect(sameRow || nextRow, `section ${i} after section ${i - 1}`).toBe(true);
  }
  const order = ReadingOrder.filter((name) => !Bar.includes(name));
  for (let i = 1; i < order.length; i++) {
    const [a, b] = [controls[order[i - 1]], controls[order[i]]];
    expect(b.section, `${order[i]} in a section after ${order[i - 1]}'s`).toBeGreaterThanOrEqual(a.section);
    if (b.section !== a.section) continue;
    const below = b.top >= a.bottom - 1;
    const besideOnALine = b.top < a.bottom && a.top < b.bottom && b.left >= a.right - 1;
    expect(below || besideOnALine, `${order[i]} after ${order[i - 1]}`).toBe(true);
  }
  for (const label of tables.controls.filter((c) => c.labelFor)) {
    const [l, c] = [controls[label.name], controls[label.labelFor]];
    const beside = l.top < c.bottom && c.top < l.bottom && l.right <= c.left;
    expect(beside || l.bottom <= c.top + 1, `${label.name} beside or above ${label.labelFor}`).toBe(true);
  }
}

// "Choose file", Load, Save and the status line within the screen, the page
// scrolled to its top, its middle and its end; at the end the last control
// above the bar.
async function expectBarOnScreen(page, { width, height }) {
  for (const y of [0, 0.5, 1]) {
    await page.evaluate((y) => scrollTo(0, y * (document.documentElement.scrollHeight - innerHeight)), y);
    for (const id of [...Bar, 'status']) {
      const box = await page.locator(`[id="${id}"]`).boundingBox();
      expect(box, `${id} shown`).not.toBeNull();
      expect(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height, `${id} on screen at ${y}`).toBe(true);
    }
  }
  const [about, bar] = [await page.locator('#cmdAbout').boundingBox(), await page.locator('#bar').boundingBox()];
  expect(about.y + about.height).toBeLessThanOrEqual(bar.y);
}

for (const screen of Screens) {
  const { width, height, font, columns } = screen;
  test.describe(`touch, ${width} by ${height}, ${font}-pixel default font`, () => {
    test.use({ viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    for (const [locale, lang] of Locales) {
      test.describe(locale, () => { test.use({ locale }); test('the layout, and taps that load, edit and save', async ({ app, files, page }) => {
        if (font !== 16) {
          const cdp = await page.context().newCDPSession(page);
          await cdp.send('Page.setFontSizes', { fontSizes: { standard: font, fixed: font } });
        }
        await app.open();
        expect(await page.evaluate(() => matchMedia('(pointer: coarse)').matches)).toBe(true);
        expect(await page.evaluate(() => parseFloat(getComputedStyle(document.documentElement).fontSize))).toBe(font);

        // A real tap on "Choose file" picks the file, which loads.
        const path = widest(files);
        const [chooser] = await Promise.all([page.waitForEvent('filechooser'), app.el('cmdBrowse').tap()]);
        await chooser.setFiles(path);
        await app.settle();
        await expect(app.el('txtHealth')).toHaveValue('65535');

        const shown = await page.evaluate(measure, font);
        expect(shown.faults).toEqual([]);
        if (screen.longNamesCut) expect(shown.cutNames.filter((n) => !n.numberShows)).toEqual([]);
        else expect(shown.cutNames).toEqual([]);
        for (const c of tables.controls.filter(inTab)) {
          const e = shown.controls[c.name];
          expect(e.width >= 44 && e.height >= 44, `${c.name}: ${e.width} by ${e.height}`).toBe(true);
        }
        expect(shown.controls.cmdExit.shown).toBe(false);
        expectReadingOrder(shown, columns);

        // Each caption that the window cuts short, in full.
        const window = windowTexts(lang);
        for (const c of withFull) {
          const shownCaption = page.locator(`[data-full="${c.name}"], [data-caption="${c.name}"]`).filter({ visible: true });
          await expect(shownCaption, c.name).toHaveText(window.fullCaptions[c.name]);
        }
        await expect(app.el('cmdBrowse')).toHaveAccessibleName(window.texts.chooseFile);

        await expect(page.locator('#status')).not.toHaveText('');
        await expectBarOnScreen(page, { width, height });

        // Taps choose a slot, tick a box and save.
        await page.evaluate(() => scrollTo(0, 0));
        await app.el(Slots[1]).tap();
        await expect.poll(() => app.slotChecked()).toBe(1);
        await app.el('chkAutorun').tap();
        const [download] = await Promise.all([page.waitForEvent('download'), app.el('cmdSave').tap()]);
        const expected = files.copy('Doom.ss2', 'expected.ss2');
        cli('set', expected, '--slot', '2', `autorun=${1 - cliValues(path, 2).autorun}`);
        expect(Buffer.compare(readFileSync(await download.path()), files.read('expected.ss2'))).toBe(0);
        await expect(page.locator('#status')).toHaveText(window.texts.statusDownloadedState.replace('%1', 'Doom.ss2'));
        expect((await page.evaluate(measure, font)).faults).toEqual([]);
        await expectBarOnScreen(page, { width, height });

        // A message box is as large to a finger, and within the screen.
        await app.el('cmdAbout').tap();
        await expect(app.box()).toBeVisible();
        const box = await page.evaluate((minPx) => {
          const dialog = document.getElementById('msgBox');
          const small = [...dialog.querySelectorAll('h2, p, button')].filter((e) => e.checkVisibility() && e.textContent)
            .filter((e) => parseFloat(getComputedStyle(e).fontSize) < minPx).map((e) => e.id || e.tagName);
          const r = (e) => e.getBoundingClientRect().toJSON();
          return { small, dialog: r(dialog), ok: r(document.getElementById('msgOk')) };
        }, font);
        expect(box.small).toEqual([]);
        expect(box.ok.width >= 44 && box.ok.height >= 44).toBe(true);
        expect(box.dialog.left >= 0 && box.dialog.right <= width && box.dialog.top >= 0 && box.dialog.bottom <= height).toBe(true);
        await app.el('msgOk').tap();
        await expect(app.box()).toBeHidden();
      }); });
    }
  });
}

// With a mouse, the window as it is, at its scale: its own captions, the
// status line under it and Save in it, on screen.
for (const [width, height] of [[1280, 800], [1920, 1080]]) {
  test.describe(`mouse, ${width} by ${height}`, () => {
    test.use({ viewport: { width, height } });
    for (const [locale, lang] of Locales) {
      test.describe(locale, () => { test.use({ locale }); test('the window as it is', async ({ app, files, page }) => {
        await app.open();
        expect(await page.evaluate(() => matchMedia('(pointer: fine)').matches)).toBe(true);
        await app.choose(widest(files));
        expect(await page.evaluate(() => [...document.querySelectorAll('[data-c]')]
          .filter((e) => getComputedStyle(e).position !== 'absolute').map((e) => e.dataset.c))).toEqual([]);
        const window = windowTexts(lang);
        for (const c of withFull) {
          await expect(page.locator(`[data-caption="${c.name}"]`), c.name).toHaveText(window.captions[c.name]);
          await expect(page.locator(`[data-full="${c.name}"]`), c.name).toBeHidden();
        }
        // Save and the whole status line on screen, and the page never
        // scrolled, after Load and after Save.
        const onScreen = async () => {
          await expect(page.locator('#status')).not.toHaveText('');
          for (const id of ['cmdSave', 'status']) {
            const box = await page.locator(`[id="${id}"]`).boundingBox();
            expect(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height, id).toBe(true);
          }
          expect(await page.evaluate(() => document.documentElement.scrollHeight)).toBeLessThanOrEqual(height);
        };
        await onScreen();
        await Promise.all([page.waitForEvent('download'), app.press('cmdSave')]);
        await expect(page.locator('#status')).toHaveText(window.texts.statusDownloadedState.replace('%1', 'Doom.ss2'));
        await onScreen();
      }); });
    }
  });
}
