#!/usr/bin/env node
// The web page's benchmarks, in headless Chromium (tools/bench.sh runs it):
// the site's weight, every file as served and gzipped; navigation to the
// window painted beside a bare page with one label; and the Load click to
// the values shown beside a click whose handler reads 512 bytes with
// Blob.slice and puts one into a box; and a first visit on a phone's profile
// (the CPU 4 times slower, 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up,
// served gzipped), to the first contentful paint, to the window ready and
// to the page ready to answer (asked every 5 ms through the DevTools
// protocol), beside the bare page on the same profile.
// Writes the weight table into OUT/web-weight.md and every run's figure into
// OUT/web.log, and prints rows for tools/bench.sh's table:
//   ROW <figure> <measured ns> ns <floor> <floor ns> <target ratio>
// Usage: web_bench.mjs SITE RUNS OUT (VMX_CLI names velmorandix-cli)
import { createRequire } from 'node:module';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync, cpSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const { start } = await import('../tools/web/serve.mjs');
const { chromiumArgs, chromiumPath } = await import('../tools/web/chromium.mjs');

const [site, runsText = '25', out = '.'] = process.argv.slice(2);
const runs = Number(runsText);
const lines = [];
const note = (text) => lines.push(text);

// ---- The site's weight -------------------------------------------------------

function files(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? files(join(dir, e.name)) : [join(dir, e.name)]);
}
const weights = files(site).map((path) => {
  const bytes = readFileSync(path);
  return { name: relative(site, path), served: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
}).sort((a, b) => b.served - a.served);
const total = weights.reduce((t, w) => ({ served: t.served + w.served, gzipped: t.gzipped + w.gzipped }), { served: 0, gzipped: 0 });
// The save module, a file of its own beside the page.
const wasmBytes = readFileSync(join(site, 'velmorandix.wasm'));
const module = { served: wasmBytes.length, gzipped: gzipSync(wasmBytes, { level: 9 }).length };
const kb = (n) => (n / 1000).toFixed(1);
const table = ['| File | As served | Gzipped |', '|---|---:|---:|'];
for (const w of weights) table.push(`| ${w.name} | ${w.served} B | ${w.gzipped} B |`);
table.push(`| **all ${weights.length} files** | **${total.served} B** | **${total.gzipped} B** |`, '');
table.push(`Site: ${kb(total.served)} kB as served (${kb(total.gzipped)} kB gzipped), target at most 200 kB: ` +
  `${total.served <= 200_000 ? 'met' : '**not met**'}. Module: ${kb(module.served)} kB of WebAssembly ` +
  `(${kb(module.gzipped)} kB gzipped), target at most 64 kB: ${module.served <= 64_000 ? 'met' : '**not met**'}.`);
writeFileSync(join(out, 'web-weight.md'), table.join('\n') + '\n');

// ---- Timings -----------------------------------------------------------------------

// The page and a bare one beside it, from one server, as any static host serves them.
const root = mkdtempSync(join(tmpdir(), 'vmx-web-bench-'));
cpSync(site, join(root, 'site'), { recursive: true });
mkdirSync(join(root, 'bare'));
writeFileSync(join(root, 'bare', 'index.html'),
  '<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><title>Bare</title></head>' +
  '<body><span>Velmorandix</span></body></html>\n');
const server = await start(root, { port: 0, gzip: true });
const base = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: chromiumPath(),
  args: chromiumArgs,
});

// Milliseconds from navigation start to the first frame painted once the
// page is complete: the window once its module has run its start-up (slot 1
// shown, the language in), the bare page once its label is in.
function painted() {
  window.__vmxPainted = new Promise((done) => {
    const frame = () => requestAnimationFrame(() => {
      const channel = new MessageChannel(); // runs once the frame is out
      channel.port1.onmessage = () => done(performance.now());
      channel.port2.postMessage(0);
    });
    const complete = () => !document.getElementById('client') || document.documentElement.hasAttribute('data-ready');
    const watch = () => {
      if (complete()) return frame();
      new MutationObserver((_, observer) => {
        if (complete()) { observer.disconnect(); frame(); }
      }).observe(document.documentElement, { attributes: true });
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', watch);
    else watch();
  });
}

// The first contentful paint, in milliseconds from navigation start.
function firstPaint() {
  return new Promise((done) => new PerformanceObserver((list) => {
    const entry = list.getEntriesByName('first-contentful-paint')[0];
    if (entry) done(entry.startTime);
  }).observe({ type: 'paint', buffered: true }));
}

const desktop = { viewport: { width: 800, height: 600 } };
// A phone's screen, and its CPU and network as CDP emulates them.
const phone = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  cpuSlowdown: 4, network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
};

