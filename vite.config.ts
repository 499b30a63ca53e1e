import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

/**
 * The engine module as the WebAssembly build leaves it: imported as
 * '@engine-wasm/zorvan_core.wasm?url', so the built file gets a content hash.
 */
export const engineWasmAlias = {
  find: /^@engine-wasm\//,
  replacement: fileURLToPath(new URL('./build/wasm/', import.meta.url)),
};

// The interface lives in app/; the build goes to dist/ at the repository root.
export default defineConfig({
  root: 'app',
  // Keep Vite's and Vitest's caches in the root node_modules, out of app/.
  cacheDir: '../node_modules/.vite',
  plugins: [react()],
  resolve: {
    alias: [engineWasmAlias],
  },
  build: {
    outDir: '../dist',
    // A page's chunk names the chunks it imports, and the browser fetches them as it arrives (links
    // start loading a page's code on hover and focus); a table of every page's JavaScript
    // dependencies at the start would only weigh on the first page. A page's style sheets are
    // still loaded with it.
    modulePreload: false,
    emptyOutDir: true,
    // The engine module must stay a file of its own: it is fetched and
    // instantiated at run time, never read from a data URL.
    assetsInlineLimit: (filePath) => (filePath.endsWith('.wasm') ? false : undefined),
  },
  worker: {
    format: 'es',
  },
  test: {
    include: ['**/*.test.{ts,tsx}'],
    environment: 'node',
  },
});
