// Step 4 of "/start/curriculum": which grade of which table, the number of
// classes per column with each column's load against the week, the school's
// name, the periods of each day, the homeroom periods and the teacher load.

import { useId } from 'react';
import type { ParsedDocument } from '../../curriculum/parseCurriculumJson';
import { DAY_LABELS } from '../../store/days';
import type { DayKey } from '../../store/types';
import { sourceGrades, yearText } from '../../starter/intakeYears';
import type { MergedTables } from '../../starter/mergeTables';
import type { CurriculumPlan } from '../../starter/columnPlan';
import {
  baseYearChoices,
  columnGroupsText,
  columnStateText,
  FIELD_BOUNDS,
  fitLine,
  gradeUseText,
  intakeText,
  overlapLine,
} from '../../starter/startPage';
import { fractionalEntryText } from '../../starter/summaryLines';
import { LabelledNumberField, Step } from './parts';

export const PAGE_DAYS: readonly DayKey[] = ['mon', 'tue', 'wed', 'thu', 'fri', 'sat'];
const NO_BASE_YEAR = '';

export interface ChoicesStepProps {
  sources: readonly ParsedDocument[];
  years: readonly number[];
  baseYear: number | null;
  grades: readonly number[][];
  onBaseYear: (year: number | null) => void;
  onGrade: (source: number, grade: number, ticked: boolean) => void;
  merged: MergedTables | null;
  plan: CurriculumPlan | null;
  schoolName: string;
  onSchoolName: (name: string) => void;
  onClassCount: (label: string, count: number) => void;
  periods: Record<DayKey, number>;
  onPeriods: (day: DayKey, periods: number) => void;
  homeroom: number;
  onHomeroom: (periods: number) => void;
  teacherLoad: number;
  onTeacherLoad: (load: number) => void;
}

function GradeChoice(props: ChoicesStepProps) {
  const yearId = useId();
  const { sources, years, baseYear, grades } = props;
  return (
    <div className="qx-start-block">
      <h3 className="qx-block-title">どの表の、どの学年を使うか</h3>
      <p className="qx-hint">
        今年度の時間割に使う学年だけに、チェックを付けます。入学年度ごとの表なら、1年は今年度入学生の表、2年は前の年度の入学生の表から取ります。
      </p>
      {years.length > 0 && (
        <div className="qx-field">
          <label htmlFor={yearId} className="qx-field-label">
            今年度の1年生の入学年度
          </label>
          <select
            id={yearId}
            className="qx-select"
            value={baseYear === null ? NO_BASE_YEAR : String(baseYear)}
            aria-describedby={`${yearId}-hint`}
            onChange={(event) =>
              props.onBaseYear(event.target.value === NO_BASE_YEAR ? null : Number(event.target.value))
            }
          >
            {baseYearChoices(years).map((year) => (
              <option key={year} value={String(year)}>
                {yearText(year)}
              </option>
            ))}
            <option value={NO_BASE_YEAR}>入学年度で分けない（どの表も全学年を使う）</option>
          </select>
          <p id={`${yearId}-hint`} className="qx-hint">
            選ぶと、下のチェックを付け直します。その後で、表ごとに変えられます。
          </p>
        </div>
      )}
      <div className="qx-start-sources">
        {sources.map((source, index) => (
          <fieldset key={index} className="qx-start-source-grades">
            <legend>
              {source.doc.name}
              <span className="qx-muted">（{intakeText(source)}）</span>
            </legend>
            <div className="qx-check-list">
              {sourceGrades(source).map((grade) => (
                <label key={grade} className="qx-check">
                  <input
                    type="checkbox"
                    checked={grades[index]?.includes(grade) ?? false}
                    onChange={(event) => props.onGrade(index, grade, event.target.checked)}
                  />
                  {grade}年
                </label>
              ))}
            </div>
            <p className="qx-hint">{gradeUseText(grades[index] ?? [])}</p>
          </fieldset>
        ))}
      </div>
    </div>
  );
}

function ColumnRows({
  plan,
  onClassCount,
}: {
  plan: CurriculumPlan;
  onClassCount: ChoicesStepProps['onClassCount'];
}) {
  return (
    <ul className="qx-start-columns">
      {plan.columns.map((column) => {
        const state = columnStateText(column, plan.capacity);
        const groups = columnGroupsText(column);
        return (
          <li key={column.columnId} className={`qx-start-column qx-start-column-${state.kind}`}>
            <div className="qx-start-column-head">
              <span className="qx-start-column-label">{column.label}</span>
              {groups && <span className="qx-hint">{groups}</span>}
            </div>
            <LabelledNumberField
              label={`${column.label} のクラスの数`}
              className="qx-start-column-count"
              value={column.classCount}
              bounds={FIELD_BOUNDS.classes}
              suffix="クラス"
              onChange={(count) => onClassCount(column.label, count)}
            />
            <p className={state.kind === 'over' ? 'qx-bad' : 'qx-muted'}>
              {state.strong && <strong>{state.strong}</strong>}
              {state.text}
            </p>
          </li>
        );
      })}
    </ul>
  );
}

