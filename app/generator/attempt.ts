// One seeded attempt of the generator: fixed lessons first, then sweeps that
// give every unfinished assignment one period at a time (placing directly or
// by a shallow repair that moves up to two blockers elsewhere), then optional
// balancing of teachers' days. Changes are made in place on flat counters and
// taken back through an undo log.

import { cellOf, compareAssignments, type Context } from './context';
import { compactSlotText } from '../school/slots';
import { concatHash, hash31Of, mix, type Hash31 } from './stringHash';

export interface AttemptResult {
  /** [assignment × slot count + slot] */
  placed: Uint8Array;
  warnings: string[];
  placedCount: number;
  /** Σ max(0, weekly − placed) over the assignments. */
  unplaced: number;
}

interface Repair {
  slot: number;
  first: number;
  /** −1 with one blocker. */
  second: number;
}

const MAX_DEPTH = 2;
const MAX_REPAIRS = 12;
const DIRECT_CHOICES = 6;
const BALANCE_ROUNDS = 300;

const COLON = hash31Of(':');
const DIRECT_PICK = hash31Of(':direct-pick');
const RELOCATE = hash31Of(':relocate');

export class Attempt {
  private readonly dayCount: number;
  private readonly classCount: number;
  private readonly teacherCount: number;
  private readonly roomCount: number;
  private readonly subjectCount: number;

  private readonly busyClass: Int32Array;
  private readonly busyTeacher: Int32Array;
  private readonly busyRoom: Int32Array;
  private readonly teacherDay: Int32Array;
  private readonly classDay: Int32Array;
  private readonly assignmentDay: Int32Array;
  private readonly slotLessons: Int32Array;
  private readonly classDaySubject: Int32Array;
  private readonly placed: Uint8Array;
  private readonly placedCount: Int32Array;
  private readonly slotAssignments: number[][];
  private total = 0;
  private readonly lock: Int32Array;
  /** Undo log: assignment, slot, delta per change. */
  private readonly log: number[] = [];
  private readonly warnings: string[] = [];

  // Seed prefixes "{A}:", and per depth "{A}:direct:{d}:", "{A}:rearrange:{d}:", "{A}:{d}:".
  private readonly seedAttempt: Hash31;
  private readonly seedDirect: Hash31[] = [];
  private readonly seedRearrange: Hash31[] = [];
  private readonly seedDepth: Hash31[] = [];

  private readonly rank: Float64Array;
  private readonly tie: Uint32Array;

  constructor(
    private readonly ctx: Context,
    private readonly number: number,
  ) {
    const slots = ctx.slots.length;
    const assignments = ctx.assignments.length;
    this.dayCount = ctx.days.size;
    this.classCount = ctx.classes.size;
    this.teacherCount = ctx.teachers.size;
    this.roomCount = ctx.rooms.size;
    this.subjectCount = ctx.subjects.size;
    this.busyClass = new Int32Array(slots * this.classCount);
    this.busyTeacher = new Int32Array(slots * this.teacherCount);
    this.busyRoom = new Int32Array(slots * this.roomCount);
    this.teacherDay = new Int32Array(this.teacherCount * this.dayCount);
    this.classDay = new Int32Array(this.classCount * this.dayCount);
    this.assignmentDay = new Int32Array(assignments * this.dayCount);
    this.slotLessons = new Int32Array(slots);
    this.classDaySubject = new Int32Array(this.classCount * this.dayCount * this.subjectCount);
    this.placed = new Uint8Array(assignments * slots);
    this.placedCount = new Int32Array(assignments);
    this.slotAssignments = Array.from({ length: slots }, () => []);
    this.lock = new Int32Array(assignments);
    this.rank = new Float64Array(slots);
    this.tie = new Uint32Array(slots);

    const a = String(number);
    this.seedAttempt = hash31Of(`${a}:`);
    for (let d = 0; d <= MAX_DEPTH; d++) {
      this.seedDirect.push(hash31Of(`${a}:direct:${d}:`));
      this.seedRearrange.push(hash31Of(`${a}:rearrange:${d}:`));
      this.seedDepth.push(hash31Of(`${a}:${d}:`));
    }
  }

  // ---- placing and taking back ----

  private isPlaced(a: number, s: number): boolean {
    return this.placed[cellOf(this.ctx, a, s)] !== 0;
  }

  private dayCell(row: number, day: number): number {
    return row * this.dayCount + day;
  }

