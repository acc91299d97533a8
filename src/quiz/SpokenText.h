#pragma once

#include "quiz/AnswerSheet.h"
#include "quiz/ScoreHistory.h"

#include <string>

// What a screen reader says about the quiz: the spoken names of intervals
// and settings, and the announcements of marks, scores and playback. They
// follow from the quiz's rules, so they are made here, next to the rules,
// and the window only passes them on. No widget dependency.
namespace spoken {

// "up a major third", "down an octave"; "no answer" for "----" or an
// unknown code.
std::string interval(int code);
// The name of an interval size of 1 to 12 semitones: "minor second" ...
// "octave".
std::string intervalSize(int semitones);

// The settings' sliders: what each value means, in words.
std::string tempo(long beatsPerMinute); // "60 beats per minute"
std::string repeats(int repeats);       // "none", "1 repeat", "2 repeats"
std::string intervalCount(int count);   // "4"

using Marks = AnswerSheet::Marks;

// One answer: interval i (0..9) or note k (0..10), counted from 0.
struct Answer
{
    enum class Kind { Interval, Note } kind;
    int index;
};

// "Interval 2 right", "Note 3 wrong" (numbered from 1, as the student
// counts).
std::string mark(Answer answer, bool right);

// What Practice mode says after the student changed one answer: that
// answer's mark, then every other mark the change turned ("Interval 2 right,
// Note 3 wrong"). Empty when nothing is marked (the given first note changed
// and no mark turned).
std::string markChange(Answer changed, const Marks &before, const Marks &after);

// What "Check" says: the score, the time to 100 % when it was reached, and
// the averages of this pass.
std::string checkResult(const ScoreHistory::Entry &entry);

// The cheat read-out ("+M3  -m2  ") in words: "up a major third, down a
// minor second"; "none" when it is empty.
std::string cheat(const std::string &readOut);

// A new row was made.
std::string newRow(int numInts);

// "Solve" filled in the right answers.
inline const char *const Solved = "Solved: the right answers are filled in";

// Playback.
inline const char *const PlaybackStarted = "Playing the row";
inline const char *const PlaybackEnded = "The row has ended";
inline const char *const PlaybackStopped = "Playback stopped";

} // namespace spoken
