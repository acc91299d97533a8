// The quiz core without any widget: the row's cleared and "Start on C"
// states, marking the answers, and scoring Checks into the history.
#include "CoreScripts.h"
#include "quiz/AnswerSheet.h"
#include "quiz/Quiz.h"
#include "quiz/ToneRow.h"

#include <QTest>

#include <deque>
#include <memory>

namespace {

std::array<bool, 12> allSizes()
{
    // Value-initialised to all false, then filled, so all 12 sizes are allowed.
    std::array<bool, 12> allowed{};
    allowed.fill(true);
    return allowed;
}

ToneRow drawnRow(int offset, const std::vector<int> &ints)
{
    ToneRow row;
    // The last argument is false, so the row is drawn on its own first note; aRowMadeWithStartOnC
    // passes true to draw it on C.
    row.draw(scriptedRow(offset, ints), allSizes(), 12, false);
    return row;
}

// The row the marking table answers: 72, 76, 75, 82, 84, ... (note indices
// 16, 20, 19, 26, 28).
const std::vector<int> MarkedRow = {4, -1, 7, 2, 2, -2, 2, -2, 2, -2};

// Writes '1' for each true mark and '0' for each false one, in order; for example {true, true,
// false} gives "110".
QString ticks(const std::vector<bool> &marks)
{
    QString s;
    for (bool m : marks)
        s += m ? u'1' : u'0';
    return s;
}

} // namespace

