#pragma once

#include <QString>

namespace velkin::bench {

// The one QApplication of a window benchmark; offscreen unless
// QT_QPA_PLATFORM says otherwise (e.g. xcb under Xvfb).
void ensureApplication();

// $VELKIN_BENCH_DIR, else a folder in the temporary folder; made when missing.
QString benchFolder();

} // namespace velkin::bench
