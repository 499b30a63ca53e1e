// Page code is loaded on demand; a link preloads its page's code when it is
// hovered or focused. The route table registers how each path is loaded.

type Loader = () => Promise<unknown>;

const loaders: { match: (path: string) => boolean; load: Loader }[] = [];

export function registerPageLoader(match: (path: string) => boolean, load: Loader): void {
  loaders.push({ match, load });
}

/** Starts loading the code of the page at `to` (a path, possibly with a query); errors are left to navigation. */
export function preloadPage(to: string): void {
  const path = to.split(/[?#]/)[0] ?? to;
  const loader = loaders.find((entry) => entry.match(path));
  loader?.load().catch(() => undefined);
}
