/*
 * Builds a SoundFont view that FluidSynth can load as if it were a file holding only one preset.
 * make() uses readLayout to check the file and find the nine preset-data parts, reads those parts
 * into memory and finds the preset by bank and program. presetDataOf copies that preset's zones,
 * the instruments they name and the samples those name, renumbering each link, and wraps the
 * result in a new pdta LIST. read() then shows the file's own bytes up to the old LIST, followed
 * by the new list. The FluidSynth loader callbacks below map names from fileName() to such views
 * and serve reads through PresetFont::read.
 */
#include "sound/soundfont/PresetFont.h"

#include "sound/fluid/FluidApi.h"
#include "sound/soundfont/SoundFontLayout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

namespace {

using sf2::PresetData;
using sf2::setDword;
using sf2::setWord;
using Records = std::array<std::vector<unsigned char>, sf2::PresetDataParts>;

// SoundFont 2 generator numbers whose amount is an index into the next level down: an instrument
// (41) in preset zones, a sample (53) in instrument zones.
constexpr std::uint16_t InstrumentGenerator = 41;
constexpr std::uint16_t SampleGenerator = 53;

// Counts whole records, the terminal record included.
std::size_t count(const Records &records, PresetData part)
{
    return records[part].size() / sf2::RecordSize[part];
}

// No bounds check here; callers keep index below count().
const unsigned char *record(const Records &records, PresetData part, std::size_t index)
{
    return records[part].data() + index * sf2::RecordSize[part];
}

// Appends a record (or the original terminal record) and returns it for
// changes.
unsigned char *append(Records &out, PresetData part, const unsigned char *from)
{
    auto &bytes = out[part];
    bytes.insert(bytes.end(), from, from + sf2::RecordSize[part]);
    // The pointer holds only until the next append to the same part, since the vector may
    // reallocate, so callers finish editing a record before appending another.
    return bytes.data() + bytes.size() - sf2::RecordSize[part];
}

// The input's last record is its terminal; callers then set the indices inside it to fit the
// output.
unsigned char *appendTerminal(Records &out, const Records &in, PresetData part)
{
    return append(out, part, record(in, part, count(in, part) - 1));
}

// Old indices to new, in the order first met.
struct Renumbering
{
    std::map<std::size_t, std::size_t> to;
    std::vector<std::size_t> from;

