// "/timetable": builds the timetable with either method and corrects it by hand on the board.

import '../../assets/board.css';
import { useEffect, useRef } from 'react';
import { useNavigate, useSearchParams } from 'react-router';
import { wantsAutoBuild } from '../../builder/solverMethod';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { PageFrame } from '../../ui/PageFrame';
import { useProgress } from '../../ui/useProgress';
import { useRoomEdit } from '../../ui/RoomEditor';
import { BuildBar } from './BuildBar';
import { BusyOverlay } from './BusyOverlay';
import { OptionMaker } from './OptionMaker';
import { OptionsPanel } from './OptionsPanel';
import { PreviewBanner } from './PreviewBanner';
import { StartNotice } from './StartNotice';
import { TimetableBoard } from './TimetableBoard';
import { useBuilder } from './useBuilder';
import { useOptionActions, useOptionState } from './useOptions';
import { useTimetableBoard } from './useTimetableBoard';

export default function TimetableBuilderPage() {
  const { state } = useTimetableStore();
  const progress = useProgress();
  const options = useOptionState();
  const board = useTimetableBoard({
    preview: options.previewed?.timetable,
    previewId: options.previewed?.id,
    diff: options.diff,
  });
  const roomEdit = useRoomEdit();
  const builder = useBuilder(board.clearSelection);
  const optionActions = useOptionActions(options, builder, board.clearSelection);
  const { session } = builder;
  const newMethodActive = session.method === 'new' && session.engine !== 'no';
  const busy = session.busy !== null;
  const buildable = state.classes.length > 0 && state.assignments.length > 0;
  const optionProps = {
    options,
    actions: optionActions,
    busy,
    hasTimetable: state.timetable.length > 0,
  };

  // ?auto=true builds once on arrival, on an empty timetable, and leaves the address clean.
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const autoHandled = useRef(false);
  const auto = wantsAutoBuild(params.get('auto'));
  useEffect(() => {
    if (!auto || !state.hydrated || autoHandled.current) return;
    autoHandled.current = true;
    navigate('/timetable', { replace: true });
    if (state.timetable.length === 0 && state.classes.length > 0 && state.assignments.length > 0)
      void builder.build('fresh');
  }, [
    auto,
    state.hydrated,
    state.timetable.length,
    state.classes.length,
    state.assignments.length,
    navigate,
    builder,
  ]);

  return (
    <PageFrame
      title="時間割を組む"
      description="ボタンを押すと、教員や教室が重ならないように時間割を組みます。組んだ後は、表のコマを押して入れ替えられます。"
      className="qx-builder-page"
    >
      <StartNotice />
      <BuildBar builder={builder} board={board} progress={progress} newMethodActive={newMethodActive}>
        {newMethodActive && buildable && <OptionMaker {...optionProps} />}
        {options.session.base && <OptionsPanel {...optionProps} builder={builder} />}
      </BuildBar>
      <TimetableBoard
        board={board}
        roomEdit={roomEdit}
        busy={busy}
        onEditedByHand={builder.editedByHand}
        previewBanner={<PreviewBanner {...optionProps} />}
      />
      {session.busy && (
        <BusyOverlay
          startedAt={session.busy.startedAt}
          onCancel={builder.cancel}
          optionProgress={options.session.progress}
        />
      )}
    </PageFrame>
  );
}
