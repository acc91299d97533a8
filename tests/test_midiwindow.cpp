// MIDI keys in the main window, from a stand-in source: a student plays
// whole rows into the staves in both modes; a note written this way is
// exactly a mouse entry; the pressed-key marker, the Test-mode message and
// the refusals show where the keyboard's own do; held notes end however the
// window loses the keyboard.
#include "QuizFixture.h"
#include "StandInMidiSource.h"

#include "app/Pictures.h"
#include "controls/PressCheckBox.h"
#include "controls/RoundRectControl.h"
#include "quiz/KeyboardGeometry.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Keeps what a window's player was asked after the window is gone.
class SharedLog final : public NotePlayer
{
public:
    // The multiset lives in a shared_ptr the test holds too, so what sounds can still be read
    // after the window and this player are destroyed.
    explicit SharedLog(std::shared_ptr<std::multiset<int>> sounding) : m_sounding(std::move(sounding)) {}
    void playNote(int note, int velocity) override
    {
        // A positive velocity adds one instance of the note and velocity 0 removes one, so a note
        // started twice needs two stops; a stop for a note not sounding is ignored.
        if (velocity > 0)
            m_sounding->insert(note);
        else if (auto it = m_sounding->find(note); it != m_sounding->end())
            m_sounding->erase(it);
    }
    // The instrument plays no part in what sounds.
    void setInstrument(int) override {}

private:
    std::shared_ptr<std::multiset<int>> m_sounding;
};

// What a staff shows and reports, and what the window made of it.
QString stateOf(Window1 *w, int k)
{
    const StaffClass1 *s = w->ui().Staff[k];
    // The staff's background picture shows whether its sharp or flat selector is on; anything else
    // counts as "plain".
    const char *picture = s->background() == Pics::SharpStaff2() ? "sharp" : s->background() == Pics::FlatStaff2() ? "flat" : "plain";
    // Everything a note entry can change, on the staff and in the window, goes into one string, so
    // two entries compare with one QCOMPARE.
    return QStringLiteral("y %1 acci %2 %3 index %4 colour %5 tick %6 shown %7 dirty %8")
        .arg(s->LastY())
        .arg(s->acci())
        .arg(QLatin1String(picture))
        .arg(s->indexi())
        .arg(s->noteColor())
        .arg(w->ui().NoteBox[k]->isChecked())
        .arg(w->ui().NoteBox[k]->isVisibleTo(w))
        .arg(w->Dirty());
}

} // namespace

class TestMidiWindow : public QObject
{
    Q_OBJECT
    QuizFixture f;
    // Owned by the fixture's midi member, set while the source is moved there.
    StandInMidiSource *keys = nullptr;

    void setMode(bool test)
    {
        (test ? f.w->ui().RadioTest : f.w->ui().RadioPractice)->setChecked(true);
    }

private Q_SLOTS:
    void init()
    {
        auto source = std::make_unique<StandInMidiSource>();
        // Taken before the move, after which source is empty.
        keys = source.get();
        f.midi = std::move(source);
        CALL(f.create());
        f.slowest();
        // Whatever creating the window played is dropped so each test's events start empty.
        f.player->clear();
    }
    void cleanup()
    {
        f.destroy();
        keys = nullptr;
    }

