// Row options: the interval choice with All and None, Notes Only, Start on
// C, Show Last Note, Cheat, and the alert when no interval is chosen.
#include "controls/cSquareMultiButton.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "info/AlertWindow.h"
#include "quiz/Window1.h"
#include "QuizFixture.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>


// Each private slot below runs as one test case, with init and cleanup around it, so every case
// starts from a freshly created window and player.
class TestOptions : public QObject
{
    Q_OBJECT

    QuizFixture f;
    // Both pointers are copied from the fixture in init and reset to null in cleanup, so they are
    // only valid inside a running test.
    Window1 *w = nullptr;
    RecordingNotePlayer *player = nullptr;

    void clickBox(int i)
    {
        PressCheckBox *box = w->ui().IntSelBox[i];
        // The press lands on the centre of the box's square, because boxToggleOnlyOnItsSquare
        // shows that a click on the caption changes nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, box->indicatorRect().center());
    }
    void clickItem(cSquareMultiButton *bar)
    {
        // The click goes halfway across and 10 pixels down, and the tests read it back as item 0
        // through value(0).
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 10));
    }
    // Counts the ticked boxes directly, so it can be checked against the window's own IntSelTally.
    int tickedBoxes() const
    {
        int n = 0;
        for (PressCheckBox *box : w->ui().IntSelBox)
            n += box->isChecked() ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    void init()
    {
        f.create();
        w = f.w;
        player = f.player;
    }
    void cleanup()
    {
        f.destroy();
        w = nullptr;
        player = nullptr;
    }

    // All twelve boxes start ticked, with All selected, so box 6 is still ticked after the two
    // clicks that miss its square.
    void boxToggleOnlyOnItsSquare()
    {
        PressCheckBox *box = w->ui().IntSelBox[6];
        // A release on the caption, or a press dragged off the square, changes nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
        QVERIFY(box->isChecked());
        QTest::mousePress(box, Qt::LeftButton, {}, box->indicatorRect().center());
        // The press is on the square but the release is off it, which must not count as a click.
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() - 3, 5));
        QVERIFY(box->isChecked());
        QCOMPARE(w->IntSelTally(), 12);
        QVERIFY(w->ui().ButtonAll->isChecked());

        // One real click unticks box 6, so the tally goes from 12 to 11 and the All/None pair
        // shows neither.
        clickBox(6);
        QVERIFY(!box->isChecked());
        QCOMPARE(w->IntSelTally(), 11);
        QVERIFY2(!w->ui().ButtonAll->isChecked() && !w->ui().ButtonNone->isChecked(),
                 "after a single box neither All nor None is selected");
    }

    void allAndNoneFromMixedStates()
    {
        // Clicking seven of the twelve ticked boxes leaves 12 − 7 = 5.
        for (int i : {0, 3, 5, 7, 8, 9, 10})
            clickBox(i);
        QCOMPARE(w->IntSelTally(), 5);
        QCOMPARE(tickedBoxes(), 5);
        QTest::mouseClick(w->ui().ButtonAll, Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(w->IntSelTally(), 12);
        QCOMPARE(tickedBoxes(), 12);
        // Box 2 is unticked first, so None starts from a mixed state and not from All.
        clickBox(2);
        QTest::mouseClick(w->ui().ButtonNone, Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(w->IntSelTally(), 0);
        QCOMPARE(tickedBoxes(), 0);
        QVERIFY(w->ui().ButtonNone->isChecked());
    }

    void newWithNoIntervalShowsTheAlertAndMakesNoRow()
    {
        // One click on each of the twelve boxes empties the selection, as the next line checks.
        for (int i = 0; i < 12; ++i)
            clickBox(i);
        QCOMPARE(w->IntSelTally(), 0);
        // The current offsets are kept so the test can prove that New built no row after the
        // alert.
        const auto row = w->NOffsets();
        bool seen = false, modal = false;
        QString message;
        // The click below does not return until the modal alert is closed. This timer therefore
        // fires inside the alert's own loop, records what it sees and presses OK; without it the
        // test would hang.
        QTimer::singleShot(50, this, [&] {
            AlertWindow *alert = AlertWindow::existing();
            seen = alert && alert->isVisible();
            if (!alert)
                return;
            modal = alert->isModal();
            if (auto *text = alert->findChild<QLabel *>(QStringLiteral("StaticText2")))
                message = text->text();
            auto *ok = alert->findChild<QPushButton *>(QStringLiteral("PushButton1"));
            QVERIFY(ok && ok->isDefault());
            ok->click();
        });
        QTest::mouseClick(w->ui().ButtonNew, Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(modal);
        QCOMPARE(message, QStringLiteral("At least one interval must be selected!"));
        // The alert must be gone once OK is pressed, not just hidden.
        QTRY_VERIFY(!AlertWindow::existing());
        QCOMPARE(w->NOffsets(), row);
        QVERIFY(!w->ui().ButtonPlay->isEnabled());
    }

    void intervalBoxChangeStopsPlaybackAndInvalidatesTheRow()
    {
        // Playback starts so the test can see the box click stop it.
        w->ui().ButtonPlay->click();
        QVERIFY(w->ui().TRowTimer->isActive());
        clickBox(4);
        // One box change stops the row timer and leaves nothing sounding. It also disables Play
        // and PushButton1, blanks the read-out and makes New the default again.
        QVERIFY(!w->ui().TRowTimer->isActive());
        QVERIFY(!w->ui().ButtonPlay->isEnabled());
        QVERIFY(!w->ui().PushButton1->isEnabled());
        QCOMPARE(w->defaultButton(), w->ui().ButtonNew);
        QVERIFY(player->sounding.empty());
        QVERIFY(w->ui().StaticText3->text().isEmpty());
    }

    void notesOnlyFillsAndHidesTheIntervals()
    {
        // Turning Notes Only on hides every interval popup, box and arrow. It still ticks the
        // boxes with the right answers.
        clickItem(w->ui().checkbox2);
        QVERIFY(w->ui().checkbox2->value(0));
        for (int i = 0; i < w->NumInts(); ++i) {
            QVERIFY(!w->ui().IntMenu[i]->isVisible());
            QVERIFY(!w->ui().IntBox[i]->isVisible());
            QVERIFY(!w->ui().UPARROW[i]->isVisible());
            QVERIFY2(w->ui().IntBox[i]->isChecked(), "hidden interval boxes hold the right answers");
        }
        QVERIFY(!w->ui().StaticText2->isVisible());
        // Right notes then score full marks.
        for (int k = 1; k <= w->NumInts(); ++k)
            w->ui().Staff[k]->setlistindex(w->ActualNote(k + 1) - 56);
        for (int k = 1; k <= w->NumInts(); ++k)
            QVERIFY(w->ui().NoteBox[k]->isChecked());
        // Growing the row keeps the new interval controls hidden.
        w->ui().SliderInt->setValue(6);
        QVERIFY(!w->ui().IntMenu[5]->isVisible());
        w->ui().ButtonNew->click();
        // Even hidden, the popup holds the drawn interval once New has run.
        QCOMPARE(w->ui().IntMenu[5]->currentIndex(), w->DisplayInterval(5));

        // Turning Notes Only off shows the popups again, reset to "----", and brings the
        // StaticText2 label back.
        clickItem(w->ui().checkbox2);
        for (int i = 0; i < w->NumInts(); ++i) {
            QVERIFY(w->ui().IntMenu[i]->isVisible());
            QCOMPARE(w->ui().IntMenu[i]->currentText(), QStringLiteral("----"));
        }
        QVERIFY(w->ui().StaticText2->isVisible());
    }

    void startOnCInvalidatesAndStartsRowsOnC()
    {
        const int drawn = w->NOffset(0);
        // Ticking Start on C invalidates the current row, so Play is disabled.
        clickItem(w->ui().BoxIntStartC);
        QVERIFY(w->ui().BoxIntStartC->value(0));
        QVERIFY(!w->ui().ButtonPlay->isEnabled());
        // Twenty new rows check that the first note is always 72 and the first offset is always 0
        // while the option is on.
        for (int round = 0; round < 20; ++round) {
            w->ui().ButtonNew->click();
            QCOMPARE(w->ActualNote(1), 72);
            QCOMPARE(w->NOffset(0), 0);
        }
        // Turning the option off puts back the first offset that StartOnC reports.
        const int saved = w->StartOnC();
        clickItem(w->ui().BoxIntStartC);
        QCOMPARE(w->NOffset(0), saved);
        Q_UNUSED(drawn);
    }

    void showLastNoteOnAndOff()
    {
        // With Show Last Note on, the last used staff shows the row's final note in black (colour
        // 0).
        clickItem(w->ui().CheckBox1);
        StaffClass1 *last = w->ui().Staff[w->NumInts()];
        QCOMPARE(last->indexi(), w->ActualNote(w->NumInts() + 1) - 56);
        QCOMPARE(last->noteColor(), 0);
        QVERIFY(w->Dirty());
        clickItem(w->ui().CheckBox1);
        // Turning it off puts back the grey guide (colour 1), taken from the first note with
        // removeflat applied.
        QCOMPARE(last->indexi(), w->removeflat(w->ActualNote(1) - 56));
        QCOMPARE(last->noteColor(), 1);
        QVERIFY(w->Dirty());
    }

    // A new row gives its first note in black on the first staff and the
    // grey guide on every other staff (the first note's place, a flat
    // written as the natural above), or with "Show Last Note" the row's last
    // note in black on the row's last staff.
    void aNewRowShowsTheFirstNoteAndTheGuides_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("numInts");
        QTest::addColumn<bool>("showLast");
        QTest::addColumn<int>("guide");
        // The guide is offset + 16: −5 gives 11 and 0 gives 16. An offset of −6 would give 10, a
        // flat, which is raised to 11. Likewise −2 becomes 15.
        QTest::newRow("G, four intervals") << -5 << 4 << false << 11;
        QTest::newRow("G flat is guided as G, ten intervals") << -6 << 10 << false << 11;
        QTest::newRow("C, last note shown") << 0 << 4 << true << 16;
        QTest::newRow("F, ten intervals, last note shown") << 5 << 10 << true << 21;
        QTest::newRow("B flat is guided as B, one interval, last note shown") << -2 << 1 << true << 15;
    }
    void aNewRowShowsTheFirstNoteAndTheGuides()
    {
        QFETCH(int, offset);
        QFETCH(int, numInts);
        QFETCH(bool, showLast);
        QFETCH(int, guide);
        // The interval count is set before the row is drawn, so newRow uses only the first numInts
        // of the ten steps.
        w->ui().SliderInt->setValue(numInts);
        if (showLast)
            clickItem(w->ui().CheckBox1);
        CALL(f.newRow(offset, {2, -1, 3, -2, 1, 2, -3, 1, 2, -1}));
        QCOMPARE(w->ui().Staff[0]->indexi(), w->ActualNote(1) - 56);
        QCOMPARE(w->ui().Staff[0]->noteColor(), 0);
        // Staves beyond numInts are checked too; they still hold the grey guide.
        for (int k = 1; k <= 10; ++k) {
            StaffClass1 *staff = w->ui().Staff[k];
            const bool last = showLast && k == numInts;
            QCOMPARE(staff->indexi(), last ? w->ActualNote(k + 1) - 56 : guide);
            QCOMPARE(staff->noteColor(), last ? 0 : 1);
        }
    }

    // Every setting that invalidates the row, after answers were given,
    // leaves the cleared state: each popup at "----", each staff a grey C5,
    // no tick, no row (offsets 13, every note 72), nothing to play, solve or
    // check, and "New" the default button.
    void settingsChangeLeavesTheClearedState_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("firstOffset");
        QTest::newRow("number of intervals") << "count" << 13;
        QTest::newRow("an interval box") << "box" << 13;
        QTest::newRow("All") << "all" << 13;
        QTest::newRow("None") << "none" << 13;
        // Start on C sets the first offset to 0, while every other change leaves it at 13.
        QTest::newRow("Start on C") << "start on C" << 0; // the option then sets the first offset
        QTest::newRow("Test mode after New") << "test" << 13;
        QTest::newRow("Practice mode after New") << "practice" << 13;
    }
    void settingsChangeLeavesTheClearedState()
    {
        QFETCH(QString, change);
        QFETCH(int, firstOffset);
        // The row is drawn in test mode, so that switching to practice afterwards is a real
        // change.
        if (change == u"practice")
            w->ui().RadioTest->setChecked(true);
        if (change == u"all")
            clickBox(3); // "All" is then no longer selected (M3 is not in the row)
        // The row is drawn from offset −5, and the first four intervals and notes are answered, so
        // the cleared state has something to undo.
        CALL(f.newRow(-5, {2, -1, 3, -2, 1, 2, -3, 1, 2, -1}));
        for (int i = 0; i < 4; ++i)
            f.chooseInterval(i, w->NOffset(i + 1));
        for (int k = 1; k <= 4; ++k)
            f.writeNote(k, w->ActualNote(k + 1));
        // Cheat is ticked in every case but "test", so the read-out must be emptied whether or not
        // it is shown.
        w->ui().BoxCheat->setChecked(change != u"test");
        QVERIFY(w->Dirty());

        if (change == u"count")
            w->ui().SliderInt->setValue(7);
        else if (change == u"box")
            clickBox(3);
        else if (change == u"all")
            w->ui().ButtonAll->click();
        else if (change == u"none")
            w->ui().ButtonNone->click();
        else if (change == u"start on C")
            clickItem(w->ui().BoxIntStartC);
        else if (change == u"test")
            w->ui().RadioTest->setChecked(true);
        else
            w->ui().RadioPractice->setChecked(true);

        // The cleared state covers ten popups, eleven staves (indices 0 to 10) and twelve notes
        // (indices 0 to 11). Every note is 72, which is staff index 16 and written as C5.
        for (int i = 0; i <= 9; ++i) {
            QCOMPARE(w->ui().IntMenu[i]->currentText(), QStringLiteral("----"));
            QVERIFY(!w->ui().IntBox[i]->isChecked());
        }
        for (int k = 0; k <= 10; ++k) {
            QCOMPARE(w->ui().Staff[k]->indexi(), 16);
            QCOMPARE(w->ui().Staff[k]->noteColor(), 1);
            QCOMPARE(w->ui().Staff[k]->writtenNote(), QStringLiteral("C5"));
            QVERIFY(!w->ui().NoteBox[k]->isChecked());
        }
        QCOMPARE(w->NOffset(0), firstOffset);
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(w->NOffset(i), 13);
        for (int k = 0; k <= 11; ++k)
            QCOMPARE(w->ActualNote(k), 72);
        // The answers given earlier no longer count as changes.
        QVERIFY(!w->Dirty());
        QVERIFY(w->ui().StaticText3->text().isEmpty());
        QVERIFY(!w->ui().ButtonPlay->isEnabled());
        QVERIFY(!w->ui().PushButton1->isEnabled());
        QVERIFY(!w->ui().ButtonCheck->isEnabled());
        QVERIFY(w->ui().ButtonNew->isEnabled());
        QCOMPARE(w->defaultButton(), w->ui().ButtonNew);
    }

    void cheatShowsTheNamesWithTwoSpaces()
    {
        // The draws the test scripts: first note 72, then a rising minor
        // third and a falling fourth, over and over.
        w->ui().SliderInt->setValue(2);
        // The first scripted value, 0.5, gives first note 72. After it come a minor third up and a
        // fourth down, repeated five times.
        f.script.push_back(0.5);
        for (int i = 0; i < 5; ++i) {
            f.script.push_back(QuizFixture::drawFor(3));
            f.script.push_back(QuizFixture::drawFor(-5));
        }
        w->ui().ButtonNew->click();
        // Each interval name is followed by two spaces, including the last one.
        QCOMPARE(w->ui().StaticText3->text(), QStringLiteral("+m3  -P4  "));
        // The read-out is filled even while Cheat is off; the box only controls whether it is
        // visible.
        QVERIFY(!w->ui().StaticText3->isVisible());
        w->ui().BoxCheat->setChecked(true);
        QVERIFY(w->ui().StaticText3->isVisible());
        // Changing box 7 invalidates the row, which empties the read-out even while it is shown.
        clickBox(7); // any option that invalidates the row empties the read-out
        QVERIFY(w->ui().StaticText3->text().isEmpty());
        w->ui().BoxCheat->setChecked(false);
        QVERIFY(!w->ui().StaticText3->isVisible());
    }
};

// Builds the application object the widgets need, then runs every private slot in declaration
// order.
QTEST_MAIN(TestOptions)
#include "test_options.moc"
