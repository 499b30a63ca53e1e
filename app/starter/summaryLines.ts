// The report of a starter project in words: what will be (or was) made, and
// what the school should look at afterwards. The start page shows the lines
// before creating; the builder's start notice shows them afterwards.

import type { FractionalItem } from './columnPlan';
import { roomBudget, type StarterReport } from './starterProject';

/** A number as printed: whole, or with at most two decimals (no trailing zeros). */
export function numberText(value: number): string {
  if (Number.isInteger(value)) return String(value);
  return String(Number(value.toFixed(2)));
}

/** "1年 音楽: 年45時間 → 週1.29コマ → 週1コマ", "2年 理数探究: 1.5単位 → 週2コマ". */
export function fractionalEntryText(item: FractionalItem, juniorHigh: boolean): string {
  const amount = juniorHigh
    ? `年${numberText(item.raw)}時間 → 週${numberText(item.exact)}コマ`
    : `${numberText(item.raw)}単位`;
  const result = item.weekly > 0 ? `週${item.weekly}コマ` : '作らない（週0コマ）';
  return `${item.columnLabel} ${item.name}: ${amount} → ${result}`;
}

/** The summary lines; `made` selects the past tense of the stored summary. */
export function startSummaryLines(report: StarterReport, made: boolean): string[] {
  const verb = made ? '作りました' : '作ります';
  const lines: string[] = [];
  const specialCount = report.specialRooms.reduce((sum, use) => sum + use.count, 0);
  const rooms = report.normalRoomCount + report.electiveRooms.count + specialCount;
  lines.push(
    `学級 ${report.classCount}、科目 ${report.subjectCount}、仮の教員 ${report.teacherCount} 人、教室 ${rooms} 室、授業 ${report.assignmentCount} 件（週 ${report.totalPeriods} コマ）を${verb}。`,
  );
  if (report.teacherCount > 0)
    lines.push(
      `教員は仮の名前（「国語1」など）です。1人の持ちコマ数は週 ${report.teacherLoadMin}〜${report.teacherLoadMax} コマです（目安 ${report.teacherLoadTarget} コマ。担任は HR や総合の分だけ増えます）。`,
    );
  if (report.extraHomeroomTeachers > 0)
    lines.push(
      `担任になる教員が足りなかったので、担任用の教員を ${report.extraHomeroomTeachers} 人足します（「担任1」など）。`,
    );
  if (report.specialRooms.length > 0) {
    let line = `特別教室は ${report.specialRooms.map((use) => `${use.kind} ${use.count} 室`).join('、')} を${verb}。`;
    const split = report.specialRooms.filter((use) => use.count > 1);
    if (split.length > 0)
      line += `1室に入れる授業を週 ${roomBudget(report.capacity)} コマまでにしたため、${split
        .map((use) => `${use.kind}（週 ${use.weeklyUse} コマ）は ${use.count} 室`)
        .join('、')}に分けます。実際の数と違うときは、準備の「教室」で直してください。`;
    lines.push(line);
  }
  if (report.groupCount > 0)
    lines.push(
      `選択の群（その中から1科目を選ぶ科目のまとまり）が ${report.groupCount} あります。同じ群の科目は、クラスごとに「同時に動かす授業」（${report.linkGroupCount} 組）として${verb}。週コマ数は群で1回だけ数え、科目ごとに別の仮の教員を付けます。学科や学年でまとめて開く群は、作った後に準備の「科目ごとの決まり」でまとめてください。`,
    );
  if (report.electiveRooms.count > 0)
    lines.push(
      `同じ時間に分かれて受ける授業のために、「選択教室」を ${report.electiveRooms.count} 室${verb}（群の中の1科目は学級の教室、ほかの科目は特別教室か選択教室を使います）。`,
    );
  for (const issue of report.groupIssues)
    lines.push(
      `${issue.columnLabel} の群「${issue.group}」は、週コマ数がそろっていません（${issue.members
        .map((member) => `${member.name} ${member.weekly}`)
        .join('、')}）。同時に動かす授業にはまとめず、全員が受けるものとして${verb}。`,
    );
  if (report.electiveSubjects.length > 0)
    lines.push(
      `群になっていない選択の科目が ${report.electiveSubjects.length} 件あります（${report.electiveSubjects.join('、')}）。全員が受けるものとして${verb}。同じ時間に開くときは、作った後に準備の「授業割り当て」の「くわしい設定」で、同時に動かす授業にしてください。`,
    );
  if (report.fractional.length > 0)
    lines.push(`週コマ数に端数の出た科目が ${report.fractional.length} 件あり、四捨五入して${verb}。`);
  const over = report.columns.filter((column) => column.classCount > 0 && column.diff > 0);
  if (over.length > 0)
    lines.push(
      `週の枠（${report.capacity} コマ）を超える列があります（${over
        .map((column) => `${column.label} が ${column.diff} コマ`)
        .join('、')}）。超えた分は置けません。`,
    );
  return lines;
}

/** What the builder's start notice keeps: the lines in the past tense, then each fractional entry. */
export function storedStartSummary(report: StarterReport): string[] {
  return [
    ...startSummaryLines(report, true),
    ...report.fractional.map((item) => `端数: ${fractionalEntryText(item, report.juniorHigh)}`),
  ];
}
