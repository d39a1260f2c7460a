#!/usr/bin/env node
// Renders the web page for the README, in headless Chromium: at desktop size
// into docs/web-desktop.png as it first appears, and at a phone's (390 by
// 844) into docs/web-phone.png with a save file picked (made by
// velmorandix-cli where it is built), at its ammunition, with the bar and
// the status line. tools/web.sh --screenshots runs it.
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

for (const [name, options] of [
  ['web-desktop.png', { viewport: { width: 640, height: 560 } }],
  ['web-phone.png', { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true }],
]) {
  const context = await browser.newContext({ ...options, locale: 'en-US', serviceWorkers: 'block' });
  // A phone's browser picks with its file input: it has no showOpenFilePicker.
  if (options.isMobile) await context.addInitScript(() => { delete window.showOpenFilePicker; });
  const page = await context.newPage();
  page.on('filechooser', () => {});
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  if (name === 'web-phone.png') {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#cmdBrowse')]);
    await chooser.setFiles(sampleSave());
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    await page.locator('#Frame3').evaluate((e) => e.scrollIntoView({ block: 'center' }));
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
