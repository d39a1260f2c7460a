// The page's layout against the control table, the narrow layout, the
// languages, use by keyboard alone, and an accessibility audit.
import { test, expect, tables, cli, Slots, windowTexts, Locales, ReadingOrder, Bar, countBoxes } from './support.mjs';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const px = (twips) => Math.floor(twips / tables.twipsPerPixel);
const focusable = (c) => !['Label', 'Frame'].includes(c.kind);
// What a browser tab shows: Exit only where it works, in an installed app's window.
const inTab = (c) => focusable(c) && c.name !== 'cmdExit';

// From the focus on the first stop, Tab visits the stops in order and
// Shift+Tab goes back through them.
async function tabsThrough(page, stops) {
  const focused = () => page.evaluate(() => document.activeElement.id);
  const seen = [await focused()];
  for (let i = 1; i < stops.length; i++) {
    await page.keyboard.press('Tab');
    seen.push(await focused());
  }
  expect(seen).toEqual(stops);
  for (let i = stops.length - 2; i >= 0; i--) {
    await page.keyboard.press('Shift+Tab');
    expect(await focused()).toBe(stops[i]);
  }
}

// The largest of the scales 1, 1.25, 1.5 and 2 that leaves 5% of the
// viewport free on every side of the window and the status line under it.
test.describe('wide: every control in its place and size, 15 twips a pixel, at the scale the screen has room for', () => {
  for (const [width, height, scale] of [[800, 600, 1], [1280, 720, 1], [1280, 800, 1.25], [1920, 1080, 1.5], [2560, 1440, 2]]) {
    test(`${width} by ${height}: ${scale}`, async ({ app, page }) => {
      await page.setViewportSize({ width, height });
      await app.open();
      const boxes = await page.evaluate(() => {
        const client = document.getElementById('client').getBoundingClientRect();
        return Object.fromEntries([...document.querySelectorAll('[data-c]')].map((e) => {
          const r = e.getBoundingClientRect();
          const frame = e.parentElement.closest('fieldset[data-c]')?.getBoundingClientRect() ?? client;
          return [e.dataset.c, { left: r.left - frame.left, top: r.top - frame.top, width: r.width, height: r.height }];
        }));
      });
      expect(Object.keys(boxes).sort()).toEqual(tables.controls.map((c) => c.name).sort());
      for (const c of tables.controls) {
        const want = { left: px(c.left), top: px(c.top), width: px(c.width), height: px(c.height) };
        for (const k of Object.keys(want)) expect(boxes[c.name][k] / scale, `${c.name} ${k}`).toBeCloseTo(want[k], 1);
      }
      const client = await page.locator('#client').boundingBox();
      expect(client.width / scale).toBeCloseTo(px(tables.clientWidth), 1);
      expect(client.height / scale).toBeCloseTo(px(tables.clientHeight), 1);
      if (scale > 1) {
        const window = await page.locator('#Main').boundingBox();
        const status = await page.locator('#status').boundingBox();
        const bottom = Math.max(window.y + window.height, status.y + status.height);
        for (const free of [window.x, width - window.x - window.width]) expect(free).toBeGreaterThanOrEqual(0.05 * width);
        for (const free of [window.y, height - bottom]) expect(free).toBeGreaterThanOrEqual(0.05 * height);
      }
    });
  }
});

test('wide: the controls are the browser\'s own, named by the table and by their captions', async ({ app, page }) => {
  await app.open();
  const kinds = { TextBox: 'INPUT:text', CountBox: 'INPUT:text', Button: 'BUTTON:button', OptionButton: 'INPUT:radio',
    DropDownList: 'SELECT:select-one', CheckBox: 'INPUT:checkbox', Label: 'SPAN:', Frame: 'FIELDSET:fieldset' };
  for (const c of tables.controls) {
    const e = page.locator(`[id="${c.name}"]`);
    expect(await e.evaluate((e) => `${e.tagName}:${e.type ?? ''}`), c.name).toBe(kinds[c.kind]);
    if (c.kind === 'DropDownList') {
      const entries = await e.evaluate((e) => [...e.options].map((o) => [o.index, o.textContent.replace(/\u00a0/g, ' ')]));
      expect(entries, c.name).toEqual(c.entries.map((text, i) => [i, text]));
    }
  }
  // The accessible name of each control is its caption, or the label that names it.
  for (const c of tables.controls.filter(inTab)) {
    const label = tables.controls.find((l) => l.labelFor === c.name);
    const name = label ? label.caption : c.caption;
    const role = { TextBox: 'textbox', CountBox: 'textbox', DropDownList: 'combobox', Button: 'button', OptionButton: 'radio',
      CheckBox: 'checkbox' }[c.kind];
    await expect(page.getByRole(role, { name, exact: true }), c.name).toHaveAttribute('id', c.name);
  }
  await expect(page.getByRole('radiogroup', { name: 'Save Slot:' }).getByRole('radio')).toHaveCount(Slots.length);
  // Counts are whole numbers: a phone offers its keypad of digits, which has
  // no decimal separator to be cut off at.
  for (const id of countBoxes) await expect(app.el(id), id).toHaveAttribute('inputmode', 'numeric');
  for (const frame of tables.controls.filter((c) => c.kind === 'Frame'))
    await expect(page.getByRole('group', { name: frame.caption })).toHaveAttribute('id', frame.name);
});

