// Playing a row: the order of its notes, the Play/Stop states, the lights,
// tempo and repeat changes, and that no note is ever left sounding.
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "QuizFixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>

namespace {

// The four states that checkState can verify. Playing means the note timer runs, and Ending means
// only the end timer runs. Both Idle and AwaitingNew have both timers off; they differ in that
// Play is enabled only in Idle, and New is the default button only in AwaitingNew.
enum State { AwaitingNew, Idle, Playing, Ending };

// A note player that notes when each call came.
class TimedPlayer final : public NotePlayer
{
public:
    // ms is the time since this player was built, read from clock. A call with velocity 0 is
    // treated later as the stop of that note.
    struct Call { qint64 ms; int note; int velocity; };
    QElapsedTimer clock;
    // Every call in arrival order, stops included. realTimersAtTheFastestTempo clears it after
    // setup, so only the played row's calls remain.
    std::vector<Call> calls;
    TimedPlayer() { clock.start(); }
    // Records each call instead of sounding it, so timing can be checked against the real timers.
    void playNote(int note, int velocity) override { calls.push_back({clock.elapsed(), note, velocity}); }
    // Instrument changes are ignored, since only note timing and pairing are checked.
    void setInstrument(int) override {}
};

} // namespace

// Each test slot gets a fresh window from init, which cleanup destroys. Every route therefore
// starts from a just-made row at the slowest tempo, with an empty note record.
class TestPlayback : public QObject
{
    Q_OBJECT
    QuizFixture f;

