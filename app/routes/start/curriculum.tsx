// "/start/curriculum": from the school's course-program tables, transcribed
// by an AI assistant, to a whole starter project and a built timetable in
// five steps. Every figure shown comes from the pure derivation; the page
// keeps only what the school typed and chose.

import '../../assets/start.css';
import { useEffect, useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import { useCurriculumStore } from '../../ui/CurriculumStoreProvider';
import { hasProjectData } from '../../progress/setupChecklist';
import { defaultGradeChoice, gradesForBaseYear, intakeYears } from '../../starter/intakeYears';
import { START_SAMPLES, type StartSample } from '../../starter/samples';
import { DEFAULT_START_SCHOOL_NAME } from '../../starter/startOptions';
import { createConfirmation, joinFileTexts, sourcesKey } from '../../starter/startPage';
import { pageStorage } from '../../store/pageStorage';
import { writeStartSummary } from '../../starter/startSummaryStorage';
import { startReadingClient } from '../../starter/readingClient';
import { storedStartSummary } from '../../starter/summaryLines';
import type { DayKey } from '../../store/types';
import { readFileText } from '../../text/fileText';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AppLink } from '../../ui/AppLink';
import { useAppActions } from '../../ui/appActions';
import { PageFrame } from '../../ui/PageFrame';
import { CURRICULUM_PROMPT } from '../../curriculum/prompt';
import { ChoicesStep } from './ChoicesStep';
import { CreateStep } from './CreateStep';
import { PasteStep, type FileMessage } from './PasteStep';
import { useLatestAnswer } from './useLatestAnswer';
import { CopyButton, Step } from './parts';

/** The grade choice and the typed class counts, kept while the same tables stay pasted. */
interface TableChoice {
  key: string;
  baseYear: number | null;
  /** Ticked grades per table, by the table's position in the paste. */
  grades: number[][];
  /** Classes typed per column label. */
  classCounts: Record<string, number>;
}

const INITIAL_PERIODS: Record<DayKey, number> = { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 };

function PromptSteps() {
  return (
    <>
      <Step number={1} title="プロンプトをコピーする">
        <p>プロンプトは、AI への頼みごとを書いた文です。下のボタンでコピーします。</p>
        <CopyButton
          primary
          text={CURRICULUM_PROMPT}
          label="プロンプトをコピーする"
          done="プロンプトをコピーしました。AI のチャットに貼り付けてください。"
        />
        <p className="qx-alert qx-alert-warning">
          <strong>AI に渡すのは教育課程表だけにしてください。</strong>
          名簿や成績など、個人の情報は渡さないでください。このアプリから AI へ送ることはありません。
        </p>
        <details className="qx-details">
          <summary>プロンプトの全文を見る</summary>
          <div className="qx-details-body">
            <textarea
              className="qx-input qx-start-textarea"
              aria-label="プロンプトの全文"
              readOnly
              rows={14}
              value={CURRICULUM_PROMPT}
            />
          </div>
        </details>
      </Step>
      <Step number={2} title="AI に教育課程表と一緒に渡す">
        <ol className="qx-start-substeps">
          <li>ふだん使っている AI（ChatGPT・Claude・Gemini など）のチャットを開きます。</li>
          <li>教育課程表の PDF か写真を添付します。何枚あっても、一度に渡せます。</li>
          <li>コピーした文を貼り付けて、送ります。</li>
        </ol>
        <p className="qx-hint">
          AI は、JSON（AI が返す、決まった形の文字。{'{'} で始まり {'}'}{' '}
          で終わります）を返します。その返事をコピーして、手順3へ進みます。
        </p>
        <div className="qx-alert qx-alert-info">
          <p>
            <strong>今年度の時間割には、学年ごとに別の表が要ることがあります。</strong>
            教育課程表が入学年度ごとに分かれている学校では、1年は今年度入学生の表、2年は前の年度の入学生の表、3年はその前の年度の入学生の表を使います。学科ごとに表が分かれていれば、それも全部渡してください。どの表のどの学年を使うかは、手順4で選べます。
          </p>
          <p>返事が長くて途中で止まったときは、「続き」と送ると、残りの表が返ってきます。</p>
        </div>
      </Step>
    </>
  );
}