test('Tab follows the table\'s tab order, the option buttons as one stop, and leaves the page at either end', async ({ app, page }) => {
  await app.open();
  const stops = [];
  for (const c of tables.controls.filter(inTab)) {
    if (c.kind === 'OptionButton' && c.name !== Slots[0]) continue;
    stops.push(c.name);
  }
  await tabsThrough(page, stops);
  // Entered at the selected option.
  await app.click(Slots[2]);
  await app.el('cmdSave').focus();
  await page.keyboard.press('Tab');
  expect(await page.evaluate(() => document.activeElement.id)).toBe(Slots[2]);
  // Past the last stop the browser has the focus.
  await app.el('cmdAbout').focus();
  await page.keyboard.press('Tab');
  expect(await page.evaluate(() => document.getElementById('client').contains(document.activeElement))).toBe(false);
});

test('Enter and Escape in a box, a list or a check box trigger no command', async ({ app, page }) => {
  await app.open();
  let downloads = 0;
  page.on('download', () => downloads++);
  for (const id of ['txtHealth', 'txt_FileName', 'cmbWeapon', 'chkMusic']) {
    await app.el(id).focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
  }
  await app.settle();
  expect(downloads).toBe(0);
  expect(await app.box().isVisible()).toBe(false);
});

test.describe('narrow, a phone held upright', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  const laidOut = (page) => page.evaluate(() => Object.fromEntries([...document.querySelectorAll('[data-c]')].map((e) => {
    const r = e.getBoundingClientRect();
    return [e.dataset.c, { left: r.left, right: r.right, top: r.top + scrollY, bottom: r.bottom + scrollY, shown: r.width > 0 }];
  })));

  test('the controls in the window\'s reading order in one column, each target at least 44 by 44', async ({ app, page }) => {
    await app.open();
    const byName = await laidOut(page);
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(390);
    for (const [name, e] of Object.entries(byName)) {
      expect(e.left, name).toBeGreaterThanOrEqual(0);
      expect(e.right, name).toBeLessThanOrEqual(390);
    }
    for (const c of tables.controls.filter(inTab)) {
      const e = byName[c.name];
      expect(e.right - e.left, c.name).toBeGreaterThanOrEqual(44);
      expect(e.bottom - e.top, c.name).toBeGreaterThanOrEqual(44);
    }
    // Down the column in reading order (the bar stays at the foot).
    const column = ReadingOrder.filter((name) => !Bar.includes(name));
    for (let i = 1; i < column.length; i++) {
      const [a, b] = [byName[column[i - 1]], byName[column[i]]];
      expect(b.top, `${column[i]} below ${column[i - 1]}`).toBeGreaterThanOrEqual(a.bottom - 1);
    }
    for (const label of tables.controls.filter((c) => c.labelFor)) {
      const [l, c] = [byName[label.name], byName[label.labelFor]];
      expect(l.top < c.bottom && c.top < l.bottom, `${label.name} beside ${label.labelFor}`).toBe(true);
      expect(l.right, `${label.name} before ${label.labelFor}`).toBeLessThanOrEqual(c.left);
    }
    // Exit does nothing in a tab: it is not there.
    expect(byName.cmdExit.shown).toBe(false);

    // Tab and Shift+Tab in the same order.
    await app.el(ReadingOrder[0]).focus();
    await tabsThrough(page, ReadingOrder);
  });

  test('"Choose file", Load and Save stay on screen, clear of the safe areas and of the keyboard', async ({ app, page }) => {
    // A phone with a notch and a home bar, and a keyboard that covers the
    // foot of the page as Safari's does.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    await page.addInitScript(() => {
      const viewport = new EventTarget();
      viewport.height = innerHeight;
      viewport.offsetTop = 0;
      Object.defineProperty(window, 'visualViewport', { value: viewport });
    });
    await app.open();
    await expect(app.el('cmdBrowse')).toHaveJSProperty('innerText', 'Choose file');
    await expect(app.el('cmdBrowse')).toHaveAccessibleName('Choose file');
    const onScreen = async (bottom) => {
      for (const id of Bar) {
        const box = await app.el(id).boundingBox();
        expect(box.y, id).toBeGreaterThanOrEqual(47);
        expect(box.y + box.height, id).toBeLessThanOrEqual(bottom);
      }
    };
    const title = await page.locator('.title').boundingBox();
    expect((await page.locator('.title img').boundingBox()).y).toBeGreaterThanOrEqual(title.y + 47);
    for (const y of [0, 900, 1e6]) {
      await page.evaluate((y) => scrollTo(0, y), y);
      await onScreen(844 - 34);
    }
    // At the end of the page, About stands clear above the bar.
    const about = await app.el('cmdAbout').boundingBox();
    expect(about.y + about.height).toBeLessThanOrEqual((await page.locator('#bar').boundingBox()).y);
    // The keyboard takes the lower 340 pixels.
    await app.el('txtHealth').tap();
    await page.evaluate(() => { visualViewport.height = 504; visualViewport.dispatchEvent(new Event('resize')); });
    await onScreen(504);
    await page.evaluate(() => { visualViewport.height = 844; visualViewport.dispatchEvent(new Event('resize')); });
    await onScreen(844 - 34);
  });

  test('Tab never leaves the focus under the bar, with or without a status line', async ({ app, files, page }) => {
    await app.open();
    for (const withStatus of [false, true]) {
      if (withStatus) await app.choose(files.sample('focus.sav'));
      await page.evaluate(() => scrollTo(0, 0));
      await app.el(ReadingOrder[0]).focus();
      for (const name of ReadingOrder.slice(1)) {
        await page.keyboard.press('Tab');
        await expect(app.el(name)).toBeFocused();
        if (Bar.includes(name)) continue;
        const [box, bar] = [await app.el(name).boundingBox(), await page.locator('#bar').boundingBox()];
        expect(box.y + box.height, `${name} above the bar${withStatus ? ', with the status line' : ''}`)
          .toBeLessThanOrEqual(bar.y);
        expect(box.y, name).toBeGreaterThanOrEqual(0);
      }
    }
  });

  test('a tap loads, edits and saves', async ({ app, files, page }) => {
    const path = files.sample('phone.sav');
    await app.open();
    await app.choose(path);
    await app.el('cmdLoad').tap();
    await expect(app.el('txtHealth')).toHaveValue('200');
    await app.el('chkAutorun').tap();
    await app.el(Slots[1]).tap();
    await expect.poll(() => app.slotChecked()).toBe(1);
    const [download] = await Promise.all([page.waitForEvent('download'), app.el('cmdSave').tap()]);
    const bytes = readFileSync(await download.path());
    const expected = files.copy('phone.sav', 'expected.sav');
    cli('set', expected, '--slot', '1', 'autorun=0');
    cli('set', expected, '--slot', '2', 'health=65535');
    expect(Buffer.compare(bytes, files.read('expected.sav'))).toBe(0);
  });
});

