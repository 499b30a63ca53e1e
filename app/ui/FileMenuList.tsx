// The items of the "ファイル" menu: export, import, sample data, start from a
// course program, clear everything. Loaded when the menu is first pointed at,
// focused or opened.

import type { ReactNode } from 'react';
import { useAppActions } from './appActions';
import { BinIcon, DocumentScanIcon, DownloadIcon, FlaskIcon, UploadIcon } from './icons';
import { preloadPage } from './preload';
import { useExportProject } from './useExportProject';
import { LEAVES_THROUGH_GUARD, useLeaveTo } from './unsavedChanges';

const START_FROM_PROGRAM = '/start/curriculum';

export interface FileMenuListProps {
  id: string;
  open: boolean;
  /** Closes the menu and gives focus back to its button; then runs the item. */
  choose: (run: () => unknown) => () => void;
}

export default function FileMenuList({ id, open, choose }: FileMenuListProps) {
  const { openImport, loadSample, resetAll } = useAppActions();
  const { exportProject, canExport } = useExportProject();
  const leaveTo = useLeaveTo();

  const item = (
    label: string,
    icon: ReactNode,
    run: () => unknown,
    options: { disabled?: boolean; danger?: boolean; note?: string } = {},
  ) => (
    <li role="none">
      <button
        type="button"
        role="menuitem"
        className={`qx-menu-item${options.danger ? ' qx-menu-item-danger' : ''}`}
        disabled={options.disabled}
        onClick={choose(run)}
      >
        {icon}
        <span className="qx-menu-item-text">
          <span>{label}</span>
          {options.note && <span className="qx-menu-item-note">{options.note}</span>}
        </span>
      </button>
    </li>
  );

  return (
    <ul id={id} role="menu" aria-label="ファイル" className="qx-menu" hidden={!open}>
      {item('ファイルに書き出す', <DownloadIcon />, exportProject, {
        disabled: !canExport,
        note: '控えを残す・ほかのパソコンへ移すときに使います。ファイルには教員名が入ります。',
      })}
      {item('ファイルから読み込む', <UploadIcon />, openImport)}
      {item('サンプルデータを入れる', <FlaskIcon />, loadSample)}
      <li role="none">
        <a
          role="menuitem"
          href={START_FROM_PROGRAM}
          className="qx-menu-item"
          {...LEAVES_THROUGH_GUARD}
          onMouseEnter={() => preloadPage(START_FROM_PROGRAM)}
          onFocus={() => preloadPage(START_FROM_PROGRAM)}
          onClick={(event) => {
            event.preventDefault();
            choose(() => leaveTo(START_FROM_PROGRAM))();
          }}
        >
          <DocumentScanIcon />
          <span className="qx-menu-item-text">教育課程表から始める</span>
        </a>
      </li>
      <li role="separator" className="qx-menu-separator" />
      {item('すべて消す', <BinIcon />, resetAll, { danger: true })}
    </ul>
  );
}
