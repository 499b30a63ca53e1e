// The start page's last line: where the data stays, and the page about the application.

import { AppLink } from '../ui/AppLink';

export function Footnote() {
  return (
    <p className="qx-footnote">
      入れたデータは、このパソコンの中だけに保存され、外へは送られません。
      <AppLink to="/about">このアプリについて</AppLink>
    </p>
  );
}
