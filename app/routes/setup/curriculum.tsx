// "/setup/curriculum": the course programs and their weekly hours, with the
// subject palette from which subjects are dragged in (or added by key) and
// the ways to add subjects in bulk.

import '../../assets/setup.css';
import { useEffect, useState, type CSSProperties } from 'react';
import type { CurriculumDrag } from '../../setup/programHours';
import { readPaletteWidth, storePaletteWidth } from '../../setup/paletteWidth';
import { pageStorage } from '../../store/pageStorage';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { AppLink } from '../../ui/AppLink';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { StepNav } from '../../ui/StepNav';
import { setupNeighbours } from '../../progress/setupSteps';
import { CurriculumPalette } from './CurriculumPalette';
import { PasteSubjectsDialog } from './PasteSubjectsDialog';
import { ProgramList } from './ProgramList';
import { ProgramPanel } from './ProgramPanel';

export default function SetupCurriculumPage() {
  const { state } = useTimetableStore();
  const { coursePrograms } = state;
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [drag, setDrag] = useState<CurriculumDrag | null>(null);
  const [pasteOpen, setPasteOpen] = useState(false);
  const [width, setWidth] = useState(() => readPaletteWidth(pageStorage()));
  useEffect(() => storePaletteWidth(pageStorage(), width), [width]);

  // The first program is chosen at first, and again when the chosen one is gone.
  const program = coursePrograms.find((p) => p.id === selectedId) ?? coursePrograms[0] ?? null;

  return (
    <SetupPageFrame
      title="教育課程表"
      description="課程・学科ごとに、科目と週のコマ数を決めます。右の科目の一覧からドラッグして、課程に足したり外したりできます。"
      actions={
        <div className="qx-curriculum-links">
          <div className="qx-curriculum-link">
            <AppLink to="/curriculum" className="qx-button qx-button-small">
              書類を作る・読み込む
            </AppLink>
            <span className="qx-hint">学校全体の教育課程表を書類にして、Excel に書き出せます。</span>
          </div>
          <div className="qx-curriculum-link">
            <AppLink to="/start/curriculum" className="qx-button qx-button-small">
              教育課程表から始める
            </AppLink>
            <span className="qx-hint">教育課程表を AI に読ませて、準備データをまとめて作ります。</span>
          </div>
        </div>
      }
    >
      <div className="qx-curriculum" style={{ '--qx-palette-width': `${width}px` } as CSSProperties}>
        <ProgramList selectedId={program?.id ?? null} onSelect={setSelectedId} />
        <ProgramPanel program={program} drag={drag} onDrag={setDrag} />
        <CurriculumPalette
          program={program}
          drag={drag}
          onDrag={setDrag}
          width={width}
          onWidth={setWidth}
          onOpenPaste={() => setPasteOpen(true)}
        />
      </div>
      {pasteOpen && <PasteSubjectsDialog program={program} onClose={() => setPasteOpen(false)} />}
      <StepNav {...setupNeighbours('/setup/curriculum')} />
    </SetupPageFrame>
  );
}