    // Runs a route of user actions, one word each.
    void run(const QString &route)
    {
        // Words are split on single spaces, and empty pieces are skipped, so an empty route does
        // nothing. An unknown word fails at once through QFAIL.
        for (const QString &step : route.split(u' ', Qt::SkipEmptyParts)) {
            // "last" ticks until the note timer stops, capped at 1000 ticks so a timer that never
            // stops cannot hang the test. "slider" and "repeat" toggle between two values, so each
            // use is a real change. "pressKey" presses the canvas at (300, 70).
            if (step == u"play")
                f.w->ui().ButtonPlay->click();
            else if (step == u"tick")
                f.tick();
            else if (step == u"last")
                for (int guard = 0; f.w->ui().TRowTimer->isActive() && guard < 1000; ++guard)
                    f.tick();
            else if (step == u"end")
                CALL(f.fireEnd());
            else if (step == u"stop")
                f.w->ui().ButtonStop->click();
            else if (step == u"new")
                f.w->ui().ButtonNew->click();
            else if (step == u"slider")
                f.w->ui().SliderInt->setValue(f.w->ui().SliderInt->value() == 4 ? 3 : 4);
            else if (step == u"repeat")
                f.w->ui().SliderRepeat->setValue(f.w->ui().SliderRepeat->value() == 2 ? 1 : 2);
            else if (step == u"space")
                QTest::keyClick(f.w, Qt::Key_Space);
            else if (step == u"n")
                QTest::keyClick(f.w, Qt::Key_N);
            else if (step == u"test")
                f.w->ui().RadioTest->setChecked(true);
            else if (step == u"practice")
                f.w->ui().RadioPractice->setChecked(true);
            else if (step == u"choose")
                f.chooseInterval(1, 5);
            else if (step == u"pressLight")
                QTest::mousePress(f.w->ui().NoteLight[2], Qt::LeftButton);
            else if (step == u"releaseLight")
                QTest::mouseRelease(f.w->ui().NoteLight[2], Qt::LeftButton);
            else if (step == u"pressBox")
                QTest::mousePress(f.w->ui().IntBox[1], Qt::LeftButton);
            else if (step == u"releaseBox")
                QTest::mouseRelease(f.w->ui().IntBox[1], Qt::LeftButton);
            else if (step == u"pressKey")
                QTest::mousePress(f.w->ui().Canvas2, Qt::LeftButton, {}, QPoint(300, 70));
            else if (step == u"releaseKey")
                QTest::mouseRelease(f.w->ui().Canvas2, Qt::LeftButton, {}, QPoint(300, 70));
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    // Checks every sign of a state together: which timer runs, which buttons are enabled, which
    // single button is the default, and whether the sounding note matches the lit light.
    void checkState(State state)
    {
        Window1 *w = f.w;
        const bool running = state == Playing || state == Ending;
        QCOMPARE(w->ui().TRowTimer->isActive(), state == Playing);
        QCOMPARE(w->ui().TRowEndTimer->isActive(), state == Ending);
        QCOMPARE(w->ui().ButtonPlay->isEnabled(), state == Idle);
        QCOMPARE(w->ui().ButtonStop->isEnabled(), running);
        // The default is New while awaiting a new row, Stop while running, and Play otherwise.
        QPushButton *expectedDefault =
            state == AwaitingNew ? w->ui().ButtonNew : (running ? w->ui().ButtonStop : w->ui().ButtonPlay);
        QCOMPARE(w->defaultButton(), expectedDefault);
        QVERIFY(expectedDefault->isDefault());
        // The other two buttons must not also be default, so exactly one of the three is.
        for (QPushButton *b : {w->ui().ButtonNew, w->ui().ButtonPlay, w->ui().ButtonStop})
            if (b != expectedDefault)
                QVERIFY(!b->isDefault());
        if (running) {
            // One note sounds, and its light is the one lit.
            QCOMPARE(int(f.player->sounding.size()), 1);
            // Lights count from 0 and notes from 1, so light k belongs to ActualNote(k + 1). For
            // example, while the second note sounds, light 1 is lit. The sounding note must also
            // be the one LastNote reports.
            const int note = *f.player->sounding.begin();
            QCOMPARE(w->ActualNote(f.litLight() + 1), note);
            QCOMPARE(note, w->LastNote());
        } else {
            QVERIFY(f.player->sounding.empty());
            // When nothing runs, no note may sound and litLight must report 11, the same value the
            // real-timer test expects after its row ends.
            QCOMPARE(f.litLight(), 11);
        }
    }

private Q_SLOTS:
    // A row is made at the slowest tempo. The player record is then cleared, so making that row
    // does not count toward any check.
    void init()
    {
        CALL(f.create());
        f.slowest();
        CALL(f.newRow(-10, QuizFixture::risingInts()));
        f.player->clear();
    }
    void cleanup() { f.destroy(); }

    // order lists the 1-based place of each started note. Repeat 0 plays n intervals straight as
    // n+1 notes. With repeat r, each pair of neighbouring notes is played r times before moving
    // on: repeat 1 over 3 intervals gives 1,2,2,3,3,4, and repeat 2 over 2 intervals gives
    // 1,2,1,2,2,3,2,3.
    void noteOrder_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("numInts");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("plain, 1 interval") << 0 << 1 << QList<int>{1, 2};
        QTest::newRow("plain, 3 intervals") << 0 << 3 << QList<int>{1, 2, 3, 4};
        QTest::newRow("plain, 10 intervals") << 0 << 10 << plainOrder(10);
        QTest::newRow("repeat 1, 1 interval") << 1 << 1 << QList<int>{1, 2};
        QTest::newRow("repeat 1, 3 intervals") << 1 << 3 << QList<int>{1, 2, 2, 3, 3, 4};
        QTest::newRow("repeat 1, 10 intervals") << 1 << 10 << pairsOrder(1, 10);
        QTest::newRow("repeat 2, 2 intervals") << 2 << 2 << QList<int>{1, 2, 1, 2, 2, 3, 2, 3};
        QTest::newRow("repeat 2, 4 intervals") << 2 << 4 << pairsOrder(2, 4);
        QTest::newRow("repeat 9, 1 interval") << 9 << 1 << pairsOrder(9, 1);
        QTest::newRow("repeat 9, 3 intervals") << 9 << 3 << pairsOrder(9, 3);
        QTest::newRow("repeat 9, 10 intervals") << 9 << 10 << pairsOrder(9, 10);
    }

    void noteOrder()
    {
        QFETCH(int, repeat);
        QFETCH(int, numInts);
        QFETCH(QList<int>, order);
        Window1 *w = f.w;
        // The settings are set before the new row is made, because a settings change leaves the
        // window awaiting a new row.
        w->ui().SliderInt->setValue(numInts);
        w->ui().SliderRepeat->setValue(repeat);
        CALL(f.newRow(-10, QuizFixture::risingInts()));
        f.player->clear();

        w->ui().ButtonPlay->click();
        CALL(checkState(Playing));
        // Before each tick, the lit light must be the one for the latest started place, that is,
        // placesStarted().back() - 1.
        for (int guard = 0; w->ui().TRowTimer->isActive() && guard < 1000; ++guard) {
            // The lit light follows the sounding note.
            QCOMPARE(f.litLight(), f.placesStarted().back() - 1);
            f.tick();
        }
        // Once the last note starts, the note timer is off and the end timer runs. The lit light
        // is then numInts, the last of the row's numInts+1 notes.
        CALL(checkState(Ending));
        QCOMPARE(f.litLight(), numInts);
        // The row returns to Idle only after the end step fires.
        CALL(f.fireEnd());
        CALL(checkState(Idle));

        const std::vector<int> places = f.placesStarted();
        // The places come back as a std::vector and are converted to QList to compare with the
        // data column.
        QCOMPARE(QList<int>(places.begin(), places.end()), order);
        QVERIFY(f.eachNoteStoppedBeforeNext());
    }

    void states_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("state");
        // An empty route checks the state right after init's New.
        QTest::newRow("after New") << "" << int(Idle);
        QTest::newRow("settings changed") << "slider" << int(AwaitingNew);
        QTest::newRow("New after a settings change") << "slider new" << int(Idle);
        QTest::newRow("first note") << "play" << int(Playing);
        QTest::newRow("a middle note") << "play tick tick" << int(Playing);
        QTest::newRow("last note") << "play last" << int(Ending);
        QTest::newRow("row ended") << "play last end" << int(Idle);
        QTest::newRow("Stop while playing") << "play tick stop" << int(Idle);
        QTest::newRow("Stop during the last note") << "play last stop" << int(Idle);
        QTest::newRow("settings changed while playing") << "play tick slider" << int(AwaitingNew);
        QTest::newRow("New while playing") << "play tick new" << int(Idle);
        QTest::newRow("played again after the end") << "play last end play" << int(Playing);
        QTest::newRow("space plays") << "space" << int(Playing);
        QTest::newRow("space stops") << "play tick space" << int(Idle);
        QTest::newRow("space during the last note") << "play last space" << int(Idle);
        // A cleared row is never played: the space bar pushes the disabled Play.
        QTest::newRow("space after a settings change") << "slider space" << int(AwaitingNew);
        QTest::newRow("n while playing") << "play tick n" << int(Idle);
    }

