// Why the last build failed, with the setup pages that can mend it.

import { failureTitle } from '../../builder/buildTexts';
import { AppLink } from '../../ui/AppLink';
import { LimitedList } from './LimitedList';
import type { Builder } from './useBuilder';

export function FailurePanel({ builder }: { builder: Builder }) {
  const failure = builder.session.failure!;
  return (
    <div className="qx-alert qx-alert-danger" role="alert">
      <p className="qx-alert-title">{failureTitle(failure.kind)}</p>
      <p>{failure.reason}</p>
      {failure.details.length > 0 && <LimitedList items={failure.details} max={10} />}
      <div className="qx-build-row">
        {failure.kind === 'blocked' && (
          <>
            <AppLink to="/setup/assignments">「授業割り当て」を開く</AppLink>
            <AppLink to="/setup/fixed">「先に決めるコマ」を開く</AppLink>
          </>
        )}
        <button type="button" className="qx-button qx-button-small" onClick={builder.closeFailure}>
          閉じる
        </button>
      </div>
    </div>
  );
}