// What each language shows, from its file; English shows the table's captions.
const site = new URL('../../build-web/site/', import.meta.url).pathname;
const translation = (lang) => (lang ? JSON.parse(readFileSync(`${site}i18n/${lang}.json`, 'utf8')) : {});

test.describe('languages', () => {
  for (const [locale, lang] of Locales) {
    test.describe(locale, () => {
      test.use({ locale });
      test('every caption in the language and fitting its control', async ({ app, page }) => {
        await app.open();
        expect(await page.evaluate(() => document.documentElement.lang)).toBe(lang ? lang.replace('_', '-') : 'en');
        const problems = await page.evaluate(() => {
          const out = [];
          const width = (e) => { const r = document.createRange(); r.selectNodeContents(e); return r.getBoundingClientRect().width; };
          for (const shown of document.querySelectorAll('[data-caption]')) {
            const name = shown.dataset.caption;
            const box = document.querySelector(`[data-c="${name}"]`);
            const room = shown.tagName === 'LEGEND' ? box.clientWidth - 16
              : box === shown ? box.clientWidth - parseFloat(getComputedStyle(box).paddingLeft) - parseFloat(getComputedStyle(box).paddingRight)
              : box.getBoundingClientRect().right - shown.getBoundingClientRect().left;
            if (width(shown) > room + 0.5) out.push(`${name}: "${shown.textContent}" needs ${width(shown).toFixed(1)} of ${room.toFixed(1)}`);
          }
          // A closed list shows its entry beside the arrow.
          const canvas = document.createElement('canvas').getContext('2d');
          for (const list of document.querySelectorAll('select')) {
            canvas.font = getComputedStyle(list).font;
            for (const o of list.options) {
              const need = canvas.measureText(o.textContent).width;
              if (need > list.clientWidth - 20) out.push(`${list.id}: "${o.textContent}" needs ${need.toFixed(1)} of ${list.clientWidth - 20}`);
            }
          }
          return out;
        });
        expect(problems).toEqual([]);
        // Each caption as the window shows it in the language.
        const shownByWindow = windowTexts(lang);
        for (const c of tables.controls.filter((c) => !['TextBox', 'CountBox', 'DropDownList'].includes(c.kind)))
          await expect(page.locator(`[data-caption="${c.name}"]`), c.name).toHaveText(shownByWindow.captions[c.name]);
        // Load reads the file named again, "Choose file" picks one: two
        // different things, and Load is not the language's "Open".
        const open = { de: 'Öffnen', fr: 'Ouvrir', es: 'Abrir', it: 'Apri', pt_BR: 'Abrir' }[lang] ?? 'Open';
        for (const load of [shownByWindow.captions.cmdLoad, shownByWindow.fullCaptions.cmdLoad]) {
          expect(load).not.toBe(shownByWindow.texts.chooseFile);
          expect(load).not.toBe(open);
        }
        // On a phone, every caption in its column, nothing wider than the screen.
        await page.setViewportSize({ width: 390, height: 844 });
        expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(390);
        expect(await page.evaluate(() => [...document.querySelectorAll('[data-caption]')]
          .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.getBoundingClientRect().right > 390).map((e) => e.dataset.caption))).toEqual([]);
        // There "..." is named in words, whole on its button in the bar.
        const browse = app.el('cmdBrowse');
        await expect(browse).toHaveJSProperty('innerText', shownByWindow.texts.chooseFile);
        expect(await browse.evaluate((e) => e.scrollWidth <= e.clientWidth)).toBe(true);
        await page.setViewportSize({ width: 800, height: 600 });
        // The window's message box, with Qt's own word for its button.
        await app.click('cmdLoad');
        const box = await app.message();
        expect(box.text).toBe(shownByWindow.texts.errorInFileName);
        expect(box.button).toBe(shownByWindow.texts.ok);
        expect(await app.el('cmdBrowse').getAttribute('title')).toBe(shownByWindow.texts.chooseSaveFile);
      });

      // Every text of the table, as the page looks it up from its own files
      // (tables.js, and i18n/ where the texts go by their keys), is the one
      // the window shows.
      test('every text is the window\'s', async () => {
        const shownByWindow = windowTexts(lang).texts;
        const files = translation(lang);
        const byPage = Object.fromEntries(Object.entries(tables.texts).map(([key, t]) =>
          [key, files.texts?.[key] ?? t.source]));
        expect(byPage).toEqual(shownByWindow);
      });
    });
  }

  // The window's rule: the first of the user's languages with a translation,
  // a region falling back to its language, English first meaning English.
  for (const [languages, lang] of [
    [['fr-CA', 'en'], 'fr'], [['ja', 'it'], 'it'], [['en-GB', 'de'], null], [['pt'], 'pt_BR'],
    [['pt-PT'], null], [['ja-JP'], null], [['de-AT'], 'de'],
  ]) {
    test(`${languages.join(', ')} chooses ${lang ?? 'English'}`, async ({ app, page }) => {
      await page.addInitScript((list) => {
        Object.defineProperty(Navigator.prototype, 'languages', { get: () => list });
        Object.defineProperty(Navigator.prototype, 'language', { get: () => list[0] });
      }, languages);
      await app.open();
      const texts = translation(lang)[tables.translationContext] ?? {};
      await expect(page.locator('[data-caption="cmdLoad"]')).toHaveText(texts.Load ?? 'Load');
      // The game's own names stay as the game has them.
      await expect(app.el('cmbLevel').locator('option').nth(24)).toHaveText('24 - Military Base');
      await expect(page.locator('[data-caption="chkBfg9000"]')).toHaveText('BFG 9000');
    });
  }
});

