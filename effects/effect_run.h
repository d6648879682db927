#pragma once
// Whether a printer or file run is in progress. Only then do the long picture
// effects hand the event loop a turn, once per row, so the progress window
// stays alive; on the screen they run straight through, and never hand back
// inside a paint.

#include "effects/picture_effects.h"

namespace effects {

// Marks a printer or file run for as long as it lives; runs may nest.
class OutputRun {
  public:
    OutputRun();
    ~OutputRun();
    OutputRun(const OutputRun&) = delete;
    OutputRun& operator=(const OutputRun&) = delete;
    static bool active();
};

// The step the effects are given: veluma::handBack() during an output run
// (which itself does nothing inside a paint), nothing otherwise.
Step output_run_step();

} // namespace effects
