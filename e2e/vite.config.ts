import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import { engineWasmAlias } from '../vite.config.ts';

// The browser tests' own pages, built like the interface (the engine as a
// hashed asset, workers as modules) into build/e2e/.
export default defineConfig({
  root: fileURLToPath(new URL('./fixtures', import.meta.url)),
  cacheDir: fileURLToPath(new URL('../node_modules/.vite-e2e', import.meta.url)),
  logLevel: 'warn',
  resolve: { alias: [engineWasmAlias] },
  build: {
    outDir: fileURLToPath(new URL('../build/e2e', import.meta.url)),
    emptyOutDir: true,
    rollupOptions: {
      input: { bridge: fileURLToPath(new URL('./fixtures/bridge/index.html', import.meta.url)) },
    },
    assetsInlineLimit: (filePath) => (filePath.endsWith('.wasm') ? false : undefined),
  },
  worker: { format: 'es' },
});
