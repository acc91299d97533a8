/*
 * Walks a SoundFont's RIFF structure and records where the preset data's LIST and its nine parts
 * lie. readLayout checks the outer RIFF header, then the three LIST chunks in fixed order. Along
 * the way it takes the 16-bit sample count from sdta and hands pdta to readPresetData.
 * checkSamples then tests every sample header against that count. Each failure returns a phrase
 * that completes a sentence about the file.
 */
#include "sound/soundfont/SoundFontLayout.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace sf2 {

namespace {

// A chunk header is a 4-byte id and a little-endian size; the data starts 8 bytes after the
// header.
bool readChunk(std::ifstream &in, std::uint64_t at, Chunk &chunk)
{
    unsigned char header[8];
    in.seekg(std::streamoff(at));
    if (!in.read(reinterpret_cast<char *>(header), sizeof header))
        return false;
    chunk.id.assign(reinterpret_cast<char *>(header), 4);
    chunk.size = dword(header + 4);
    chunk.start = at + 8;
    return true;
}

// Returns an empty string when the read fails, so comparisons against an id then fail.
std::string readId(std::ifstream &in, std::uint64_t at)
{
    char id[4] = {};
    in.seekg(std::streamoff(at));
    in.read(id, 4);
    return in ? std::string(id, 4) : std::string();
}

bool readPresetData(std::ifstream &in, const Chunk &pdta, Layout &layout)
{
    // Skips the 4-byte "pdta" form type.
    std::uint64_t at = pdta.start + 4;
    const std::uint64_t end = pdta.start + pdta.size;
    for (int part = 0; part < PresetDataParts; ++part) {
        Chunk &chunk = layout.presetData[std::size_t(part)];
        const std::uint64_t record = RecordSize[std::size_t(part)];
        // Each part must come in the fixed order, hold whole records and at least one of them (the
        // terminal), and stay inside the LIST.
        if (!readChunk(in, at, chunk) || chunk.id != PartId[std::size_t(part)] || chunk.size % record != 0
            || chunk.size < record || chunk.start + chunk.size > end)
            return false;
        at = chunk.start + chunk.size;
    }
    return true;
}

// Every sample header must lie within the sample data: FluidSynth takes
// one that does not, and plays silence for it without a word.
std::string checkSamples(std::ifstream &in, const Chunk &headers, std::uint64_t sampleCount)
{
    // The minus one leaves out the terminal, which is never checked. The part is known to hold at
    // least one record.
    const std::uint64_t records = headers.size / RecordSize[Shdr] - 1; // without the terminal
    std::vector<unsigned char> bytes(std::size_t(records * RecordSize[Shdr]));
    in.seekg(std::streamoff(headers.start));
    if (!in.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(bytes.size())))
        return "is damaged";
    for (std::uint64_t i = 0; i < records; ++i) {
        const unsigned char *record = bytes.data() + i * RecordSize[Shdr];
        const std::uint16_t type = word(record + 44);
        if (type & 0x8000)
            continue; // in the synthesizer's own memory, not in the file
        // Compressed samples (SoundFont 3) are placed in bytes, others in
        // 16-bit samples.
        const std::uint64_t limit = type & 0x10 ? 2 * sampleCount : sampleCount;
        const std::uint32_t start = dword(record + 20), end = dword(record + 24);
        std::string name(reinterpret_cast<const char *>(record), 20);
        // The name is cut at its first NUL byte; a name filling all 20 bytes stays whole.
        name.resize(std::strlen(name.c_str()));
        if (end < start)
            return "is damaged (sample \"" + name + "\" ends before it starts)";
        if (end > limit)
            return "is damaged (sample \"" + name + "\" points beyond the sample data)";
    }
    return {};
}

} // namespace

std::string readLayout(const std::string &path, Layout &layout)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return "is not a file";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string("cannot be opened (") + std::strerror(errno) + ")";
    // Passing error_code keeps the filesystem calls from throwing; any error ends in the "too
    // short" message.
    const std::uint64_t fileSize = std::filesystem::file_size(path, error);
    Chunk riff;
    if (error || !readChunk(in, 0, riff))
        return "is too short to be a SoundFont";
    if (riff.id != "RIFF" || readId(in, 8) != "sfbk")
        return "is not a SoundFont";
    // The file must hold all of what the RIFF header declares.
    if (fileSize < riff.start + riff.size)
        return "is truncated";

    // The RIFF data starts at 8, and the lists start after the 4-byte "sfbk".
    std::uint64_t at = riff.start + 4;
    const std::uint64_t end = riff.start + riff.size;
    std::uint64_t sampleCount = 0;
    for (const char *kind : {"INFO", "sdta", "pdta"}) {
        Chunk list;
        if (!readChunk(in, at, list) || list.id != "LIST" || list.start + list.size > end
            || readId(in, list.start) != kind)
            return "is damaged";
        if (std::string(kind) == "sdta") {
            // The 16-bit samples come first (an empty list holds none).
            Chunk samples;
            // sampleCount stays 0 when smpl is absent or empty, so any file-based sample that ends
            // past 0 is then reported.
            if (list.size >= 12 && readChunk(in, list.start + 4, samples) && samples.id == "smpl"
                && samples.start + samples.size <= list.start + list.size)
                sampleCount = samples.size / 2;
        }
        if (std::string(kind) == "pdta") {
            // This is the offset of the LIST header itself, which is where PresetFont's view stops
            // copying the file.
            layout.presetDataList = at;
            if (!readPresetData(in, list, layout))
                return "is damaged";
        }
        // RIFF pads a chunk with an odd size by one byte, so the next list starts on an even
        // offset.
        at = list.start + list.size + (list.size & 1);
    }
    return checkSamples(in, layout.presetData[Shdr], sampleCount);
}

} // namespace sf2
