// Marking the answers: an interval is right when it names the interval
// played, a note when it follows from the student's own previous note and
// interval. The same answers give the same ticks in Practice mode (at once)
// and in Test mode (at Check, with the score).
#include "controls/PressCheckBox.h"
#include "QuizFixture.h"
#include "staff/StaffClass1.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The row played: 72 +4 76 -1 75 +2 77 -3 74 (four intervals in use).
const std::vector<int> RowInts = {4, -1, 2, -3, 1, 1, -1, -1, 1, -1};
} // namespace

// Each test gets a fresh quiz window from the fixture: init builds it and cleanup destroys it, so
// marks from one test never carry into the next. With four intervals in use a row has eight marks,
// four interval boxes and four note boxes, each worth 12.5 points of a test score.
class TestMarking : public QObject
{
    Q_OBJECT
    QuizFixture f;

    // Compares the first four interval boxes and note boxes 1 to 4 with the expected ticks; note
    // box i+1 belongs to the note reached by interval i, and NoteBox[0] is never checked here.
    void checkTicks(const QList<int> &intTicks, const QList<int> &noteTicks)
    {
        for (int i = 0; i < 4; ++i) {
            // The box's index is the failure message, so a mismatch names the box that differs.
            QVERIFY2(f.w->ui().IntBox[i]->isChecked() == bool(intTicks[i]), qPrintable(QString::number(i)));
            QVERIFY2(f.w->ui().NoteBox[i + 1]->isChecked() == bool(noteTicks[i]),
                     qPrintable(QString::number(i + 1)));
        }
    }

private Q_SLOTS:
    void init()
    {
        CALL(f.create());
        f.slowest();
        // Every data row lists four intervals and five notes, so the tests depend on exactly four
        // intervals in use; only the first four entries of RowInts are ever answered.
        QCOMPARE(f.w->NumInts(), 4);
    }
    void cleanup() { f.destroy(); }

