// "欠ける授業": each lesson of the date that cannot be held as planned, with
// the change chosen for it, or its ranked proposals and a choice by hand.

import { useEffect, useId, useRef, useState } from 'react';
import type { ChangesContext } from '../../changes/dayPlan';
import { insteadText, lessonText } from '../../changes/notice';
import {
  faultsOfChange,
  missingLessons,
  proposalsFor,
  type MissingLesson,
  type Proposal,
} from '../../changes/proposals';
import { KIND_LABELS, type Change, type IsoDate } from '../../changes/types';
import { classLabel } from '../../evaluation/project';
import { newId } from '../../store/ids';
import { useAppActions } from '../../ui/appActions';
import { PanelCard } from '../../ui/PanelCard';
import { useChanges } from '../../ui/useChanges';
import { TeacherSelect } from './fields';

/** How many proposals of each kind are shown before "もっと見る". */
const SHOWN = 3;

const headingId = (key: string) => `missing-${key.replace(/[^A-Za-z0-9-]/g, '_')}`;

export function MissingLessons({ ctx, date }: { ctx: ChangesContext; date: IsoDate }) {
  const missing = missingLessons(ctx, date);
  // After a choice the focus goes to the lesson's heading, once the list shows the choice.
  const focusNext = useRef<string | null>(null);
  useEffect(() => {
    if (focusNext.current === null) return;
    document.getElementById(headingId(focusNext.current))?.focus();
    focusNext.current = null;
  });
  const [, redraw] = useState(0);
  const setFocusKey = (key: string) => {
    focusNext.current = key;
    redraw((n) => n + 1);
  };
  return (
    <PanelCard
      title={`欠ける授業（${missing.length} 件）`}
      description="休む先生の授業と、行事で取られる時限の授業です。入れ替え・代講・自習・休講から選びます。"
      className="qx-no-print"
    >
      {missing.length === 0 ? (
        <p className="qx-muted">この日に欠ける授業はありません。</p>
      ) : (
        <ol className="qx-ch-missing">
          {missing.map((m) => (
            <MissingItem
              key={m.lesson.key}
              ctx={ctx}
              date={date}
              missing={m}
              onDone={() => setFocusKey(m.lesson.key)}
            />
          ))}
        </ol>
      )}
    </PanelCard>
  );
}

function lessonTitle(ctx: ChangesContext, m: MissingLesson): string {
  const classes = m.lesson.assignment.classIds.map((id) => classLabel(ctx.index, id)).join('・');
  return `${m.lesson.period}限 ${classes} ${lessonText(ctx, m.lesson)}`;
}

function MissingItem({
  ctx,
  date,
  missing,
  onDone,
}: {
  ctx: ChangesContext;
  date: IsoDate;
  missing: MissingLesson;
  onDone: () => void;
}) {
  const { store } = useChanges();
  const { notify } = useAppActions();
  const [open, setOpen] = useState(false);
  const title = lessonTitle(ctx, missing);
  const why =
    missing.eventName !== null
      ? `行事「${missing.eventName}」のため、この時限の授業はありません。`
      : `${missing.absentTeacherIds.map((id) => ctx.index.teachers.get(id)?.name ?? '?').join('・')} 先生が休みです。`;
  const change = missing.change;
  const choose = (fields: Omit<Change, 'id'>, text: string) => {
    store.dispatch(
      { type: 'putChange', change: { id: newId('change'), ...fields } },
      `${title}を${text}にする`,
    );
    notify(`${title}を「${text}」にしました。`);
    setOpen(false);
    onDone();
  };
  return (
    <li className="qx-ch-missing-item">
      <h3 id={headingId(missing.lesson.key)} tabIndex={-1} className="qx-ch-subtitle">
        {title}
      </h3>
      <p className="qx-muted">{why}</p>
      {change && (
        <div className="qx-ch-chosen">
          <span>
            決めたこと: <strong>{chosenText(ctx, missing, date)}</strong>
          </span>
          <button
            type="button"
            className="qx-button qx-button-small"
            aria-expanded={open}
            onClick={() => setOpen(!open)}
          >
            変える
          </button>
          <button
            type="button"
            className="qx-button qx-button-small qx-button-ghost"
            onClick={() => {
              store.dispatch({ type: 'removeChange', id: change.id }, `${title}の変更を取り消す`);
              notify(`${title}の変更を取り消しました。`);
              onDone();
            }}
          >
            取り消す
          </button>
        </div>
      )}
      {missing.eventName === null && (!change || open) && (
        <Proposals ctx={ctx} date={date} missing={missing} title={title} onChoose={choose} />
      )}
    </li>
  );
}

