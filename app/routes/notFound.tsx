import { AppLink } from '../ui/AppLink';
import { EmptyState } from '../ui/EmptyState';
import { PageFrame } from '../ui/PageFrame';

export default function NotFoundPage() {
  return (
    <PageFrame title="ページが見つかりません">
      <EmptyState
        actions={
          <AppLink to="/" className="qx-button qx-button-primary">
            はじめに戻る
          </AppLink>
        }
      >
        このアドレスのページはありません。上の「はじめに」から開き直してください。
      </EmptyState>
    </PageFrame>
  );
}
