#!/usr/bin/env node
// Serves a folder of static files over HTTP on the loopback address, as any
// static host would: GET and HEAD only, each file with its type, nothing
// outside the folder. Usage: serve.mjs FOLDER [--port N] [--host ADDRESS]
// (port 0 takes a free one). Prints the address once it listens.
// Imported, start(folder, { port, host, gzip }) gives the listening server;
// with gzip, each file goes compressed to a browser that takes gzip.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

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

export function start(folder, { port = 8080, host = '127.0.0.1', log = null, gzip = false } = {}) {
  const root = resolve(folder);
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
      if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        const body = gzipSync(await readFile(file), { level: 9 });
        response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
          'Content-Encoding': 'gzip', 'Content-Length': body.length, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' });
        response.end(request.method === 'HEAD' ? undefined : body);
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
      });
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
  console.log(`Serving ${resolve(args[0])} on http://${host}:${listening}/ (Ctrl+C ends)`);
}
