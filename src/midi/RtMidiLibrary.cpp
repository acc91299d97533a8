/*
 * Opens librtmidi once and resolves each function of ZARN_RTMIDI_FUNCTIONS into one table that all
 * callers share.
 */
#include "midi/RtMidiLibrary.h"

#include "app/SharedLibrary.h"

const RtMidiLibrary *RtMidiLibrary::get(std::string *problem)
{
    using Opened = SharedLibrary::Loaded<RtMidiLibrary>;
    // Never destroyed: the library's threads may run while the program ends.
    static const Opened *opened = new Opened(
        SharedLibrary::load<RtMidiLibrary>(DefaultLibrary, [](SharedLibrary &lib, RtMidiLibrary &api) {
// Binds each member to the library symbol of the same name.
#define ZARN_RTMIDI_RESOLVE(name) lib.resolve(api.name, #name);
            ZARN_RTMIDI_FUNCTIONS(ZARN_RTMIDI_RESOLVE)
#undef ZARN_RTMIDI_RESOLVE
        }));
    if (problem)
        *problem = opened->problem;
    return opened->table.get();
}
