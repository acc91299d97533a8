// The note clock on its own, without a window: the order of the notes in
// every playback manner, tempo and repeat changes in the middle of a row,
// Stop in every state, the grid its ticks keep, and the preview of the ticks
// ahead.
#include "CoreScripts.h"
#include "quiz/NoteClock.h"
#include "quiz/ToneRow.h"

#include <QTest>

#include <set>

using State = NoteClock::State;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(State)

namespace {

// A row whose notes all differ (rising from note 62), so that a note names
// its place in the row.
ToneRow risingRow()
{
    std::array<bool, 12> allowed{};
    allowed.fill(true);
    ToneRow row;
    row.draw(scriptedRow(-10, risingInts()), allowed, 12, false);
    return row;
}

int placeOf(const ToneRow &row, int note)
{
    for (int k = 1; k <= 11; ++k)
        if (row.ActualNote(k) == note)
            return k;
    return 0;
}

// Plays a script of events on a clock, the way the window would, and keeps
// what a note player would be left with.
struct Run
{
    ToneRow row = risingRow();
    NoteClock clock;
    int numInts = 3;
    NoteClock::TimePoint now{};
    QList<int> started;         // places of the notes started, in order
    std::multiset<int> sounding; // notes started and not stopped yet
    bool startedOverAnother = false;
    int light = -1;
    QString fault;

    void apply(const NoteClock::Step &step)
    {
        for (int note : step.stop)
            if (auto it = sounding.find(note); it != sounding.end())
                sounding.erase(it);
        if (step.start != NoteClock::NoNote) {
            startedOverAnother = startedOverAnother || !sounding.empty();
            sounding.insert(step.start);
            started << placeOf(row, step.start);
            // The light lit is that of the sounding note.
            if (step.light != placeOf(row, step.start) - 1)
                fault = QStringLiteral("light %1 for place %2").arg(*step.light).arg(started.last());
        }
        if (step.light)
            light = *step.light;
    }

    void event(const QString &word)
    {
        const QStringList parts = word.split(u':');
        const QString name = parts[0];
        const int value = parts.value(1).toInt();
        now += 10ms;
        if (name == u"play") {
            apply(clock.play());
            apply(clock.tick(row, numInts, now)); // the first note at once
        } else if (name == u"tick") {
            apply(clock.tick(row, numInts, now));
        } else if (name == u"last") {
            for (int guard = 0; clock.state() == State::Playing && guard < 1000; ++guard)
                apply(clock.tick(row, numInts, now += 10ms));
        } else if (name == u"end") {
            apply(clock.finish(row));
        } else if (name == u"stop") {
            apply(clock.stop(row));
        } else if (name == u"repeat") {
            apply(clock.setRepeat(value));
        } else if (name == u"tempo") {
            clock.setTempo(value, now);
        } else if (name == u"invalidate") {
            clock.invalidate();
        } else {
            fault = QStringLiteral("unknown event ") + word;
        }
    }
};

} // namespace

