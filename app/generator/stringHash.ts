// The generator's only source of randomness: polynomial string hashes over
// UTF-16 code units and MurmurHash3's 32-bit finaliser. Every value is an
// unsigned 32-bit integer; arithmetic wraps modulo 2^32.

/** hash31 of a text together with 31 to the power of its length. */
export interface Hash31 {
  readonly hash: number;
  readonly power: number;
}

/** h = h × 31 + unit, for each UTF-16 code unit. */
export function hash31Of(text: string): Hash31 {
  let hash = 0;
  let power = 1;
  for (let i = 0; i < text.length; i++) {
    hash = (Math.imul(hash, 31) + text.charCodeAt(i)) >>> 0;
    power = Math.imul(power, 31) >>> 0;
  }
  return { hash, power };
}

export function hash31(text: string): number {
  return hash31Of(text).hash;
}

/** hash31(a + b) from the hashes of a and b. */
export function concatHash(a: Hash31, b: Hash31): Hash31 {
  return { hash: (Math.imul(a.hash, b.power) + b.hash) >>> 0, power: Math.imul(a.power, b.power) >>> 0 };
}

/** 31 to the power n, modulo 2^32. */
export function pow31(n: number): number {
  let result = 1;
  let base = 31;
  for (let e = n >>> 0; e !== 0; e >>>= 1) {
    if (e & 1) result = Math.imul(result, base) >>> 0;
    base = Math.imul(base, base) >>> 0;
  }
  return result;
}

export function mix(value: number): number {
  let x = value | 0;
  x ^= x >>> 16;
  x = Math.imul(x, 0x85ebca6b);
  x ^= x >>> 13;
  x = Math.imul(x, 0xc2b2ae35);
  x ^= x >>> 16;
  return x >>> 0;
}