export default function StartFromCurriculumPage() {
  const { state, dispatch } = useTimetableStore();
  const curriculum = useCurriculumStore();
  const { confirm, notify } = useAppActions();
  const navigate = useNavigate();

  const [text, setText] = useState('');
  const [fileNames, setFileNames] = useState<string[]>([]);
  const [fileMessages, setFileMessages] = useState<FileMessage[]>([]);
  const [schoolName, setSchoolName] = useState(DEFAULT_START_SCHOOL_NAME);
  const [periods, setPeriods] = useState(INITIAL_PERIODS);
  const [homeroom, setHomeroom] = useState(1);
  const [teacherLoad, setTeacherLoad] = useState(16);
  const [choice, setChoice] = useState<TableChoice | null>(null);

  // Read and derived in the reading worker: the page shows the last answer
  // (and that it is reading) until the answer for what is typed now comes.
  const [reader] = useState(startReadingClient);
  useEffect(() => () => reader.close(), [reader]);
  const blank = text.trim() === '';
  const reading = useLatestAnswer(text, text, (answer) =>
    answer.trim() === '' ? Promise.resolve(null) : reader.read(answer),
  );
  const readingId = blank ? null : (reading.output?.readingId ?? null);
  const parsed = blank ? null : (reading.output?.reading.parsed ?? null);
  const checks = useMemo(() => reading.output?.reading.checks ?? [], [reading.output]);
  const sources = useMemo(() => (parsed?.ok ? parsed.documents : []), [parsed]);
  const years = useMemo(() => intakeYears(sources), [sources]);

  // Other tables than before: the defaults again, and the school name they state.
  const key = sourcesKey(sources);
  if (sources.length > 0 && choice?.key !== key) {
    const initial = defaultGradeChoice(sources);
    setChoice({ key, baseYear: initial.baseYear, grades: initial.grades, classCounts: {} });
    const stated = sources[0].schoolName.trim();
    if (stated) setSchoolName(stated);
  }
  const current = choice?.key === key ? choice : null;

  const asked =
    current && readingId !== null && sources.length > 0
      ? {
          readingId,
          choice: {
            grades: current.grades,
            classCounts: current.classCounts,
            options: { schoolName, periodsPerDay: periods, lhrPerWeek: homeroom, teacherLoad },
          },
        }
      : null;
  const derivation = useLatestAnswer(asked, JSON.stringify(asked), async (input) =>
    input
      ? { readingId: input.readingId, derived: await reader.derive(input.readingId, input.choice) }
      : null,
  );
  // A derivation of tables read before is not shown with these.
  const derived =
    asked && derivation.output?.readingId === asked.readingId ? derivation.output.derived : null;
  const deriving = asked !== null && derivation.busy;

  const hasData = state.hydrated && hasProjectData(state);

  function replaceText(next: string, names: string[] = []) {
    setText(next);
    setFileNames(names);
    setFileMessages([]);
  }

  async function chooseFiles(files: File[]) {
    const read = await Promise.all(files.map(readFileText));
    const messages = read.flatMap((result): FileMessage[] =>
      !result.ok
        ? [{ text: result.message, bad: true }]
        : result.note
          ? [{ text: result.note, bad: false }]
          : [],
    );
    // One file that cannot be read leaves the text as it was: nothing half-read replaces it.
    if (read.some((result) => !result.ok)) {
      setFileMessages(messages);
      return;
    }
    replaceText(
      joinFileTexts(read.map((result) => (result.ok ? result.text : ''))),
      files.map((file) => file.name),
    );
    setFileMessages(messages);
  }

  async function putSample(sample: StartSample) {
    // Text the school pasted or chose is theirs: a sample replaces it only when they agree.
    const own = text.trim() !== '' && !START_SAMPLES.some((other) => other.text === text);
    if (
      own &&
      !(await confirm({
        title: '貼った文を見本に置き換えますか？',
        body: [
          'いま「AI の返事（JSON）」に入っている文は消えます。あとで使うときは、先にその文をコピーしておいてください。',
        ],
        confirmLabel: '見本に置き換える',
        danger: true,
      }))
    )
      return;
    replaceText(sample.text);
    notify(`見本（${sample.label}）を入れました。下に読み取った中身が出ます。`);
  }

  function updateChoice(change: (choice: TableChoice) => TableChoice) {
    setChoice((before) => (before && before.key === key ? change(before) : before));
  }

  async function create() {
    const report = deriving ? null : derived?.built?.report;
    if (!report || !asked) return;
    const names = new Set(sources.map((source) => source.doc.name));
    const sameNamed = curriculum.state.documents.filter((doc) => names.has(doc.name)).length;
    const ok = await confirm(
      createConfirmation({
        hasData,
        classCount: report.classCount,
        subjectCount: report.subjectCount,
        teacherCount: report.teacherCount,
        sameNamedDocuments: sameNamed,
      }),
    );
    if (!ok) return;
    // The project of the choices confirmed, made in the reading worker.
    const made = await reader.derive(asked.readingId, asked.choice, true).catch(() => null);
    const store = made?.built?.store;
    if (!store) {
      notify('準備データを作れませんでした。もう一度押してください。');
      return;
    }
    dispatch({ type: 'replaceStore', payload: { store, otherExtensions: {} } });
    curriculum.dispatch({ type: 'replaceDocumentsByName', payload: sources.map((source) => source.doc) });
    writeStartSummary(pageStorage('session'), storedStartSummary(made.built!.report));
    notify('準備データを作りました。時間割を組みます。');
    navigate('/timetable?auto=true');
  }

  return (
    <PageFrame
      title="教育課程表から始める"
      className="qx-start-page"
      description="自分の学校の教育課程表（PDF や紙の写真）を、ふだん使っている AI に読ませて、時間割の準備データを作ります。教員は仮の名前（「国語1」など）で作るので、名簿が無くても試せます。"
      actions={<AppLink to="/">← 「はじめに」へ戻る</AppLink>}
    >
      <PromptSteps />
      <PasteStep
        text={text}
        fileNames={fileNames}
        fileMessages={fileMessages}
        parsed={parsed}
        checks={checks}
        reading={!blank && reading.busy}
        onText={(next) => replaceText(next)}
        onFiles={(files) => void chooseFiles(files)}
        onClear={() => replaceText('')}
        onSample={(sample) => void putSample(sample)}
      />
      <ChoicesStep
        sources={sources}
        years={years}
        baseYear={current?.baseYear ?? null}
        grades={current?.grades ?? []}
        onBaseYear={(baseYear) =>
          updateChoice((before) => ({ ...before, baseYear, grades: gradesForBaseYear(sources, baseYear) }))
        }
        onGrade={(index, grade, ticked) =>
          updateChoice((before) => ({
            ...before,
            grades: before.grades.map((list, at) =>
              at !== index ? list : ticked ? [...new Set([...list, grade])] : list.filter((g) => g !== grade),
            ),
          }))
        }
        merged={derived?.merged ?? null}
        plan={derived?.plan ?? null}
        schoolName={schoolName}
        onSchoolName={setSchoolName}
        onClassCount={(label, count) =>
          updateChoice((before) => ({ ...before, classCounts: { ...before.classCounts, [label]: count } }))
        }
        periods={periods}
        onPeriods={(day, value) => setPeriods((before) => ({ ...before, [day]: value }))}
        homeroom={homeroom}
        onHomeroom={setHomeroom}
        teacherLoad={teacherLoad}
        onTeacherLoad={setTeacherLoad}
      />
      <CreateStep
        report={derived?.built?.report ?? null}
        tooLarge={derived?.tooLarge ?? null}
        hasData={hasData}
        deriving={deriving}
        onCreate={() => void create()}
      />
      <p className="qx-footnote">
        貼り付けた JSON と作ったデータは、このパソコンの中だけに保存され、外へは送られません。
        <AppLink to="/about">このアプリについて</AppLink>
      </p>
    </PageFrame>
  );
}
