// Lint rules for the interface, its browser tests, the benchmarks and the
// engine's JavaScript tests. Formatting is Prettier's job, not ESLint's.
import js from '@eslint/js';
import importX, { createNodeResolver } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// The interface's layers. Logic folders hold plain computations: they import
// neither React nor the shell (app/ui/) nor the pages (app/routes/). The shell
// imports logic, never a page; pages import both.
const LOGIC_FOLDERS = [
  'board',
  'builder',
  'changes',
  'curriculum',
  'edits',
  'engine',
  'evaluation',
  'exchange',
  'generator',
  'host',
  'progress',
  'school',
  'setup',
  'solve',
  'starter',
  'store',
  'text',
  'views',
  'workbook',
  'workers',
];
const LAYER_ZONES = [
  ...LOGIC_FOLDERS.map((folder) => ({
    target: `./app/${folder}`,
    from: ['./app/ui', './app/routes'],
    message:
      'Logic folders import neither the shell nor the pages: move the shared piece into a logic folder.',
  })),
  { target: './app/ui', from: './app/routes', message: 'The shell imports no page.' },
];

export default tseslint.config(
  { ignores: ['build/', 'dist/', 'node_modules/', 'engine/fuzz/'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx,js,mjs}'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: { ...globals.browser, ...globals.node },
    },
    plugins: { 'import-x': importX, 'react-hooks': reactHooks },
    settings: {
      // Our imports name no extension ('../store/types' is types.ts), and the
      // files imported must be parsed as TypeScript for no-cycle to follow them.
      'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js', '.mjs'] })],
      'import-x/extensions': ['.ts', '.tsx', '.js', '.mjs'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx', '.mts'] },
    },
    rules: {
      ...reactHooks.configs.recommended.rules,
      // A cycle of imports makes load order matter and hides a layer fault.
      'import-x/no-cycle': ['error', { ignoreExternal: true }],
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none', ignoreRestSiblings: true },
      ],
      'import-x/no-restricted-paths': ['error', { zones: LAYER_ZONES }],
    },
  },
  {
    files: LOGIC_FOLDERS.map((folder) => `app/${folder}/**/*.{ts,tsx}`),
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              group: ['react', 'react/*', 'react-dom', 'react-dom/*', 'react-router', 'react-router/*'],
              message:
                'Logic folders hold no React: components and hooks belong in app/ui/ or a page folder.',
            },
          ],
        },
      ],
      'no-restricted-syntax': [
        'error',
        { selector: 'JSXElement, JSXFragment', message: 'Logic folders hold no components.' },
      ],
    },
  },
);
