// A subject's short name, as the board's chips show it, when none is given:
// the name's first four characters (code points, so 𠮷 is one).

/** The first four characters of the name. */
export function defaultShortName(name: string): string {
  return Array.from(name).slice(0, 4).join('');
}
