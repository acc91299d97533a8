/*
 * Computes the graphs' layout and read-out without any widget. series picks one of four history
 * arrays by graph index, even indices are percentages and odd ones times, and shownRange and
 * readoutFirst pick the newest 30 entries. Pointer x maps to a shown position and then to a
 * history index, and readoutAt combines these into window coordinates for the read-out's box,
 * text, drop line, oval and entry number.
 */
#include "stats/GraphModel.h"

namespace graphmodel {

namespace {

int trunc(double v)
{
    return static_cast<int>(v);
}

} // namespace

const Series &series(const ScoreHistory &history, int index)
{
    switch (index) {
    case 0:
        return history.Scores;
    case 1:
        return history.TimeTo100s;
    case 2:
        return history.AverageScores;
    // Any index outside 0..2, negative ones included, gives Average100s.
    default:
        return history.Average100s;
    }
}

Kind kind(int index)
{
    return index % 2 == 0 ? Kind::Percentage : Kind::Time;
}

double scale(int index)
{
    return kind(index) == Kind::Percentage ? 1.0 : TimeScale;
}

ShownRange shownRange(int count)
{
    ShownRange range;
    range.count = count;
    if (count <= 0) {
        range.count = 0;
        return range;
    }
    // count 10 gives first 0 and lastSegment 8; count 45 gives first 15 and lastSegment 28; count
    // 1 gives lastSegment -1, so no segments.
    if (count < ShownEntries) {
        range.first = 0;
        range.lastSegment = count - 2;
    } else {
        range.first = count - ShownEntries;
        range.lastSegment = ShownEntries - 2;
    }
    return range;
}

int readoutFirst(int count)
{
    // count 30 gives 0 and count 45 gives 15, the same as shownRange's first.
    return count < ShownEntries + 1 ? 0 : count - ShownEntries;
}

bool isEmpty(double v)
{
    return v == ScoreHistory::NoTime || v < 0;
}

bool hasEndBar(double v)
{
    return v > -1 && v < 601;
}

bool isBelowRange(double v)
{
    return v < 0;
}

std::optional<int> pointerPosition(int x)
{
    if (x <= 19)
        return std::nullopt;
    // x 20..39 gives 0, 40..59 gives 1; x is at least 20 here, so the truncation never goes
    // negative.
    return trunc((x - 20) * 0.05);
}

std::optional<int> entryAt(int k, int count)
{
    const int e = readoutFirst(count);
    // A position past the shown entries, such as k = 12 when count is 10, gives none.
    if (k < 0 || k >= count - e)
        return std::nullopt;
    return e + k;
}

std::optional<int> entryUnderPointer(int x, int count)
{
    const std::optional<int> k = pointerPosition(x);
    if (!k)
        return std::nullopt;
    return entryAt(*k, count);
}

std::optional<std::string> readoutText(int index, double v)
{
    if (kind(index) == Kind::Percentage)
        return percentText(v);
    // v = 555 gives FormatSec(45); v = -240 gives FormatSec(840) in brackets.
    if (v >= 601)
        return std::nullopt;
    const std::string time = FormatSec(trunc(600 - v));
    // Beyond ten minutes the point sits on the baseline; the brackets say so.
    return v > -1 ? time : "(" + time + ")";
}

std::string entryNumberText(int i)
{
    return std::to_string(i + 1);
}

Readout readoutAt(const ScoreHistory &history, int index, int k)
{
    Readout r;
    const std::optional<int> i = entryAt(k, history.Counter1);
    if (!i)
        return r; // Hide
    const double v = series(history, index)[*i];
    const std::optional<std::string> text = readoutText(index, v);
    if (!text) {
        r.action = Readout::Keep;
        return r;
    }
    // X lies 40 right of positionX(k). For graph 1 and v = 300: B = 260, y = trunc(236 - 49.98) =
    // 186.
    const int X = 70 + 20 * k;
    const int B = baselineRow(index);
    int y = 0;
    if (kind(index) == Kind::Percentage) {
        y = trunc((B - 24) - v);
        r.boxTop = y;
    } else if (v > -1) {
        y = trunc((B - 24) - v * TimeScale);
        r.boxTop = y;
    } else {
        // Beyond ten minutes: the marker sits on the baseline, the box just
        // above the arrow.
        y = B - 24;
        r.boxTop = y - 8;
    }
    r.action = Readout::Show;
    r.value = *text;
    r.number = entryNumberText(*i);
    r.textTop = r.boxTop - 1;
    // Six pixels per character plus 15: "45 sec." is 57 wide.
    r.boxWidth = 6 * static_cast<int>(r.value.size()) + 15;
    r.boxLeft = X + 3;
    // Time boxes are pulled back inside the window's right edge; percentage
    // boxes never move.
    if (kind(index) == Kind::Time && X + r.boxWidth + 5 > 690)
        r.boxLeft = 687 - r.boxWidth;
    r.textLeft = r.boxLeft + 3;
    r.lineX = X + 3;
    // The drop line and the oval start 20 below y; the line runs down to the baseline.
    r.lineTop = y + 20;
    r.lineBottom = B;
    r.ovalLeft = X;
    r.ovalTop = y + 20;
    r.numberLeft = X - 2;
    r.numberTop = B + 1;
    return r;
}

} // namespace graphmodel
