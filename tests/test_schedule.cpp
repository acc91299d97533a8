// The schedule that places notes on the output's frames: a row handed over
// ahead keeps its frames whatever the output's buffer, a press is rendered at
// once, and after the output was lost the row goes on at its time, dropping
// what is past, never playing it late. The output is simulated: a server that
// plays 48 frames a millisecond and asks for sound whenever it holds less than
// three quarters of its buffer.
#include "sound/fluid/ScheduledNotes.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <vector>

using namespace std::chrono_literals;
using Clock = ScheduledNotes::Clock;

namespace {

constexpr int Rate = 48000;

// Notes the frame (counted from the first rendered) at which each call came.
class FrameSynth final : public ScheduledNotes::Synth
{
public:
    struct Call
    {
        std::int64_t frame;
        int note;
        int velocity; // 0: note off; -1: all notes off
    };
    void noteOn(int note, int velocity) override { calls.push_back({m_frame, note, velocity}); }
    void noteOff(int note) override { calls.push_back({m_frame, note, 0}); }
    void allSoundsOff() override { calls.push_back({m_frame, -1, -1}); }
    void write(int frames, float *, float *, int) override { m_frame += frames; }

    std::vector<Call> starts() const
    {
        std::vector<Call> on;
        for (const Call &c : calls)
            if (c.velocity > 0)
                on.push_back(c);
        return on;
    }
    std::vector<Call> calls;

private:
    std::int64_t m_frame = 0;
};

// A sound server with a buffer of `buffer` frames, stepped a millisecond at a
// time. While it is lost it neither plays nor asks; it comes back empty.
class Server
{
public:
    // With `rowBuffer`, the buffer grows to that while a row plays, as the
    // player asks of its stream.
    Server(ScheduledNotes &schedule, FrameSynth &synth, int buffer, int rowBuffer = 0)
        : m_schedule(schedule), m_synth(synth), m_buffer(buffer), m_rowBuffer(rowBuffer), m_start(Clock::now())
    {
    }

    Clock::time_point now() const { return m_start + std::chrono::milliseconds(m_ms); }
    qint64 ms() const { return m_ms; }
    // When frame `frame` is heard, in ms from the start.
    double heardMs(std::int64_t frame) const { return m_heardAtZero + double(frame) * 1000.0 / Rate; }

