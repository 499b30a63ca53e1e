// A storage in memory for the tests of the stores: counts its writes and can
// be made to fail them as a full disk does, or to hold only so many
// characters (keys and values together), as the page's storage does.

import type { PageStorage } from './pageStorage';

export class MemoryStorage implements PageStorage {
  values = new Map<string, string>();
  writes = 0;
  failWrites = false;
  quota = Infinity;
  getItem(key: string) {
    return this.values.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.writes += 1;
    const before = this.values.get(key);
    const after =
      this.used() - (before === undefined ? 0 : key.length + before.length) + key.length + value.length;
    if (this.failWrites || after > this.quota) throw new DOMException('quota', 'QuotaExceededError');
    this.values.set(key, value);
  }
  /** Characters held, keys and values together. */
  used() {
    let characters = 0;
    for (const [key, value] of this.values) characters += key.length + value.length;
    return characters;
  }
  removeItem(key: string) {
    this.values.delete(key);
  }
  key(index: number) {
    return [...this.values.keys()][index] ?? null;
  }
  get length() {
    return this.values.size;
  }
}