class TestNoteClock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void events_data()
    {
        QTest::addColumn<int>("numInts");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QList<int>>("started"); // places of the notes started
        QTest::addColumn<State>("state");

        // Every playback manner, played to its end.
        QTest::newRow("plain, 1 interval") << 1 << 0 << "play last end" << QList<int>{1, 2} << State::Idle;
        QTest::newRow("plain, 3 intervals") << 3 << 0 << "play last end" << plainOrder(3) << State::Idle;
        QTest::newRow("plain, 10 intervals") << 10 << 0 << "play last end" << plainOrder(10) << State::Idle;
        for (int repeat = 1; repeat <= 9; ++repeat)
            for (int numInts : {1, 2, 10})
                QTest::addRow("repeat %d, %d intervals", repeat, numInts)
                    << numInts << repeat << "play last end" << pairsOrder(repeat, numInts) << State::Idle;
        QTest::newRow("repeat 2 spelt out")
            << 2 << 2 << "play last end" << QList<int>{1, 2, 1, 2, 2, 3, 2, 3} << State::Idle;

        // Where a row stands after each event.
        QTest::newRow("before any row") << 3 << 0 << "" << QList<int>{} << State::AwaitingNew;
        QTest::newRow("first note") << 3 << 0 << "play" << QList<int>{1} << State::Playing;
        QTest::newRow("last note") << 3 << 0 << "play last" << plainOrder(3) << State::Ending;
        QTest::newRow("played again after its end")
            << 3 << 0 << "play last end play tick" << (plainOrder(3) << 1 << 2) << State::Playing;
        QTest::newRow("a settings change") << 3 << 0 << "play tick stop invalidate" << QList<int>{1, 2}
                                          << State::AwaitingNew;

        // Changes in the middle of a row.
        QTest::newRow("repeat 1 from the second note of a plain row")
            << 3 << 0 << "play tick repeat:1 last end" << (QList<int>{1, 2} << pairsOrder(1, 3)) << State::Idle;
        QTest::newRow("plain from the middle of a pair")
            << 2 << 2 << "play tick repeat:0 last end" << QList<int>{1, 2, 1, 2, 3} << State::Idle;
        QTest::newRow("repeat 2 at the seam of repeat 1")
            << 2 << 1 << "play tick repeat:2 last end" << (QList<int>{1, 2} << pairsOrder(2, 2)) << State::Idle;
        // The clock has stopped ticking: the row ends as it was going to.
        QTest::newRow("repeat change during the last note")
            << 2 << 0 << "play last repeat:1 end" << plainOrder(2) << State::Idle;
        QTest::newRow("tempo change keeps the place")
            << 3 << 0 << "play tick tempo:2140 last end" << plainOrder(3) << State::Idle;
        QTest::newRow("tempo change during the last note")
            << 3 << 0 << "play last tempo:100 end" << plainOrder(3) << State::Idle;

        // Stop in every state.
        QTest::newRow("Stop awaiting New") << 3 << 0 << "invalidate stop" << QList<int>{} << State::Idle;
        QTest::newRow("Stop when idle") << 3 << 0 << "play last end stop" << plainOrder(3) << State::Idle;
        QTest::newRow("Stop while playing") << 3 << 0 << "play tick stop" << QList<int>{1, 2} << State::Idle;
        QTest::newRow("Stop during the last note") << 3 << 0 << "play last stop" << plainOrder(3) << State::Idle;
        QTest::newRow("Stop in a repeated row")
            << 3 << 2 << "play tick tick stop" << QList<int>{1, 2, 1} << State::Idle;
    }

    void events()
    {
        QFETCH(int, numInts);
        QFETCH(int, repeat);
        QFETCH(QString, events);
        QFETCH(QList<int>, started);
        QFETCH(State, state);

        Run run;
        run.numInts = numInts;
        run.clock.setTempo(2100, run.now);
        run.apply(run.clock.setRepeat(repeat));
        for (const QString &word : events.split(u' ', Qt::SkipEmptyParts))
            run.event(word);
        QVERIFY2(run.fault.isEmpty(), qPrintable(run.fault));

        QCOMPARE(run.started, started);
        QCOMPARE(run.clock.state(), state);
        // Each note is stopped before the next one starts.
        QVERIFY(!run.startedOverAnother);
        const bool running = state == State::Playing || state == State::Ending;
        if (running) {
            // The note of the row sounds, and it is the last one started.
            QCOMPARE(run.sounding, std::multiset<int>{run.clock.LastNote()});
            QCOMPARE(placeOf(run.row, run.clock.LastNote()), started.last());
        } else {
            QVERIFY(run.sounding.empty());
            if (!started.isEmpty())
                QCOMPARE(run.light, int(NoteClock::AllLightsOff));
        }
    }

    void ticksKeepTheirGrid_data()
    {
        QTest::addColumn<QString>("events");      // "tick@ms", "tempo:value@ms", "end"
        QTest::addColumn<QList<int>>("dueTimes"); // ms, of each tick and the end

        QTest::newRow("on time") << "tick@0 tick@1000 tick@2000" << QList<int>{0, 1000, 2000};
        QTest::newRow("late ticks keep the grid")
            << "tick@0 tick@1030 tick@2010 tick@3200" << QList<int>{0, 1000, 2000, 3000};
        QTest::newRow("two note lengths late is still on it") << "tick@0 tick@2000" << QList<int>{0, 1000};
        QTest::newRow("later than that starts a new grid")
            << "tick@0 tick@2001 tick@3010" << QList<int>{0, 2001, 3001};
        QTest::newRow("a tempo change waits one new note length from the change")
            << "tick@0 tempo:2140@500 tick@1470 tick@2420" << QList<int>{0, 1460, 2420};
        QTest::newRow("the last note lasts one note length")
            << "tick@0 tick@1000 tick@2000 tick@3000 end" << QList<int>{0, 1000, 2000, 3000, 4000};
        QTest::newRow("a tempo change while it sounds")
            << "tick@0 tick@1000 tick@2000 tick@3000 tempo:100@3100 end" << QList<int>{0, 1000, 2000, 3000, 6000};
    }

    void ticksKeepTheirGrid()
    {
        QFETCH(QString, events);
        QFETCH(QList<int>, dueTimes);
        const ToneRow row = risingRow();
        const NoteClock::TimePoint origin = std::chrono::steady_clock::now();
        NoteClock clock;
        clock.setTempo(2100, origin); // notes of 1000 ms
        clock.setRepeat(0);
        clock.play();
        QList<int> due;
        auto record = [&](const NoteClock::Step &step) {
            QVERIFY(step.due);
            due << int(std::chrono::duration_cast<std::chrono::milliseconds>(*step.due - origin).count());
        };
        for (const QString &word : events.split(u' ')) {
            const QStringList at = word.split(u'@');
            const NoteClock::TimePoint now = origin + std::chrono::milliseconds(at.value(1).toInt());
            if (at[0] == u"tick")
                record(clock.tick(row, 3, now));
            else if (at[0].startsWith(u"tempo:"))
                clock.setTempo(at[0].mid(6).toInt(), now);
            else
                record(clock.finish(row));
        }
        QCOMPARE(due, dueTimes);
    }

    void previewShowsTheTicksAhead_data()
    {
        QTest::addColumn<int>("numInts");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("ticksBefore");
        QTest::newRow("plain, from the start") << 3 << 0 << 0;
        QTest::newRow("plain, from the middle") << 10 << 0 << 4;
        QTest::newRow("repeat 3, mid-pair") << 4 << 3 << 5;
        QTest::newRow("on the last note") << 2 << 0 << 2;
    }

    void previewShowsTheTicksAhead()
    {
        QFETCH(int, numInts);
        QFETCH(int, repeat);
        QFETCH(int, ticksBefore);
        const ToneRow row = risingRow();
        NoteClock::TimePoint now = std::chrono::steady_clock::now();
        NoteClock clock;
        clock.setTempo(2100, now);
        clock.setRepeat(repeat);
        clock.play();
        clock.tick(row, numInts, now);
        for (int t = 0; t < ticksBefore; ++t)
            clock.tick(row, numInts, now += 1000ms);

        const NoteClock before = clock;
        const std::vector<NoteClock::Step> ahead = clock.preview(row, numInts, 200);
        // Previewing changes nothing.
        QCOMPARE(clock.state(), before.state());
        QCOMPARE(clock.position(), before.position());
        QCOMPARE(clock.RepeatToggle(), before.RepeatToggle());
        QCOMPARE(clock.RepeatCount(), before.RepeatCount());
        QCOMPARE(clock.LastNote(), before.LastNote());

        // The ticks that come on time are the ones previewed, then the end.
        std::vector<NoteClock::Step> real;
        while (clock.state() == State::Playing)
            real.push_back(clock.tick(row, numInts, now += 1000ms));
        real.push_back(clock.finish(row));
        QCOMPARE(ahead.size(), real.size());
        for (std::size_t i = 0; i < real.size(); ++i)
            QVERIFY2(ahead[i] == real[i], qPrintable(QStringLiteral("step %1").arg(i)));
        // The end stops the note started last.
        QVERIFY(ahead.size() == 1 || ahead.back().stop[1] == ahead[ahead.size() - 2].start);
        // A shorter look ahead gives the first steps of the same.
        const std::vector<NoteClock::Step> two = before.preview(row, numInts, 2);
        QCOMPARE(two.size(), std::min<std::size_t>(2, real.size()));
        for (std::size_t i = 0; i < two.size(); ++i)
            QVERIFY(two[i] == real[i]);
    }
};

QTEST_GUILESS_MAIN(TestNoteClock)
#include "test_noteclock.moc"
