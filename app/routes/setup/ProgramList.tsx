// The curriculum page's left column: the course programs with their totals,
// adding a program by name, and the common departments not yet used.

import '../../assets/setup.css';
import { useId, useState } from 'react';
import { COMMON_DEPARTMENTS } from '../../school/subjectPresets';
import { newProgram, programTotal } from '../../setup/programHours';
import { useMasterListEdit } from '../../ui/useMasterListEdit';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { onActionKeys } from '../../ui/keys';
import { PanelCard } from '../../ui/PanelCard';

export function ProgramList({
  selectedId,
  onSelect,
}: {
  selectedId: string | null;
  onSelect: (programId: string) => void;
}) {
  const { state } = useTimetableStore();
  const { coursePrograms, subjects } = state;
  const editList = useMasterListEdit();
  const [adding, setAdding] = useState(false);
  const [name, setName] = useState('');
  const hintId = useId();
  const departmentsLeft = COMMON_DEPARTMENTS.filter((d) => !coursePrograms.some((p) => p.name === d));

  const addProgram = async (programName: string) => {
    if (!programName.trim()) return;
    const program = newProgram(programName);
    if (
      !(await editList(
        { list: 'coursePrograms', items: [...coursePrograms, program] },
        `課程「${program.name}」を足す`,
      ))
    )
      return;
    onSelect(program.id);
    setAdding(false);
    setName('');
  };

  const leave = () => {
    setAdding(false);
    setName('');
  };

  return (
    <div className="qx-curriculum-programs">
      <PanelCard title="課程・学科">
        {coursePrograms.length === 0 && !adding && <p className="qx-muted">まだ課程がありません。</p>}
        {coursePrograms.length > 0 && (
          <ul className="qx-program-list">
            {coursePrograms.map((program) => (
              <li key={program.id}>
                <button
                  type="button"
                  className="qx-program-button"
                  aria-pressed={program.id === selectedId}
                  onClick={() => onSelect(program.id)}
                >
                  <span className="qx-program-name">{program.name || '（名前なし）'}</span>
                  <span className="qx-program-total">{programTotal(program, subjects)}h</span>
                </button>
              </li>
            ))}
          </ul>
        )}
        {adding ? (
          <div className="qx-program-add">
            <p id={hintId} className="qx-hint">
              教育課程表は学年ごとに作ることが多いため、課程名には学年も入れてください。例: 1年普通科
            </p>
            <input
              className="qx-input"
              aria-label="課程名"
              aria-describedby={hintId}
              placeholder="課程名を入力（例：1年普通科）"
              autoFocus
              value={name}
              onChange={(event) => setName(event.target.value)}
              onKeyDown={onActionKeys({ onEnter: () => void addProgram(name), onEscape: leave })}
            />
            <div className="qx-button-row">
              <button
                type="button"
                className="qx-button qx-button-primary qx-button-small"
                disabled={!name.trim()}
                onClick={() => void addProgram(name)}
              >
                追加
              </button>
              <button type="button" className="qx-button qx-button-small" aria-label="やめる" onClick={leave}>
                ✕
              </button>
            </div>
          </div>
        ) : (
          <button
            type="button"
            className="qx-button qx-button-small qx-add-program"
            onClick={() => setAdding(true)}
          >
            + 課程を追加
          </button>
        )}
      </PanelCard>

      {departmentsLeft.length > 0 && (
        <PanelCard title="よく使う学科">
          <div className="qx-chip-row">
            {departmentsLeft.map((department) => (
              <button
                key={department}
                type="button"
                className="qx-chip"
                aria-label={`課程「${department}」を足す`}
                onClick={() => void addProgram(department)}
              >
                {department}
              </button>
            ))}
          </div>
        </PanelCard>
      )}
    </div>
  );
}
