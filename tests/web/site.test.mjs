// The site as it is served and installed: gzipped where a static host
// gzips, with the same bytes underneath.
import { request as httpRequest } from 'node:http';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { test, expect, site } from './support.mjs';

// One request without the decoding that fetch() does: the status, the
// headers and the body as they came.
function get(url, { method = 'GET', encoding } = {}) {
  return new Promise((done, fail) => {
    const headers = encoding === undefined ? {} : { 'Accept-Encoding': encoding };
    httpRequest(url, { method, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}

test.describe('served as a static host serves it', () => {
  test('the page and its texts come gzipped to the browser, the pictures as they are', async ({ page }) => {
    const seen = new Map();
    page.on('response', (r) => seen.set(new URL(r.url()).pathname, r.headers()['content-encoding'] ?? null));
    await page.goto('/');
    await page.waitForSelector('html[data-ready]');
    await page.evaluate(() => fetch('manifest.webmanifest'));
    for (const path of ['/', '/manifest.webmanifest']) expect(seen.get(path), path).toBe('gzip');
    const pictures = [...seen].filter(([path]) => path.endsWith('.png'));
    expect(pictures.length).toBeGreaterThan(0);
    for (const [path, encoding] of pictures) expect(encoding, path).toBeNull();
  });

  // What a browser or a tool may send: gzip named, by *, refused at q=0, or not at all.
  const cases = [
    ['gzip, deflate, br', true],
    ['br;q=1.0, gzip;q=0.5', true],
    ['*', true],
    ['gzip;q=0, *', false],
    ['gzip;q=0', false],
    ['identity', false],
    [undefined, false],
  ];
  for (const [encoding, gzipped] of cases) {
    test(`Accept-Encoding ${encoding ?? '(none)'}: ${gzipped ? 'gzipped' : 'as it is'}, the same bytes`, async ({ server }) => {
      for (const name of ['index.html', 'sw.js', 'i18n/de.json', 'icon.svg', 'icon-64.png']) {
        const file = readFileSync(join(site, name));
        const path = name === 'index.html' ? '/' : `/${name}`;
        const got = await get(server + path, { encoding });
        const compressed = gzipped && !name.endsWith('.png');
        expect(got.status).toBe(200);
        expect(got.headers['content-encoding'], name).toBe(compressed ? 'gzip' : undefined);
        expect(Number(got.headers['content-length']), name).toBe(got.body.length);
        expect(Buffer.compare(compressed ? gunzipSync(got.body) : got.body, file), name).toBe(0);
        if (!name.endsWith('.png')) expect(got.headers.vary, name).toBe('Accept-Encoding');
        const head = await get(server + path, { method: 'HEAD', encoding });
        expect(head.headers['content-encoding'], `HEAD ${name}`).toBe(got.headers['content-encoding']);
        expect(head.headers['content-length'], `HEAD ${name}`).toBe(got.headers['content-length']);
        expect(head.body.length).toBe(0);
      }
    });
  }
});