  applyDelta(a: number, s: number, delta: number): void {
    const info = this.ctx.assignments[a];
    const day = this.ctx.slots[s].day;
    for (const c of info.classes) {
      this.busyClass[s * this.classCount + c] += delta;
      this.classDay[this.dayCell(c, day)] += delta;
      this.classDaySubject[this.dayCell(c, day) * this.subjectCount + info.subject] += delta;
    }
    for (const t of info.teachers) {
      this.busyTeacher[s * this.teacherCount + t] += delta;
      this.teacherDay[this.dayCell(t, day)] += delta;
    }
    this.busyRoom[s * this.roomCount + info.room] += delta;
    this.assignmentDay[this.dayCell(a, day)] += delta;
    this.slotLessons[s] += delta;
    this.placedCount[a] += delta;
    this.total += delta;
    const here = this.slotAssignments[s];
    if (delta > 0) {
      this.placed[cellOf(this.ctx, a, s)] = 1;
      here.push(a);
    } else {
      this.placed[cellOf(this.ctx, a, s)] = 0;
      // The last entry takes the removed one's place.
      here[here.indexOf(a)] = here[here.length - 1];
      here.pop();
    }
  }

  place(a: number, s: number): boolean {
    if (!this.canPlace(a, s)) return false;
    this.applyDelta(a, s, 1);
    this.log.push(a, s, 1);
    return true;
  }

  remove(a: number, s: number): void {
    if (!this.isPlaced(a, s)) return;
    this.applyDelta(a, s, -1);
    this.log.push(a, s, -1);
  }

  undoTo(mark: number): void {
    while (this.log.length > mark) {
      const delta = this.log.pop() as number;
      const s = this.log.pop() as number;
      const a = this.log.pop() as number;
      this.applyDelta(a, s, -delta);
    }
  }

  // ---- rules ----

  /** 1 plus a's own placements directly before and after s on the same day. */
  consecutiveLength(a: number, s: number): number {
    const slots = this.ctx.slots;
    let run = 1;
    for (let p = slots[s].previous; p >= 0 && this.isPlaced(a, p); p = slots[p].previous) run++;
    for (let n = slots[s].next; n >= 0 && this.isPlaced(a, n); n = slots[n].next) run++;
    return run;
  }

  passesOwnRules(a: number, s: number): boolean {
    const info = this.ctx.assignments[a];
    if (!info.roomRegistered || this.ctx.unavailable[cellOf(this.ctx, a, s)]) return false;
    if (info.avoidSameDay) {
      const day = this.ctx.slots[s].day;
      for (const c of info.classes) {
        if (this.classDaySubject[this.dayCell(c, day) * this.subjectCount + info.subject] > 0) return false;
      }
    }
    return this.consecutiveLength(a, s) < info.consecutiveLimit;
  }

  canPlace(a: number, s: number): boolean {
    const info = this.ctx.assignments[a];
    if (this.isPlaced(a, s)) return false;
    for (const c of info.classes) if (this.busyClass[s * this.classCount + c] > 0) return false;
    for (const t of info.teachers) if (this.busyTeacher[s * this.teacherCount + t] > 0) return false;
    if (this.busyRoom[s * this.roomCount + info.room] > 0) return false;
    return this.passesOwnRules(a, s);
  }

  private clashes(a: number, b: number): boolean {
    const x = this.ctx.assignments[a];
    const y = this.ctx.assignments[b];
    if (x.room === y.room) return true;
    for (const c of x.classes) if (y.classes.includes(c)) return true;
    for (const t of x.teachers) if (y.teachers.includes(t)) return true;
    return false;
  }

  // ---- ranking ----

  /**
   * Lower is better. Computed in doubles in exactly this order: 200 × lessons
   * of a that day, then each over-average teacher's (60 × excess) × excess in
   * a's teacher order, then the whole number run × 20 + classDay × 15 + slotLoad.
   */
  private rankValue(a: number, s: number): number {
    const info = this.ctx.assignments[a];
    const day = this.ctx.slots[s].day;
    let classDay = 0;
    for (const c of info.classes) classDay += this.classDay[this.dayCell(c, day)];
    const plain = this.consecutiveLength(a, s) * 20 + classDay * 15 + this.slotLessons[s];
    if (!this.ctx.balance) return plain;
    let value = this.assignmentDay[this.dayCell(a, day)] * 200;
    for (const t of info.teachers) {
      const excess = this.teacherDay[this.dayCell(t, day)] - this.ctx.teacherAverage[t];
      if (excess > 0) value += 60 * excess * excess;
    }
    value += plain;
    return value;
  }

