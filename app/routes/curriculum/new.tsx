// "/curriculum/new": a new course-program document from the presets of its
// school type, over the columns chosen here.

import '../../assets/curriculum.css';
import { useId, useState } from 'react';
import { useNavigate } from 'react-router';
import { useCurriculumStore } from '../../ui/CurriculumStoreProvider';
import { SCHOOL_TYPES, SCHOOL_TYPE_LABELS, type GradeColumn, type SchoolType } from '../../curriculum/types';
import { newId } from '../../store/ids';
import { AppLink } from '../../ui/AppLink';
import { PageFrame } from '../../ui/PageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { ColumnEditor } from './ColumnEditor';

const SCHOOL_TYPE_HINTS: Record<SchoolType, string> = {
  highschool_general: '国語・数学・理科など標準的な普通科の教科・科目をプリセット',
  highschool_vocational: '普通科科目に加えて専門教科の行を追加（商業科サンプル付き）',
  juniorhigh: '学習指導要領の標準授業時数をプリセット（単位ではなく授業時数）',
};

const firstColumns = (): GradeColumn[] =>
  [1, 2, 3].map((grade) => ({ id: newId('column'), grade, department: '', course: '' }));

export default function CurriculumNewPage() {
  const { dispatch } = useCurriculumStore();
  const navigate = useNavigate();
  const nameId = useId();
  const [name, setName] = useState(() => `${new Date().getFullYear()}年度 教育課程表`);
  const [schoolType, setSchoolType] = useState<SchoolType>('highschool_general');
  const [columns, setColumns] = useState<GradeColumn[]>(firstColumns);

  function create() {
    const id = newId('doc');
    dispatch({
      type: 'createDocument',
      payload: { id, name: name.trim(), schoolType, gradeColumns: columns },
    });
    navigate(`/curriculum/${encodeURIComponent(id)}`);
  }

  return (
    <PageFrame title="書類を新しく作る">
      <p>
        <AppLink to="/curriculum">← 教育課程表の書類へ戻る</AppLink>
      </p>
      <div className="qx-field">
        <label htmlFor={nameId} className="qx-field-label">
          書類名
        </label>
        <input
          id={nameId}
          className="qx-input qx-cp-name-input"
          value={name}
          placeholder="例: 2026年度 普通科 教育課程表"
          onChange={(event) => setName(event.target.value)}
        />
      </div>
      <fieldset className="qx-cp-types">
        <legend className="qx-field-label">学校種別</legend>
        {SCHOOL_TYPES.map((type) => (
          <label key={type} className={`qx-cp-type${schoolType === type ? ' qx-cp-type-chosen' : ''}`}>
            <input
              type="radio"
              name="schoolType"
              value={type}
              checked={schoolType === type}
              onChange={() => setSchoolType(type)}
            />
            <span className="qx-cp-type-title">{SCHOOL_TYPE_LABELS[type]}</span>
            <span className="qx-cp-type-desc">{SCHOOL_TYPE_HINTS[type]}</span>
          </label>
        ))}
      </fieldset>
      <PanelCard
        title="学年・学科・コース"
        description="まず学年を作り、その中に学科、さらに必要なコースを追加してください。コース名が不要なら空欄でも構いません。"
      >
        <ColumnEditor
          columns={columns}
          onAdd={(fields) => setColumns((list) => [...list, { id: newId('column'), ...fields }])}
          onUpdate={(id, patch) =>
            setColumns((list) => list.map((column) => (column.id === id ? { ...column, ...patch } : column)))
          }
          onDelete={(ids) =>
            setColumns((list) => {
              const rest = list.filter((column) => !ids.includes(column.id));
              return rest.length > 0 ? rest : list;
            })
          }
        />
      </PanelCard>
      <div className="qx-button-row">
        <button
          type="button"
          className="qx-button qx-button-primary"
          disabled={name.trim() === '' || columns.length === 0}
          onClick={create}
        >
          作成する
        </button>
        <AppLink to="/curriculum" className="qx-button">
          やめる
        </AppLink>
      </div>
    </PageFrame>
  );
}
