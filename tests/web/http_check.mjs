// Runs the browser build's HTTP check (HttpCheck.cpp, as WebAssembly in node) against a loopback
// server of its own. `node http_check.mjs BUILD_DIR`; exits non-zero when a case fails.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import vm from 'node:vm';
import { createRequire } from 'node:module';

const dir = path.resolve(process.argv[2] || 'build/web', 'tests');
const hanging = new Set();
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  let body = '';
  req.on('data', (c) => { body += c; });
  req.on('end', () => {
    switch (url.pathname) {
      case '/hello': res.end('hi'); return;
      case '/echo': res.end(`${req.headers['content-type']}|${body}`); return;
      case '/missing': res.writeHead(404); res.end(); return;
      case '/big': res.writeHead(200, { 'Content-Length': 5000 }); res.end('b'.repeat(5000)); return;
      case '/exact': res.end('e'.repeat(4096)); return;
      case '/moved': res.writeHead(302, { Location: '/hello' }); res.end(); return;
      case '/hang': hanging.add(res); return;
      case '/stream': {
        // No length: only counting what arrives can stop it. It ends by itself after 64 MiB.
        let sent = 0;
        const chunk = Buffer.alloc(16384, 's');
        const more = () => {
          while (sent < 64 << 20) {
            sent += chunk.length;
            if (!res.write(chunk)) { res.once('drain', more); return; }
          }
          res.end();
        };
        res.on('close', () => { sent = Infinity; });
        more();
        return;
      }
      default: res.writeHead(404); res.end();
    }
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}`;

const code = await new Promise((resolve) => {
  // Run as a plain script, so that it takes this Module; emscripten's loader would fetch the
  // module by a file path, which node's fetch refuses, so the bytes come with it.
  globalThis.Module = {
    arguments: [base],
    wasmBinary: fs.readFileSync(path.join(dir, 'http_check.wasm')),
    quit: (status) => resolve(status),
  };
  globalThis.require = createRequire(path.join(dir, 'http_check.js'));
  globalThis.__dirname = dir;
  vm.runInThisContext(fs.readFileSync(path.join(dir, 'http_check.js'), 'utf8'), { filename: 'http_check.js' });
});
for (const res of hanging) res.destroy();
server.close();
process.exit(code);
