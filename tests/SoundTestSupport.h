#pragma once

// What the tests of the sound share: the SoundFonts installed here, and the
// collecting of a player's reports.
#include "sound/soundfont/SoundFontSearch.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// Every General MIDI SoundFont installed here, each once.
inline std::vector<std::string> installedFonts()
{
    std::vector<std::string> fonts;
    std::set<std::filesystem::path> seen;
    for (const std::string &candidate : soundFontCandidates()) {
        const std::string found = findSoundFont({candidate});
        if (!found.empty() && seen.insert(std::filesystem::canonical(found)).second)
            fonts.push_back(found);
    }
    return fonts;
}

// Empty when none is installed.
inline std::string smallestInstalledFont()
{
    const auto fonts = installedFonts();
    const auto smallest = std::min_element(fonts.begin(), fonts.end(), [](const auto &a, const auto &b) {
        return std::filesystem::file_size(a) < std::filesystem::file_size(b);
    });
    return smallest == fonts.end() ? std::string() : *smallest;
}

// Collects the reports made from a player's worker thread.
struct Reports
{
    std::mutex mutex;
    std::vector<std::string> lines;

    std::function<void(const std::string &)> sink()
    {
        return [this](const std::string &line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        };
    }
    std::vector<std::string> taken()
    {
        std::lock_guard lock(mutex);
        return lines;
    }
};
