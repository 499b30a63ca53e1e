// Small pieces the two course-program tables share.

import { Fragment } from 'react';

/** A sum as the tables show it: empty for 0. */
export function shownNumber(value: number): string {
  return value === 0 ? '' : String(value);
}

export function LabelLines({ lines }: { lines: string[] }) {
  return (
    <>
      {lines.map((line, index) => (
        <Fragment key={index}>
          {index > 0 && <br />}
          {line}
        </Fragment>
      ))}
    </>
  );
}