    void step()
    {
        ++m_ms;
        if (m_lost)
            return;
        if (m_holdMs > 0) {
            --m_holdMs;
            m_heardAtZero += 1.0;
            return;
        }
        m_played += Rate / 1000;
        if (m_rendered < m_played) { // ran dry: what comes next is heard later
            m_heardAtZero += double(m_played - m_rendered) * 1000.0 / Rate;
            m_played = m_rendered;
            m_schedule.resync();
        }
        const std::int64_t held = m_rendered - m_played;
        const int buffer = m_rowBuffer > 0 && m_schedule.rowPlaying(now()) ? m_rowBuffer : m_buffer;
        if (held < buffer * 3 / 4) {
            const int frames = int(buffer - held);
            std::vector<float> scratch(std::size_t(frames) * 2);
            m_schedule.render(m_synth, frames, scratch.data(), scratch.data() + 1, 2, now(),
                              std::chrono::microseconds(std::llround((heardMs(m_rendered) - double(m_ms)) * 1000)));
            m_rendered += frames;
        }
    }
    // The server holds its output up for `ms` without asking for sound and
    // without telling (no underrun): everything queued is heard that much
    // later, which its next timing says.
    void holdUp(int ms) { m_holdMs = ms; }
    void run(int ms)
    {
        for (int i = 0; i < ms; ++i)
            step();
    }
    void setLost(bool lost)
    {
        if (lost == m_lost)
            return;
        m_lost = lost;
        if (lost) {
            m_schedule.lostOutput(); // as the player does when it notices
        } else {
            m_played = m_rendered;
            m_heardAtZero = double(m_ms) - double(m_rendered) * 1000.0 / Rate;
        }
    }

private:
    ScheduledNotes &m_schedule;
    FrameSynth &m_synth;
    const int m_buffer;
    const int m_rowBuffer;
    const Clock::time_point m_start;
    qint64 m_ms = 0;
    std::int64_t m_played = 0;   // frames the server has played
    std::int64_t m_rendered = 0; // frames it was given
    double m_heardAtZero = 0;    // ms when frame 0 is (or would have been) heard
    bool m_lost = false;
    int m_holdMs = 0;
};

// A row as the note clock plays it: note k due `periodMs` * k ms after
// `firstMs`, handed over ahead and confirmed at its tick; the first note is
// played by its tick alone, as Play does. The tick after the last note stops
// it. Handed over one period ahead by default; with `aheadMs`, every tick
// hands over all the steps due within that much at once (at least the
// next), as the window does for a player that wants a larger buffer.
// changeAt() makes the ticks after one tick come at another period with
// other notes, as the tempo or repeat slider does mid-row.
class Row
{
public:
    Row(Server &server, ScheduledNotes &schedule, int firstMs, int periodMs = 100, int notes = 20, int aheadMs = 0)
        : m_server(server), m_schedule(schedule), firstMs(firstMs), periodMs(periodMs), notes(notes), aheadMs(aheadMs)
    {
    }
    static int note(int k) { return 60 + k % 12; }
    // The note and due time of tick k as the row plays it now.
    int noteOf(int k) const { return k > m_changeTick ? note(k) + m_shift : note(k); }
    int dueMs(int k) const
    {
        return k > m_changeTick ? dueMs(m_changeTick) + (k - m_changeTick) * m_newPeriod : firstMs + k * periodMs;
    }
    // As the window does, the new plan is handed over at once.
    void changeAt(int tick, int newPeriodMs, int shift)
    {
        m_changeTick = tick;
        m_newPeriod = newPeriodMs;
        m_shift = shift;
        if (aheadMs > 0 && m_next > tick)
            handAhead(m_server.now() + std::chrono::milliseconds(dueMs(m_next - 1) - m_server.ms()), m_next - 1);
    }

    // Plays the ticks due before `untilMs` (all when negative).
    void playUntil(int untilMs = -1)
    {
        for (; m_next <= notes; ++m_next) {
            while (m_server.ms() < dueMs(m_next)) {
                if (untilMs >= 0 && m_server.ms() >= untilMs)
                    return;
                m_server.step();
            }
            const auto when = m_server.now();
            if (m_next > 0)
                m_schedule.playAt(when, noteOf(m_next - 1), 0);
            if (m_next < notes)
                m_schedule.playAt(when, noteOf(m_next), 100);
            if (aheadMs > 0) {
                handAhead(when, m_next);
                continue;
            }
            const auto next = when + std::chrono::milliseconds(periodMs);
            if (m_next < notes)
                m_schedule.playAhead(next, note(m_next), 0);
            if (m_next + 1 < notes)
                m_schedule.playAhead(next, note(m_next + 1), 100);
        }
    }

private:
    // The steps after tick `last`, which was due at `lastDue`.
    void handAhead(Clock::time_point lastDue, int last)
    {
        std::vector<ScheduledNotes::Ahead> ahead;
        const auto at = [&](int k) { return lastDue + std::chrono::milliseconds(dueMs(k) - dueMs(last)); };
        for (int k = last + 1; k <= notes; ++k) {
            if (k > last + 1 && at(k) > m_server.now() + std::chrono::milliseconds(aheadMs))
                break;
            ahead.push_back({k, at(k), noteOf(k - 1), 0});
            if (k < notes)
                ahead.push_back({k, at(k), noteOf(k), 100});
        }
        m_schedule.handAhead(ahead);
    }