    // Each new old index gets the next number, so links 7, 3, 7 become 0, 1, 0 and `from` ends as
    // [7, 3], the order in which the lower level must be written.
    std::size_t operator()(std::size_t old)
    {
        const auto [it, added] = to.emplace(old, from.size());
        if (added)
            from.push_back(old);
        return it->second;
    }
};

// One level of zones: the preset's (linking to instruments) or an
// instrument's (linking to samples).
struct Level
{
    PresetData bag, mod, gen;
    std::uint16_t link;     // the generator that names the next level down
    std::size_t linkCount;  // how many there are to name
};

// Copies the zones with bags [first, end) of one level, renumbering what
// the link generator names; false when an index lies out of range.
bool copyZones(const Records &in, Records &out, const Level &level, std::size_t first, std::size_t end,
               Renumbering &links)
{
    // The minus one cannot wrap: readLayout only accepts parts with at least one record. Since end
    // is at most bags, bag + 1 below is always a real record, at worst the terminal.
    const std::size_t bags = count(in, level.bag) - 1; // without the terminal
    if (first > end || end > bags)
        return false;
    for (std::size_t bag = first; bag < end; ++bag) {
        const unsigned char *here = record(in, level.bag, bag);
        const unsigned char *next = record(in, level.bag, bag + 1);
        const std::size_t gens = sf2::word(here), gensEnd = sf2::word(next);
        const std::size_t mods = sf2::word(here + 2), modsEnd = sf2::word(next + 2);
        // A zone's generators and modulators run from its own bag's indices to the next bag's.
        // Both ends must lie within the part, the terminal included.
        if (gens > gensEnd || gensEnd >= count(in, level.gen) || mods > modsEnd || modsEnd >= count(in, level.mod))
            return false;
        unsigned char *copy = append(out, level.bag, here);
        // The copy points at the place in `out` where this zone's generators and modulators are
        // about to be appended.
        setWord(copy, std::uint32_t(count(out, level.gen)));
        setWord(copy + 2, std::uint32_t(count(out, level.mod)));
        for (std::size_t m = mods; m < modsEnd; ++m)
            append(out, level.mod, record(in, level.mod, m));
        for (std::size_t g = gens; g < gensEnd; ++g) {
            unsigned char *generator = append(out, level.gen, record(in, level.gen, g));
            // Only the link generator is renumbered. Its amount, at offset 2, is the index of an
            // instrument or sample.
            if (sf2::word(generator) != level.link)
                continue;
            const std::size_t linked = sf2::word(generator + 2);
            if (linked >= level.linkCount)
                return false;
            setWord(generator + 2, std::uint32_t(links(linked)));
        }
    }
    return true;
}

// The preset data of the one preset at index `preset`, or empty when the
// file's indices do not hold together.
std::vector<unsigned char> presetDataOf(const Records &in, std::size_t preset)
{
    Records out;
    // Counts without the terminals, used as the limits that every link must stay below.
    const std::size_t instruments = count(in, sf2::Inst) - 1;
    const std::size_t samples = count(in, sf2::Shdr) - 1;

    Renumbering usedInstruments;
    unsigned char *header = append(out, sf2::Phdr, record(in, sf2::Phdr, preset));
    // The preset's zones are the first in `out`, so its bag index is 0.
    setWord(header + 24, 0);
    // preset + 1 always exists because make() only passes an index below the count without the
    // terminal. The next header's bag index ends this preset's zones.
    if (!copyZones(in, out, {sf2::Pbag, sf2::Pmod, sf2::Pgen, InstrumentGenerator, instruments},
                   sf2::word(record(in, sf2::Phdr, preset) + 24), sf2::word(record(in, sf2::Phdr, preset + 1) + 24),
                   usedInstruments))
        return {};
    // The terminal header, terminal bag and terminal generator and modulator records close their
    // lists. Each terminal index points one past the last real entry, so the last zone's range
    // ends correctly.
    setWord(appendTerminal(out, in, sf2::Phdr) + 24, std::uint32_t(count(out, sf2::Pbag)));
    unsigned char *bagEnd = appendTerminal(out, in, sf2::Pbag);
    setWord(bagEnd, std::uint32_t(count(out, sf2::Pgen)));
    setWord(bagEnd + 2, std::uint32_t(count(out, sf2::Pmod)));
    appendTerminal(out, in, sf2::Pmod);
    appendTerminal(out, in, sf2::Pgen);

    Renumbering usedSamples;
    // Instruments are written in the order Renumbering gave them, so the one at position i of
    // `from` is the new instrument i that the preset's links already name.
    for (std::size_t instrument : usedInstruments.from) {
        // Offset 20 of an instrument header is its first bag index, which now points at where its
        // zones start in `out`.
        setWord(append(out, sf2::Inst, record(in, sf2::Inst, instrument)) + 20, std::uint32_t(count(out, sf2::Ibag)));
        if (!copyZones(in, out, {sf2::Ibag, sf2::Imod, sf2::Igen, SampleGenerator, samples},
                       sf2::word(record(in, sf2::Inst, instrument) + 20),
                       sf2::word(record(in, sf2::Inst, instrument + 1) + 20), usedSamples))
            return {};
    }
    setWord(appendTerminal(out, in, sf2::Inst) + 20, std::uint32_t(count(out, sf2::Ibag)));
    bagEnd = appendTerminal(out, in, sf2::Ibag);
    setWord(bagEnd, std::uint32_t(count(out, sf2::Igen)));
    setWord(bagEnd + 2, std::uint32_t(count(out, sf2::Imod)));
    appendTerminal(out, in, sf2::Imod);
    appendTerminal(out, in, sf2::Igen);

    // A stereo sample names its other half; kept where that half came along.
    for (std::size_t sample : usedSamples.from) {
        unsigned char *copy = append(out, sf2::Shdr, record(in, sf2::Shdr, sample));
        // Offset 42 holds the linked sample's old index. When that sample was not copied, the link
        // is set to 0.
        const auto other = usedSamples.to.find(sf2::word(copy + 42));
        setWord(copy + 42, other == usedSamples.to.end() ? 0 : std::uint32_t(other->second));
    }
    appendTerminal(out, in, sf2::Shdr);

    // The 12-byte LIST header is "LIST", a size filled in at the end, and "pdta".
    std::vector<unsigned char> list(12);
    std::memcpy(list.data(), "LIST", 4);
    std::memcpy(list.data() + 8, "pdta", 4);
    // Each part becomes an 8-byte chunk header followed by its records. Every record size is even,
    // so no RIFF pad byte is ever needed.
    for (int part = 0; part < sf2::PresetDataParts; ++part) {
        const auto &bytes = out[std::size_t(part)];
        unsigned char chunk[8];
        std::memcpy(chunk, sf2::PartId[std::size_t(part)], 4);
        setDword(chunk + 4, std::uint32_t(bytes.size()));
        list.insert(list.end(), chunk, chunk + 8);
        list.insert(list.end(), bytes.begin(), bytes.end());
    }
    // The LIST size excludes its own id and size field.
    setDword(list.data() + 4, std::uint32_t(list.size() - 8));
    return list;
}

} // namespace

