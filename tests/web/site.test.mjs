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

test.describe('icons for a home screen', () => {
  // What the page's browser makes of a picture of the site: its size, whether
  // every pixel is opaque, and its mean difference (0 to 255 a channel) from
  // the browser's own drawing of the SVG icon at that size.
  const look = (page, src) => page.evaluate(async (src) => {
    const draw = async (url, size) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const width = size ?? image.naturalWidth, height = size ?? image.naturalHeight;
      const context = new OffscreenCanvas(width, height).getContext('2d');
      context.drawImage(image, 0, 0, width, height);
      return { width, height, data: context.getImageData(0, 0, width, height).data };
    };
    const { width, height, data } = await draw(src);
    const svg = (await draw('icon.svg', width)).data;
    let opaque = true, off = 0;
    for (let i = 0; i < data.length; i += 4) {
      opaque &&= data[i + 3] === 255;
      off += Math.abs(data[i] - svg[i]) + Math.abs(data[i + 1] - svg[i + 1]) + Math.abs(data[i + 2] - svg[i + 2]);
    }
    return { width, height, opaque, fromSvg: off / (width * height * 3) };
  }, src);

  test('the apple-touch-icon and the manifest\'s icons: opaque PNGs of their size, drawn from the SVG', async ({ app, page }) => {
    await app.open();
    const touch = await page.locator('link[rel="apple-touch-icon"]').getAttribute('href');
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    const icons = [{ src: touch, sizes: '180x180', type: 'image/png', purpose: 'any' }, ...manifest.icons];
    const png = icons.filter((i) => i.type === 'image/png').map((i) => ({ ...i, size: Number(i.sizes.split('x')[0]) }));
    expect(png.filter((i) => i.purpose !== 'maskable').map((i) => i.size)).toEqual(expect.arrayContaining([180, 192, 512]));
    expect(png.filter((i) => i.purpose === 'maskable').map((i) => i.size)).toEqual([512]);
    for (const icon of png) {
      expect(icon.sizes, icon.src).toBe(`${icon.size}x${icon.size}`);
      const seen = await look(page, icon.src);
      expect([seen.width, seen.height, seen.opaque], icon.src).toEqual([icon.size, icon.size, true]);
      // The same picture as the SVG, up to the two renderers' edges; the
      // maskable one is drawn smaller.
      if (icon.purpose === 'maskable') expect(seen.fromSvg, icon.src).toBeGreaterThan(10);
      else expect(seen.fromSvg, icon.src).toBeLessThan(3);
    }
  });

  test('the maskable icon: the tile to its edges, the cartridge inside the circle that every mask keeps', async ({ app, page }) => {
    await app.open();
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    const { src } = manifest.icons.find((i) => i.purpose === 'maskable');
    const { strayOutside, cartridgeInside } = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const size = image.naturalWidth;
      const context = new OffscreenCanvas(size, size).getContext('2d');
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, size, size).data;
      const safe = 0.4 * size;
      let stray = null, inside = 0;
      for (let y = 0; y < size; y++) {
        // The tile's gradient runs top to bottom: its colour in a row is the
        // one at the row's left edge.
        const edge = y * size * 4;
        for (let x = 0; x < size; x++) {
          const i = (y * size + x) * 4;
          const off = Math.max(...[0, 1, 2].map((c) => Math.abs(data[i + c] - data[edge + c])));
          if (Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > safe) stray ??= off > 2 ? [x, y] : null;
          else if (off > 40) inside++;
        }
      }
      return { strayOutside: stray, cartridgeInside: inside / (Math.PI * safe * safe) };
    }, src);
    expect(strayOutside, 'a pixel outside the safe circle that is not the tile').toBeNull();
    expect(cartridgeInside, 'the share of the circle that the cartridge covers').toBeGreaterThan(0.4);
  });
});