    Server &m_server;
    ScheduledNotes &m_schedule;
    int m_next = 0;
    int m_changeTick = 1 << 30;
    int m_newPeriod = 0;
    int m_shift = 0;

public:
    const int firstMs, periodMs, notes, aheadMs;
};

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The frames of a row's notes, counted from its first, are the same
    // whatever the server's buffer, and so is the spacing heard.
    void rowKeepsItsFrames_data()
    {
        QTest::addColumn<int>("buffer");
        QTest::addColumn<int>("periodMs");
        QTest::addColumn<int>("aheadMs");
        QTest::newRow("8 ms buffer, 100 ms notes") << 384 << 100 << 0;
        QTest::newRow("50 ms buffer, 100 ms notes") << 2400 << 100 << 0;
        QTest::newRow("64 ms buffer, 100 ms notes") << 3072 << 100 << 0;
        QTest::newRow("odd 5.1 ms buffer, 100 ms notes") << 245 << 100 << 0;
        QTest::newRow("50 ms buffer, 333 ms notes") << 2400 << 333 << 0;
        QTest::newRow("8 ms buffer, 333 ms notes") << 384 << 333 << 0;
        // The buffer grows from 8 ms while the row plays.
        QTest::newRow("200 ms row buffer, 100 ms notes, 350 ms ahead") << 9600 << 100 << 350;
        QTest::newRow("300 ms row buffer, 100 ms notes, 450 ms ahead") << 14400 << 100 << 450;
        QTest::newRow("200 ms row buffer, 333 ms notes, 350 ms ahead") << 9600 << 333 << 350;
        QTest::newRow("8 ms buffer, 100 ms notes, 350 ms ahead") << 384 << 100 << 350;
    }
    void rowKeepsItsFrames()
    {
        QFETCH(int, buffer);
        QFETCH(int, periodMs);
        QFETCH(int, aheadMs);
        ScheduledNotes schedule(Rate);
        FrameSynth synth;
        Server server(schedule, synth, aheadMs > 0 ? 384 : buffer, aheadMs > 0 ? buffer : 0);
        server.run(37); // the row does not start on a period boundary
        Row row(server, schedule, 37, periodMs, 20, aheadMs);
        row.playUntil();
        server.run(500);

        const auto starts = synth.starts();
        QCOMPARE(int(starts.size()), row.notes);
        QCOMPARE(starts[0].frame % ScheduledNotes::Block, 0);
        const std::int64_t step = std::int64_t(periodMs) * Rate / 1000;
        for (int k = 0; k < row.notes; ++k) {
            const auto &start = starts[std::size_t(k)];
            QCOMPARE(start.note, Row::note(k));
            // In the block that starts nearest to the note's frame.
            const std::int64_t ideal = starts[0].frame + k * step;
            QCOMPARE(start.frame, (ideal + ScheduledNotes::Block / 2) / ScheduledNotes::Block * ScheduledNotes::Block);
        }
        // The row is heard from its first tick on, late by no more than what
        // the server held then.
        const double firstLag = server.heardMs(starts[0].frame) - row.firstMs;
        const int heldThen = aheadMs > 0 ? 384 : buffer;
        QVERIFY2(firstLag >= 0 && firstLag <= 1000.0 * heldThen / Rate + 2, qPrintable(QString::number(firstLag)));
        // Every note was stopped too, and nothing else happened.
        QCOMPARE(int(synth.calls.size()), 2 * row.notes);
    }

    // A press during a row goes into the first block rendered after it,
    // whatever the buffer; the row's notes around it keep their frames.
    void pressDuringARowIsRenderedAtOnce_data()
    {
        QTest::addColumn<int>("buffer");
        QTest::addColumn<int>("aheadMs");
        QTest::newRow("8 ms") << 384 << 0;
        QTest::newRow("50 ms") << 2400 << 0;
        QTest::newRow("64 ms") << 3072 << 0;
        QTest::newRow("200 ms, 350 ms ahead") << 9600 << 350;
    }
    void pressDuringARowIsRenderedAtOnce()
    {
        QFETCH(int, buffer);
        QFETCH(int, aheadMs);
        ScheduledNotes schedule(Rate);
        FrameSynth synth;
        Server server(schedule, synth, aheadMs > 0 ? 384 : buffer, aheadMs > 0 ? buffer : 0);
        Row row(server, schedule, 0, 100, 20, aheadMs);
        row.playUntil(555);
        const std::int64_t renderedBefore = schedule.renderedFrames();
        schedule.playNow(90, 100);
        while (schedule.renderedFrames() == renderedBefore)
            server.step();
        const auto press = std::find_if(synth.calls.begin(), synth.calls.end(),
                                        [](const auto &c) { return c.note == 90; });
        QVERIFY(press != synth.calls.end());
        // In the first block that starts from there on.
        const int block = ScheduledNotes::Block;
        QCOMPARE(press->frame, (renderedBefore + block - 1) / block * block);
        row.playUntil();
        server.run(500);
        std::vector<std::int64_t> rowStarts;
        for (const auto &c : synth.starts())
            if (c.note != 90)
                rowStarts.push_back(c.frame);
        QCOMPARE(int(rowStarts.size()), row.notes);
        for (int k = 1; k < row.notes; ++k)
            QCOMPARE(rowStarts[std::size_t(k)] - rowStarts[std::size_t(k - 1)], std::int64_t(4800));
    }