    void aWholeRowIsPlayed_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("intervals");
        for (bool test : {false, true})
            for (int n : {1, 4, 10})
                QTest::addRow("%s, %d intervals", test ? "Test" : "Practice", n) << test << n;
    }

    void aWholeRowIsPlayed()
    {
        QFETCH(bool, test);
        QFETCH(int, intervals);
        Window1 *w = f.w;
        setMode(test);
        w->ui().SliderInt->setValue(intervals);
        CALL(f.newRow(-10, {1, 2, 3, 1, 2, 1, 3, 2, 1, 1}));
        for (int i = 0; i < intervals; ++i)
            f.chooseInterval(i, w->NOffset(i + 1));
        // Clears the sounds the interval choices made, so only the keys' events are compared
        // below.
        f.player->clear();
        // From the given first note to the last, each at its own velocity.
        for (int k = 0; k <= intervals; ++k) {
            const int note = w->ActualNote(k + 1);
            // Velocity 40 + k differs per note, so the expected events below show each note was
            // played at its own velocity.
            keys->press(note, 40 + k);
            // The Test-mode message is up only while a key is held, and only in Test mode.
            QCOMPARE(w->ui().StaticText43->isVisible(), test);
            keys->release(note);
            QVERIFY(!w->ui().StaticText43->isVisible());
        }
        // Staff 0 holds the row's given note and is not checked.
        for (int k = 1; k <= intervals; ++k) {
            QCOMPARE(w->ui().Staff[k]->indexi(), w->ActualNote(k + 1) - 56);
            QCOMPARE(w->ui().Staff[k]->noteColor(), 0);
            QCOMPARE(w->ui().NoteBox[k]->isChecked(), true);
            // The tick box shows only in Practice mode.
            QCOMPARE(w->ui().NoteBox[k]->isVisibleTo(w), !test);
        }
        // Every press was released, so nothing is left sounding.
        QVERIFY(f.player->sounding.empty());
        if (test) {
            // In Test mode the player got no event at all, and the row as written checks out at
            // 100%.
            QVERIFY(f.player->events.empty());
            w->ui().ButtonCheck->click();
            QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("100%"));
        } else {
            std::vector<RecordingNotePlayer::Event> expected;
            for (int k = 0; k <= intervals; ++k) {
                // In Practice each note starts at its velocity and then stops with velocity 0, in
                // playing order.
                expected.push_back({RecordingNotePlayer::Event::Note, w->ActualNote(k + 1), 40 + k});
                expected.push_back({RecordingNotePlayer::Event::Note, w->ActualNote(k + 1), 0});
            }
            QCOMPARE(f.player->events, expected);
        }
    }

    void aNoteIsWrittenAsTheMouseWritesIt_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("staffY");
        QTest::addColumn<int>("acci");
        QTest::addColumn<bool>("flatFirst"); // the staff's flat selector is on before
        for (bool test : {false, true}) {
            const char *mode = test ? "Test" : "Practice";
            QTest::addRow("%s: white key", mode) << test << 67 << 52 << 0 << false;
            QTest::addRow("%s: white key, flat selector on", mode) << test << 67 << 52 << 0 << true;
            QTest::addRow("%s: black key, sharp", mode) << test << 68 << 52 << 1 << false;
            QTest::addRow("%s: black key, flat selector on", mode) << test << 68 << 48 << -1 << true;
            QTest::addRow("%s: wrong note", mode) << test << 70 << 48 << 1 << false;
            QTest::addRow("%s: lowest", mode) << test << 56 << 76 << -1 << false;
            QTest::addRow("%s: highest", mode) << test << 85 << 12 << 1 << true;
        }
    }

    void aNoteIsWrittenAsTheMouseWritesIt()
    {
        // The same note written on staff 1 of the same row, once with the
        // mouse and once from a key: the staff and the window end alike.
        QFETCH(bool, test);
        QFETCH(int, note);
        QFETCH(int, staffY);
        QFETCH(int, acci);
        QFETCH(bool, flatFirst);
        Window1 *w = f.w;
        setMode(test);
        // Builds the same row both times; with flatFirst the click turns staff 1's flat selector
        // on before the note is written.
        const auto prepare = [&] {
            CALL(f.newRow(0, {-2, -1, -2, -2, -1, -2, -2, 1, 2, 2}));
            f.chooseInterval(0, -2);
            if (flatFirst)
                clickStaff(w->ui().Staff[1], QPoint(44, 60));
        };
        CALL(prepare());
        int changes = 0;
        connect(w->ui().Staff[1], &StaffClass1::noteChanged, this, [&] { ++changes; });
        writeNoteWithMouse(w->ui().Staff[1], staffY, acci);
        const QString byMouse = stateOf(w, 1);

        CALL(prepare());
        // The click on the selector gave staff 1 the focus; so does this.
        w->ui().Staff[1]->setFocus();
        // Reset so only the key's entry is counted, not the mouse's.
        changes = 0;
        // The key's note goes to the focused staff 1; its state must match the mouse entry's
        // string, change the note once and pass the focus to staff 2.
        keys->play(note);
        QCOMPARE(stateOf(w, 1), byMouse);
        QCOMPARE(changes, 1);
        QCOMPARE(w->focusWidget(), w->ui().Staff[2]);
    }

    void theFocusSaysWhereTheNoteGoes()
    {
        Window1 *w = f.w;
        w->ui().SliderInt->setValue(4);
        CALL(f.newRow(-12, QuizFixture::risingInts()));
        // A click on a staff gives it the focus; playing writes there.
        clickStaff(w->ui().Staff[3], QPoint(20, 41));
        QCOMPARE(w->focusWidget(), w->ui().Staff[3]);
        keys->play(65);
        QCOMPARE(w->ui().Staff[3]->indexi(), 65 - 56);
        QCOMPARE(w->focusWidget(), w->ui().Staff[4]);
        keys->play(67);
        QCOMPARE(w->ui().Staff[4]->indexi(), 67 - 56);
        // Staff 4 is the last of the four intervals' staves, so after it the focus leaves them.
        QVERIFY(w->focusWidget() != w->ui().Staff[4]);
        // No staff focused: the first not answered.
        keys->play(62);
        QCOMPARE(w->ui().Staff[1]->indexi(), 62 - 56);
        QCOMPARE(w->focusWidget(), w->ui().Staff[2]);
        keys->play(64);
        QCOMPARE(w->ui().Staff[2]->indexi(), 64 - 56);
        QCOMPARE(w->focusWidget(), w->ui().Staff[3]);
        // Every staff answered and none focused: the key only sounds.
        w->ui().ButtonPlay->setFocus();
        f.player->clear();
        keys->play(71);
        for (int k = 1; k <= 4; ++k)
            QVERIFY(w->ui().Staff[k]->indexi() != 71 - 56);
        // Only 71 was started, and no staff took it.
        QCOMPARE(f.player->notesStarted(), std::vector<int>{71});
    }

    void theKeyIsMarked_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<bool>("marked");
        // Notes 23 and 100 fall outside the keyboard picture; they still sound but get no marker.
        QTest::newRow("the lowest key") << 24 << true;
        QTest::newRow("a black key") << 61 << true;
        QTest::newRow("the highest white key") << 96 << true;
        QTest::newRow("below the picture") << 23 << false;
        QTest::newRow("above the picture") << 100 << false;
    }

    void theKeyIsMarked()
    {
        QFETCH(int, note);
        QFETCH(bool, marked);
        Window1 *w = f.w;
        keys->press(note, 77);
        // Every key sounds, marked where the picture has it.
        QCOMPARE(f.player->sounding, std::multiset<int>{note});
        QCOMPARE(f.player->events.back().velocity, 77);
        QCOMPARE(w->ui().RoundRectangle2->isVisible(), marked);
        if (marked) {
            // The marker is indexed from note 24, so note 61 uses marker box 37 and playingnote
            // reports 37.
            const keyboard::MarkerBox box = keyboard::pressedKeyMarker(note - 24);
            QCOMPARE(w->ui().RoundRectangle2->geometry(), QRect(box.left, box.top, box.width, box.height));
            QCOMPARE(w->playingnote(), note - 24);
        }
        // A second key takes the marker; letting it go gives it back.
        keys->press(60);
        // 60 - 24 = 36: the marker moved to the second key.
        QCOMPARE(w->ui().RoundRectangle2->x(), keyboard::pressedKeyMarker(36).left);
        keys->release(60);
        // Back on the first key if it has a marker, hidden if not.
        QCOMPARE(w->ui().RoundRectangle2->isVisible(), marked);
        keys->release(note);
        QVERIFY(!w->ui().RoundRectangle2->isVisible());
        QVERIFY(f.player->sounding.empty());
    }

    void aNoteOffTheStaffSaysWhy_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("note");
        QTest::addColumn<QString>("text");
        QTest::newRow("too low") << false << 55 << "Too low for the staff";
        QTest::newRow("too high") << false << 86 << "Too high for the staff";
        QTest::newRow("too low, Test mode") << true << 40 << "Too low for the staff";
    }

    void aNoteOffTheStaffSaysWhy()
    {
        QFETCH(bool, test);
        QFETCH(int, note);
        QFETCH(QString, text);
        Window1 *w = f.w;
        setMode(test);
        CALL(f.newRow(-12, QuizFixture::risingInts()));
        const QString before = stateOf(w, 1);
        // Found by object name; the label sits where StaticText43 does, and that one is hidden
        // while it shows.
        auto *message = w->findChild<QLabel *>(QStringLiteral("StaticMidiMessage"));
        QVERIFY(message);
        keys->press(note);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), text);
        QCOMPARE(message->geometry(), w->ui().StaticText43->geometry());
        QVERIFY(!w->ui().StaticText43->isVisible());
        // The refused note leaves staff 1 as it was and keeps the focus there.
        QCOMPARE(stateOf(w, 1), before);
        QCOMPARE(w->focusWidget(), w->ui().Staff[1]);
        // It stays a moment after the key comes up, then goes.
        keys->release(note);
        QVERIFY(message->isVisible());
        // Waits up to 5 seconds for the message to hide by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!message->isVisible(), 5000);
        // A note that can be written takes it away at once.
        keys->press(note);
        keys->release(note);
        keys->play(62);
        QVERIFY(!message->isVisible());
        QCOMPARE(w->ui().Staff[1]->indexi(), 62 - 56);
    }

    void heldNotesEndWhenTheKeyboardIsLost_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("unplugged") << "unplug";
        QTest::newRow("Test mode chosen") << "test";
        QTest::newRow("Practice mode chosen") << "practice";
        QTest::newRow("window closed") << "close";
    }

    void heldNotesEndWhenTheKeyboardIsLost()
    {
        QFETCH(QString, how);
        // The fixture from init is rebuilt with a SharedLog player so the sounding set survives
        // the window being closed.
        f.destroy();
        auto sounding = std::make_shared<std::multiset<int>>();
        auto source = std::make_unique<StandInMidiSource>();
        keys = source.get();
        f.midi = std::move(source);
        CALL(f.create(std::make_unique<SharedLog>(sounding)));
        Window1 *w = f.w;
        // For the "practice" case the window starts in Test mode, so choosing Practice later is a
        // change of mode.
        if (how == u"practice")
            setMode(true);
        keys->press(60, 100, 1);
        keys->press(64, 100, 1);
        keys->press(67, 100, 2);
        // In Test mode the presses sound nothing, so there is nothing to check yet.
        if (how != u"practice")
            QCOMPARE(*sounding, (std::multiset<int>{60, 64, 67}));
        if (how == u"unplug") {
            // Losing source 1 stops 60 and 64; 67 from source 2 keeps sounding and keeps the
            // marker.
            keys->unplug(1);
            QCOMPARE(*sounding, std::multiset<int>{67});
            QVERIFY(w->ui().RoundRectangle2->isVisible());
            keys->release(67, 2);
        } else if (how == u"close") {
            f.destroy();
        } else {
            // Choosing either mode ends every held note and hides the marker and the message.
            setMode(how == u"test");
            QVERIFY(!w->ui().RoundRectangle2->isVisible());
            QVERIFY(!w->ui().StaticText43->isVisible());
        }
        QVERIFY(sounding->empty());
        if (how == u"close")
            return;
        // The keys' later release changes nothing; new presses work.
        keys->release(60, 1);
        keys->play(62);
        // The late release of 60 and the new key leave nothing sounding.
        QVERIFY(sounding->empty());
    }
};

QTEST_MAIN(TestMidiWindow)
#include "test_midiwindow.moc"
