// The site as a host puts it up, one build after another: the service worker
// keeps every open page on the files of the version it started with, the
// next start takes the new version, and no page takes a file of another build.
// Also the page's policy: its own script and style run by their hashes, and
// nothing else inline does.
import { test as base, expect, site, control, tables, windowTexts, Locales } from './support.mjs';
import { execSync, execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { start } from '../../tools/web/serve.mjs';

const buildWeb = join(site, '..');
const root = join(buildWeb, '..');
const load = control('cmdLoad').caption;
const germanOf = (dir) =>
  JSON.parse(readFileSync(join(dir, 'i18n/de.json'), 'utf8'))[tables.translationContext][load];

// The next build: the site made again by the build's own command, from the
// same inputs but for one German caption, so that its language file, its
// page and its worker all differ from this build's.
function nextBuild(dir) {
  const ts = join(dir, 'velmorandix_de.ts');
  const german = readFileSync(join(root, 'translations/velmorandix_de.ts'), 'utf8');
  const changed = german.replace(new RegExp(`(<source>${load}</source>\\s*<translation>)([^<]*)`), '$1$2 2');
  if (changed === german) throw new Error(`no German translation of ${load}`);
  writeFileSync(ts, changed);
  const command = execFileSync('ninja', ['-C', buildWeb, '-t', 'commands', 'site'], { encoding: 'utf8' })
    .split('\n').find((line) => line.includes('make_site.py'));
  const [cd, make] = command.split(' && ');
  const out = join(dir, 'site');
  execSync(`${cd} && ${make.replace(/ --out \S+/, ` --out ${out}`).replace(/\S+velmorandix_de\.ts/, ts)}`);
  return { site: out, german: germanOf(out) };
}

// The site served from a folder of its own, into which a test puts a build.
const test = base.extend({
  next: [async ({}, use) => {
    const dir = mkdtempSync(join(tmpdir(), 'vmx-next-build-'));
    await use(nextBuild(dir));
    rmSync(dir, { recursive: true, force: true });
  }, { scope: 'worker' }],
  folder: [async ({}, use) => {
    const dir = mkdtempSync(join(tmpdir(), 'vmx-host-'));
    await use(dir);
    rmSync(dir, { recursive: true, force: true });
  }, { scope: 'worker' }],
  server: [async ({ folder }, use) => {
    const server = await start(folder, { port: 0 });
    await use(`http://127.0.0.1:${server.address().port}`);
    await new Promise((done) => server.close(done));
  }, { scope: 'worker' }],
  // Puts a build up, as a host does: every file replaced; this build first.
  host: [async ({ folder }, use) => {
    const put = (from) => {
      rmSync(folder, { recursive: true, force: true });
      cpSync(from, folder, { recursive: true });
    };
    put(site);
    await use(put);
  }, { auto: true }],
});

// A page that its worker controls, then the next build put up and found.
async function openThenUpdate(app, page, host, next) {
  await app.open();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  expect(await page.evaluate(() => !!navigator.serviceWorker.controller)).toBe(true);
  host(next.site);
  // The new version installs and waits: it takes over no open page.
  expect(await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    for (let t = 0; t < 200 && !registration.waiting; t++) await new Promise((r) => setTimeout(r, 25));
    return !!registration.waiting;
  }), 'a new version waiting').toBe(true);
}