    void marks_data()
    {
        QTest::addColumn<int>("offset");        // the row's first note from 72
        QTest::addColumn<QList<int>>("chosen"); // interval codes, 100 = "----"
        QTest::addColumn<QList<int>>("notes");  // staves 0..4, note numbers
        QTest::addColumn<QList<int>>("intTicks");
        QTest::addColumn<QList<int>>("noteTicks");
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("shown");
        // The row's first four intervals and the notes they reach from 72.
        const QList<int> right = {4, -1, 2, -3};
        const QList<int> rightNotes = {72, 76, 75, 77, 74};
        QTest::newRow("all right") << 0 << right << rightNotes << QList<int>{1, 1, 1, 1}
                                   << QList<int>{1, 1, 1, 1} << 100.0 << "100%";
        // Interval 1 is -2 instead of -1, yet each note follows the student's previous note and
        // interval (76-2=74, 74+2=76, 76-3=73), so only one of eight marks is lost: 87.5, shown
        // rounded as 88%.
        QTest::newRow("one interval wrong, notes follow it")
            << 0 << QList<int>{4, -2, 2, -3} << QList<int>{72, 76, 74, 76, 73}
            << QList<int>{1, 0, 1, 1} << QList<int>{1, 1, 1, 1} << 87.5 << "88%";
        // 77 is not 72+4, so note 1 is wrong, but 77-1=76, 76+2=78 and 78-3=75 all follow from it.
        QTest::newRow("a wrong note, the next ones follow from it")
            << 0 << right << QList<int>{72, 77, 76, 78, 75} << QList<int>{1, 1, 1, 1}
            << QList<int>{0, 1, 1, 1} << 87.5 << "88%";
        // Note 3 is 78 where 75+2=77; note 4, 74, is then not 78-3=75, so one slip costs two note
        // marks: 6 of 8 is 75%.
        QTest::newRow("one note off: it and the next are wrong")
            << 0 << right << QList<int>{72, 76, 75, 78, 74} << QList<int>{1, 1, 1, 1}
            << QList<int>{1, 1, 0, 0} << 75.0 << "75%";
        // Intervals 3, -2, 1, -4 name none of the played ones, but 72+3=75, 75-2=73, 73+1=74 and
        // 74-4=70, so the four note marks alone give 50%.
        QTest::newRow("every interval wrong, notes follow them")
            << 0 << QList<int>{3, -2, 1, -4} << QList<int>{72, 75, 73, 74, 70}
            << QList<int>{0, 0, 0, 0} << QList<int>{1, 1, 1, 1} << 50.0 << "50%";
        // -4 has the right size but the wrong direction, and it scores nothing.
        QTest::newRow("direction counts")
            << 0 << QList<int>{-4, -1, 2, -3} << QList<int>{72, 68, 67, 69, 66}
            << QList<int>{0, 1, 1, 1} << QList<int>{1, 1, 1, 1} << 87.5 << "88%";
        // The row starts five semitones lower, yet answers written from 72 are all right:
        // intervals are marked against the row, notes against the student's own previous note.
        QTest::newRow("row on G, answered from C")
            << -5 << right << rightNotes << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1}
            << 100.0 << "100%";
        // With interval 1 unnamed, note 2 has no interval to follow and loses its tick even though
        // 75 is the played note: 6 of 8.
        QTest::newRow("one popup left at ----, and the note after it")
            << 0 << QList<int>{4, 100, 2, -3} << rightNotes << QList<int>{1, 0, 1, 1}
            << QList<int>{1, 0, 1, 1} << 75.0 << "75%";
        // When no interval is named, no note follows from anything, so notes that match the row
        // still score 0.
        QTest::newRow("no interval named") << 0 << QList<int>{100, 100, 100, 100} << rightNotes
                                           << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0}
                                           << 0.0 << "0%";
    }

    // Each data row is answered twice on fresh rows, once in Practice and once in Test.
    void marks()
    {
        QFETCH(int, offset);
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, notes);
        QFETCH(QList<int>, intTicks);
        QFETCH(QList<int>, noteTicks);
        QFETCH(double, score);
        QFETCH(QString, shown);
        Window1 *w = f.w;

        // Practice: every tick shows the moment the answer is given.
        CALL(f.newRow(offset, RowInts));
        CALL(f.answer(chosen, notes));
        CALL(checkTicks(intTicks, noteTicks));
        for (int i = 0; i < 4; ++i) {
            QVERIFY(w->ui().IntBox[i]->isVisible());
            QVERIFY(w->ui().NoteBox[i + 1]->isVisible());
        }
        // Practice shows no score.
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("---%"));

        // Test: the same answers, hidden until Check, then scored.
        w->ui().RadioTest->setChecked(true);
        // A fresh row after switching to Test, so the Practice answers don't count.
        CALL(f.newRow(offset, RowInts));
        CALL(f.answer(chosen, notes));
        // The marks are already set while they are hidden; Test mode differs only in when they
        // show.
        CALL(checkTicks(intTicks, noteTicks));
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!w->ui().IntBox[i]->isVisible());
            QVERIFY(!w->ui().NoteBox[i + 1]->isVisible());
        }
        // No score is recorded before Check; the click records exactly one.
        QCOMPARE(w->history().Counter1, 0);
        w->ui().ButtonCheck->click();
        CALL(checkTicks(intTicks, noteTicks));
        for (int i = 0; i < 4; ++i) {
            QVERIFY(w->ui().IntBox[i]->isVisible());
            QVERIFY(w->ui().NoteBox[i + 1]->isVisible());
        }
        QCOMPARE(w->history().Counter1, 1);
        QCOMPARE(w->history().Scores[0], score);
        // The tally counts marks out of eight, e.g. 87.5 * 8 / 100 = 7.
        QCOMPARE(w->ScoreTally(), int(score * 8 / 100));
        QCOMPARE(w->ui().StaticScore->text(), shown);
        // After a single test the average equals that test's score.
        QCOMPARE(w->ui().StaticAvScore->text(), shown);
        // Check stays enabled after any score below 100.
        QCOMPARE(w->ui().ButtonCheck->isEnabled(), score < 100);
    }

    // Only the first two intervals and three notes are answered, so boxes 3 and 4 stay empty.
    void changingAnIntervalRemarksTheNextNote()
    {
        Window1 *w = f.w;
        CALL(f.newRow(0, RowInts));
        CALL(f.answer({4, -1}, {72, 76, 75}));
        CALL(checkTicks({1, 1, 0, 0}, {1, 1, 0, 0}));
        // Note 1 stays where it is, but no longer follows the interval before it.
        f.chooseInterval(0, 5);
        // indexi holds the note minus 56, so 76 reads 20: changing the interval leaves the written
        // note where it was.
        QCOMPARE(w->ui().Staff[1]->indexi(), 76 - 56);
        // With +5, 76 no longer follows 72, so note 1 loses its tick along with interval 0, while
        // note 2 still follows 76-1=75.
        CALL(checkTicks({0, 1, 0, 0}, {0, 1, 0, 0}));
        // Leaving the interval at ---- keeps note 1 unmarked.
        f.chooseInterval(0, 100);
        CALL(checkTicks({0, 1, 0, 0}, {0, 1, 0, 0}));
        // Going back to +4 restores both ticks.
        f.chooseInterval(0, 4);
        CALL(checkTicks({1, 1, 0, 0}, {1, 1, 0, 0}));
        // Moving note 1 re-marks note 2 as well.
        f.writeNote(1, 77);
        // 77 is not 72+4, and 75 is no longer 77-1, so both note ticks drop while the interval
        // ticks stay.
        CALL(checkTicks({1, 1, 0, 0}, {0, 0, 0, 0}));
    }

    void enharmonicNotes_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("staffY"); // the line or space clicked
        // The accidental written: -1 flat, 1 sharp, 0 natural.
        QTest::addColumn<int>("acci");
        // 73 is written both as D flat and as C sharp; 77 and 76 are also written with an
        // accidental on the neighbouring letter.
        QTest::newRow("D flat") << 73 << 36 << -1;
        QTest::newRow("C sharp") << 73 << 40 << 1;
        QTest::newRow("E sharp for F") << 77 << 32 << 1;
        QTest::newRow("F flat for E") << 76 << 28 << -1;
        QTest::newRow("F natural") << 77 << 28 << 0;
    }

    void enharmonicNotes()
    {
        // A note is right by its pitch, however it is written.
        QFETCH(int, note);
        QFETCH(int, staffY);
        QFETCH(int, acci);
        Window1 *w = f.w;
        CALL(f.newRow(0, RowInts));
        // The interval is chosen to reach the note from 72, e.g. 77-72=+5 for E sharp.
        f.chooseInterval(0, note - 72);
        writeNoteWithMouse(w->ui().Staff[1], staffY, acci);
        QCOMPARE(w->ui().Staff[1]->acci(), acci);
        // Whatever spelling was clicked, the staff holds the pitch: note minus 56.
        QCOMPARE(w->ui().Staff[1]->indexi(), note - 56);
        QVERIFY(w->ui().NoteBox[1]->isChecked());
        // And the next note is marked from it.
        f.chooseInterval(1, 74 - note);
        writeNoteWithMouse(w->ui().Staff[2], 74);
        QCOMPARE(w->ui().Staff[2]->indexi(), 74 - 56);
        QVERIFY(w->ui().NoteBox[2]->isChecked());
    }

    // A fresh row after a fully right answer clears every tick and puts all ten interval popups
    // back to ----, not just the four in use.
    void aNewRowClearsTheMarks()
    {
        Window1 *w = f.w;
        CALL(f.newRow(0, RowInts));
        CALL(f.answer({4, -1, 2, -3}, {72, 76, 75, 77, 74}));
        CALL(f.newRow(0, RowInts));
        CALL(checkTicks({0, 0, 0, 0}, {0, 0, 0, 0}));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(w->ui().IntMenu[i]->currentText(), QStringLiteral("----"));
    }
};

QTEST_MAIN(TestMarking)
#include "test_marking.moc"