function WeekFields(props: ChoicesStepProps & { juniorHigh: boolean }) {
  return (
    <>
      <fieldset className="qx-start-block qx-start-days">
        <legend className="qx-block-title">曜日ごとの時限数</legend>
        <div className="qx-start-day-fields">
          {PAGE_DAYS.map((day) => (
            <LabelledNumberField
              key={day}
              label={DAY_LABELS[day]}
              value={props.periods[day]}
              bounds={FIELD_BOUNDS.periods}
              onChange={(periods) => props.onPeriods(day, periods)}
            />
          ))}
        </div>
        <p className="qx-hint">授業の無い曜日は 0 にします。</p>
      </fieldset>
      <div className="qx-start-block qx-start-pair">
        <LabelledNumberField
          label={props.juniorHigh ? '週あたりの HR（学級活動）のコマ数' : '週あたりの HR（LHR）のコマ数'}
          value={props.homeroom}
          bounds={FIELD_BOUNDS.homeroom}
          onChange={props.onHomeroom}
          hint="教育課程表の「特別活動」の行の代わりに、この数で作ります。"
        />
        <LabelledNumberField
          label="教員1人あたりの持ちコマ数の目安"
          value={props.teacherLoad}
          bounds={FIELD_BOUNDS.teacherLoad}
          onChange={props.onTeacherLoad}
          hint="教科ごとに「週コマ数の合計 ÷ この数」を切り上げた人数の、仮の教員を作ります。"
        />
      </div>
    </>
  );
}

export function ChoicesStep(props: ChoicesStepProps) {
  const nameId = useId();
  const { sources, merged, plan } = props;
  if (sources.length === 0)
    return (
      <Step number={4} title="クラスの数などを決める">
        <p className="qx-muted">手順3で JSON が読めると、ここで決められます。</p>
      </Step>
    );
  const juniorHigh = merged?.doc.schoolType === 'juniorhigh';
  const columns = plan?.columns ?? [];
  const withGroups = columns.some((column) => column.groups.length > 0);
  return (
    <Step number={4} title="クラスの数などを決める">
      {sources.length > 1 && <GradeChoice {...props} />}
      {merged?.error && <p className="qx-alert qx-alert-danger">{merged.error}</p>}
      {merged && merged.overlaps.length > 0 && (
        <div className="qx-alert qx-alert-warning">
          <p>同じ学年・学科の列が、2つ以上の表から選ばれています（{merged.overlaps.length} 列）。</p>
          <p>先に読んだ表のほうを使います。変えるには、使わない表のその学年のチェックを外してください。</p>
          <ul className="qx-plain-list">
            {merged.overlaps.map((overlap, index) => (
              <li key={index}>{overlapLine(overlap)}</li>
            ))}
          </ul>
        </div>
      )}
      {!plan ? (
        <p className="qx-alert qx-alert-danger">
          使う学年が1つも選ばれていません。どれかの表の学年にチェックを付けてください。
        </p>
      ) : (
        <>
          <div className="qx-field qx-start-block">
            <label htmlFor={nameId} className="qx-field-label">
              学校名
            </label>
            <input
              id={nameId}
              className="qx-input"
              value={props.schoolName}
              onChange={(event) => props.onSchoolName(event.target.value)}
            />
          </div>
          <div className="qx-start-block">
            <h3 className="qx-block-title">列ごとのクラスの数</h3>
            <p className="qx-hint">
              週の枠は {plan.capacity} コマです（下の時限数の合計）。列ごとの週コマ数は、HR の分を含みます。
            </p>
            <p className="qx-start-fit" aria-live="polite">
              {fitLine(columns)}
            </p>
            {withGroups && (
              <p className="qx-note">
                <strong>選択の群は、同じ時間に置く授業にします。</strong>
                同じ群（ア・イ
                など）の科目は、クラスごとに同じ時間に並べ、週コマ数は群で1回だけ数えます。2クラス合同で開く群があるかどうかは、表からは分かりません。学科や学年でまとめて開くときは、作った後に準備の「科目ごとの決まり」でまとめてください。
              </p>
            )}
            {plan.groupIssues.length > 0 && (
              <div className="qx-alert qx-alert-warning">
                <p>単位数のそろっていない群が {plan.groupIssues.length} あります。</p>
                <p>
                  同じ時間には置けないので、群にまとめず、全員が受ける授業として作ります。元の表と見比べてください。
                </p>
                <ul className="qx-plain-list">
                  {plan.groupIssues.map((issue, index) => (
                    <li key={index}>
                      {issue.columnLabel} の群「{issue.group}」:{' '}
                      {issue.members.map((member) => `${member.name} ${member.weekly}`).join('、')}
                    </li>
                  ))}
                </ul>
              </div>
            )}
            <ColumnRows plan={plan} onClassCount={props.onClassCount} />
            {columns.some((column) => column.classCount > 0 && column.diff > 0) && (
              <p className="qx-alert qx-alert-danger">
                <strong>枠を超える列は、そのままでは全部のコマを置けません。</strong>
                下の時限数を増やすか、科目を外してください。科目を外すには、手順3の JSON でその科目の数を 0
                にするか、作った後に準備の「教育課程表」で外します。選択の科目が多い列は、ここで枠を超えます。
              </p>
            )}
            {plan.classCount === 0 && (
              <p className="qx-alert qx-alert-danger">
                クラスの数がすべて 0 です。どれかの列を 1 以上にしてください。
              </p>
            )}
          </div>
          <WeekFields {...props} juniorHigh={juniorHigh} />
          {plan.fractional.length > 0 && (
            <div className="qx-alert qx-alert-warning">
              <p>
                <strong>週コマ数に端数の出る科目が {plan.fractional.length} 件あります。</strong>
                {juniorHigh
                  ? '年間の授業時数を 35 で割って、週コマ数にしています。'
                  : '1単位を週1コマとして、週コマ数にしています。'}
                端数は四捨五入します（0.5 以上は切り上げ、0.5
                未満は切り捨て）。合わないときは、作った後に準備の「教育課程表」で直せます。
              </p>
              <ul className="qx-plain-list">
                {plan.fractional.map((item, index) => (
                  <li key={index}>{fractionalEntryText(item, juniorHigh)}</li>
                ))}
              </ul>
            </div>
          )}
        </>
      )}
    </Step>
  );
}