test('keyboard alone: pick, load, edit, switch slots and save', async ({ app, files, page }) => {
  const path = files.sample('keys.sav');
  await app.open();
  await expect(app.el('txt_FileName')).toBeFocused();
  await page.keyboard.press('Tab'); // "..."
  await expect(app.el('cmdBrowse')).toBeFocused();
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Enter')]);
  await chooser.setFiles(path);
  await page.keyboard.press('Tab'); // Load
  await page.keyboard.press('Space');
  await app.settle(); // the pick's Load and this one, one after the other
  await expect(app.el('txtHealth')).toHaveValue('200');
  await page.keyboard.press('Tab'); // Save
  await page.keyboard.press('Tab'); // the slots
  await page.keyboard.press('ArrowRight');
  await app.settle();
  expect(await app.slotChecked()).toBe(1);
  await page.keyboard.press('Tab'); // difficulty
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Tab'); // level
  await page.keyboard.press('Tab'); // health
  await page.keyboard.press('ControlOrMeta+A');
  await page.keyboard.type('65536');
  await page.keyboard.press('Tab'); // armour: health is normalised
  await expect(app.el('txtHealth')).toHaveValue('65535');
  await page.keyboard.press('Tab'); // weapon
  await page.keyboard.press('Tab'); // messages
  await page.keyboard.press('Space');
  await app.el('cmdLoad').focus();
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab'); // back to File:, then on to Save
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  expect(await page.evaluate(() => document.activeElement.id)).toBe('cmdSave');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  const expected = files.copy('keys.sav', 'expected.sav');
  cli('set', expected, '--slot', '1', 'health=200');
  cli('set', expected, '--slot', '2', 'difficulty=2', 'health=65535', 'messages=0');
  expect(Buffer.compare(readFileSync(await download.path()), files.read('expected.sav'))).toBe(0);

  // A message box takes Enter, and gives the focus back.
  await app.el('cmdAbout').focus();
  await page.keyboard.press('Enter');
  await expect(app.box()).toBeVisible();
  expect(await page.evaluate(() => document.activeElement.id)).toBe('msgOk');
  await page.keyboard.press('Enter');
  await expect(app.box()).toBeHidden();
  expect(await page.evaluate(() => document.activeElement.id)).toBe('cmdAbout');
});