    // The tick confirms what was handed over: nothing sounds twice. What is
    // taken back before its tick does not sound; a tick with nothing handed
    // over still plays its note, in step with the row.
    void ticksConfirmHandedNotes()
    {
        ScheduledNotes schedule(Rate);
        FrameSynth synth;
        Server server(schedule, synth, 2400);
        const auto t0 = server.now();
        schedule.playAt(t0, 60, 100);
        schedule.playAhead(t0 + 100ms, 60, 0);
        schedule.playAhead(t0 + 100ms, 62, 100);
        server.run(100);
        schedule.playAt(t0 + 100ms, 60, 0);
        schedule.playAt(t0 + 100ms, 62, 100);
        // Handed over, taken back (the tempo changed), handed anew.
        schedule.playAhead(t0 + 200ms, 62, 0);
        schedule.playAhead(t0 + 200ms, 64, 100);
        server.run(20);
        schedule.cancelAhead();
        schedule.playAhead(t0 + 300ms, 62, 0);
        schedule.playAhead(t0 + 300ms, 65, 100);
        server.run(180);
        schedule.playAt(t0 + 300ms, 62, 0);
        schedule.playAt(t0 + 300ms, 65, 100);
        // Nothing handed over for this tick: played as soon as can be, behind
        // what the server holds.
        server.run(100);
        schedule.playAt(t0 + 400ms, 65, 0);
        schedule.playAt(t0 + 400ms, 67, 100);
        server.run(200);
        const auto starts = synth.starts();
        std::vector<int> notes;
        for (const auto &c : starts)
            notes.push_back(c.note);
        QCOMPARE(notes, (std::vector<int>{60, 62, 65, 67}));
        QCOMPARE(starts[1].frame - starts[0].frame, std::int64_t(4800));
        QCOMPARE(starts[2].frame - starts[0].frame, std::int64_t(3 * 4800));
        QVERIFY(starts[3].frame - starts[0].frame >= 4 * 4800);
        QVERIFY(starts[3].frame - starts[0].frame <= 4 * 4800 + 2400 + ScheduledNotes::Block);
    }