// A first visit: a fresh context (no cache, the service worker blocked).
// Gives { painted, firstPaint } in milliseconds from navigation start.
async function navigation(path, { cpuSlowdown, network, ...screen } = desktop) {
  const context = await browser.newContext({ serviceWorkers: 'block', ...screen });
  const page = await context.newPage();
  if (network) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  }
  await page.addInitScript(painted);
  await page.goto(base + path);
  const ms = await page.evaluate(() => window.__vmxPainted);
  const fcp = await page.evaluate(firstPaint);
  await context.close();
  return { painted: ms, firstPaint: fcp };
}

// A first visit timed as a player's first tap waits for it: from the start,
// the page is asked every 5 ms through the DevTools protocol whether it is
// complete (document.readyState), the window shown and not busy (no
// aria-busy on it; for the bare page, its label shown); the figure is the
// page's performance.now() at the first yes. Each question runs on the
// page's main thread, so it is answered only once that thread is free.
function readyNow() {
  if (document.readyState !== 'complete') return null;
  const main = document.getElementById('Main');
  const shown = main ? document.getElementById('client') : document.body.firstElementChild;
  if (!shown?.checkVisibility() || main?.hasAttribute('aria-busy')) return null;
  return performance.now();
}
async function polledReady(path, { cpuSlowdown, network, ...screen }) {
  const context = await browser.newContext({ serviceWorkers: 'block', ...screen });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', network);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  const going = page.goto(base + path, { waitUntil: 'commit' });
  let ms = null;
  for (let committed = false; ms === null; await new Promise((r) => setTimeout(r, 5))) {
    committed ||= page.url().endsWith(path);
    if (!committed) continue;
    const { result } = await cdp.send('Runtime.evaluate', { expression: `(${readyNow})()`, returnByValue: true });
    ms = result.value ?? null;
  }
  await going;
  await context.close();
  return ms;
}

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

await navigation('/site/');
await navigation('/bare/'); // the first start of each warms the browser
const pageMs = [];
const bareMs = [];
for (let i = 0; i < runs; i++) {
  pageMs.push((await navigation('/site/')).painted);
  bareMs.push((await navigation('/bare/')).painted);
}
note(`navigation, window: ${pageMs.map((t) => t.toFixed(1)).join(' ')}`);
note(`navigation, bare:   ${bareMs.map((t) => t.toFixed(1)).join(' ')}`);

const phonePage = [];
const phoneBare = [];
for (let i = 0; i < runs; i++) {
  phonePage.push(await navigation('/site/', phone));
  phoneBare.push(await navigation('/bare/', phone));
}
for (const [label, list] of [['window', phonePage], ['bare', phoneBare]]) {
  note(`phone, first paint, ${label}: ${list.map((t) => t.firstPaint.toFixed(1)).join(' ')}`);
  note(`phone, painted, ${label}: ${list.map((t) => t.painted.toFixed(1)).join(' ')}`);
}
const polledPage = [];
const polledBare = [];
for (let i = 0; i < runs; i++) {
  polledPage.push(await polledReady('/site/', phone));
  polledBare.push(await polledReady('/bare/', phone));
}
note(`phone, ready when asked, window: ${polledPage.map((t) => t.toFixed(1)).join(' ')}`);
note(`phone, ready when asked, bare: ${polledBare.map((t) => t.toFixed(1)).join(' ')}`);

