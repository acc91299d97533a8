/*
 * Records each Check in the four parallel lists of ScoreHistory at index Counter1 and then
 * advances that index, wrapping to 0 after LastIndex. record works out the percentage score and
 * the mean of every score from index 0 to the new entry. It stores the time as 600 - t, or NoTime
 * when the score is not 100, and averages the times of every timed entry so far. Because the
 * averages look back only to index 0, they cover the entries since the last wrap or EmptyGraph.
 * FillGraph does not compute anything: it copies a fixed block of already-averaged entries.
 */
#include "quiz/ScoreHistory.h"

namespace {

// The demonstration history: every drawing case in 30 entries (scores of 0
// and 100, entries without a time, times beyond ten minutes, end bars).
constexpr int DemoFirst = 100;
constexpr int DemoEntries = 30;
constexpr std::array<double, DemoEntries> DemoScores = {
    100, 100, 0, 100, 50, 0, 100, 100, 0, 0, 25, 33, 75, 60, 50,
    30, 100, 100, 100, 50, 0, 25, 0, 100, 0, 100, 100, 100, 100, 100};
constexpr std::array<double, DemoEntries> DemoTimes = {
    -240, 300, 800, 360, 800, 800, 180, 120, 800, 800, 800, 800, 800, 800, 800,
    800, -240, 325, -240, 800, 800, 800, 800, -240, 800, 590, -240, 300, 400, 300};
constexpr std::array<double, DemoEntries> DemoAverageScores = {
    100, 100, 66.6666667, 70, 58, 41.66666667, 50, 56.25, 50, 45,
    43.18181818, 42.33333333, 44.84615385, 45.92857143, 46.2, 45.1875, 48.41176471, 51.27777778,
    53.84210526, 53.65, 51.0952381, 49.90909091, 47.73913043, 49.91666667, 47.92, 49.92307692,
    51.77777778, 53.5, 55.10344828, 56.6};
constexpr std::array<double, DemoEntries> DemoAverageTimes = {
    -240, 30, 30, 140, 140, 140, 150, 144, 144, 144, 144, 144, 144, 144, 144,
    144, 80, 115, 70.625, 70.625, 70.625, 70.625, 70.625, 36.11111111, 36.11111111,
    91.5, 61.36363636, 81.25, 105.7692308, 162.5};

} // namespace

ScoreHistory::Entry ScoreHistory::record(int ticks, int numInts, double secondsSinceNew)
{
    const int n = Counter1;
    Entry entry;
    // Each interval and each note counts once, out of 2 × numInts answers: with numInts 4 and 7
    // ticks, the score is 7 / 8 × 100 = 87.5.
    Scores[n] = static_cast<double>(ticks) / (2.0 * numInts) * 100.0;
    entry.score = Scores[n];

    double sum = 0;
    // Older data above n is ignored, so after a wrap or EmptyGraph the mean starts again: scores
    // 100 then 50 give 75.
    for (int j = 0; j <= n; ++j)
        sum += Scores[j];
    AverageScores[n] = sum / (n + 1);
    entry.averageScore = AverageScores[n];

    if (Scores[n] == 100.0) {
        entry.full = true;
        entry.seconds = secondsSinceNew;
        // Stored inverted: 90 seconds becomes 510.
        TimeTo100s[n] = 600.0 - secondsSinceNew;
    } else {
        TimeTo100s[n] = NoTime;
    }

    int k = 0;
    double total = 0;
    for (int j = 0; j <= n; ++j) {
        // Only stored values below 600 count, which means times above zero; NoTime (800) never
        // counts. Times of 90 and 150 give a total of 240 and k = 2, so the average is 120 and 480
        // is stored.
        if (TimeTo100s[j] < 600.0) {
            total += 600.0 - TimeTo100s[j];
            ++k;
        }
    }
    if (k > 0) {
        entry.hasAverageTime = true;
        entry.averageSeconds = total / k;
        Average100s[n] = 600.0 - total / k;
    } else {
        Average100s[n] = NoTime;
    }

    // Indexes 991 to 1000 are never written here.
    Counter1 = n < LastIndex ? n + 1 : 0;
    return entry;
}

void ScoreHistory::FillGraph()
{
    // The next record goes to index 130. The averages are stored as given, for example (100 + 100
    // + 0) / 3 = 66.67 for the third entry. A stored -240 stands for a time of 840 seconds.
    Counter1 = DemoFirst + DemoEntries;
    for (int j = 0; j < DemoEntries; ++j) {
        Scores[DemoFirst + j] = DemoScores[j];
        TimeTo100s[DemoFirst + j] = DemoTimes[j];
        AverageScores[DemoFirst + j] = DemoAverageScores[j];
        Average100s[DemoFirst + j] = DemoAverageTimes[j];
    }
}
