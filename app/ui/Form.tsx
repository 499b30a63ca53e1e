// A form as the pages use it: the page checks the fields itself (no browser
// validation), a submit never reloads the page, and the Enter that confirms
// an input-method conversion never submits it.

import '../assets/setup.css';
import type { ReactNode, Ref } from 'react';
import { blockComposingEnter } from './keys';

export interface FormProps {
  /** Runs on submit; a promise it answers is not awaited. */
  onSubmit: () => unknown;
  className?: string;
  formRef?: Ref<HTMLFormElement>;
  children: ReactNode;
}

export function Form({ onSubmit, className = 'qx-setup-form', formRef, children }: FormProps) {
  return (
    <form
      ref={formRef}
      className={className}
      noValidate
      onKeyDown={blockComposingEnter}
      onSubmit={(event) => {
        event.preventDefault();
        void onSubmit();
      }}
    >
      {children}
    </form>
  );
}
