/*
 * Opens libjack on the first call and resolves each listed function into one table that every
 * later call returns.
 */
#include "midi/JackLibrary.h"

#include "app/SharedLibrary.h"

const JackLibrary *JackLibrary::get(std::string *problem)
{
    using Opened = SharedLibrary::Loaded<JackLibrary>;
    // Built once under the rules for function-local statics, and never deleted.
    static const Opened *opened =
        new Opened(SharedLibrary::load<JackLibrary>(DefaultLibrary, [](SharedLibrary &lib, JackLibrary &api) {
#define ZARN_JACK_RESOLVE(name) lib.resolve(api.name, #name);
            ZARN_JACK_FUNCTIONS(ZARN_JACK_RESOLVE)
#undef ZARN_JACK_RESOLVE
        }));
    if (problem)
        *problem = opened->problem;
    return opened->table.get();
}
