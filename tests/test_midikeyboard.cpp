// What MIDI keys do, without a window: presses on the keyboard (sound,
// marker, Test-mode message), notes written on the staves (which staff, which
// spelling, where the focus goes), and every held note ended however its key
// is lost. Also how raw MIDI messages are read.
#include "midi/MidiKeyboard.h"
#include "midi/MidiMessage.h"

#include <QtTest>

#include <set>
#include <vector>

namespace geo = staffgeometry;

namespace {

// A note as a staff shows it: "C#4", "Bb3".
QString nameOf(geo::Notation n)
{
    // Each staff step is 4 units of y counted up from BottomY, so step 0 is A3; the letter is step
    // % 7 into "ABCDEFG", and the octave goes up at each C, hence 3 + (step + 5) / 7. Example:
    // step 2 gives "C" and 3 + 7 / 7 = 4, so C4; step 0 gives A3.
    const int step = (geo::BottomY - n.y) / 4; // from A3
    // Any positive acci is written "#" and any negative one "b", so the size of acci never shows
    // in the name.
    const QString sign = n.acci > 0 ? QStringLiteral("#") : n.acci < 0 ? QStringLiteral("b") : QString();
    return QStringLiteral("%1%2%3").arg(QLatin1String("ABCDEFG")[step % 7]).arg(sign).arg(3 + (step + 5) / 7);
}

// A window of five staves (four intervals): staff 0 holds the given note 60.
// Every call is logged; the keyboard's and the staves' separately.
class RecordingTarget final : public MidiKeyboardTarget
{
public:
    bool testMode = false;
    int staves = 5;
    int focused = -1;
    // Staff 0 starts answered, holding note 60 in notes; staves_data adds more answered staves and
    // flat selectors per row.
    std::set<int> answered{0};
    std::set<int> flats;
    std::map<int, int> notes{{0, 60}};
    QStringList keyboardLog, staffLog;

    bool isTestMode() const override { return testMode; }
    void startNote(int note, int velocity) override { keyboardLog << QStringLiteral("start %1 %2").arg(note).arg(velocity); }
    void stopNote(int note) override { keyboardLog << QStringLiteral("stop %1").arg(note); }
    void markKey(int note) override
    {
        // A negative note means the marker is taken away, logged as "mark -".
        keyboardLog << (note < 0 ? QStringLiteral("mark -") : QStringLiteral("mark %1").arg(note));
    }
    void showMessage(Message m) override
    {
        // Indexed by the enum's integer value, so this order has to follow Message's enumerators
        // as the expected strings name them.
        static const char *const names[] = {"none", "off", "low", "high"};
        keyboardLog << QStringLiteral("msg %1").arg(QLatin1String(names[int(m)]));
    }
    int rowStaves() const override { return staves; }
    int focusedStaff() const override { return focused; }
    bool isAnswered(int staff) const override { return answered.count(staff); }
    // A staff with no entry reports 72, a note different from staff 0's 60.
    int shownNote(int staff) const override { return notes.count(staff) ? notes.at(staff) : 72; }
    bool isFlatSelected(int staff) const override { return flats.count(staff); }
    void writeNote(int staff, geo::Notation n) override
    {
        staffLog << QStringLiteral("write %1 %2").arg(staff).arg(nameOf(n));
        // Writing marks the staff answered and stores the written position back as a MIDI note,
        // indexOf counting from 56, so a later shownNote sees what was written.
        answered.insert(staff);
        notes[staff] = geo::indexOf(n.y, n.acci) + 56;
    }
    void focusStaff(int staff) override
    {
        focused = staff;
        staffLog << (staff < 0 ? QStringLiteral("focus -") : QStringLiteral("focus %1").arg(staff));
    }
};

// Plays steps such as "on 60 v90 s2 c1", "off 60", "alloff c1", "gone 2",
// "end" (source 1, channel 0 and velocity 100 unless given) and returns, for
// each step, the calls it made, ", "-joined; steps are " | "-joined, "-" for
// none.
struct Run
{
    QString keyboard, staves;
};
Run play(RecordingTarget &target, const QString &steps)
{
    // A new keyboard per call, so no held key carries over from one row's steps to another's.
    MidiKeyboard keys(target);
    QStringList keyboard, staves;
    for (const QString &step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The defaults apply again for every step.
        int source = 1, channel = 0, velocity = 100, note = -1;
        for (const QString &word : words.mid(1)) {
            // A prefixed word gives its number after the letter; a bare word is the note, so "-1"
            // and "128" reach the keyboard as they are.
            const int value = word.mid(1).toInt();
            if (word.startsWith(QLatin1Char('s')))
                source = value;
            else if (word.startsWith(QLatin1Char('c')))
                channel = value;
            else if (word.startsWith(QLatin1Char('v')))
                velocity = value;
            else
                note = word.toInt();
        }
        // Cleared before each step so that step's entry holds only the calls it made.
        target.keyboardLog.clear();
        target.staffLog.clear();
        const QString &what = words.value(0);
        if (what == u"on")
            keys.noteOn(source, channel, note, velocity);
        else if (what == u"off")
            keys.noteOff(source, channel, note);
        else if (what == u"alloff")
            keys.allNotesOff(source, channel);
        else if (what == u"gone")
            keys.sourceGone(words.value(1).toInt());
        else if (what == u"end")
            keys.endAll();
        else
            qFatal("unknown step %s", qPrintable(step));
        // A step that made no call is written "-", keeping one entry per step so the " | "
        // positions line up with the steps.
        keyboard << (target.keyboardLog.isEmpty() ? QStringLiteral("-") : target.keyboardLog.join(u", "));
        staves << (target.staffLog.isEmpty() ? QStringLiteral("-") : target.staffLog.join(u", "));
    }
    return {keyboard.join(u" | "), staves.join(u" | ")};
}

} // namespace

class TestMidiKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data()
    {
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        // Velocity 90 reaches startNote as given; letting go of the only key takes the marker
        // away.
        QTest::newRow("a key sounds at its velocity under the marker")
            << false << "on 60 v90, off 60" << "start 60 90, mark 60 | stop 60, mark -";
        // The marker follows the latest press; releasing 60 while 64 is held stops 60 and leaves
        // the marker on 64, so no mark call is made.
        QTest::newRow("two keys, let go in order")
            << false << "on 60, on 64, off 60, off 64"
            << "start 60 100, mark 60 | start 64 100, mark 64 | stop 60 | stop 64, mark -";
        QTest::newRow("the marker goes back to the key still held")
            << false << "on 60, on 64, off 64, off 60"
            << "start 60 100, mark 60 | start 64 100, mark 64 | stop 64, mark 60 | stop 60, mark -";
        // A note-on at velocity 0 is handled as a release.
        QTest::newRow("a note-on of velocity 0 lets go")
            << false << "on 60, on 60 v0" << "start 60 100, mark 60 | stop 60, mark -";
        // The repeated note-on and the second note-off make no call, and the press keeps its first
        // velocity, 80.
        QTest::newRow("a note-on that comes twice is one press")
            << false << "on 60 v80, on 60 v40, off 60, off 60" << "start 60 80, mark 60 | - | stop 60, mark - | -";
        // Presses of one note from sources 1 and 2 share a single start; the sound stops only when
        // the last of them lets go.
        QTest::newRow("one key seen through two ports is one press")
            << false << "on 60 s1, on 60 s2, off 60 s1, off 60 s2" << "start 60 100, mark 60 | - | - | stop 60, mark -";
        // Releases, a channel-off and a lost source with nothing held make no call.
        QTest::newRow("a key let go that was never pressed") << false << "off 60, alloff, gone 1" << "- | - | -";
        // Losing source 1 stops its notes 60 and 67 in press order and moves the marker to 64,
        // still held through source 2.
        QTest::newRow("an unplugged keyboard's keys end")
            << false << "on 60 s1, on 64 s2, on 67 s1, gone 1"
            << "start 60 100, mark 60 | start 64 100, mark 64 | start 67 100, mark 67 | stop 60, stop 67, mark 64";
        // alloff c0 stops only channel 0's 60; alloff from source 2 on channel 1 leaves 62,
        // pressed through source 1, sounding.
        QTest::newRow("all notes off ends that channel's keys")
            << false << "on 60 c0, on 62 c1, alloff c0, alloff s2 c1"
            << "start 60 100, mark 60 | start 62 100, mark 62 | stop 60 | -";
        // endAll stops every held note in press order; a later release of one of them makes no
        // call.
        QTest::newRow("the window ends every press")
            << false << "on 60, on 64, end, off 60" << "start 60 100, mark 60 | start 64 100, mark 64 | stop 60, stop 64, mark - | -";
        // In Test mode nothing sounds or is marked; the "off" message shows from the first press
        // until the last key comes up.
        QTest::newRow("Test mode: silent, the message while keys are down")
            << true << "on 60, on 64, off 60, off 64" << "msg off | - | - | msg none";
        QTest::newRow("Test mode: ending the presses takes the message away")
            << true << "on 60, end" << "msg off | msg none";
        // Note 40 can't be written, yet outside Test mode it still sounds and is marked, and the
        // "low" message shows until release.
        QTest::newRow("a note below the staves sounds and says why it is not written")
            << false << "on 40, off 40" << "start 40 100, mark 40, msg low | stop 40, mark -, msg none";
        QTest::newRow("in Test mode the refusal is what the message says")
            << true << "on 90, off 90" << "msg high | msg none";
        // The message follows the latest held key: 90 shows "high", and when it comes up 62's
        // "off" returns.
        QTest::newRow("the latest held key's message shows")
            << true << "on 62, on 90, off 90, off 62" << "msg off | msg high | msg off | msg none";
        // Notes outside 0 to 127 make no call at all.
        QTest::newRow("notes outside MIDI's range are ignored") << false << "on 128, on -1" << "- | -";
    }

    void keys()
    {
        QFETCH(bool, testMode);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        RecordingTarget target;
        target.testMode = testMode;
        // Only the keyboard log is checked here; the staves' calls are compared in staves().
        QCOMPARE(play(target, steps).keyboard, expected);
    }

    void staves_data()
    {
        QTest::addColumn<int>("focused");
        QTest::addColumn<QList<int>>("answered"); // besides staff 0
        QTest::addColumn<QList<int>>("flats");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        const QList<int> none;
        // Staff 0 starts answered, so with no focus the first press writes staff 1 and focuses
        // staff 2; a release writes nothing; the next press goes to the focused staff 2.
        QTest::newRow("no focus: the first staff not answered, then the next")
            << -1 << none << none << "on 62, off 62, on 64" << "write 1 D4, focus 2 | - | write 2 E4, focus 3";
        QTest::newRow("answered staves are passed over")
            << -1 << QList<int>{1, 2} << none << "on 62" << "write 3 D4, focus 4";
        // Staff 4, the last of five, being answered doesn't keep staff 1 from being chosen.
        QTest::newRow("a given last note is passed over too")
            << -1 << QList<int>{4} << none << "on 62" << "write 1 D4, focus 2";
        // With no unanswered staff and no focus, not even the focus moves.
        QTest::newRow("every staff answered and none focused: nothing written")
            << -1 << QList<int>{1, 2, 3, 4} << none << "on 62" << "-";
        // The focus wins over the answered state: staff 3 is written over, then staff 4 focused.
        QTest::newRow("the focused staff is written, answered or not")
            << 3 << QList<int>{3} << none << "on 62" << "write 3 D4, focus 4";
        QTest::newRow("the given note's staff when it has the focus") << 0 << none << none << "on 62" << "write 0 D4, focus 1";
        // Writing the last staff, 4, drops the focus; the next press then goes to the first
        // unanswered staff, 1.
        QTest::newRow("after the last staff the focus leaves the staves")
            << 4 << none << none << "on 62, on 64" << "write 4 D4, focus - | write 1 E4, focus 2";
        QTest::newRow("a black key with a sharp") << -1 << none << none << "on 61" << "write 1 C#4, focus 2";
        // The flat selector counts per staff: it is on for staff 1 only, so 61 becomes Db4 there
        // but 70 on staff 2 is spelled A#4.
        QTest::newRow("with a flat when the staff's flat selector is on")
            << -1 << none << QList<int>{1} << "on 61, on 70" << "write 1 Db4, focus 2 | write 2 A#4, focus 3";
        // 56 gets a flat and 85 a sharp whatever the selector says, as Ab3 and C#6 are the ends of
        // the writable range.
        QTest::newRow("the lowest note needs a flat") << -1 << none << none << "on 56" << "write 1 Ab3, focus 2";
        QTest::newRow("the highest note needs a sharp") << -1 << none << QList<int>{1} << "on 85" << "write 1 C#6, focus 2";
        // Out of range, nothing is written but the staff the note would have gone to still gets
        // the focus; with staff 2 focused, it is focused again.
        QTest::newRow("too low: not written, the focus on its staff") << -1 << none << none << "on 55" << "focus 1";
        QTest::newRow("too high: the focus stays") << 2 << none << none << "on 86" << "focus 2";
        // With no staff focused, playing 60, staff 0's given note, only focuses staff 1; 62 is
        // then written there.
        QTest::newRow("the row played from its given note")
            << -1 << none << none << "on 60, off 60, on 62" << "focus 1 | - | write 1 D4, focus 2";
        // Once staff 1 has the focus, the same 60 is written on it as C4.
        QTest::newRow("the given note on a focused staff is an answer") << 1 << none << none << "on 60" << "write 1 C4, focus 2";
        // The second source's press of a held note is not a new press and writes nothing.
        QTest::newRow("one key through two ports writes once")
            << -1 << none << none << "on 62 s1, on 62 s2" << "write 1 D4, focus 2 | -";
        // A repeated note-on writes nothing; after the release a fresh press writes again, on
        // staff 2.
        QTest::newRow("a note-on that comes twice writes once")
            << -1 << none << none << "on 62, on 62, off 62, on 62" << "write 1 D4, focus 2 | - | - | write 2 D4, focus 3";
        QTest::newRow("a chord writes each of its notes")
            << -1 << none << none << "on 62, on 65, on 69" << "write 1 D4, focus 2 | write 2 F4, focus 3 | write 3 A4, focus 4";
        QTest::newRow("letting go writes nothing") << 1 << none << none << "off 62, end" << "- | -";
    }

    void staves()
    {
        QFETCH(int, focused);
        QFETCH(QList<int>, answered);
        QFETCH(QList<int>, flats);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        for (bool testMode : {false, true}) {
            // Writing is answer entry, not an aid: both modes alike.
            RecordingTarget target;
            target.testMode = testMode;
            target.focused = focused;
            // Added to the staff 0 that each target starts with.
            target.answered.insert(answered.begin(), answered.end());
            target.flats.insert(flats.begin(), flats.end());
            QCOMPARE(play(target, steps).staves, expected);
        }
    }

    void spelling_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<bool>("flatSelected");
        QTest::addColumn<QString>("written");
        // 56 to 85 are the writable notes; 55 and 86 give no notation, shown as "-".
        QTest::newRow("below the staff") << 55 << false << "-";
        QTest::newRow("A-flat 3, the lowest") << 56 << false << "Ab3";
        // A white key gets no sign even with the flat selector on.
        QTest::newRow("A3") << 57 << true << "A3";
        QTest::newRow("A#3") << 58 << false << "A#3";
        QTest::newRow("Bb3") << 58 << true << "Bb3";
        QTest::newRow("B3") << 59 << false << "B3";
        QTest::newRow("C4") << 60 << true << "C4";
        QTest::newRow("F#4") << 66 << false << "F#4";
        QTest::newRow("Gb4") << 66 << true << "Gb4";
        QTest::newRow("E5") << 76 << false << "E5";
        QTest::newRow("Db5") << 73 << true << "Db5";
        QTest::newRow("C6") << 84 << false << "C6";
        QTest::newRow("C#6, the highest") << 85 << true << "C#6";
        QTest::newRow("above the staff") << 86 << false << "-";
    }

    void spelling()
    {
        QFETCH(int, note);
        QFETCH(bool, flatSelected);
        QFETCH(QString, written);
        // An empty result means the note can't be written; a filled one is named as the staff
        // would show it.
        const auto n = MidiKeyboard::spelling(note, flatSelected);
        QCOMPARE(n ? nameOf(*n) : QStringLiteral("-"), written);
    }

    void everySpellingNamesItsNote()
    {
        // What the staff reads back from the written position and sign is the
        // note played, for every note it can show, both ways.
        for (int note = 56; note <= 85; ++note) {
            for (bool flat : {false, true}) {
                const auto n = MidiKeyboard::spelling(note, flat);
                QVERIFY2(n, qPrintable(QString::number(note)));
                // indexOf counts from note 56, so a correct spelling reads back as note - 56; e.g.
                // 61, spelled C#4 or Db4, gives 5 either way.
                QCOMPARE(geo::indexOf(n->y, n->acci), note - 56);
                // The written position must also lie between the staff's top and bottom.
                QVERIFY(n->y >= geo::TopY && n->y <= geo::BottomY);
            }
        }
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("velocity");
        QTest::newRow("note on") << QByteArray::fromHex("903c64") << int(MidiMessage::NoteOn) << 0 << 60 << 100;
        // The channel is the status byte's low four bits counted from 0, so 9f is channel 16,
        // reported as 15.
        QTest::newRow("note on, channel 16") << QByteArray::fromHex("9f3001") << int(MidiMessage::NoteOn) << 15 << 48 << 1;
        // A note-on at velocity 0 comes out as a note-off, still on channel 5 from its status
        // byte.
        QTest::newRow("note on at velocity 0") << QByteArray::fromHex("953c00") << int(MidiMessage::NoteOff) << 5 << 60 << 0;
        QTest::newRow("note off") << QByteArray::fromHex("833c40") << int(MidiMessage::NoteOff) << 3 << 60 << 0;
        QTest::newRow("all notes off") << QByteArray::fromHex("b07b00") << int(MidiMessage::AllNotesOff) << 0 << 0 << 0;
        // The all-sound-off controller is read as AllNotesOff too.
        QTest::newRow("all sound off") << QByteArray::fromHex("b27800") << int(MidiMessage::AllNotesOff) << 2 << 0 << 0;
        // Other controllers, program changes and clock bytes are all Other.
        QTest::newRow("sustain pedal") << QByteArray::fromHex("b0407f") << int(MidiMessage::Other) << 0 << 0 << 0;
        QTest::newRow("program change") << QByteArray::fromHex("c005") << int(MidiMessage::Other) << 0 << 0 << 0;
        QTest::newRow("clock") << QByteArray::fromHex("f8") << int(MidiMessage::Other) << 0 << 0 << 0;
        // Two of the three bytes a note message needs.
        QTest::newRow("cut short") << QByteArray::fromHex("903c") << int(MidiMessage::Other) << 0 << 0 << 0;
        QTest::newRow("no status byte") << QByteArray::fromHex("3c6400") << int(MidiMessage::Other) << 0 << 0 << 0;
        // A data byte with its top bit set makes the message Other.
        QTest::newRow("a status byte for data") << QByteArray::fromHex("90bc64") << int(MidiMessage::Other) << 0 << 0 << 0;
        QTest::newRow("empty") << QByteArray() << int(MidiMessage::Other) << 0 << 0 << 0;
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(int, note);
        QFETCH(int, velocity);
        const MidiMessage m =
            MidiMessage::decode(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
        QCOMPARE(int(m.kind), kind);
        // An Other message's channel, note and velocity aren't checked.
        if (kind == MidiMessage::Other)
            return;
        QCOMPARE(m.channel, channel);
        QCOMPARE(m.note, note);
        QCOMPARE(m.velocity, velocity);
    }
};

QTEST_GUILESS_MAIN(TestMidiKeyboard)
#include "test_midikeyboard.moc"