// "path#bank:program", for example "a.sf2#0:5". viewNamed splits the name again at the last '#'
// and ':'.
std::string PresetFont::fileName(const std::string &path, int bank, int program)
{
    return path + '#' + std::to_string(bank) + ':' + std::to_string(program);
}

std::shared_ptr<const PresetFont> PresetFont::make(const std::string &path, int bank, int program,
                                                   std::string &problem)
{
    sf2::Layout layout;
    // readLayout also ensures that every part has at least one record, which the count() - 1 below
    // depends on.
    problem = sf2::readLayout(path, layout);
    if (!problem.empty())
        return nullptr;
    Records in;
    std::ifstream file(path, std::ios::binary);
    for (int part = 0; part < sf2::PresetDataParts; ++part) {
        const sf2::Chunk &chunk = layout.presetData[std::size_t(part)];
        in[std::size_t(part)].resize(chunk.size);
        file.seekg(std::streamoff(chunk.start));
        file.read(reinterpret_cast<char *>(in[std::size_t(part)].data()), std::streamsize(chunk.size));
    }
    // The stream's failure state persists through the loop, so a short read in any part shows up
    // here.
    if (!file) {
        problem = "cannot be read";
        return nullptr;
    }
    const std::size_t presets = count(in, sf2::Phdr) - 1;
    std::size_t preset = 0;
    // A linear search for the first header whose program (offset 20) and bank (offset 22) match.
    // The terminal header is excluded.
    while (preset < presets
           && (sf2::word(record(in, sf2::Phdr, preset) + 20) != program
               || sf2::word(record(in, sf2::Phdr, preset) + 22) != bank))
        ++preset;
    if (preset == presets) {
        problem = "has no preset " + std::to_string(bank) + ':' + std::to_string(program);
        return nullptr;
    }

    auto font = std::make_shared<PresetFont>();
    font->m_presetData = presetDataOf(in, preset);
    if (font->m_presetData.empty()) {
        problem = "is damaged";
        return nullptr;
    }
    font->m_path = path;
    // The bytes before the original pdta LIST header are served from the file unchanged.
    font->m_prefix = layout.presetDataList;
    return font;
}

// An example of the RIFF patch: reading 10 bytes at 6 copies riffSize[2] and riffSize[3] into
// to[0] and to[1]. The whole-file size field is rewritten to the view's size, because the new list
// is usually shorter than the file's own.
bool PresetFont::read(std::FILE *file, std::uint64_t at, unsigned char *to, std::uint64_t count) const
{
    if (at + count > size())
        return false;
    if (at < m_prefix) {
        const std::uint64_t n = std::min(count, m_prefix - at);
        if (fseeko(file, off_t(at), SEEK_SET) != 0 || std::fread(to, 1, n, file) != n)
            return false;
        // The RIFF header's size is that of the view.
        unsigned char riffSize[4];
        setDword(riffSize, std::uint32_t(size() - 8));
        for (std::uint64_t i = std::max<std::uint64_t>(at, 4); i < std::min<std::uint64_t>(at + n, 8); ++i)
            to[i - at] = riffSize[i - 4];
        at += n;
        to += n;
        count -= n;
    }
    if (count > 0)
        std::memcpy(to, m_presetData.data() + (at - m_prefix), count);
    return true;
}

