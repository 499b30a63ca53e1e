// The one way a file is chosen: a labelled Japanese button that opens the
// hidden file input, so that the control speaks Japanese whatever the
// browser's language ("Choose Files / No file chosen" is never shown).

import { useId, useRef } from 'react';
import { FolderIcon } from './icons';

export interface FileChooseButtonProps {
  /** The file types offered (the input's accept list). */
  accept: string;
  multiple?: boolean;
  /** The button's own text. */
  label?: string;
  /** Id of the field's label: the button is spoken as that label followed by its own text. */
  labelledBy?: string;
  /** Id of the text that says what is chosen. */
  describedBy?: string;
  className?: string;
  /** The files chosen; not called when the chooser is closed without a choice. */
  onFiles: (files: File[]) => void;
}

export function FileChooseButton({
  accept,
  multiple = false,
  label = 'ファイルを選ぶ',
  labelledBy,
  describedBy,
  className,
  onFiles,
}: FileChooseButtonProps) {
  const buttonId = useId();
  const input = useRef<HTMLInputElement>(null);
  return (
    <>
      <input
        ref={input}
        type="file"
        accept={accept}
        multiple={multiple}
        hidden
        aria-labelledby={labelledBy}
        onChange={(event) => {
          const files = [...(event.target.files ?? [])];
          // Emptied at once, so that choosing the same file again (after mending it) reads it again.
          event.target.value = '';
          if (files.length > 0) onFiles(files);
        }}
      />
      <button
        id={buttonId}
        type="button"
        className={`qx-button${className ? ` ${className}` : ''}`}
        aria-labelledby={labelledBy ? `${labelledBy} ${buttonId}` : undefined}
        aria-describedby={describedBy}
        onClick={() => input.current?.click()}
      >
        <FolderIcon />
        {label}
      </button>
    </>
  );
}
