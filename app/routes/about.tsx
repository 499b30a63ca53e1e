// "/about": what the application does and where the data stays.

import { AppLink } from '../ui/AppLink';
import { PageFrame } from '../ui/PageFrame';
import { PanelCard } from '../ui/PanelCard';

export default function AboutPage() {
  return (
    <PageFrame
      title="このアプリについて"
      description="学校の時間割を、このパソコンの中で自動で組むためのアプリです。"
    >
      <PanelCard title="できること">
        <ul className="qx-list">
          <li>学級・教室・教員・授業割り当てを入れると、時間割を自動で組みます。</li>
          <li>
            組んだ後は、コマを1つずつ入れ替えて直せます。教員や教室が重なった所（衝突）は、印を付けて知らせます。
          </li>
          <li>クラス別・教員別の表にして、印刷できます。</li>
          <li>教育課程表の書類を作り、Excel のファイルに書き出せます。</li>
        </ul>
      </PanelCard>
      <PanelCard title="時間割の組み方">
        <p>
          曜日と時限を決めてある授業と、合同授業を先に置きます。その後、教員が重ならない、教室が重ならない、授業を入れない時間を避ける、同じ日に同じ科目を重ねない、という条件を見ながら、残りの授業を置いていきます。
        </p>
      </PanelCard>
      <PanelCard title="データの保存">
        <p>
          入れた内容は、このパソコンの中にだけ保存され、外へは送られません。上の「ファイル」から書き出しておくと、控えになり、ほかのパソコンへ移せます。
        </p>
      </PanelCard>
      <p>
        <AppLink to="/">← はじめに戻る</AppLink>
      </p>
    </PageFrame>
  );
}