    // The tempo or the repeats change mid-row while several ticks are
    // handed over and part of them is already rendered: every tick's note
    // sounds once (the old one where its sound was made, else the new one),
    // none is left sounding, and once what was rendered has played the
    // row goes on with the new notes at the new spacing.
    void changeMidRowSoundsEachStepOnce_data()
    {
        QTest::addColumn<int>("newPeriodMs");
        QTest::addColumn<int>("shift");
        QTest::newRow("slower") << 230 << 0;
        QTest::newRow("faster") << 60 << 0;
        QTest::newRow("other notes (repeats)") << 100 << 5;
        QTest::newRow("slower, other notes") << 170 << 3;
    }
    void changeMidRowSoundsEachStepOnce()
    {
        QFETCH(int, newPeriodMs);
        QFETCH(int, shift);
        ScheduledNotes schedule(Rate);
        FrameSynth synth;
        Server server(schedule, synth, 384, 9600);
        Row row(server, schedule, 0, 100, 30, 350);
        row.playUntil(850);
        row.changeAt(8, newPeriodMs, shift); // the change comes between the ticks 8 and 9
        row.playUntil();
        server.run(1000);

        // Every note is stopped before it starts again, within the longest
        // note length (and a block): none is left sounding.
        for (std::size_t i = 0; i < synth.calls.size(); ++i) {
            const auto &on = synth.calls[i];
            if (on.velocity <= 0)
                continue;
            const auto off = std::find_if(synth.calls.begin() + std::ptrdiff_t(i) + 1, synth.calls.end(),
                                          [&](const auto &c) { return c.velocity == -1 || c.note == on.note; });
            QVERIFY2(off != synth.calls.end() && off->velocity <= 0
                         && off->frame - on.frame <= std::int64_t(std::max(100, newPeriodMs)) * Rate / 1000 + ScheduledNotes::Block,
                     qPrintable(QStringLiteral("note %1 from %2 ms left sounding").arg(on.note).arg(on.frame * 1000 / Rate)));
        }
        // Each tick's note once, old or new.
        const auto starts = synth.starts();
        QCOMPARE(int(starts.size()), row.notes);
        for (int k = 0; k < row.notes; ++k) {
            const int heard = starts[std::size_t(k)].note;
            QVERIFY2(heard == Row::note(k) || heard == row.noteOf(k),
                     qPrintable(QStringLiteral("tick %1: %2").arg(k).arg(heard)));
        }
        // After the rendered part (the ticks within the buffer and the look
        // ahead of tick 8), the new notes at the new spacing.
        const std::int64_t step = std::int64_t(newPeriodMs) * Rate / 1000;
        for (int k = 14; k + 1 < row.notes; ++k) {
            QCOMPARE(starts[std::size_t(k)].note, row.noteOf(k));
            QVERIFY(std::abs(starts[std::size_t(k + 1)].frame - starts[std::size_t(k)].frame - step) <= ScheduledNotes::Block);
        }
    }

    // The server holds the row up without an underrun (its clock moves):
    // a few milliseconds keep the row's rhythm (every note as far apart as
    // before, all of them that much late), more than RowDrift bring the row
    // back to its time.
    void rowAfterTheClockMoved_data()
    {
        QTest::addColumn<double>("slipMs");
        QTest::addColumn<bool>("keepsRhythm");
        QTest::newRow("8 ms later") << 8.0 << true;
        QTest::newRow("25 ms later") << 25.0 << true;
        QTest::newRow("150 ms later") << 150.0 << false;
    }
    void rowAfterTheClockMoved()
    {
        QFETCH(double, slipMs);
        QFETCH(bool, keepsRhythm);
        ScheduledNotes schedule(Rate);
        FrameSynth synth;
        Server server(schedule, synth, 384, 9600);
        Row row(server, schedule, 0, 100, 20, 350);
        row.playUntil(555);
        const Server before = server;
        const std::int64_t slipFrame = schedule.renderedFrames();
        server.holdUp(int(slipMs));
        row.playUntil();
        server.run(500);
        const auto starts = synth.starts();
        // Brought back to its time, a note whose time passed meanwhile is
        // dropped.
        QVERIFY(int(starts.size()) <= row.notes);
        QVERIFY(int(starts.size()) >= row.notes - (keepsRhythm ? 0 : 2));
        const double lag = before.heardMs(starts[0].frame) - row.firstMs;
        bool spaced = int(starts.size()) == row.notes;
        for (int k = 1; k < row.notes; ++k)
            spaced = spaced && starts[std::size_t(k)].frame - starts[std::size_t(k - 1)].frame == 4800;
        QCOMPARE(spaced, keepsRhythm);
        // The last note: late by the slip when the rhythm was kept, else on
        // its time.
        const auto &last = starts.back();
        const double heard = last.frame < slipFrame ? before.heardMs(last.frame) : server.heardMs(last.frame);
        const double late = heard - row.dueMs(row.notes - 1) - lag;
        QVERIFY2(std::abs(late - (keepsRhythm ? slipMs : 0.0)) <= 2.0, qPrintable(QString::number(late)));
    }

