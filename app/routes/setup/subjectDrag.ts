// Subjects dragged between the curriculum page's palette and its program
// table. The drag carries the subject id under a type of its own, so a drop
// place decides from the drag itself (not from page state that may not have
// caught up yet) whether it takes it.

import { useState, type DragEvent } from 'react';

export type SubjectDragSource = 'palette' | 'table';

const DRAG_TYPES: Record<SubjectDragSource, string> = {
  palette: 'application/x-zorvan-palette-subject',
  table: 'application/x-zorvan-program-subject',
};

export function startSubjectDrag(
  event: DragEvent,
  source: SubjectDragSource,
  subjectId: string,
  name: string,
) {
  event.dataTransfer.setData(DRAG_TYPES[source], subjectId);
  event.dataTransfer.setData('text/plain', name);
  event.dataTransfer.effectAllowed = source === 'palette' ? 'copy' : 'move';
}

/**
 * A drop place for subjects dragged from `source`: whether such a drag is
 * over it, its event handlers, and `onDrop` with the dropped subject's id.
 */
export function useSubjectDropTarget(source: SubjectDragSource, onDrop: (subjectId: string) => void) {
  const [hovered, setHovered] = useState(false);
  const type = DRAG_TYPES[source];
  const carries = (event: DragEvent) => Array.from(event.dataTransfer.types).includes(type);
  return {
    hovered,
    handlers: {
      onDragOver(event: DragEvent) {
        if (!carries(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = source === 'palette' ? 'copy' : 'move';
        setHovered(true);
      },
      onDragLeave() {
        setHovered(false);
      },
      onDrop(event: DragEvent) {
        setHovered(false);
        const subjectId = carries(event) ? event.dataTransfer.getData(type) : '';
        if (!subjectId) return;
        event.preventDefault();
        onDrop(subjectId);
      },
    },
  };
}

/** The classes of a drop place: ready while a drag it takes is under way, hovered while over it. */
export function dropClasses(accepting: boolean, hovered: boolean): string {
  return `${accepting ? ' qx-drop-ready' : ''}${accepting && hovered ? ' qx-drop-hover' : ''}`;
}
