// Serves a folder (the built page) on 127.0.0.1 with the types a browser
// needs for WebAssembly, nothing cached. Used by `make serve-web` and by the
// browser tests and benchmarks, which import startServer.
//   node tools/web/serve.mjs FOLDER [PORT]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Resolves a request path inside `root`, or null when it would leave it.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(root, '.' + normalize('/' + path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// Extra folders are served under a prefix: { '/scripts/': '/abs/folder' }.
export function startServer(folder, port = 0, mounts = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let base = root;
    let path = request.url;
    for (const [prefix, mounted] of Object.entries(mounts)) {
      if (path.startsWith(prefix)) {
        base = resolve(mounted);
        path = path.slice(prefix.length - 1);
      }
    }
    const file = fileFor(base, path);
    try {
      if (!file || !(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!folder) {
    console.error('usage: node tools/web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await startServer(folder, port);
  console.log(`Quorvel is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
