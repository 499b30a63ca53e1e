// "/setup/pullout": pull-out lessons (取り出し), their set-up problems and how
// the current timetable keeps them.

import '../../assets/lessons.css';
import { useMemo, useState } from 'react';
import { pulloutDiagnostics, pulloutHits } from '../../evaluation/pullout';
import {
  dropPulloutRule,
  newPulloutForm,
  pulloutCards,
  pulloutFormFrom,
  pulloutFormProblems,
  removePullout,
  savePullout,
  type PulloutCard,
  type PulloutForm as Form,
} from '../../setup/pullouts';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import { AppLink } from '../../ui/AppLink';
import { EmptyState } from '../../ui/EmptyState';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { setupNeighbours } from '../../progress/setupSteps';
import { StepNav } from '../../ui/StepNav';
import { PulloutForm } from './lessons/PulloutForm';
import { useChangedSinceOpened, useUnsavedChanges } from '../../ui/unsavedChanges';

export default function SetupPulloutPage() {
  const { state, dispatch, project } = useTimetableStore();
  const { confirm, notify } = useAppActions();
  const { classes, assignments, timetable } = state;
  // The set-up checks search for every pull-out: they follow the project, not the form being typed.
  const diagnoses = useMemo(() => pulloutDiagnostics(project), [project]);
  const statuses = useMemo(
    () => (timetable.length > 0 ? pulloutHits(project, timetable).pullouts : null),
    [project, timetable],
  );
  const cards = useMemo(() => pulloutCards(project, diagnoses, statuses), [project, diagnoses, statuses]);
  const [form, setForm] = useState<{ form: Form; opened: number } | null>(null);
  const opened = form?.opened ?? 0;

  const formChanged = useChangedSinceOpened(form?.form ?? null, opened);
  const formGuard = useUnsavedChanges('取り出しの編集', formChanged, { save: () => save() });
  const open = (next: Form) =>
    void formGuard.close(() => setForm((f) => ({ form: next, opened: (f?.opened ?? opened) + 1 })));

  function save(): boolean {
    if (!form || pulloutFormProblems(project, form.form).length > 0) return false;
    const { id: _id, ...payload } = savePullout({ ...project, timetable }, form.form);
    dispatch({ type: 'applyPullout', payload });
    notify(
      form.form.id === null
        ? '取り出しを作りました。「2 組む」で組むと、抜けてよい科目のコマに入ります。'
        : '取り出しを直しました。時間割は変えていません。「2 組む」で、決まりを守っているかを確かめてください。',
    );
    setForm(null);
    return true;
  }

  async function removeWhole(card: PulloutCard) {
    const confirmed = await confirm({
      title: `取り出し「${card.label}」を、授業ごと消しますか`,
      body: [
        '授業割り当てから、この授業が消えます。時間割に置いてあるこの授業のコマも消えます。',
        'クラスと科目は残ります。',
      ],
      confirmLabel: '授業ごと消す',
      danger: true,
    });
    if (!confirmed) return;
    dispatch({ type: 'applyPullout', payload: removePullout({ ...project, timetable }, card.assignment.id) });
    if (form?.form.id === card.assignment.id) setForm(null);
    notify(`取り出し「${card.label}」を、授業ごと消しました。`);
  }

  async function dropRule(card: PulloutCard) {
    const confirmed = await confirm({
      title: `「${card.label}」を、取り出しでなくしますか`,
      body: [
        '対象のクラスと抜けてよい科目の決まりだけを外します。',
        '授業そのものと、時間割のコマは残ります（ふつうの授業になります）。',
      ],
      confirmLabel: '決まりを外す',
    });
    if (!confirmed) return;
    dispatch({
      type: 'applyPullout',
      payload: dropPulloutRule({ ...project, timetable }, card.assignment.id),
    });
    if (form?.form.id === card.assignment.id) setForm(null);
    notify(`「${card.label}」から、取り出しの決まりを外しました。`);
  }

  const ready = classes.length > 0 && assignments.length > 0;
  return (
    <SetupPageFrame
      title="取り出し"
      description="特別支援学級などに、ふだんは別々のクラスにいる生徒を、ある時間だけ集めて行う授業（取り出し）を決めます。取り出しが無い学校は、入れなくてかまいません。"
    >
      <PanelCard title="この決まりの働き方">
        <ul className="qx-pullout-rules">
          <li>
            取り出しの授業を置くコマでは、対象のどのクラスも、そのクラスの「抜けてよい科目」の授業になっていなければなりません。たとえば
            1組は数学か国語、3組は数学か英語、のように、クラスごとに決めます。
          </li>
          <li>
            「必ず守る」決まりです。守れるコマが無ければ、取り出しの授業は置かれず、置けなかった理由が「2
            組む」に出ます。破ってまでは置きません。
          </li>
          <li>対象のクラスが、そのコマに授業なし（空き）のときも、守れていないと見ます。</li>
          <li>
            取り出しの授業は、授業割り当ての1つとして入ります。週コマ数・教員・教室はここで、固定は「先に決めるコマ」で、続きコマは「授業割り当て」のくわしい設定で決めます。
          </li>
          <li>読むのは「新しい組み方」だけです。「いままでの組み方」は、この決まりを見ずに組みます。</li>
        </ul>
      </PanelCard>

      {!ready && (
        <EmptyState
          actions={
            <AppLink to="/setup/assignments" className="qx-button">
              授業割り当てへ
            </AppLink>
          }
        >
          まだ学級か授業割り当てがありません。先に、ふだんの授業を入れてください。
        </EmptyState>
      )}

      <PanelCard title={`取り出し（${cards.length} 件）`}>
        {cards.length === 0 ? (
          <p className="qx-muted">まだ取り出しがありません。下の「取り出しを作る」から足してください。</p>
        ) : (
          <ul className="qx-pullout-cards">
            {cards.map((card) => (
              <li key={card.assignment.id} className="qx-pullout-card">
                <p className="qx-pullout-card-head">
                  <span className="qx-tag">取り出し</span> <strong>{card.headline}</strong>
                </p>
                <p className="qx-lesson-line">{card.staff}</p>
                <p className="qx-lesson-line">{card.sources}</p>
                {card.problems.map((message) => (
                  <p key={message} className="qx-pullout-problem">
                    注意: {message}
                  </p>
                ))}
                {card.status && <p className="qx-pullout-status">{card.status}</p>}
                <div className="qx-button-row">
                  <button
                    type="button"
                    className="qx-button qx-button-small"
                    aria-label={`取り出し「${card.label}」を直す`}
                    onClick={() => open(pulloutFormFrom(project, card.assignment))}
                  >
                    直す
                  </button>
                  <button
                    type="button"
                    className="qx-button qx-button-small qx-button-ghost"
                    aria-label={`「${card.label}」から取り出しの決まりを外す`}
                    onClick={() => void dropRule(card)}
                  >
                    決まりを外す
                  </button>
                  <button
                    type="button"
                    className="qx-button qx-button-small qx-button-danger"
                    aria-label={`取り出し「${card.label}」を授業ごと消す`}
                    onClick={() => void removeWhole(card)}
                  >
                    授業ごと消す
                  </button>
                </div>
              </li>
            ))}
          </ul>
        )}
      </PanelCard>

      <div className="qx-button-row">
        <button
          type="button"
          className="qx-button qx-button-primary"
          onClick={() => open(newPulloutForm(project))}
        >
          取り出しを作る
        </button>
      </div>

      {form && (
        <PulloutForm
          project={project}
          form={form.form}
          onChange={(next) => setForm((f) => f && { ...f, form: next })}
          onSave={save}
          onCancel={() => void formGuard.close(() => setForm(null))}
          openKey={form.opened}
        />
      )}

      {cards.length > 0 && (
        <p className="qx-note">
          取り出しを入れたら、<AppLink to="/timetable">「2 組む」</AppLink>
          で組むと、決まりを守るコマにだけ入ります。すでにある時間割は、ここで直しても変わりません。決まったコマに置きたいときは、
          <AppLink to="/setup/fixed">「先に決めるコマ」</AppLink>
          で固定してください。
        </p>
      )}
      <StepNav {...setupNeighbours('/setup/pullout')} />
    </SetupPageFrame>
  );
}
