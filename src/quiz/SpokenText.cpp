/*
 * Builds screen-reader phrases from quiz values. Interval codes become a direction plus a size
 * name, counts take singular or plural forms, and mark changes are found by comparing two Marks.
 * Helpers number answers from 1 and decide which answers carry a mark for the current row length.
 * Score times go through FormatSec and percentText, so they match the read-outs. cheat turns the
 * read-out's names back into codes through intervals::ConvertBackInterval.
 */
#include "quiz/SpokenText.h"

#include "quiz/Intervals.h"
#include "quiz/QuizText.h"

#include <cstdlib>

namespace spoken {

namespace {

// Indexed by semitones - 1, for sizes 1 to 12.
const char *const SizeNames[12] = {"minor second", "major second",   "minor third",  "major third",
                                   "perfect fourth", "tritone",      "perfect fifth", "minor sixth",
                                   "major sixth",  "minor seventh", "major seventh", "octave"};

std::string numbered(Answer answer)
{
    // Index 0 is spoken as "Interval 1".
    return (answer.kind == Answer::Kind::Interval ? "Interval " : "Note ") + std::to_string(answer.index + 1);
}

bool markOf(const Marks &marks, Answer answer)
{
    // std::array::at throws std::out_of_range on a bad index.
    return answer.kind == Answer::Kind::Interval ? marks.interval.at(answer.index) : marks.note.at(answer.index);
}

// Only answers of the row in use carry a mark; the first note never does.
bool isMarked(Answer answer, int numInts)
{
    // With numInts 4, intervals 0 to 3 and notes 1 to 4 carry marks.
    if (answer.kind == Answer::Kind::Interval)
        return answer.index >= 0 && answer.index < numInts;
    return answer.index >= 1 && answer.index <= numInts;
}

} // namespace

std::string intervalSize(int semitones)
{
    return semitones >= 1 && semitones <= 12 ? SizeNames[semitones - 1] : "";
}

std::string interval(int code)
{
    // Code 0 and anything beyond ±12, such as the cleared code 13, read as "no answer". Code 4
    // gives "up a major third" and -12 gives "down an octave".
    if (code == 0 || code < -12 || code > 12)
        return "no answer";
    const int size = std::abs(code);
    // Only "octave" among the size names starts with a vowel, hence "an" for 12 alone.
    return std::string(code > 0 ? "up " : "down ") + (size == 12 ? "an " : "a ") + intervalSize(size);
}

std::string tempo(long beatsPerMinute)
{
    return std::to_string(beatsPerMinute) + " beats per minute";
}

std::string repeats(int repeats)
{
    // Zero and negative counts read "none"; 1 gives "1 repeat" and 3 gives "3 repeats".
    if (repeats <= 0)
        return "none";
    return std::to_string(repeats) + (repeats == 1 ? " repeat" : " repeats");
}

std::string intervalCount(int count)
{
    return std::to_string(count);
}

std::string mark(Answer answer, bool right)
{
    return numbered(answer) + (right ? " right" : " wrong");
}

std::string markChange(Answer changed, const Marks &before, const Marks &after)
{
    std::string text;
    const auto add = [&text](const std::string &part) {
        text += (text.empty() ? "" : ", ") + part;
    };
    // The changed answer's own mark is said first; the two loops below skip it so it is not said
    // twice.
    if (isMarked(changed, after.numInts))
        add(mark(changed, markOf(after, changed)));
    // A changed interval turns the note after it; a changed note, itself and
    // the note after it.
    for (int i = 0; i < after.numInts; ++i) {
        const Answer other{Answer::Kind::Interval, i};
        if ((changed.kind != other.kind || changed.index != i) && before.interval.at(i) != after.interval.at(i))
            add(mark(other, after.interval.at(i)));
    }
    // Notes start at 1 because the first note is given and has no mark.
    for (int k = 1; k <= after.numInts; ++k) {
        const Answer other{Answer::Kind::Note, k};
        if ((changed.kind != other.kind || changed.index != k) && before.note.at(k) != after.note.at(k))
            add(mark(other, after.note.at(k)));
    }
    return text;
}

std::string checkResult(const ScoreHistory::Entry &entry)
{
    // The times end in "sec." or "min." as the read-outs show them.
    std::string text = "Score " + percentText(entry.score);
    if (entry.full)
        text += ", time to 100% " + FormatSec(static_cast<int>(entry.seconds));
    text += ", average score " + percentText(entry.averageScore);
    if (entry.hasAverageTime)
        text += ", average time to 100% " + FormatSec(static_cast<int>(entry.averageSeconds));
    return text;
}

std::string cheat(const std::string &readOut)
{
    std::string text;
    std::string::size_type start = 0;
    // The read-out "+M3  -m2  " splits on single spaces into "+M3", "", "-m2" and "". The empty
    // names are skipped, and the loop ends once start reaches the length.
    while (start < readOut.size()) {
        const std::string::size_type space = readOut.find(' ', start);
        const std::string name = readOut.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (!name.empty())
            text += (text.empty() ? "" : ", ") + interval(intervals::ConvertBackInterval(name));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    return text.empty() ? "none" : text;
}

std::string newRow(int numInts)
{
    // 1 gives "New row of 1 interval".
    return "New row of " + std::to_string(numInts) + (numInts == 1 ? " interval" : " intervals");
}

} // namespace spoken
