#pragma once

// What the fuzzers share: how many actions a run makes and the seed of a
// fresh run, both overridable from the environment.
//   ZARN_FUZZ_ACTIONS=n   number of actions per run
//   ZARN_FUZZ_SEED=s      the seed of the fresh run (default: from the clock)
#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <random>

inline std::uint64_t pickFreshSeed()
{
    const QByteArray env = qgetenv("ZARN_FUZZ_SEED");
    if (!env.isEmpty())
        return env.toULongLong();
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^ std::random_device{}();
}

inline int actionCount(int fallback)
{
    const QByteArray env = qgetenv("ZARN_FUZZ_ACTIONS");
    return env.isEmpty() ? fallback : env.toInt();
}