    void states()
    {
        QFETCH(QString, route);
        QFETCH(int, state);
        CALL(run(route));
        CALL(checkState(State(state)));
        // For the cleared-row case, also require that no note ever started. The state alone would
        // not show a note that started and was then stopped.
        if (route == u"slider space")
            QVERIFY(f.player->notesStarted().empty());
    }

    // Stop during the end step must also switch off the end timer, and the row must not resume on
    // its own afterwards.
    void stopDuringTheLastNote()
    {
        Window1 *w = f.w;
        w->ui().SliderInt->setValue(1);
        CALL(f.newRow(-10, QuizFixture::risingInts()));
        w->ui().ButtonPlay->click();
        f.tick();
        QVERIFY(w->ui().TRowEndTimer->isActive());
        // With one interval, a single tick reaches note 2, the last one, so the end timer runs and
        // only that note sounds.
        QCOMPARE(f.player->sounding, std::multiset<int>{w->ActualNote(2)});
        // Short notes from here, so that a forgotten end step would come soon.
        w->ui().SliderTempo->setValue(w->ui().SliderTempo->maximum());
        w->ui().ButtonStop->click();
        QVERIFY(!w->ui().TRowTimer->isActive());
        QVERIFY(!w->ui().TRowEndTimer->isActive());
        QVERIFY(f.player->sounding.empty());
        // Events are counted before waiting. 350 ms is well past a note at the top tempo, which
        // lasts 100 ms, so any timer left running would have added events.
        const auto events = f.player->events.size();
        QTest::qWait(350);
        QCOMPARE(f.player->events.size(), events);
        CALL(checkState(Idle));
    }

