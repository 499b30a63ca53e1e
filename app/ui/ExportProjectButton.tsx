// The button "ファイルに書き出す" where a page offers to keep a copy before
// or after its work; disabled until the project has been read.

import { DownloadIcon } from './icons';
import { useExportProject } from './useExportProject';

export function ExportProjectButton({ withIcon = false }: { withIcon?: boolean }) {
  const { exportProject, canExport } = useExportProject();
  return (
    <button type="button" className="qx-button" disabled={!canExport} onClick={() => void exportProject()}>
      {withIcon && <DownloadIcon />}
      ファイルに書き出す
    </button>
  );
}
