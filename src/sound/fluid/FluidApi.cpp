/*
 * Opens the FluidSynth shared library and resolves each function listed in ZARN_FLUID_FUNCTIONS
 * into a FluidApi table. get keeps one result per library name in a map under a mutex, failures
 * included, so later calls return the same table or problem; preload starts a detached thread that
 * calls get once.
 */
#include "sound/fluid/FluidApi.h"

#include "app/SharedLibrary.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Opened = SharedLibrary::Loaded<FluidApi>;

Opened open(const std::string &library)
{
    return SharedLibrary::load<FluidApi>(library, [](SharedLibrary &lib, FluidApi &api) {
// Each listed name resolves the member of that same name.
#define ZARN_FLUID_RESOLVE(name) lib.resolve(api.name, #name);
        ZARN_FLUID_FUNCTIONS(ZARN_FLUID_RESOLVE)
#undef ZARN_FLUID_RESOLVE
    });
}

} // namespace

const FluidApi *FluidApi::get(const std::string &library, std::string *problem)
{
    // Never destroyed: a preload may still be opening the library while the
    // program ends.
    static auto *mutex = new std::mutex;
    static auto *opened = new std::map<std::string, Opened>;
    std::lock_guard lock(*mutex);
    auto it = opened->find(library);
    if (it == opened->end())
        it = opened->emplace(library, open(library)).first;
    if (problem)
        *problem = it->second.problem;
    return it->second.table.get();
}

void FluidApi::preload()
{
    static std::once_flag once;
    std::call_once(once, [] { std::thread([] { get(DefaultLibrary); }).detach(); });
}
