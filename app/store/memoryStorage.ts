// A storage in memory for the tests of the stores: counts its writes and can
// be made to fail them as a full disk does.

import type { PageStorage } from './pageStorage';

export class MemoryStorage implements PageStorage {
  values = new Map<string, string>();
  writes = 0;
  failWrites = false;
  getItem(key: string) {
    return this.values.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    this.writes += 1;
    if (this.failWrites) throw new DOMException('quota', 'QuotaExceededError');
    this.values.set(key, value);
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