  prepareRank(a: number, s: number, seed: Hash31): void {
    this.rank[s] = this.rankValue(a, s);
    // mix(hash31(seed text + "{day}:{period}")), composed without allocating.
    const text = this.ctx.slots[s].textHash;
    this.tie[s] = mix((Math.imul(seed.hash, text.power) + text.hash) >>> 0);
  }

  compareRanked(a: number, s1: number, s2: number): number {
    const { rank, tie } = this;
    if (rank[s1] !== rank[s2]) return rank[s1] < rank[s2] ? -1 : 1;
    const dayRank = this.ctx.assignments[a].dayRank;
    const slots = this.ctx.slots;
    const d1 = dayRank[slots[s1].day];
    const d2 = dayRank[slots[s2].day];
    if (d1 !== d2) return d1 < d2 ? -1 : 1;
    if (tie[s1] !== tie[s2]) return tie[s1] < tie[s2] ? -1 : 1;
    const p1 = slots[s1].period;
    const p2 = slots[s2].period;
    return p1 < p2 ? -1 : p1 > p2 ? 1 : 0;
  }

  /** Prepares every slot of the list and sorts it stably by compareRanked. */
  rankSlots(a: number, slots: number[], seed: Hash31): void {
    for (const s of slots) this.prepareRank(a, s, seed);
    slots.sort((x, y) => this.compareRanked(a, x, y));
  }

  // ---- placing one lesson ----

  tryPlaceLesson(a: number, depth: number): boolean {
    const info = this.ctx.assignments[a];
    const direct: number[] = [];
    for (let s = 0; s < this.ctx.gridSlots; s++) if (this.canPlace(a, s)) direct.push(s);
    if (direct.length > 0) {
      this.rankSlots(a, direct, concatHash(concatHash(this.seedDirect[depth], info.idHash), COLON));
      const k = Math.min(direct.length, DIRECT_CHOICES);
      const pick = concatHash(concatHash(this.seedDepth[depth], info.idHash), DIRECT_PICK).hash % k;
      this.place(a, direct[pick]);
      return true;
    }
    if (depth >= MAX_DEPTH) return false;

    for (const r of this.collectRepairs(a, depth)) {
      const unmovable = (b: number): boolean =>
        this.ctx.fixed[cellOf(this.ctx, b, r.slot)] !== 0 || this.lock[b] > 0;
      if (unmovable(r.first) || (r.second >= 0 && unmovable(r.second))) continue;
      const mark = this.log.length;
      this.remove(r.first, r.slot);
      if (r.second >= 0) this.remove(r.second, r.slot);
      if (this.place(a, r.slot)) {
        let first = r.first;
        let second = r.second;
        if (second >= 0) {
          const relocateHash = (b: number): number =>
            concatHash(concatHash(this.seedDepth[depth], this.ctx.assignments[b].idHash), RELOCATE).hash;
          if (relocateHash(second) < relocateHash(first)) [first, second] = [second, first];
        }
        if (this.relocate(a, first, depth) && (second < 0 || this.relocate(a, second, depth))) return true;
      }
      this.undoTo(mark);
    }
    return false;
  }

  /**
   * Repair slots for a: grid slots where a is not placed, in rank order, that
   * pass a's own rules and hold one blocker (first) or two (after), at most 12.
   */
  private collectRepairs(a: number, depth: number): Repair[] {
    const info = this.ctx.assignments[a];
    const ranked: number[] = [];
    for (let s = 0; s < this.ctx.gridSlots; s++) if (!this.isPlaced(a, s)) ranked.push(s);
    this.rankSlots(a, ranked, concatHash(concatHash(this.seedRearrange[depth], info.idHash), COLON));

    const singles: Repair[] = [];
    const doubles: Repair[] = [];
    for (const s of ranked) {
      if (!this.passesOwnRules(a, s)) continue;
      let count = 0;
      let b0 = -1;
      let b1 = -1;
      for (const b of this.slotAssignments[s]) {
        if (!this.clashes(a, b)) continue;
        if (count === 0) b0 = b;
        else if (count === 1) b1 = b;
        if (++count > 2) break;
      }
      if (count === 1) singles.push({ slot: s, first: b0, second: -1 });
      if (count === 2) doubles.push({ slot: s, first: Math.min(b0, b1), second: Math.max(b0, b1) });
    }
    return singles.concat(doubles).slice(0, MAX_REPAIRS);
  }

  private relocate(a: number, blocker: number, depth: number): boolean {
    this.lock[a]++;
    this.lock[blocker]++;
    const placed = this.tryPlaceLesson(blocker, depth + 1);
    this.lock[a]--;
    this.lock[blocker]--;
    return placed;
  }

