/*
 * Counts the living OutputRun objects, so hand-backs go on until the last of any nested runs has
 * ended.
 */
#include "effects/effect_run.h"

#include "platform/event_loop.h"

namespace effects {

namespace {
int g_runs = 0;
}

OutputRun::OutputRun() {
    ++g_runs;
}
OutputRun::~OutputRun() {
    --g_runs;
}
bool OutputRun::active() {
    return g_runs > 0;
}

Step output_run_step() {
    if (!OutputRun::active()) return {};
    return [] { veluma::handBack(); };
}

} // namespace effects