class TestQuizCore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowStates_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("first");     // NOffset(0)
        QTest::addColumn<int>("startOnC");  // StartOnC
        QTest::addColumn<bool>("cleared");

        // Drawn with offset -5: NOffset(0) is -5 and StartOnC is 0. Switching on makes NOffset(0)
        // 0 and saves -5 in StartOnC; switching off restores -5 and leaves StartOnC at -5.
        QTest::newRow("as drawn") << "" << -5 << 0 << false;
        QTest::newRow("Start on C switched on") << "on" << 0 << -5 << false;
        QTest::newRow("on and off again") << "on off" << -5 << -5 << false;
        // Off without on first puts back what was saved last: nothing yet.
        QTest::newRow("switched off only") << "off" << 0 << 0 << false;
        // Clearing sets the first offset to 13 and StartOnC to 0. After "on", the saved -5 stays
        // in StartOnC.
        QTest::newRow("cleared") << "clear" << 13 << 0 << true;
        QTest::newRow("cleared after Start on C") << "on clear" << 13 << -5 << true;
    }

    void rowStates()
    {
        QFETCH(QString, events);
        QFETCH(int, first);
        QFETCH(int, startOnC);
        QFETCH(bool, cleared);

        ToneRow row = drawnRow(-5, MarkedRow);
        // A copy of the row as drawn, taken before any event, so the notes and offsets afterwards
        // can be compared with it.
        const ToneRow drawn = row;
        // Any word other than "clear" calls setStartOnC(e == "on"), so "off" switches it off.
        for (const QString &e : events.split(u' ', Qt::SkipEmptyParts)) {
            if (e == u"clear")
                row.clear();
            else
                row.setStartOnC(e == u"on");
        }
        QCOMPARE(row.NOffset(0), first);
        QCOMPARE(row.StartOnC(), startOnC);
        QCOMPARE(row.isCleared(), cleared);
        // Notes are checked for 1 to 11, but offsets and intervals only for 1 to 10, because
        // MarkedRow holds ten steps.
        for (int k = 1; k <= 11; ++k) {
            // "Start on C" moves no note; a cleared row has the base note everywhere.
            QCOMPARE(row.ActualNote(k), cleared ? 72 : drawn.ActualNote(k));
            if (k <= 10) {
                QCOMPARE(row.NOffset(k), cleared ? 13 : drawn.NOffset(k));
                QCOMPARE(row.DisplayInterval(k - 1), cleared ? 0 : 12 - drawn.NOffset(k));
            }
        }
        // A cleared row starts on 72, which is note index 72 - 56 = 16, and has guide -16, the
        // same as the "C" row in guide_data.
        if (cleared) {
            QCOMPARE(row.ActualNote(0), 72);
            QCOMPARE(row.noteIndex(0), 16);
            QCOMPARE(row.guideIndex(), -16);
        }
    }

    void aRowMadeWithStartOnC()
    {
        ToneRow row;
        // Made with Start on C: the notes are built from C (note 1 is 72), while StartOnC keeps
        // the drawn offset -5.
        row.draw(scriptedRow(-5, MarkedRow), allSizes(), 12, true);
        QCOMPARE(row.ActualNote(1), 72);
        QCOMPARE(row.StartOnC(), -5);
        // Switched off, the row's first offset is the drawn one again,
        // although the notes were made on C.
        row.setStartOnC(false);
        QCOMPARE(row.NOffset(0), -5);
        QCOMPARE(row.ActualNote(1), 72);
    }

    void guide_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("guide");
        // noteIndex(0) is 72 + offset - 56, so -5 gives 11 and guide -11, -12 gives 4 and guide
        // -4, and 0 gives 16 and guide -16. For -6 the index is 10, but the guide stays -11.
        QTest::newRow("G, a natural") << -5 << -11;
        QTest::newRow("G flat is written as G") << -6 << -11;
        QTest::newRow("C an octave lower") << -12 << -4;
        QTest::newRow("C") << 0 << -16;
    }

    void guide()
    {
        QFETCH(int, offset);
        QFETCH(int, guide);
        const ToneRow row = drawnRow(offset, MarkedRow);
        QCOMPARE(row.noteIndex(0), 72 + offset - 56);
        QCOMPARE(row.guideIndex(), guide);
    }

    void marking_data()
    {
        QTest::addColumn<QList<int>>("chosen"); // codes of intervals 0..3
        QTest::addColumn<QList<int>>("written"); // note indices of notes 0..4
        QTest::addColumn<QString>("intervalTicks");
        QTest::addColumn<QString>("noteTicks"); // notes 1..4
        QTest::addColumn<int>("tally");

        // These are the note indices of the offset-0 row. Their steps, 4, -1, 7 and 2, equal the
        // first four codes of MarkedRow.
        const QList<int> right{16, 20, 19, 26, 28};
        // The tally is one per right interval plus one per right note: 4 + 4 = 8.
        QTest::newRow("all right") << QList<int>{4, -1, 7, 2} << right << "1111" << "1111" << 8;
        // A note is marked right when its step from the note before it equals the code the student
        // chose. Here 26 to 29 is 3, and 3 was chosen, so all four notes pass: 3 + 4 = 7.
        QTest::newRow("three intervals right, notes after the student's own")
            << QList<int>{4, -1, 7, 3} << QList<int>{16, 20, 19, 26, 29} << "1110" << "1111" << 7;
        // Chosen 3 but written 26 to 28, a step of 2: both the interval and the note after it are
        // wrong, giving 3 + 3 = 6.
        QTest::newRow("a wrong interval and the right note after it")
            << QList<int>{4, -1, 7, 3} << right << "1110" << "1110" << 6;
        // The steps 3, -2, 5 and 1 match the wrong choices, so every note passes and no interval
        // does, giving 4.
        QTest::newRow("every interval wrong, every note after them")
            << QList<int>{3, -2, 5, 1} << QList<int>{16, 19, 17, 22, 23} << "0000" << "1111" << 4;
        // The first note is not marked, so a row begun on index 10 with the same steps scores the
        // full 8.
        QTest::newRow("started on another note") << QList<int>{4, -1, 7, 2}
                                                 << QList<int>{10, 14, 13, 20, 22} << "1111" << "1111" << 8;
        QTest::newRow("the direction counts")
            << QList<int>{-4, -1, 7, 2} << QList<int>{16, 12, 11, 18, 20} << "0111" << "1111" << 7;
        // Code 100 stands for no answer. The step 16 to 20 does not match it, so both interval 0
        // and note 1 fail.
        QTest::newRow("no answer is never right, nor the note after it")
            << QList<int>{100, -1, 7, 2} << right << "0111" << "0111" << 6;
        QTest::newRow("nothing answered") << QList<int>{100, 100, 100, 100} << QList<int>{16, 16, 16, 16, 16}
                                          << "0000" << "0000" << 0;
    }

    void marking()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, written);
        QFETCH(QString, intervalTicks);
        QFETCH(QString, noteTicks);
        QFETCH(int, tally);

        const ToneRow row = drawnRow(0, MarkedRow);
        AnswerSheet sheet;
        // A fresh sheet is not Dirty, and any choice or written note makes it Dirty.
        QVERIFY(!sheet.Dirty());
        for (int i = 0; i < chosen.size(); ++i)
            sheet.chooseInterval(i, chosen[i]);
        for (int k = 0; k < written.size(); ++k)
            sheet.writeNote(k, written[k]);
        QVERIFY(sheet.Dirty());

        std::vector<bool> intervals, notes;
        for (int i = 0; i < 4; ++i) {
            intervals.push_back(sheet.intervalRight(i, row));
            notes.push_back(sheet.noteRight(i + 1));
        }
        QCOMPARE(ticks(intervals), intervalTicks);
        QCOMPARE(ticks(notes), noteTicks);
        // The second argument is how many intervals are in use, so with 1 only interval 0 and note
        // 1 count.
        QCOMPARE(sheet.ScoreTally(row, 4), tally);
        // Only the intervals in use count.
        QCOMPARE(sheet.ScoreTally(row, 1), int(intervals[0]) + int(notes[0]));
    }

    void checks_data()
    {
        // Each Check: "ticks@seconds since New"; "new" makes the next row,
        // "mode" selects a mode (a new pass of the history).
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QList<double>>("scores");
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QList<double>>("averageScores");
        QTest::addColumn<QList<double>>("averageTimes");

        QTest::newRow("100 % at once") << QStringList{"8@95.4"} << QList<double>{100} << QList<double>{504.6}
                                       << QList<double>{100} << QList<double>{504.6};
        QTest::newRow("a failed Check, then 100 % on the same row")
            << QStringList{"6@30", "8@95.4"} << QList<double>{75, 100} << QList<double>{800, 504.6}
            << QList<double>{75, 87.5} << QList<double>{800, 504.6};
        QTest::newRow("two rows at 100 %")
            << QStringList{"8@95.4", "new", "8@60"} << QList<double>{100, 100} << QList<double>{504.6, 540}
            << QList<double>{100, 100} << QList<double>{504.6, 600 - (95.4 + 60) / 2};
        QTest::newRow("nothing right") << QStringList{"0@5"} << QList<double>{0} << QList<double>{800}
                                       << QList<double>{0} << QList<double>{800};
        QTest::newRow("a mode change starts a new pass")
            << QStringList{"2@10", "4@20", "mode", "8@30"} << QList<double>{100} << QList<double>{570}
            << QList<double>{100} << QList<double>{570};
        // A clock set back between New and Check: no time enters the average.
        QTest::newRow("clock set back") << QStringList{"8@-10"} << QList<double>{100} << QList<double>{610}
                                        << QList<double>{100} << QList<double>{800};
    }

    void checks()
    {
        QFETCH(QStringList, events);
        QFETCH(QList<double>, scores);
        QFETCH(QList<double>, times);
        QFETCH(QList<double>, averageScores);
        QFETCH(QList<double>, averageTimes);

        // Rows of offset 0 and the marked intervals, one after the other.
        auto draws = std::make_shared<std::deque<double>>();
        // The random source of the Quiz and this lambda share the same deque. Each row must be
        // scripted before makeRow, which takes one draw for the offset and one per MarkedRow step.
        auto scriptRow = [draws] {
            draws->push_back(drawFor(0));
            for (int d : MarkedRow)
                draws->push_back(drawFor(d));
        };
        // The Quiz reads the clock through a reference to `now`, so setting `now` moves its time.
        double now = 1000;
        Quiz quiz([draws] {
            const double r = draws->front();
            draws->pop_front();
            return r;
        }, [&now] { return now; });
        quiz.setIntSelTally(12);
        quiz.setNumInts(4);
        scriptRow();
        quiz.makeRow(allSizes(), false);
        // Times in the events are seconds after this moment, when the row was made.
        double made = now;

        for (const QString &e : events) {
            if (e == u"new") {
                scriptRow();
                made = now;
                quiz.makeRow(allSizes(), false);
                continue;
            }
            if (e == u"mode") {
                quiz.selectMode(true);
                continue;
            }
            // The first n/2 intervals named right and every note written
            // after the true row: n ticks.
            const int n = e.section(u'@', 0, 0).toInt();
            now = made + e.section(u'@', 1).toDouble();
            const ToneRow &row = quiz.row();
            // Intervals below n/2 get the right code and the rest NoAnswer, while all five notes
            // follow the true row. So n/2 intervals and the n/2 notes after them are right: n = 6
            // gives 3 + 3.
            for (int i = 0; i < 4; ++i)
                quiz.answers().chooseInterval(i, i < n / 2 ? row.NOffset(i + 1) : intervals::NoAnswer);
            for (int k = 0; k <= 4; ++k)
                quiz.answers().writeNote(k, row.noteIndex(k));
            const ScoreHistory::Entry entry = quiz.GetScore();
            QCOMPARE(quiz.ScoreTally(), n);
            QCOMPARE(entry.score, n * 12.5);
        }

        const ScoreHistory &h = quiz.history().history();
        // Counter1 is the number of entries in the history. After "mode" only the Checks made
        // since the change remain, so that row expects one entry, 570.
        QCOMPARE(h.Counter1, int(scores.size()));
        for (int j = 0; j < scores.size(); ++j) {
            QCOMPARE(h.Scores[j], scores[j]);
            QCOMPARE(h.TimeTo100s[j], times[j]);
            QCOMPARE(h.AverageScores[j], averageScores[j]);
            QCOMPARE(h.Average100s[j], averageTimes[j]);
        }
    }

    void modeChangeInvalidatesOnlyANewRow_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("invalidates");
        QTest::newRow("at start") << "" << false;
        QTest::newRow("after New") << "new" << true;
        QTest::newRow("after New and the interval count") << "new count" << false;
        QTest::newRow("after a mode change already") << "new mode" << false;
        QTest::newRow("New after the count") << "count new" << true;
    }

    void modeChangeInvalidatesOnlyANewRow()
    {
        QFETCH(QString, events);
        QFETCH(bool, invalidates);
        // No clock or random value matters here; 0.9 and 0.0 only have to be valid.
        Quiz quiz([] { return 0.9; }, [] { return 0.0; });
        quiz.setIntSelTally(12);
        for (const QString &e : events.split(u' ', Qt::SkipEmptyParts)) {
            if (e == u"new")
                quiz.makeRow(allSizes(), false);
            else if (e == u"count")
                quiz.setNumInts(3);
            else
                quiz.selectMode(true);
        }
        // selectMode(false) reports an invalidation only when a new row was made and neither the
        // interval count nor the mode changed after it, as in "new" and "count new".
        QCOMPARE(quiz.selectMode(false), invalidates);
        // Whatever the events, the interval count is no longer dirty after the mode selection.
        QVERIFY(!quiz.NumIntsDirty());
    }

    void aidsOnlyInPractice_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("chosen");    // the code chosen for interval 1
        QTest::addColumn<int>("light");     // the note light 1 sounds; -1 none
        QTest::addColumn<int>("box");       // the note interval box 1 sounds; -1 none
        QTest::addColumn<bool>("keyboard");
        // Row 72, 76, 75, ...: note 1 is 76; "-m2" from it reaches 75, "+P5" 83.
        QTest::newRow("Practice, the right interval") << false << -1 << 76 << 75 << true;
        QTest::newRow("Practice, another interval") << false << 7 << 76 << 83 << true;
        QTest::newRow("Practice, no answer") << false << 100 << 76 << -1 << true;
        QTest::newRow("Test") << true << -1 << -1 << -1 << false;
    }

    void aidsOnlyInPractice()
    {
        QFETCH(bool, test);
        QFETCH(int, chosen);
        QFETCH(int, light);
        QFETCH(int, box);
        QFETCH(bool, keyboard);
        // scriptedRow is used directly as the random source, so makeRow builds the 72, 76, 75, ...
        // row.
        Quiz quiz(scriptedRow(0, MarkedRow), [] { return 0.0; });
        quiz.setIntSelTally(12);
        quiz.makeRow(allSizes(), false);
        quiz.selectMode(test);
        quiz.answers().chooseInterval(1, chosen);
        // In Test mode neither the lights nor the interval boxes return a note, and the keyboard
        // does not play.
        QCOMPARE(quiz.noteOfLight(1).value_or(-1), light);
        QCOMPARE(quiz.noteOfIntervalBox(1).value_or(-1), box);
        QCOMPARE(quiz.keyboardPlays(), keyboard);
        // The eleventh note is the last a light can sound.
        QCOMPARE(quiz.noteOfLight(10).has_value(), !test);
        // Lights 1 to 10 can sound in Practice; light 11 never returns a note, in either mode.
        QVERIFY(!quiz.noteOfLight(11));
    }
};

QTEST_GUILESS_MAIN(TestQuizCore)
#include "test_quizcore.moc"
