// Scripted rows for the tests of the quiz core, and the orders of notes
// playback gives: shared by the core's tests and the window's.
#pragma once

#include "quiz/Intervals.h"

#include <QList>

#include <deque>
#include <memory>
#include <vector>

// A random value whose draw trunc(25 r - 12) gives v (-12..12).
inline double drawFor(int v)
{
    if (v == -12)
        return 0.0;
    if (v > 0)
        return (v + 12.5) / 25.0;
    if (v < 0)
        return (v + 11.5) / 25.0;
    return 12.3 / 25.0;
}

// The draws of a first-note offset and ten intervals that stay in range (so
// none is turned); asking for more draws than scripted fails the test.
inline intervals::RandomSource scriptedRow(int offset, const std::vector<int> &ints)
{
    auto draws = std::make_shared<std::deque<double>>();
    draws->push_back(drawFor(offset));
    for (int d : ints)
        draws->push_back(drawFor(d));
    return [draws] {
        if (draws->empty()) {
            qWarning("more draws than scripted");
            return 0.5;
        }
        const double r = draws->front();
        draws->pop_front();
        return r;
    };
}

// Rows whose notes are all different, so a note names its place.
inline std::vector<int> risingInts()
{
    return {2, 2, 2, 1, 2, 2, 2, 1, 2, 2};
}

// Places in the row (1 = the first note) of plain playback: 1, 2, ... numInts + 1.
inline QList<int> plainOrder(int numInts)
{
    QList<int> order;
    for (int k = 1; k <= numInts + 1; ++k)
        order << k;
    return order;
}

// Each interval k as `repeat` back-and-forth pairs (k, k + 1).
inline QList<int> pairsOrder(int repeat, int numInts)
{
    QList<int> order;
    for (int k = 1; k <= numInts; ++k)
        for (int p = 0; p < repeat; ++p)
            order << k << k + 1;
    return order;
}