test.describe('a new version', () => {
  test.use({ serviceWorkers: 'allow', locale: 'de-DE' });

  // What a page of the site has: the caption it shows, the language file it
  // would fetch now, the caches, the status line.
  const seen = (page) => page.evaluate(async ([context, source]) => ({
    caption: document.querySelector('[data-caption="cmdLoad"]').textContent,
    fetched: (await (await fetch('i18n/de.json')).json())[context][source],
    caches: (await caches.keys()).length,
    status: document.getElementById('status')?.textContent ?? '',
  }), [tables.translationContext, load]);

  test('an open page keeps its version\'s files; the next start takes the new one', async ({ app, page, context, host, next }) => {
    const ours = germanOf(site);
    const theirs = next.german;
    expect(theirs).not.toBe(ours);
    await openThenUpdate(app, page, host, next);
    // The status line says so, in the page's language.
    const notice = windowTexts('de').texts.newVersionReady;
    await expect(page.locator('#status')).toHaveText(notice);
    // The open page goes on with its own files, its worker and its cache.
    expect(await seen(page)).toMatchObject({ caption: ours, fetched: ours });

    // A page opened beside it is of the version that the other keeps.
    const other = await context.newPage();
    await other.goto('/');
    await other.waitForSelector('html[data-ready]');
    expect(await seen(other)).toMatchObject({ caption: ours, fetched: ours });
    await expect(other.locator('#status')).toHaveText(notice);
    // Reloaded while the other is open, it stays so.
    await other.reload();
    await other.waitForSelector('html[data-ready]');
    expect(await seen(other)).toMatchObject({ caption: ours, fetched: ours });
    await other.close();

    // Once every page of the old version has closed, the next start is of
    // the new one, and the old version's files are gone.
    await page.close();
    const again = await context.newPage();
    await again.goto('/');
    await expect(again.locator('[data-caption="cmdLoad"]')).toHaveText(theirs);
    expect(await seen(again)).toEqual({ caption: theirs, fetched: theirs, caches: 1, status: '' });
  });
});

// The notice in every language, whole, in the bar on a phone and under the
// window on a desktop.
for (const [locale, lang] of Locales) {
  test.describe(`the notice in ${locale}`, () => {
    test.use({ serviceWorkers: 'allow', locale });
    for (const viewport of [{ width: 390, height: 844 }, { width: 1920, height: 1080 }]) {
      test(`${viewport.width} by ${viewport.height}`, async ({ app, page, host, next }) => {
        await page.setViewportSize(viewport);
        await openThenUpdate(app, page, host, next);
        const status = page.getByRole('status');
        await expect(status).toHaveText(windowTexts(lang).texts.newVersionReady);
        expect(await status.evaluate((e) => e.scrollHeight <= e.clientHeight + 1 && e.scrollWidth <= e.clientWidth + 1)).toBe(true);
        const box = await status.boundingBox();
        expect(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height).toBe(true);
      });
    }
  });
}

test('a page never takes a language file of another build', async ({ browser, server }) => {
  // Outside the requests fixture, which counts the browser's report of the
  // refused file as a fault of the page.
  const context = await browser.newContext({ locale: 'de-DE', serviceWorkers: 'block' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const file = JSON.parse(readFileSync(join(site, 'i18n/de.json'), 'utf8'));
  file[tables.translationContext][load] = 'Anders';
  await page.route('**/i18n/de.json', (route) => route.fulfill({ json: file }));
  await page.goto(server + '/');
  await page.waitForSelector('html[data-ready]');
  await expect(page.locator('[data-caption="cmdLoad"]')).toHaveText(load);
  expect(errors).toEqual([]);
  await context.close();
});

test('the page\'s own script and style run by their hashes; nothing else inline does', async ({ browser, server }) => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const violations = [];
  page.on('console', (m) => { if (/Content.Security.Policy/i.test(m.text())) violations.push(m.text()); });
  await page.goto(server + '/');
  await page.waitForSelector('html[data-ready]');
  expect(violations).toEqual([]);
  const policy = Object.fromEntries((await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content'))
    .split(';').map((rule) => rule.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
  expect(policy['script-src']).toEqual([expect.stringMatching(/^'sha256-[A-Za-z0-9+/]{43}='$/), "'wasm-unsafe-eval'"]);
  expect(policy['style-src']).toEqual([expect.stringMatching(/^'sha256-[A-Za-z0-9+/]{43}='$/)]);
  // The page's window is styled by its own style element.
  expect(await page.locator('#client').evaluate((e) => getComputedStyle(e).position)).not.toBe('static');
  // A script or a style put into the page is refused.
  expect(await page.evaluate(async () => {
    const display = getComputedStyle(document.body).display;
    const refused = new Promise((done) => document.addEventListener('securitypolicyviolation', (e) => done(e.violatedDirective)));
    const script = document.createElement('script');
    script.textContent = 'window.__ran = true';
    document.body.append(script);
    const style = document.createElement('style');
    style.textContent = 'body { display: none }';
    document.head.append(style);
    return { first: await refused, ran: !!window.__ran, kept: getComputedStyle(document.body).display === display };
  })).toEqual({ first: 'script-src-elem', ran: false, kept: true });
  expect(violations.length).toBe(2);
  await context.close();
});
