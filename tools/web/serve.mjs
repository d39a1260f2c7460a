#!/usr/bin/env node
// Serves a folder of static files over plain HTTP, on the loopback address
// unless told otherwise, as any static host would: GET and HEAD only, each
// file with its type, text and the module gzipped for a browser that takes
// it, nothing outside the folder. Usage: serve.mjs FOLDER [--port N]
// [--host ADDRESS] (port 0 takes a free one). Prints the address once it
// listens. Imported, start(folder, { port, host, gzip }) gives the listening
// server; gzip: false serves every file as it is.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// What a static host compresses: everything but the pictures, which are.
const GZIPPED = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.svg']);

// Whether an Accept-Encoding header takes gzip (named, or by *, and not at q=0).
function takesGzip(header = '') {
  let star = false;
  for (const part of header.toLowerCase().split(',')) {
    const [coding, ...params] = part.trim().split(';').map((p) => p.trim());
    const q = params.find((p) => p.startsWith('q='));
    const refused = q !== undefined && Number(q.slice(2)) === 0;
    if (coding === 'gzip') return !refused;
    if (coding === '*') star = !refused;
  }
  return star;
}

export function start(folder, { port = 8080, host = '127.0.0.1', log = null, gzip = true } = {}) {
  const root = resolve(folder);
  // Each file's gzip, made once for as long as its size and time stay.
  const gzips = new Map();
  const gzipOf = async (file, info) => {
    const known = gzips.get(file);
    if (known && known.size === info.size && known.mtimeMs === info.mtimeMs) return known.bytes;
    const bytes = gzipSync(await readFile(file), { level: 9 });
    gzips.set(file, { size: info.size, mtimeMs: info.mtimeMs, bytes });
    return bytes;
  };
  const server = createServer(async (request, response) => {
    log?.(request);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    let file = resolve(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    try {
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file);
      }
      const headers = {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
      };
      if (gzip && GZIPPED.has(extname(file))) {
        headers.Vary = 'Accept-Encoding';
        if (takesGzip(request.headers['accept-encoding'])) {
          const gzipped = await gzipOf(file, info);
          headers['Content-Encoding'] = 'gzip';
          headers['Content-Length'] = gzipped.length;
          response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : gzipped);
          return;
        }
      }
      response.writeHead(200, headers);
      if (request.method === 'HEAD') response.end();
      else createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args.splice(at, 2)[1] : fallback;
  };
  const port = Number(option('--port', 8080));
  const host = option('--host', '127.0.0.1');
  if (args.length !== 1) {
    console.error('usage: serve.mjs FOLDER [--port N] [--host ADDRESS]');
    process.exit(2);
  }
  const server = await start(args[0], { port, host });
  const { port: listening } = server.address();
  console.log(`Serving ${resolve(args[0])} on http://${host.includes(':') ? `[${host}]` : host}:${listening}/ (Ctrl+C ends)`);
  if (host === '0.0.0.0' || host === '::') {
    const addresses = Object.values(networkInterfaces()).flat()
      .filter((a) => a.family === 'IPv4' && !a.internal).map((a) => `http://${a.address}:${listening}/`);
    if (addresses.length) console.log(`From another device on this network: ${addresses.join(' or ')}`);
  }
  // A browser takes only the loopback address as secure without HTTPS.
  if (!/^(127\.|localhost$|::1$|\[::1\]$)/.test(host)) {
    console.log('This is plain HTTP: a browser on another device shows the page, but keeps no offline copy and');
    console.log('saves only as a download there; those need HTTPS, as on a static host.');
  }
}
