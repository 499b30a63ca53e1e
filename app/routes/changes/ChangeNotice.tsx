// The change notice as printed: for a range of dates, by class (period, the
// lesson as planned, what happens instead, who) and by teacher. Only paper
// shows it; A4 portrait on white in both themes.

import type { ChangesContext } from '../../changes/dayPlan';
import { longDateLabel, shortDateLabel } from '../../changes/dates';
import { noticeByClass, noticeByTeacher } from '../../changes/notice';
import type { IsoDate } from '../../changes/types';

export function ChangeNotice({ ctx, from, to }: { ctx: ChangesContext; from: IsoDate; to: IsoDate }) {
  const byClass = noticeByClass(ctx, from, to);
  const byTeacher = noticeByTeacher(ctx, from, to);
  const range = from === to ? longDateLabel(from) : `${longDateLabel(from)} 〜 ${longDateLabel(to)}`;
  return (
    <section className="qx-print-only qx-ch-notice" aria-label="変更連絡">
      <h2 className="qx-ch-notice-title">変更連絡 {range}</h2>
      {byClass.length === 0 && <p>この期間の変更はありません。</p>}
      {byClass.length > 0 && (
        <>
          <h3 className="qx-ch-notice-head">クラス別</h3>
          <table className="qx-ch-table qx-ch-notice-table">
            <thead>
              <tr>
                <th scope="col">クラス</th>
                <th scope="col">日付</th>
                <th scope="col">時限</th>
                <th scope="col">予定の授業</th>
                <th scope="col">変更</th>
                <th scope="col">担当</th>
              </tr>
            </thead>
            <tbody>
              {byClass.flatMap((c) =>
                c.rows.map((row, i) => (
                  <tr key={`${c.classId}-${i}`}>
                    <th scope="row">{c.label}</th>
                    <td>{shortDateLabel(row.date)}</td>
                    <td>{row.period}限</td>
                    <td>{row.planned}</td>
                    <td>{row.instead}</td>
                    <td>{row.who}</td>
                  </tr>
                )),
              )}
            </tbody>
          </table>
          <h3 className="qx-ch-notice-head">先生別</h3>
          <table className="qx-ch-table qx-ch-notice-table">
            <thead>
              <tr>
                <th scope="col">先生</th>
                <th scope="col">日付</th>
                <th scope="col">時限</th>
                <th scope="col">内容</th>
              </tr>
            </thead>
            <tbody>
              {byTeacher.flatMap((t) =>
                t.rows.map((row, i) => (
                  <tr key={`${t.teacherId}-${i}`}>
                    <th scope="row">{t.name}</th>
                    <td>{shortDateLabel(row.date)}</td>
                    <td>{row.period}限</td>
                    <td>{row.text}</td>
                  </tr>
                )),
              )}
            </tbody>
          </table>
        </>
      )}
    </section>
  );
}
