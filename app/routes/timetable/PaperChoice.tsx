// The paper the view prints on and the workbook is written for: A4, B4 (the
// JIS size schools post and file) or A3.

import { PAPER_SIZES, type PaperSize } from '../../workbook/paper';

const TITLES: Record<PaperSize, string> = {
  A4: 'A4（210×297 mm）',
  B4: 'B4（JIS・257×364 mm）',
  A3: 'A3（297×420 mm）',
};

export function PaperChoice({ paper, onChange }: { paper: PaperSize; onChange: (paper: PaperSize) => void }) {
  return (
    <div className="qx-segmented" role="group" aria-label="用紙">
      <span className="qx-segmented-label" aria-hidden="true">
        用紙
      </span>
      {PAPER_SIZES.map((size) => (
        <button
          key={size}
          type="button"
          className="qx-button qx-button-small qx-toggle"
          aria-pressed={paper === size}
          title={TITLES[size]}
          onClick={() => onChange(size)}
        >
          {size}
        </button>
      ))}
    </div>
  );
}
