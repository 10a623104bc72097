#pragma once

namespace velkin {

// Whether the desktop names a program for web pages (xdg-mime's default for
// text/html). Without one, opening a page starts xdg-open, which then fails
// out of sight.
bool desktopOpensWebPages();

} // namespace velkin