function chosenText(ctx: ChangesContext, missing: MissingLesson, date: IsoDate): string {
  const lesson = missing.lesson;
  const text = insteadText(ctx, lesson, date);
  const who = lesson.held
    ? `（${lesson.teacherIds.map((id) => ctx.index.teachers.get(id)?.name ?? '?').join('・')}）`
    : '';
  return `${KIND_LABELS[missing.change!.kind]}: ${text}${who}`;
}

function Proposals({
  ctx,
  date,
  missing,
  title,
  onChoose,
}: {
  ctx: ChangesContext;
  date: IsoDate;
  missing: MissingLesson;
  title: string;
  onChoose: (change: Omit<Change, 'id'>, text: string) => void;
}) {
  const proposals = proposalsFor(ctx, date, missing.lesson.key);
  const [more, setMore] = useState(false);
  const kinds = ['swap', 'cover', 'selfStudy', 'cancel'] as const;
  return (
    <div className="qx-ch-proposals">
      {kinds.map((kind) => {
        const all = proposals.filter((p) => p.kind === kind);
        const shown = more ? all : all.slice(0, SHOWN);
        return (
          <div key={kind} className="qx-ch-kind" role="group" aria-label={`${title}の${KIND_LABELS[kind]}`}>
            <p className="qx-ch-kind-title">
              {KIND_LABELS[kind]}
              {all.length === 0 && <span className="qx-muted">（できる組み合わせはありません）</span>}
            </p>
            <ul className="qx-ch-list">
              {shown.map((p, i) => (
                <ProposalRow key={`${kind}-${i}`} proposal={p} onChoose={onChoose} />
              ))}
            </ul>
          </div>
        );
      })}
      {kinds.some((k) => proposals.filter((p) => p.kind === k).length > SHOWN) && (
        <button
          type="button"
          className="qx-button qx-button-small qx-button-ghost"
          onClick={() => setMore(!more)}
        >
          {more ? '上位だけ見る' : 'ほかの候補も見る'}
        </button>
      )}
      <HandChoice ctx={ctx} date={date} missing={missing} onChoose={onChoose} />
    </div>
  );
}

function ProposalRow({
  proposal,
  onChoose,
}: {
  proposal: Proposal;
  onChoose: (c: Omit<Change, 'id'>, t: string) => void;
}) {
  return (
    <li>
      <button
        type="button"
        className="qx-button qx-button-small"
        onClick={() => onChoose(proposal.change, proposal.title)}
      >
        {proposal.title}
      </button>
      <span className="qx-ch-reason">{proposal.reason}</span>
    </li>
  );
}

/** A cover or a self-study by any teacher: a choice that breaks a rule is kept only after a question naming it. */
function HandChoice({
  ctx,
  date,
  missing,
  onChoose,
}: {
  ctx: ChangesContext;
  date: IsoDate;
  missing: MissingLesson;
  onChoose: (c: Omit<Change, 'id'>, t: string) => void;
}) {
  const { confirm } = useAppActions();
  const [teacherId, setTeacherId] = useState('');
  const [kind, setKind] = useState<'cover' | 'selfStudy'>('cover');
  const name = useId();
  const choose = async () => {
    const teacher = ctx.index.teachers.get(teacherId);
    if (!teacher) return;
    const present = missing.lesson.assignment.teacherIds.filter((t) => !missing.absentTeacherIds.includes(t));
    const fields: Omit<Change, 'id'> = {
      date,
      period: missing.lesson.period,
      assignmentId: missing.lesson.assignment.id,
      kind,
      teacherIds: kind === 'cover' ? [...new Set([...present, teacher.id])] : [teacher.id],
      roomIds: [],
      toDate: null,
      toPeriod: null,
      note: '',
    };
    const faults = faultsOfChange(ctx, { id: 'hand', ...fields });
    const text = kind === 'cover' ? `代講: ${teacher.name}` : `自習（監督: ${teacher.name}）`;
    if (
      faults.length > 0 &&
      !(await confirm({
        title: '決まりに合わない所があります',
        body: [...faults, 'このまま決めると、この日の表に印が付きます。'],
        confirmLabel: 'このまま決める',
        danger: true,
      }))
    )
      return;
    onChoose(fields, text);
  };
  return (
    <details className="qx-ch-hand">
      <summary>ほかの先生を選ぶ</summary>
      <div className="qx-ch-hand-body">
        <TeacherSelect ctx={ctx} value={teacherId} onChange={setTeacherId} />
        <fieldset className="qx-ch-radios">
          <legend className="qx-field-label">すること</legend>
          {(['cover', 'selfStudy'] as const).map((k) => (
            <label key={k} className="qx-check">
              <input type="radio" name={name} checked={kind === k} onChange={() => setKind(k)} />
              {KIND_LABELS[k]}
            </label>
          ))}
        </fieldset>
        <button
          type="button"
          className="qx-button qx-button-small"
          disabled={!teacherId}
          onClick={() => void choose()}
        >
          この先生にする
        </button>
      </div>
    </details>
  );
}
