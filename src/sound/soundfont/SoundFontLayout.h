#pragma once

#include <array>
#include <cstdint>
#include <string>

// Where the parts of a SoundFont 2 file lie: a RIFF "sfbk" holding three
// LIST chunks, INFO, the samples ("sdta") and the preset data ("pdta"), the
// last made of nine sub-chunks of fixed-size records, each closed by a
// terminal record.
namespace sf2 {

struct Chunk
{
    std::string id;
    std::uint64_t size = 0;
    std::uint64_t start = 0; // offset of the data
};

enum PresetData { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr, PresetDataParts };
inline constexpr std::array<const char *, PresetDataParts> PartId = {
    "phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
inline constexpr std::array<std::uint64_t, PresetDataParts> RecordSize = {38, 4, 10, 4, 22, 4, 10, 4, 46};

struct Layout
{
    std::uint64_t presetDataList = 0; // where the preset data's LIST header begins
    std::array<Chunk, PresetDataParts> presetData;
};

// Empty when the file has a sound layout, else what is wrong as the end of a
// sentence ("is truncated").
std::string readLayout(const std::string &path, Layout &layout);

inline std::uint16_t word(const unsigned char *bytes)
{
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t dword(const unsigned char *bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
           | std::uint32_t(bytes[3]) << 24;
}

inline void setWord(unsigned char *at, std::uint32_t value)
{
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

inline void setDword(unsigned char *at, std::uint32_t value)
{
    setWord(at, value);
    setWord(at + 2, value >> 16);
}

} // namespace sf2
