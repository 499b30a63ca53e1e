// "/setup/": opens the first setup item that is not done yet, without a
// history entry of its own.

import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { setupRedirectTarget } from '../../progress/setupChecklist';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { SetupPageFrame } from '../../ui/SetupPageFrame';

export default function SetupRedirectPage() {
  const { state } = useTimetableStore();
  const navigate = useNavigate();

  useEffect(() => {
    if (state.hydrated) navigate(setupRedirectTarget(state), { replace: true });
  }, [state, navigate]);

  return (
    <SetupPageFrame title="準備する" description="まだ済んでいない項目を開いています。">
      <p role="status">開いています…</p>
    </SetupPageFrame>
  );
}