namespace {

// The per-open state that FluidSynth holds as an opaque handle. The shared font keeps the view
// alive while it is open.
struct OpenView
{
    std::shared_ptr<const PresetFont> font;
    std::FILE *file = nullptr;
    std::uint64_t at = 0;
};

// FluidSynth opens a SoundFont once to load it and again each time a preset
// of it is chosen (to read that preset's samples): the last view made
// serves again.
std::shared_ptr<const PresetFont> viewNamed(const std::string &name)
{
    // A one-entry cache, guarded by a mutex because FluidSynth may open views from more than one
    // thread.
    static std::mutex mutex;
    static std::string lastName;
    static std::shared_ptr<const PresetFont> last;
    std::lock_guard lock(mutex);
    if (name == lastName && last)
        return last;
    // rfind takes the last '#' and ':', so a path that contains either of them still splits
    // correctly. Names without both, or with ':' before '#', are refused.
    const std::size_t hash = name.rfind('#');
    const std::size_t colon = name.rfind(':');
    if (hash == std::string::npos || colon == std::string::npos || colon < hash)
        return nullptr;
    int bank = 0, program = 0;
    try {
        bank = std::stoi(name.substr(hash + 1, colon - hash - 1));
        program = std::stoi(name.substr(colon + 1));
    } catch (const std::exception &) {
        return nullptr;
    }
    std::string problem;
    auto font = PresetFont::make(name.substr(0, hash), bank, program, problem);
    // Only successful views are cached, so a failed name is tried again on the next open.
    if (font) {
        lastName = name;
        last = font;
    }
    return font;
}

// A null return reports a failed open to FluidSynth. Otherwise the OpenView belongs to the handle
// until closeView deletes it.
void *openView(const char *name)
{
    auto font = viewNamed(name);
    if (!font)
        return nullptr;
    std::FILE *file = std::fopen(font->path().c_str(), "rb");
    if (!file)
        return nullptr;
    return new OpenView{std::move(font), file, 0};
}

int readView(void *buffer, fluid_long_long_t count, void *handle)
{
    auto *view = static_cast<OpenView *>(handle);
    // A read succeeds whole or fails whole. The position only advances on success.
    if (count < 0 || !view->font->read(view->file, view->at, static_cast<unsigned char *>(buffer), std::uint64_t(count)))
        return FLUID_FAILED;
    view->at += std::uint64_t(count);
    return FLUID_OK;
}

int seekView(void *handle, fluid_long_long_t offset, int origin)
{
    auto *view = static_cast<OpenView *>(handle);
    // The base is the start, the current position or the view's end, depending on the origin.
    const auto base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? fluid_long_long_t(view->at)
                                                                  : fluid_long_long_t(view->font->size());
    // Seeking exactly to the end is allowed, but any position before 0 or past the end is refused.
    if (base + offset < 0 || std::uint64_t(base + offset) > view->font->size())
        return FLUID_FAILED;
    view->at = std::uint64_t(base + offset);
    return FLUID_OK;
}

fluid_long_long_t tellView(void *handle)
{
    return fluid_long_long_t(static_cast<OpenView *>(handle)->at);
}

int closeView(void *handle)
{
    auto *view = static_cast<OpenView *>(handle);
    std::fclose(view->file);
    delete view;
    return FLUID_OK;
}

} // namespace

void PresetFont::useFor(const FluidApi &fluid, fluid_sfloader_t *loader)
{
    // Every open through this loader goes to openView, so only names made by fileName() can load
    // through it.
    fluid.fluid_sfloader_set_callbacks(loader, openView, readView, seekView, tellView, closeView);
}