  // ---- the attempt ----

  private attemptOrder(): number[] {
    const ctx = this.ctx;
    const tie = ctx.assignments.map((info) => concatHash(this.seedAttempt, info.idHash).hash);
    const order = ctx.staticOrder.slice().sort((x, y) => compareAssignments(ctx, x, y) || tie[x] - tie[y]);
    if (order.length === 0) return order;
    const shift = this.number % order.length;
    return order.slice(shift).concat(order.slice(0, shift));
  }

  private placeFixedLessons(order: readonly number[]): void {
    for (const a of order) {
      const info = this.ctx.assignments[a];
      const listed = info.source.fixedSlots;
      const count = Math.min(listed.length, info.weekly);
      for (let i = 0; i < count; i++) {
        if (!this.place(a, info.fixedSlots[i])) {
          this.warnings.push(
            `固定授業を配置できませんでした: ${info.source.id} ${compactSlotText(listed[i])}`,
          );
        }
      }
      if (listed.length > info.weekly)
        this.warnings.push(`固定スロットが週コマ数を超えています: ${info.source.id}`);
    }
    this.log.length = 0;
  }

  /** Every unfinished assignment gets one period per sweep; one that cannot be given one more is given up. */
  private sweep(order: readonly number[]): void {
    const givenUp = new Uint8Array(this.ctx.assignments.length);
    for (let any = true; any;) {
      any = false;
      for (const a of order) {
        const left = this.ctx.assignments[a].weekly - this.placedCount[a];
        if (givenUp[a] || left <= 0) continue;
        any = true;
        if (!this.tryPlaceLesson(a, 0)) {
          this.warnings.push(`未配置の授業があります: ${this.ctx.assignments[a].source.id} (${left}コマ)`);
          givenUp[a] = 1;
        }
        this.log.length = 0;
      }
    }
  }

  /** Moves one lesson of teacher t from its busiest day to its lightest; answers whether one moved. */
  private balanceTeacher(round: number, t: number, teacherId: string): boolean {
    const ctx = this.ctx;
    const load = (d: number): number => this.teacherDay[this.dayCell(t, d)];
    let busiest = ctx.usedDays[0];
    let lightest = busiest;
    for (const d of ctx.usedDays) {
      if (load(d) > load(busiest)) busiest = d;
      if (load(d) < load(lightest)) lightest = d;
    }
    if (load(busiest) - load(lightest) <= 1) return false;

    const candidates: Array<[number, number]> = [];
    for (const s of ctx.daySlots[busiest]) {
      for (const a of ctx.teacherAssignments[t]) {
        if (this.isPlaced(a, s) && !ctx.fixed[cellOf(ctx, a, s)]) candidates.push([a, s]);
      }
    }
    const seedTeacher = hash31Of(`${this.number}:balance:${round}:${teacherId}:`);
    const first = ctx.dayFirst[lightest];
    const end = first + ctx.dayPeriods[lightest];
    for (const [a, from] of candidates) {
      const mark = this.log.length;
      this.remove(a, from);
      const seed = concatHash(concatHash(seedTeacher, ctx.assignments[a].idHash), COLON);
      let best = -1;
      for (let s = first; s < end; s++) {
        if (!this.canPlace(a, s)) continue;
        this.prepareRank(a, s, seed);
        if (best < 0 || this.compareRanked(a, s, best) < 0) best = s;
      }
      if (best >= 0 && this.place(a, best)) return true;
      this.undoTo(mark);
    }
    return false;
  }

  private balance(): void {
    const ctx = this.ctx;
    if (!ctx.balance || ctx.usedDays.length === 0) return;
    for (let round = 0; round < BALANCE_ROUNDS; round++) {
      let moved = false;
      ctx.balanceTeachers.forEach((t, i) => {
        if (t < 0) return;
        if (this.balanceTeacher(round, t, ctx.balanceTeacherIds[i])) moved = true;
        this.log.length = 0;
      });
      if (!moved) break;
    }
  }

  run(): AttemptResult {
    const order = this.attemptOrder();
    this.placeFixedLessons(order);
    this.sweep(order);
    this.balance();
    let unplaced = 0;
    this.ctx.assignments.forEach((info, a) => {
      unplaced += Math.max(0, info.weekly - this.placedCount[a]);
    });
    return { placed: this.placed, warnings: this.warnings, placedCount: this.total, unplaced };
  }
}