// Ctrl+S (Cmd+S on a Mac) is Save, as the players of other programs expect.
test.describe('the save key', () => {
  for (const [platform, key, other] of [['Linux x86_64', 'Control+S', 'Meta+S'], ['MacIntel', 'Meta+S', 'Control+S']]) {
    test(`${platform}: ${key} saves from a box, as Save does; ${other} does not, nor ${key} over a message box`, async ({ app, files, page }) => {
      await page.addInitScript((platform) => Object.defineProperty(Navigator.prototype, 'platform', { get: () => platform }), platform);
      let downloads = 0;
      page.on('download', () => downloads++);
      await app.open();
      await app.load(files.sample('key.sav'));
      await app.type('txtHealth', '1234');
      await page.keyboard.press(other);
      await app.settle();
      expect(downloads).toBe(0);
      const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press(key)]);
      await app.settle();
      await expect(app.el('txtHealth')).toHaveValue('1234');
      await expect(app.el('txtHealth')).toBeFocused();
      const expected = files.copy('key.sav', 'expected.sav');
      cli('set', expected, '--slot', '1', 'health=1234');
      expect(Buffer.compare(readFileSync(await download.path()), files.read('expected.sav'))).toBe(0);
      await expect(page.locator('#status')).toHaveText(/^key.sav was downloaded/);

      await app.el('cmdAbout').click();
      await expect(app.box()).toBeVisible();
      await page.keyboard.press(key);
      await app.settle();
      await expect(app.box()).toBeVisible();
      expect(downloads).toBe(1);
    });
  }
});

test.describe('accessibility audit (axe-core): no violations', () => {
  const audit = async (page) => {
    await page.evaluate(axeSource);
    return page.evaluate(async () => (await window.axe.run(document)).violations.map((v) =>
      `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
  };
  for (const [label, viewport, locale] of [
    ['wide', { width: 800, height: 600 }, 'en-US'], ['narrow', { width: 390, height: 844 }, 'en-US'], ['wide, German', { width: 800, height: 600 }, 'de-DE'],
  ]) {
    test.describe(label, () => {
      test.use({ viewport, locale });
      test('the window, and a message box over it', async ({ app, page, files }) => {
        await app.open();
        await app.load(files.sample('axe.sav'));
        await expect.poll(() => app.el('txtHealth').inputValue()).toBe('200');
        expect(await audit(page)).toEqual([]);
        await app.click('cmdAbout');
        await expect(app.box()).toBeVisible();
        expect(await audit(page)).toEqual([]);
      });
    });
  }
});