    // ticks is the number of ticks before the change, and after lists the places started from the
    // change onward. In the first row, one tick reaches note 2; the switch to repeat 1 then stops
    // it, and the row plays 1,2,2,3,3,4 from the start.
    void repeatChangeWhilePlaying_data()
    {
        QTest::addColumn<int>("numInts");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("newRepeat");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("plain to repeat 1 on note 2") << 3 << 0 << 1 << 1 << QList<int>{1, 2, 2, 3, 3, 4};
        QTest::newRow("repeat 2 to plain mid-pair") << 2 << 2 << 2 << 0 << QList<int>{1, 2, 3};
        QTest::newRow("repeat 1 to repeat 2 at the seam") << 2 << 1 << 2 << 2 << pairsOrder(2, 2);
        // The last note: the note clock is already off, so the row ends.
        QTest::newRow("during the last note") << 2 << 0 << 2 << 1 << QList<int>{};
    }

    void repeatChangeWhilePlaying()
    {
        QFETCH(int, numInts);
        QFETCH(int, repeat);
        QFETCH(int, ticks);
        QFETCH(int, newRepeat);
        QFETCH(QList<int>, after);
        Window1 *w = f.w;
        w->ui().SliderInt->setValue(numInts);
        w->ui().SliderRepeat->setValue(repeat);
        CALL(f.newRow(-10, QuizFixture::risingInts()));
        w->ui().ButtonPlay->click();
        for (int t = 0; t < ticks; ++t)
            f.tick();
        QCOMPARE(int(f.player->sounding.size()), 1);
        // The record is cleared just before the change, so after holds only the notes played from
        // then on.
        f.player->clear();
        w->ui().SliderRepeat->setValue(newRepeat);
        // The sounding note stops at once; the next tick starts at note 1.
        QVERIFY(f.player->sounding.empty());
        // The row is played to its end under the new repeat setting, then checked to have stopped
        // each note before the next.
        CALL(f.playToEnd());
        const std::vector<int> places = f.placesStarted();
        QCOMPARE(QList<int>(places.begin(), places.end()), after);
        QVERIFY(f.eachNoteStoppedBeforeNext());
        CALL(checkState(Idle));
    }