    // Stop: nothing handed over or waiting sounds any more, every note stops
    // in the next block, and no row is playing.
    void silenceDropsEverythingQueued()
    {
        ScheduledNotes schedule(Rate);
        FrameSynth synth;
        Server server(schedule, synth, 2400);
        Row row(server, schedule, 0);
        row.playUntil(450);
        const std::int64_t at = schedule.renderedFrames();
        const int startedBefore = int(synth.starts().size());
        schedule.playNow(80, 100);
        schedule.silence();
        server.run(1000);
        QVERIFY(!schedule.rowPlaying(server.now()));
        std::vector<FrameSynth::Call> after;
        for (const auto &c : synth.calls)
            if (c.frame >= at)
                after.push_back(c);
        // Every sound cut in the next block (and again in the few after
        // it), nothing started.
        QVERIFY(!after.empty());
        QCOMPARE(after[0].frame, at);
        for (const auto &c : after)
            QCOMPARE(c.velocity, -1);
        QCOMPARE(int(synth.starts().size()), startedBefore);
    }

    // The server goes away mid-row and comes back: the notes due meanwhile
    // are dropped, the rest are heard at their time (not late by the
    // outage), and a press made meanwhile does not burst out.
    void rowGoesOnAtItsTimeAfterAnOutage_data()
    {
        QTest::addColumn<int>("outageMs");
        QTest::addColumn<int>("buffer");
        QTest::newRow("1.5 s, 50 ms buffer") << 1500 << 2400;
        QTest::newRow("3.5 s, 8 ms buffer") << 3500 << 384;
        QTest::newRow("250 ms, 50 ms buffer") << 250 << 2400;
    }
    void rowGoesOnAtItsTimeAfterAnOutage()
    {
        QFETCH(int, outageMs);
        QFETCH(int, buffer);
        ScheduledNotes schedule(Rate);
        FrameSynth synth;
        Server server(schedule, synth, buffer);
        Row row(server, schedule, 0, 100, 60);
        const int lostAt = 1020;
        const int backAt = lostAt + outageMs;
        row.playUntil(lostAt);
        const double lag = server.heardMs(synth.starts()[0].frame) - row.firstMs;
        schedule.playNow(90, 100); // pressed as the server went away
        const Server before = server; // how frames rendered so far are heard
        const std::int64_t lostFrame = schedule.renderedFrames();
        server.setLost(true);
        row.playUntil(backAt); // the window goes on meanwhile
        server.setLost(false);
        row.playUntil();
        server.run(600);

        QVERIFY(std::none_of(synth.calls.begin(), synth.calls.end(), [](const auto &c) { return c.note == 90; }));
        int after = 0;
        for (const auto &c : synth.starts()) {
            const double heard = c.frame < lostFrame ? before.heardMs(c.frame) : server.heardMs(c.frame);
            const int k = int(std::lround((heard - lag - row.firstMs) / row.periodMs));
            QCOMPARE(c.note, Row::note(k));
            const double meant = row.dueMs(k) + lag;
            QVERIFY2(std::abs(heard - meant) <= 2.0,
                     qPrintable(QStringLiteral("note %1 heard at %2 ms, meant for %3 ms").arg(k).arg(heard).arg(meant)));
            QVERIFY2(heard < lostAt + lag + 1 || heard >= backAt,
                     qPrintable(QStringLiteral("note %1 heard at %2 ms, during the outage").arg(k).arg(heard)));
            after += heard >= backAt;
        }
        // Every note due once the server is back (and the output has taken
        // up the row again) was heard.
        int dueAfter = 0;
        for (int k = 0; k < row.notes; ++k)
            dueAfter += row.dueMs(k) + lag >= backAt + 2 * 1000.0 * buffer / Rate + double(ScheduledNotes::LateLimit.count());
        QVERIFY2(after >= dueAfter, qPrintable(QStringLiteral("%1 notes after the outage, %2 due").arg(after).arg(dueAfter)));
    }
};

QTEST_GUILESS_MAIN(TestSchedule)
#include "test_schedule.moc"
