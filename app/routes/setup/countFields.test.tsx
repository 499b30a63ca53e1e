// @vitest-environment jsdom
// The count fields of the setup pages as a user types into them: text that
// cannot be stored is explained beside the field and never stored as
// something else; leaving the field shows the stored value again.
import { act, useState } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cell, lesson, tinyProject } from '../../evaluation/testProject';
import { draftFrom, draftWeekly, type AssignmentDraft } from '../../setup/assignmentDraft';
import { newPulloutForm, type PulloutForm as Form } from '../../setup/pullouts';
import { renderWithProject } from '../../ui/renderWithProject';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AssignmentEditor } from './lessons/AssignmentEditor';
import { PulloutForm } from './lessons/PulloutForm';
import { ProgramPanel } from './ProgramPanel';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
// jsdom lays nothing out; the editors scroll their heading into view.
Element.prototype.scrollIntoView ??= function () {};

let root: Root;
let host: HTMLDivElement;
beforeEach(() => {
  host = document.body.appendChild(document.createElement('div'));
  root = createRoot(host);
});
afterEach(() => {
  act(() => root.unmount());
  host.remove();
});

const field = (name: string) =>
  host.querySelector<HTMLInputElement>(`input[aria-label="${name}"], #${name}`)!;
const messageOf = (input: HTMLInputElement) =>
  input
    .getAttribute('aria-describedby')
    ?.split(' ')
    .map((id) => document.getElementById(id)?.textContent)
    .join(' ') ?? '';

function type(input: HTMLInputElement, text: string) {
  act(() => input.focus());
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, text);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
const leave = (input: HTMLInputElement) => act(async () => input.blur());

describe('the hours of a subject in a course program (stored when the field is left)', () => {
  const program = { id: 'cp1', name: '1年普通科', subjectHours: { math: 2 } };
  let questions: string[];
  let answer: boolean;
  let store: ReturnType<typeof useTimetableStore>;

  function Page() {
    store = useTimetableStore();
    const shown = store.state.coursePrograms.find((p) => p.id === 'cp1') ?? null;
    return <ProgramPanel program={shown} drag={null} onDrag={() => {}} />;
  }

  beforeEach(async () => {
    questions = [];
    answer = true;
    const project = tinyProject({
      coursePrograms: [program],
      assignments: [lesson('a')],
      timetable: [cell('a', 'mon', 1)],
    });
    const actions = {
      confirm: async (options: { title: string }) => {
        questions.push(options.title);
        return answer;
      },
      notify: () => {},
    };
    await renderWithProject(root, project, actions, <Page />);
  });

  const hours = () => field('数学Iの週時数');
  const stored = () => store.state.coursePrograms[0].subjectHours.math;

  it.each([
    ['0', '1 以上'],
    ['2.5', '小数は使えません'],
    ['-2', '1 以上'],
    ['abc', '数字だけで'],
    ['99999999999999999999', '大きすぎます'],
  ])('explains %j, keeps it while typed, and shows the stored 2 when left', async (text, why) => {
    type(hours(), text);
    expect(hours().value).toBe(text);
    expect(hours().getAttribute('aria-invalid')).toBe('true');
    expect(messageOf(hours())).toContain(why);

    await leave(hours());
    expect(hours().value).toBe('2');
    expect(messageOf(hours())).toContain(why);
    expect(messageOf(hours())).toContain('元の 2 に戻しました。');
    expect(stored()).toBe(2);
    expect(questions).toEqual([]);
  });

  it('goes back to the stored value when the question before emptying the timetable is declined', async () => {
    answer = false;
    type(hours(), '３');
    await leave(hours());
    expect(questions).toHaveLength(1);
    expect(stored()).toBe(2);
    expect(hours().value).toBe('2');

    answer = true;
    type(hours(), '３');
    await leave(hours());
    expect(stored()).toBe(3);
    expect(hours().value).toBe('3');
    expect(messageOf(hours())).toBe('');
  });
});

/** The editors read names through the project store; nothing is asked or told here. */
const quiet = { confirm: async () => true, notify: () => {} };

describe('the weekly count of a lesson being edited (stored in the form as typed)', () => {
  const project = tinyProject({ assignments: [lesson('a', { weeklyPeriods: 2 })] });
  let draft: AssignmentDraft;

  function Editor() {
    const [shown, setShown] = useState(() => draftFrom(project, project.assignments[0], []));
    draft = shown;
    return (
      <MemoryRouter>
        <AssignmentEditor
          project={project}
          draft={shown}
          onChange={setShown}
          showAllPartners={false}
          onShowAllPartners={() => {}}
          detailsOpen={false}
          onDetailsOpen={() => {}}
          onSave={() => {}}
          onDelete={() => {}}
          onClose={() => {}}
          openKey={1}
        />
      </MemoryRouter>
    );
  }

  const weekly = () => [...host.querySelectorAll<HTMLInputElement>('input[role="spinbutton"]')][0];

  it.each([
    ['3.5', '小数は使えません'],
    ['３．５', '小数は使えません'],
    ['"5"', '数字だけで'],
    ['3\t2', '数字だけで'],
    ['99999', '大きすぎます'],
  ])('never reads %j as another count', async (text, why) => {
    await renderWithProject(root, project, quiet, <Editor />);
    type(weekly(), '4');
    expect(draftWeekly(draft)).toBe(4);
    type(weekly(), text);
    expect(messageOf(weekly())).toContain(why);
    expect(weekly().value).toBe(text);
    // The form holds the count it had before the field was entered, never one read from the text.
    expect(draftWeekly(draft)).toBe(2);

    await leave(weekly());
    expect(weekly().value).toBe('2');
    expect(draftWeekly(draft)).toBe(2);
    expect(messageOf(weekly())).toContain('元の 2 に戻しました。');
  });

  it('takes full-width digits as they are typed', async () => {
    await renderWithProject(root, project, quiet, <Editor />);
    type(weekly(), '４');
    expect(draftWeekly(draft)).toBe(4);
    expect(messageOf(weekly())).toBe('');
  });
});

it('says a 20-digit weekly count of a pull-out is too large, not too small', async () => {
  const project = tinyProject();
  let form: Form = newPulloutForm(project);
  function Page() {
    const [shown, setShown] = useState(form);
    form = shown;
    return (
      <PulloutForm
        project={project}
        form={shown}
        onChange={setShown}
        onSave={() => {}}
        onCancel={() => {}}
        openKey={1}
      />
    );
  }
  await renderWithProject(root, project, quiet, <Page />);
  const before = form.weeklyText;
  const weekly = host.querySelector<HTMLInputElement>('input[role="spinbutton"]')!;
  type(weekly, '99999999999999999999');
  expect(messageOf(weekly)).toBe('週コマ数が大きすぎます。15 までにしてください（1〜15 の整数）。');
  expect(host.textContent).not.toContain('1 以上');
  await leave(weekly);
  expect(form.weeklyText).toBe(before);
  expect(weekly.value).toBe(before);
});
