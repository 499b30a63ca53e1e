// A router link that preloads its page's code on hover and focus.

import { forwardRef, type ComponentProps } from 'react';
import { Link } from 'react-router';
import { preloadPage } from './preload';

type LinkProps = ComponentProps<typeof Link> & { to: string };

export const AppLink = forwardRef<HTMLAnchorElement, LinkProps>(function AppLink(
  { onMouseEnter, onFocus, to, ...rest },
  ref,
) {
  return (
    <Link
      ref={ref}
      to={to}
      onMouseEnter={(event) => {
        preloadPage(to);
        onMouseEnter?.(event);
      }}
      onFocus={(event) => {
        preloadPage(to);
        onFocus?.(event);
      }}
      {...rest}
    />
  );
});
