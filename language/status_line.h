#pragma once
// The status line as the window records it: what it shows is decided in
// these terms (by the core's checks as well as the window), and a change of
// language shows the recorded row again in its kind's colour.
#include "language/text_rows.h"

namespace wavenest {

enum class StatusKind {
    error,     // red
    progress,  // black: work under way
    ready,     // blue: a ready or success state
    kept,      // blue, and left as it is by a change of language (also before anything is shown)
};

struct StatusLineState {
    // What a change of language shows again. A kept text records no row: the
    // one before it stays, and with it the answer to "does the line say that a
    // hotspot runs".
    int row = 0;
    StatusKind kind = StatusKind::kept;
    // The hotspot label (rowIsActive: after the network name, while it is active).
    int hotspotLabelRow = rowNoHotspotActive;
};

}  // namespace wavenest
