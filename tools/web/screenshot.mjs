#!/usr/bin/env node
// Renders the web page for the README and docs/, in headless Chromium: at a
// small desktop's size into docs/web-desktop.png as it first appears; with a
// mouse at 1280 by 800 and 1920 by 1080, and with touch on a phone (390 by
// 844, at its ammunition) and a tablet (768 by 1024), both ways up, at 200%
// zoom of the phone (195 CSS pixels wide) and with the browser's default font
// at 32 pixels, each with a save file picked (made by velmorandix-cli where
// it is built) and the status line saying so. tools/web.sh --screenshots
// runs it.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromiumArgs, chromiumPath } from './chromium.mjs';
import { start } from './serve.mjs';

const root = new URL('../../', import.meta.url).pathname;
const require = createRequire(join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');

const server = await start(join(root, 'build-web/site'), { port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  args: chromiumArgs,
});
// A save with games in slots 1 and 3, where the companion is built; else a
// new one, all 0xFF.
function sampleSave() {
  const dir = mkdtempSync(join(tmpdir(), 'vmx-shot-'));
  const path = join(dir, 'Doom.sav');
  writeFileSync(path, Buffer.alloc(512, 0xff));
  const cli = process.env.VMX_CLI ?? join(root, 'build/cli/velmorandix-cli');
  if (existsSync(cli)) {
    execFileSync(cli, ['set', path, '--slot', '1', 'health=87', 'armour=25', 'bullets=142', 'maxBullets=200', 'shells=18', 'level=6', 'weapon=2']);
    execFileSync(cli, ['set', path, '--slot', '3', 'health=100', 'level=12']);
  }
  return path;
}

const touch = { isMobile: true, hasTouch: true };
for (const [name, options, { picked = true, at = null, font = 16 } = {}] of [
  ['web-desktop.png', { viewport: { width: 640, height: 560 } }, { picked: false }],
  ['web-mouse-1280x800.png', { viewport: { width: 1280, height: 800 } }],
  ['web-mouse-1920x1080.png', { viewport: { width: 1920, height: 1080 } }],
  ['web-phone.png', { viewport: { width: 390, height: 844 }, ...touch }, { at: '#Frame3' }],
  ['web-phone-landscape.png', { viewport: { width: 844, height: 390 }, ...touch }],
  ['web-tablet.png', { viewport: { width: 768, height: 1024 }, ...touch }],
  ['web-tablet-landscape.png', { viewport: { width: 1024, height: 768 }, ...touch }],
  ['web-phone-zoom.png', { viewport: { width: 195, height: 422 }, deviceScaleFactor: 2, ...touch }, { at: '#Frame3' }],
  ['web-phone-large-text.png', { viewport: { width: 390, height: 844 }, ...touch }, { font: 32 }],
]) {
  const context = await browser.newContext({ ...options, locale: 'en-US', serviceWorkers: 'block' });
  // A phone's browser picks with its file input: it has no showOpenFilePicker.
  await context.addInitScript(() => { delete window.showOpenFilePicker; });
  const page = await context.newPage();
  if (font !== 16) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: font, fixed: font } });
  }
  page.on('filechooser', () => {});
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  if (picked) {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#cmdBrowse')]);
    await chooser.setFiles(sampleSave());
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    if (at) await page.locator(at).evaluate((e) => e.scrollIntoView({ block: 'center' }));
    await page.mouse.move(0, 0);
  }
  await page.evaluate(() => document.activeElement?.blur());
  const path = join(root, 'docs', name);
  await page.screenshot({ path });
  console.log(`==> Wrote ${path}`);
  await context.close();
}
await browser.close();
server.close();
