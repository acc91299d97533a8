/*
 * Checks that a file has the RIFF layout of a SoundFont and records where its preset-data
 * sub-chunks lie. readLayout reads the RIFF header, then walks the LIST chunks INFO, sdta and pdta
 * in that order, and hands the pdta list to readPresetData, which fills layout.presetData one
 * sub-chunk after another. Every read seeks to an absolute offset first, so no call relies on
 * where an earlier one left the stream. An empty result means the layout holds; otherwise it is a
 * phrase about the file.
 */
#include "sound/SoundFontLayout.h"

#include <filesystem>
#include <fstream>

namespace sf2 {

namespace {

// An 8-byte header: a 4-byte id, then the size from the next four bytes; start is the payload, so
// a header at 0 gives start 8.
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

std::string readId(std::ifstream &in, std::uint64_t at)
{
    char id[4] = {};
    in.seekg(std::streamoff(at));
    in.read(id, 4);
    // A short read yields an empty id, which matches no expected id.
    return in ? std::string(id, 4) : std::string();
}

bool readPresetData(std::ifstream &in, const Chunk &pdta, Layout &layout)
{
    // Skips the list's own 4-byte type id.
    std::uint64_t at = pdta.start + 4;
    const std::uint64_t end = pdta.start + pdta.size;
    for (int part = 0; part < PresetDataParts; ++part) {
        Chunk &chunk = layout.presetData[std::size_t(part)];
        const std::uint64_t record = RecordSize[std::size_t(part)];
        // Each part must carry its expected id, hold at least one whole record, and end inside the
        // list.
        if (!readChunk(in, at, chunk) || chunk.id != PartId[std::size_t(part)] || chunk.size % record != 0
            || chunk.size < record || chunk.start + chunk.size > end)
            return false;
        at = chunk.start + chunk.size;
    }
    return true;
}

} // namespace

std::string readLayout(const std::string &path, Layout &layout)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return "is not a file";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot be opened";
    const std::uint64_t fileSize = std::filesystem::file_size(path, error);
    Chunk riff;
    if (error || !readChunk(in, 0, riff))
        return "is too short to be a SoundFont";
    if (riff.id != "RIFF" || readId(in, 8) != "sfbk")
        return "is not a SoundFont";
    if (fileSize < riff.start + riff.size)
        return "is truncated";

    std::uint64_t at = riff.start + 4;
    const std::uint64_t end = riff.start + riff.size;
    for (const char *kind : {"INFO", "sdta", "pdta"}) {
        Chunk list;
        if (!readChunk(in, at, list) || list.id != "LIST" || list.start + list.size > end
            || readId(in, list.start) != kind)
            return "is damaged";
        if (std::string(kind) == "pdta") {
            layout.presetDataList = at;
            if (!readPresetData(in, list, layout))
                return "is damaged";
        }
        // Odd-sized chunks are padded to even: size 7 at start 20 leads to the next header at 28.
        at = list.start + list.size + (list.size & 1);
    }
    return {};
}

} // namespace sf2
