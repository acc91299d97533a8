#pragma once

#include <fluidsynth/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct FluidApi;

// One preset of a SoundFont file, seen by FluidSynth as a SoundFont of its
// own.
//
// FluidSynth keeps every zone of every preset it loads, about 2 kB each,
// whether it is ever played or not: TimGM6mb's 2063 instrument zones took
// 5 MB, FluidR3's 2818 nearly 10 MB. The quiz plays one instrument at a
// time, so it loads that one alone.
//
// The view is the file's bytes up to its preset data as they are (header,
// INFO and the samples, which FluidSynth reads from the file as it needs
// them), followed by preset data that holds the one preset, its instruments
// and their sample headers, renumbered.
class PresetFont
{
public:
    // The name under which FluidSynth asks for the view (see useFor).
    static std::string fileName(const std::string &path, int bank, int program);

    // nullptr, with `problem` saying why as the end of a sentence ("is
    // damaged", "has no preset 0:5"), when there is no such view.
    static std::shared_ptr<const PresetFont> make(const std::string &path, int bank, int program,
                                                  std::string &problem);

    // Has FluidSynth's loader open fileName()s as views, and nothing else.
    static void useFor(const FluidApi &fluid, fluid_sfloader_t *loader);

    const std::string &path() const { return m_path; }
    std::uint64_t size() const { return m_prefix + m_presetData.size(); }
    // Reads `count` bytes at `at` of the view; the file is the one at path().
    bool read(std::FILE *file, std::uint64_t at, unsigned char *to, std::uint64_t count) const;

private:
    std::string m_path;
    std::uint64_t m_prefix = 0; // bytes taken from the file as they are
    std::vector<unsigned char> m_presetData; // the whole LIST chunk
};