// The Load click to the frame that shows slot 1 of a file, with the click a
// real mouse click; beside it, a 512-byte Blob.slice read put into a box, to
// its frame.
const sample = join(root, 'bench.sav');
writeFileSync(sample, Buffer.alloc(8208));
execFileSync(process.env.VMX_CLI, ['set', sample, '--slot', '1', 'health=200', 'level=9', 'ownsBfg9000=2']);
const context = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 800, height: 600 } });
const page = await context.newPage();
await page.addInitScript(() => { delete window.showOpenFilePicker; });
await page.goto(base + '/site/');
await page.waitForSelector('html[data-ready]');
const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#cmdBrowse')]);
await chooser.setFiles(sample);
const loadMs = [];
const floorMs = [];
for (let i = 0; i < runs; i++) {
  await page.evaluate(() => performance.clearMarks());
  await page.click('#cmdLoad');
  loadMs.push(await page.evaluate(async () => {
    while (!performance.getEntriesByName('vmx-load-shown').length) await new Promise((r) => setTimeout(r, 0));
    const click = performance.getEntriesByName('vmx-load-click')[0].startTime;
    return new Promise((done) => requestAnimationFrame(() => {
      const channel = new MessageChannel(); // runs once the frame is out
      channel.port1.onmessage = () => done(performance.now() - click);
      channel.port2.postMessage(0);
    }));
  }));
  // The floor: a real click on a plain button whose handler does the least a
  // Load can, reading 512 bytes with Blob.slice and putting one into a box;
  // a box of its own, since a number typed into the window is an edit that
  // the next Load would ask about.
  await page.evaluate(() => {
    const button = document.createElement('button');
    button.id = 'floor';
    button.textContent = 'floor';
    button.style.cssText = 'position: fixed; right: 0; bottom: 0';
    const box = document.createElement('input');
    box.id = 'floorBox';
    box.style.cssText = 'position: fixed; right: 0; bottom: 2em; width: 4em';
    const file = new File([new Uint8Array(8208)], 'floor.sav');
    button.addEventListener('click', async () => {
      const t = performance.now();
      const bytes = new Uint8Array(await file.slice(0, 512).arrayBuffer());
      box.value = String(bytes[14]);
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { window.__vmxFloor = performance.now() - t; };
        channel.port2.postMessage(0);
      });
    });
    window.__vmxFloor = null;
    document.getElementById('floor')?.remove();
    document.getElementById('floorBox')?.remove();
    document.body.append(button, box);
  });
  await page.click('#floor');
  await page.waitForFunction(() => window.__vmxFloor !== null);
  floorMs.push(await page.evaluate(() => window.__vmxFloor));
}
note(`load: ${loadMs.map((t) => t.toFixed(2)).join(' ')}`);
note(`floor: ${floorMs.map((t) => t.toFixed(2)).join(' ')}`);
if ((await page.inputValue('#txtHealth')) !== '200') throw new Error('the sample did not load');
await context.close();
await browser.close();
server.close();
rmSync(root, { recursive: true, force: true });
writeFileSync(join(out, 'web.log'), lines.join('\n') + '\n');

const ns = (ms) => Math.round(ms * 1e6);
const rows = [
  ['navigation to the window painted, Chromium', median(pageMs), 'bare page, one label', median(bareMs), '1.50'],
  ['Load click to the values shown, Chromium', median(loadMs), 'a click that reads 512 B into a box', median(floorMs), '1.50'],
  ['phone, first visit: first contentful paint, Chromium', median(phonePage.map((t) => t.firstPaint)),
    'bare page, one label', median(phoneBare.map((t) => t.firstPaint)), '1.30'],
  ['phone, first visit: the window ready, Chromium', median(phonePage.map((t) => t.painted)),
    'bare page, one label', median(phoneBare.map((t) => t.painted)), '1.60'],
  ['phone, first visit: ready to answer, polled, Chromium', median(polledPage),
    'bare page, one label', median(polledBare), '1.60'],
];
for (const [figure, value, floor, floorValue, target] of rows)
  console.log(`ROW\t${figure}\t${ns(value)}\tns\t${floor}\t${ns(floorValue)}\t${target}`);