    // period is the timer interval in ms and equals 3100 minus slider in every row. readOut is
    // 60000 / period rounded half up: 60000/960 = 62.5 shows "63", 60000/192 = 312.5 shows "313",
    // and 60000/1001 ≈ 59.94 shows "60".
    void tempo_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("readOut");
        QTest::newRow("slowest") << 100 << 3000 << "20";
        QTest::newRow("at open") << 2100 << 1000 << "60";
        QTest::newRow("fastest") << 3000 << 100 << "600";
        QTest::newRow("62.5 rounds up") << 2140 << 960 << "63";
        QTest::newRow("312.5 rounds up") << 2908 << 192 << "313";
        QTest::newRow("below a half") << 2099 << 1001 << "60";
    }

    void tempo()
    {
        QFETCH(int, slider);
        QFETCH(int, period);
        QFETCH(QString, readOut);
        f.w->ui().SliderTempo->setValue(slider);
        // Both timers share the interval, so the final note lasts as long as the others.
        QCOMPARE(f.w->ui().TRowTimer->interval(), period);
        QCOMPARE(f.w->ui().TRowEndTimer->interval(), period);
        QCOMPARE(f.w->ui().StaticText1->text(), readOut);
    }

    // After one tick note 2 sounds. The tempo change must keep the note timer running at the new
    // 960 ms interval without restarting the row.
    void tempoChangeWhilePlaying()
    {
        Window1 *w = f.w;
        w->ui().ButtonPlay->click();
        f.tick();
        w->ui().SliderTempo->setValue(2140);
        QVERIFY(w->ui().TRowTimer->isActive());
        QCOMPARE(w->ui().TRowTimer->interval(), 960);
        // The place in the row is kept: the next tick plays note 3.
        f.tick();
        QCOMPARE(f.placesStarted(), (std::vector<int>{1, 2, 3}));
        // Ticks on to the last note. A tempo change during the end step must then set the running
        // end timer to 3000 ms, the slider-100 period.
        for (int guard = 0; w->ui().TRowTimer->isActive() && guard < 100; ++guard)
            f.tick();
        w->ui().SliderTempo->setValue(100);
        QVERIFY(w->ui().TRowEndTimer->isActive());
        QCOMPARE(w->ui().TRowEndTimer->interval(), 3000);
    }

    // After a stop, or after the row has ended, the space bar plays the row
    // again from its first note.
    void spaceAfterStopPlaysFromTheStart_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("stopped with Stop") << "play tick tick stop";
        QTest::newRow("stopped with the space bar") << "play tick tick space";
        QTest::newRow("stopped during the last note") << "play last space";
        QTest::newRow("after the row's end") << "play last end";
        QTest::newRow("repeats, stopped midway") << "repeat play tick tick tick space";
    }
    // From Idle, the space bar must start at place 1 with light 0, and the next tick must give
    // place 2. This holds even when a repeated row was stopped midway.
    void spaceAfterStopPlaysFromTheStart()
    {
        QFETCH(QString, route);
        CALL(run(route));
        CALL(checkState(Idle));
        f.player->clear();
        QTest::keyClick(f.w, Qt::Key_Space);
        CALL(checkState(Playing));
        QCOMPARE(f.placesStarted(), std::vector<int>{1});
        QCOMPARE(f.litLight(), 0);
        f.tick();
        QCOMPARE(f.placesStarted(), (std::vector<int>{1, 2}));
    }

    // "n" and "N" (the shifted key) each make one new row, whether the row
    // plays or not.
    void nMakesANewRow_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<char>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("n") << "" << 'n' << int(Qt::NoModifier);
        QTest::newRow("N") << "" << 'N' << int(Qt::ShiftModifier);
        QTest::newRow("n while playing") << "play tick" << 'n' << int(Qt::NoModifier);
        QTest::newRow("N while playing") << "play tick" << 'N' << int(Qt::ShiftModifier);
        QTest::newRow("N after a settings change") << "slider" << 'N' << int(Qt::ShiftModifier);
    }
    // Counts ButtonNew clicks to show that one key press makes exactly one row. The lambda holds
    // the local rows by reference, so it is disconnected before the slot returns.
    void nMakesANewRow()
    {
        QFETCH(QString, route);
        QFETCH(char, key);
        QFETCH(int, modifiers);
        CALL(run(route));
        int rows = 0;
        connect(f.w->ui().ButtonNew, &QPushButton::clicked, this, [&] { ++rows; });
        // The key press must use up the scripted row, leaving the script empty, and its first
        // note, 63, shows the new row is in place.
        f.scriptRow(-9, QuizFixture::risingInts());
        QTest::keyClick(f.w, key, Qt::KeyboardModifiers(modifiers));
        disconnect(f.w->ui().ButtonNew, nullptr, this, nullptr);
        QCOMPARE(rows, 1);
        QVERIFY(f.script.empty());
        QCOMPARE(f.w->ActualNote(1), 63);
        // Idle also follows the "slider" route, because the new row ends the wait for New.
        CALL(checkState(Idle));
    }

    void newWhilePlaying()
    {
        Window1 *w = f.w;
        w->ui().ButtonPlay->click();
        f.tick();
        // A row is scripted to be the one New makes; its first note is checked as 69.
        f.scriptRow(-3, {1, 2, 3, 4, -1, -2, -3, -4, 1, 2});
        w->ui().ButtonNew->click();
        CALL(checkState(Idle));
        QCOMPARE(w->ActualNote(1), 69);
        // Nothing of the new row sounds until Play.
        QCOMPARE(f.placesStarted().size(), size_t(2));
        f.player->clear();
        w->ui().ButtonPlay->click();
        // Play then starts only the new row's first note.
        QCOMPARE(f.player->notesStarted(), std::vector<int>{69});
    }

    // Each route starts notes some way: by rows, lights, interval boxes or the keyboard canvas.
    // Each must leave nothing sounding at its end, even when a press outlasts the row's end, Stop,
    // a new row or a mode change.
    void nothingLeftSounding_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Stop") << "play tick stop";
        QTest::newRow("end of row") << "play last end";
        QTest::newRow("end of a repeated row") << "repeat play last end";
        QTest::newRow("repeat change on the last note") << "play last repeat end";
        QTest::newRow("Test mode while playing") << "play tick test";
        QTest::newRow("Practice mode while playing") << "test new play tick practice";
        QTest::newRow("New while playing") << "play tick new";
        QTest::newRow("settings change while playing") << "play tick slider";
        QTest::newRow("note light released") << "pressLight releaseLight";
        QTest::newRow("note light held while the row plays") << "play pressLight tick releaseLight stop";
        QTest::newRow("note light held over a new row") << "pressLight n releaseLight";
        QTest::newRow("interval box released") << "choose pressBox releaseBox";
        QTest::newRow("interval box held over a new row") << "choose pressBox n releaseBox";
        QTest::newRow("key released") << "pressKey releaseKey";
        QTest::newRow("key held over the row's end") << "play pressKey last end releaseKey";
        QTest::newRow("key held over Stop") << "play pressKey stop releaseKey";
        QTest::newRow("key held over a mode change") << "play pressKey tick test releaseKey";
    }

    void nothingLeftSounding()
    {
        QFETCH(QString, route);
        CALL(run(route));
        // Requiring some note to have started keeps a route that never sounded anything from
        // passing the empty check unearned.
        QVERIFY(!f.player->notesStarted().empty());
        QVERIFY(f.player->sounding.empty());
    }

    // Uses real timers instead of ticks. The fixture is rebuilt around a TimedPlayer it takes
    // ownership of, while timed keeps a plain pointer for reading the calls. The row is the one
    // create makes, which is expected to give five notes.
    void realTimersAtTheFastestTempo()
    {
        f.destroy();
        auto own = std::make_unique<TimedPlayer>();
        TimedPlayer *timed = own.get();
        CALL(f.create(std::move(own)));
        Window1 *w = f.w;
        w->ui().SliderTempo->setValue(3000); // notes of 100 ms
        timed->calls.clear();
        w->ui().ButtonPlay->click();
        // Waits up to 5 s for Play to be enabled again, which happens once the row has ended on
        // its own.
        QTRY_VERIFY_WITH_TIMEOUT(w->ui().ButtonPlay->isEnabled(), 5000);
        QCOMPARE(f.litLight(), 11);

        std::vector<TimedPlayer::Call> ons;
        for (const auto &c : timed->calls)
            if (c.velocity > 0)
                ons.push_back(c);
        // Only calls with positive velocity are note starts, and they must be the row's five notes
        // in order.
        QCOMPARE(int(ons.size()), 5);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(ons[k].note, w->ActualNote(k + 1));
        // Notes start on a 100 ms grid counted from the first one, so
        // event-loop delays do not add up.
        for (int k = 1; k < 5; ++k) {
            // Offsets are taken from the first note, so a late note is not forgiven by earlier
            // ones. For example, the third note (k = 2) must start 195 to 260 ms after the first:
            // 5 ms early slack and 60 ms late slack for event-loop lag.
            const qint64 offset = ons[k].ms - ons[0].ms;
            QVERIFY2(offset >= 100 * k - 5 && offset <= 100 * k + 60,
                     qPrintable(QStringLiteral("note %1 at %2 ms").arg(k).arg(offset)));
        }
        // The last note is stopped one note length after it started.
        const auto &last = timed->calls.back();
        // The final call must be a stop, at least 95 ms after the fifth note started, which is one
        // 100 ms note length less 5 ms slack.
        QCOMPARE(last.velocity, 0);
        QVERIFY(last.ms - ons[4].ms >= 95);
        // Replays the calls into a multiset: a start adds its note and a stop erases every copy of
        // it. An empty set at the end means each started note was stopped.
        std::multiset<int> on;
        for (const auto &c : timed->calls)
            if (c.velocity > 0)
                on.insert(c.note);
            else
                on.erase(c.note);
        QVERIFY(on.empty());
    }
};

// QTEST_MAIN runs every private slot, calling init before and cleanup after each. The moc include
// is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestPlayback)
#include "test_playback.moc"
