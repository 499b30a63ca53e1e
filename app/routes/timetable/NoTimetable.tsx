import { AppLink } from '../../ui/AppLink';
import { EmptyState } from '../../ui/EmptyState';

/** The empty state of the class and teacher views. */
export function NoTimetable({ text }: { text: string }) {
  return (
    <EmptyState
      actions={
        <>
          <AppLink to="/timetable" className="qx-button qx-button-primary">
            時間割を組む →
          </AppLink>
          <AppLink to="/" className="qx-button">
            はじめに戻る
          </AppLink>
        </>
      }
    >
      {text}
    </EmptyState>
  );
}
