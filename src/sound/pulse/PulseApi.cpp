/*
 * Loads the PulseAudio client library once and fills each PulseApi function pointer by its name,
 * keeping the table and any load problem for the life of the process.
 */
#include "sound/pulse/PulseApi.h"

#include "app/SharedLibrary.h"

#include <memory>

namespace {

using Opened = SharedLibrary::Loaded<PulseApi>;

Opened open()
{
    return SharedLibrary::load<PulseApi>(PulseApi::DefaultLibrary, [](SharedLibrary &lib, PulseApi &api) {
#define ZARN_PULSE_RESOLVE(name) lib.resolve(api.name, #name);
        ZARN_PULSE_FUNCTIONS(ZARN_PULSE_RESOLVE)
#undef ZARN_PULSE_RESOLVE
    });
}

} // namespace

const PulseApi *PulseApi::get(std::string *problem)
{
    // Never destroyed: output threads may still run while the program ends.
    static const Opened *opened = new Opened(open());
    // The load problem is handed back on every call, not only the first.
    if (problem)
        *problem = opened->problem;
    return opened->table.get();
}
