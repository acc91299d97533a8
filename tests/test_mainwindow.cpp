// The main window as it opens: its controls, its start state, its keys, and
// the places where Qt would differ from the design unless handled.
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "quiz/InstrumentList.h"
#include "quiz/Window1.h"
#include "QuizFixture.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

// Qt Test runs every private slot below as a test function, calling init before and cleanup after
// each one, and once per data row for the data-driven tests. So every test and every row starts
// from a newly created window, with nothing carried over from the one before.
class TestMainWindow : public QObject
{
    Q_OBJECT

    QuizFixture f;
    // Valid only between init and cleanup; copied from the fixture so tests can write w->ui()
    // instead of going through f.
    Window1 *w = nullptr;
    // Stands in for the note player the window drives. Tests read its instrument field to see
    // which program the window last sent.
    RecordingNotePlayer *player = nullptr;

    // Looks a widget up by object name anywhere under the window, and returns null when no object
    // has that name or it is not a T. Bracketed names such as "IntSelBox[0]" are matched literally
    // as object names.
    template <class T = QWidget>
    T *control(const QString &name) const
    {
        return w->findChild<T *>(name);
    }

private Q_SLOTS:
    // Runs before each test function and each data row, so a row that changes the window cannot
    // affect the next row.
    void init()
    {
        f.create();
        w = f.w;
        player = f.player;
    }
    // Clears the copied pointers after the fixture destroys the window, so a later test cannot
    // reach a window that no longer exists.
    void cleanup()
    {
        f.destroy();
        w = nullptr;
        player = nullptr;
    }

    // Pins the window as the open handler leaves it. The label reads 60 while the note period is
    // 1000 ms, one note per second. The repeat slider at 0 pairs with repeats() of 2, so the
    // slider value is not the count itself. The tally of 12 matches all twelve interval boxes
    // being checked.
    void stateAfterStartUp()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("ZARN"));
        QCOMPARE(w->content()->size(), QSize(753, 680));
        QCOMPARE(w->width(), 753);
        QCOMPARE(w->NumInts(), 4);
        QCOMPARE(w->ui().SliderInt->value(), 4);
        QCOMPARE(w->ui().StaticText1->text(), QStringLiteral("60"));
        QCOMPARE(w->notePeriod(), 1000);
        QCOMPARE(w->ui().TRowTimer->interval(), 1000);
        QCOMPARE(w->ui().SliderRepeat->value(), 0);
        QCOMPARE(w->repeats(), 2);
        QCOMPARE(w->IntSelTally(), 12);
        for (PressCheckBox *box : w->ui().IntSelBox)
            QVERIFY(box->isChecked());
        QVERIFY(w->ui().ButtonAll->isChecked());
        QVERIFY(w->ui().RadioPractice->isChecked());
        QVERIFY(!w->ui().RadioTest->isChecked());
        QCOMPARE(player->instrument, 1);
        QVERIFY(!w->ui().BoxMouse->isChecked());
        QCOMPARE(w->ui().StaticMinutes->text(), QStringLiteral("Running for 0 minutes"));
        QVERIFY(w->ui().RadioActualPitch->isChecked());
        // A new row with four intervals is shown, ready to play.
        for (int k = 0; k <= 10; ++k)
            QCOMPARE(w->ui().Staff[k]->isVisible(), k <= 4);
        // Four intervals span five notes, so staves 0 to 4 are shown but only menus 0 to 3, one
        // menu per interval.
        for (int i = 0; i <= 9; ++i)
            QCOMPARE(w->ui().IntMenu[i]->isVisible(), i < 4);
        QVERIFY(w->ui().ButtonPlay->isEnabled());
        QCOMPARE(w->defaultButton(), w->ui().ButtonPlay);
        QVERIFY(!w->ui().ButtonStop->isEnabled());
        // The first staff's index is the first actual note less 56. For example, a note of 60 puts
        // the staff at index 4.
        QCOMPARE(w->ui().Staff[0]->indexi(), w->ActualNote(1) - 56);
        // The first note is drawn in colour 0 and the second in colour 1, so the starting note is
        // marked apart from the rest.
        QCOMPARE(w->ui().Staff[0]->noteColor(), 0);
        QCOMPARE(w->ui().Staff[1]->noteColor(), 1);
        QVERIFY(w->ui().PushButton1->isEnabled());
        // The row timer waits for Play, but the minutes timer starts at once and fires every 60000
        // ms, one minute, which is what minutesTimerCounts steps by hand.
        QVERIFY(!w->ui().TRowTimer->isActive());
        QVERIFY(w->ui().TimerMinutes->isActive());
        QCOMPARE(w->ui().TimerMinutes->interval(), 60000);
    }

    // One row per control, named after its object so a failure names the control. Geometry is
    // relative to the control's parent. The lambda's defaults, empty text, visible and enabled,
    // leave most rows short.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        auto row = [](const char *name, QRect r, const char *text = "", bool visible = true,
                      bool enabled = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << r << QString::fromUtf8(text)
                                << visible << enabled;
        };
        row("ButtonNew", {63, 111, 60, 20}, "New");
        row("ButtonPlay", {63, 166, 60, 20}, "Play");
        row("ButtonStop", {63, 198, 60, 20}, "Stop", true, false);
        row("PushButton1", {407, 111, 60, 20}, "Solve");
        row("StaticText4", {413, 129, 54, 19}, "(Uses Flats)");
        row("SliderInt", {205, 108, 185, 17});
        row("SliderTempo", {205, 160, 183, 16});
        row("SliderRepeat", {205, 196, 185, 17});
        row("StaticText1", {418, 164, 34, 11}, "60");
        row("ButtonAll", {404, 26, 36, 16}, "All");
        row("ButtonNone", {404, 44, 50, 16}, "None");
        row("IntSelBox[0]", {63, 45, 38, 14}, "m2");
        row("IntSelBox[5]", {196, 26, 36, 14}, "tt");
        row("IntSelBox[11]", {352, 26, 34, 14}, "P8");
        row("checkbox2", {63, 72, 109, 21});
        row("BoxIntStartC", {174, 72, 109, 21});
        row("CheckBox1", {285, 72, 109, 21});
        row("StaticTextnums[24]", {129, 109, 64, 34}, "Number of\nIntervals:");
        row("StaticTextnums[9]", {374, 121, 16, 20}, "10");
        row("StaticTextnums[19]", {376, 211, 9, 20}, "9");
        row("StaticTextnums[29]", {422, 177, 34, 13}, "B.P.M.");
        row("StaticText2", {23, 279, 45, 20}, "Intervals:");
        row("StaticText6", {22, 278, 45, 20}, "Intervals:");
        row("StaticText5", {32, 402, 68, 26}, "(Enharmonics \n  are allowed)");
        row("IntBox[0]", {88, 257, 20, 20});
        row("IntBox[3]", {279, 257, 20, 20});
        row("IntMenu[9]", {644, 275, 60, 20}, "----", false);
        row("NoteLight[10]", {697, 295, 20, 20}, "", false);
        row("NoteLight[11]", {695, 240, 17, 20}, "", false, false);
        row("UPARROW[2]", {208, 296, 37, 18});
        row("Staff[3]", {231, 315, 51, 87});
        row("NoteBox[0]", {57, 400, 20, 20}, "", false);
        row("NoteBox[4]", {311, 400, 20, 20});
        row("Canvas4", {21, 315, 22, 87});
        row("Canvas2", {37, 437, 673, 80});
        row("StaticText43", {125, 482, 510, 35}, "The Keyboard is OFF while Testing", false);
        row("StaticText3", {59, 548, 346, 24}, "*", false); // holds the cheat read-out
        row("BoxCheat", {418, 551, 59, 21}, "Cheat");
        row("BoxShow", {95, 604, 91, 19}, "Show Notes");
        row("RadioActualPitch", {204, 596, 89, 21}, "Actual Pitch", true, false);
        row("RadioStartOnC", {204, 614, 99, 21}, "Starting on C", true, false);
        row("BoxMouse", {340, 607, 18, 19});
        row("StaticMouseTips", {361, 599, 38, 34}, "Mouse\nTips");
        row("AutoButton1", {423, 597, 32, 32});
        row("StaticScore", {645, 25, 55, 20}, "---%", true, false);
        row("StaticText13", {597, 25, 58, 20}, "Score:", true, false);
        row("StaticText41", {557, 60, 90, 21}, "Time to 100%:", true, false);
        row("StaticText15", {555, 91, 90, 21}, "Average Score:", true, false);
        row("StaticText14", {552, 123, 93, 21}, "Av. 100% Time:", true, false);
        row("StaticPractice", {571, 159, 52, 20}, "Practice");
        row("StaticTest", {571, 179, 30, 19}, "Test");
        row("PushStats", {639, 160, 60, 15}, "Stats.", false);
        row("ButtonCheck", {639, 180, 60, 15}, "Check", true, false);
        row("StaticMinutes", {552, 212, 150, 21}, "Running for 0 minutes");
        row("ListBox1", {539, 538, 170, 106});
        row("RoundRectangle1", {544, 153, 164, 51});
        row("GroupBox2", {38, 13, 447, 229});
        row("GroupBox9", {541, 13, 170, 229});
        row("GroupInst", {540, 538, 171, 107});
    }
    // isVisible() is true only when the widget and all its ancestors are shown, so the expected
    // true values depend on the fixture's window being on screen.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QWidget *widget = control(name);
        // Stops with the missing name before the null pointer is used below.
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widget->isVisible(), visible);
        QCOMPARE(widget->isEnabled(), enabled);
        // A text of "*" marks a control whose text is not checked, while its geometry and state
        // still are.
        if (text == QLatin1String("*"))
            return;
        // Text is read according to the widget's type: a label's text, a button's caption, or a
        // combo box's current item. Sliders, canvases, group boxes and lists match none of these,
        // so their text column is never compared.
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), text);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), text);
        else if (auto *popup = qobject_cast<QComboBox *>(widget))
            QCOMPARE(popup->currentText(), text);
    }

    // 25 entries: twelve upward intervals from +P8 at 0 to +m2 at 11, "----" at 12, then twelve
    // downward from -m2 at 13 to -P8 at 24. That is 12 + 1 + 12.
    void popupsListTheIntervalsFromOctaveUpToOctaveDown()
    {
        QComboBox *popup = w->ui().IntMenu[0];
        QCOMPARE(popup->count(), 25);
        QCOMPARE(popup->itemText(0), QStringLiteral("+P8"));
        QCOMPARE(popup->itemText(11), QStringLiteral("+m2"));
        QCOMPARE(popup->itemText(12), QStringLiteral("----"));
        QCOMPARE(popup->itemText(13), QStringLiteral("-m2"));
        QCOMPARE(popup->itemText(24), QStringLiteral("-P8"));
    }

    // Each point is in the content widget's coordinates and names the control that must receive a
    // click there, even though something created later covers it.
    void framesAndLabelsLetClicksThrough_data()
    {
        // Points where a frame, label or marker created later lies over a control.
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("control");
        QTest::newRow("interval box under its group") << QPoint(70, 50) << "IntSelBox[0]";
        QTest::newRow("segmented button in its group") << QPoint(100, 80) << "checkbox2";
        QTest::newRow("Solve in its group") << QPoint(430, 118) << "PushButton1";
        QTest::newRow("Check in the mode group") << QPoint(660, 186) << "ButtonCheck";
        QTest::newRow("mode radio on the rounded panel") << QPoint(558, 168) << "RadioPractice";
        QTest::newRow("instrument list in its group") << QPoint(600, 580) << "ListBox1";
        QTest::newRow("keyboard under its message") << QPoint(300, 500) << "Canvas2";
        QTest::newRow("staff next to the clef") << QPoint(60, 350) << "Staff[0]";
        QTest::newRow("tempo slider in its group") << QPoint(300, 167) << "SliderTempo";
    }
    // childAt gives the deepest widget under the point. The loop then climbs to the content
    // widget's direct child, so a hit on an inner part of a control, such as a list's viewport,
    // still counts as that control.
    void framesAndLabelsLetClicksThrough()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, control);
        QWidget *hit = w->content()->childAt(point);
        while (hit && hit->parentWidget() != w->content())
            hit = hit->parentWidget();
        // Null means nothing but the content widget itself lies at the point.
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), control);
    }

    // Checks that the start radios, the mode radios, the All/None pair and the note lights are
    // separate exclusive groups. RadioStartOnC starts disabled, as the controls table shows, so it
    // is enabled first. Checking NoteLight[11] must clear lights 0 to 10, which makes all twelve
    // lights one group.
    void eachRadioGroupIsItsOwn()
    {
        w->ui().RadioStartOnC->setEnabled(true);
        w->ui().RadioStartOnC->setChecked(true);
        w->ui().NoteLight[2]->setChecked(true);
        QVERIFY(w->ui().RadioStartOnC->isChecked());
        QVERIFY(w->ui().RadioPractice->isChecked());
        QVERIFY(w->ui().ButtonAll->isChecked());
        w->ui().NoteLight[11]->setChecked(true);
        for (int k = 0; k <= 10; ++k)
            QVERIFY(!w->ui().NoteLight[k]->isChecked());
        QVERIFY(w->ui().RadioStartOnC->isChecked());
    }

    // Keys go to the focus widget of the active window, so the test waits until the window really
    // is active. Each key is sent to a different focused control: the New button, the slider and a
    // combo box. The window must react the same each time: Space starts or stops the row, and n or
    // N makes a new one.
    void spaceAndNReachTheWindowWhateverHasFocus()
    {
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        w->ui().ButtonNew->setFocus();
        QTest::keyClick(w->ui().ButtonNew, Qt::Key_Space);
        QVERIFY2(w->ui().TRowTimer->isActive(), "space on a focused New button must play the row");
        QVERIFY(w->ui().ButtonStop->isEnabled());
        w->ui().SliderTempo->setFocus();
        QTest::keyClick(w->ui().SliderTempo, Qt::Key_Space);
        QVERIFY(!w->ui().TRowTimer->isActive());
        // Snapshot of the current row. The loop below presses n or N up to five times, alternating
        // no modifier and Shift, and stops as soon as the notes differ from this snapshot.
        const auto row = w->ActualNotes();
        int changed = 0;
        for (int attempt = 0; attempt < 5 && w->ActualNotes() == row; ++attempt) {
            w->ui().IntMenu[0]->setFocus();
            QTest::keyClick(w->ui().IntMenu[0], attempt % 2 ? Qt::Key_N : Qt::Key_N,
                            attempt % 2 ? Qt::ShiftModifier : Qt::NoModifier);
            ++changed;
        }
        QVERIFY2(w->ActualNotes() != row, "n and N make a new row");
    }

    // Clicks each button two pixels from its right edge, at mid-height. The interval, note and
    // light boxes must keep their state. IntSelBox[3] must stay checked because it toggles only on
    // its square, so the tally stays at 12.
    void takenPressesNeverToggle()
    {
        for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{
                 w->ui().IntBox[0], w->ui().NoteBox[1], w->ui().NoteLight[1], w->ui().IntSelBox[3]}) {
            const bool before = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
            if (box != w->ui().IntSelBox[3]) // an interval box toggles only on its square
                QCOMPARE(box->isChecked(), before);
        }
        QCOMPARE(w->ui().IntSelBox[3]->isChecked(), true);
        QCOMPARE(w->IntSelTally(), 12);
    }

    // Setting values from code must trigger the same reactions as the user would. Tempo 3000 shows
    // 600. Seven intervals show staves up to 7. Unchecking one box drops the tally to 11. Show
    // Notes enables Starting on C. Test mode shrinks the content height from 680 to 538.
    void programChangesRaiseTheUsersReaction()
    {
        w->ui().SliderTempo->setValue(3000);
        QCOMPARE(w->ui().StaticText1->text(), QStringLiteral("600"));
        w->ui().SliderInt->setValue(7);
        QCOMPARE(w->NumInts(), 7);
        QVERIFY(w->ui().Staff[7]->isVisible());
        w->ui().IntSelBox[4]->setChecked(false);
        QCOMPARE(w->IntSelTally(), 11);
        w->ui().BoxShow->setChecked(true);
        QVERIFY(w->ui().RadioStartOnC->isEnabled());
        w->ui().RadioTest->setChecked(true);
        QCOMPARE(w->content()->height(), 538);
    }

    // A click on a row of the instrument list (through the window, as the
    // mouse gives it) or the program selecting a row sets the note player's
    // program to that row's instrument.
    void instrumentListSetsThePlayersProgram_data()
    {
        // Value given to the list's vertical scroll bar before the click.
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("visibleRow"); // -1: the program selects the row
        // The expected program is the list row plus one. For example, with the list scrolled to 40
        // the fifth visible row (4) is row 44, which gives program 45. Scrolled to 120, visible
        // row 7 gives 128.
        QTest::addColumn<int>("program");
        QTest::newRow("click, third row") << 0 << 2 << 3;
        QTest::newRow("click, first row after another") << 0 << 0 << 1;
        QTest::newRow("click, scrolled to the end, last row") << 120 << 7 << 128;
        QTest::newRow("click, scrolled, fifth row") << 40 << 4 << 45;
        QTest::newRow("program selects row 40") << 0 << -1 << 41;
    }
    void instrumentListSetsThePlayersProgram()
    {
        QFETCH(int, scroll);
        QFETCH(int, visibleRow);
        QFETCH(int, program);
        InstrumentList *list = w->ui().ListBox1;
        // Program 1 is the first row, which is already current. Moving to row 9 first, program 10,
        // makes selecting row 0 a real change.
        if (program == 1)
            list->setCurrentRow(9); // so that the first row is a change
        QCOMPARE(player->instrument, program == 1 ? 10 : 1);
        if (visibleRow < 0) {
            list->setCurrentRow(program - 1);
        } else {
            // The window must be exposed before its coordinates can be mapped and a real mouse
            // event delivered to it.
            QVERIFY(QTest::qWaitForWindowExposed(w));
            list->verticalScrollBar()->setValue(scroll);
            // Rows are 13 pixels apart below a 2-pixel top margin, and the extra 6 lands mid-row.
            // For example, visible row 2 gives y = 2 + 26 + 6 = 34.
            const QPoint inList(60, 2 + 13 * visibleRow + 6);
            const QPoint inWindow = list->mapTo(w, inList);
            // Clicking through the window handle makes the window route the press to whichever
            // widget lies at that point, as a real mouse press would.
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, inWindow);
        }
        QCOMPARE(player->instrument, program);
        // A click also highlights its row; the program's selection does not.
        QCOMPARE(w->Highlight(), visibleRow < 0 ? 0 : program - 1);
    }

    // The handler is called directly instead of waiting a minute. The first call shows the
    // singular "minute" and the second the plural.
    void minutesTimerCounts()
    {
        w->TimerMinutes_Action();
        QCOMPARE(w->ui().StaticMinutes->text(), QStringLiteral("Running for 1 minute"));
        w->TimerMinutes_Action();
        QCOMPARE(w->ui().StaticMinutes->text(), QStringLiteral("Running for 2 minutes"));
    }

    void theDesignShowsOneInterval()
    {
        // Before the open handler runs, a bare window shows notes 0 and 1 only;
        // the open handler's slider setting grows it to four. Shrinking back to
        // one reproduces the design's visible set.
        w->ui().SliderInt->setValue(1);
        // With one interval, lights and staves 0 and 1 show, but only NoteBox[1] does. The first
        // note has no answer box, and only the first of each interval widget remains.
        for (int k = 0; k <= 10; ++k) {
            QCOMPARE(w->ui().NoteLight[k]->isVisible(), k <= 1);
            QCOMPARE(w->ui().Staff[k]->isVisible(), k <= 1);
            QCOMPARE(w->ui().NoteBox[k]->isVisible(), k == 1);
        }
        for (int i = 0; i <= 9; ++i) {
            QCOMPARE(w->ui().IntBox[i]->isVisible(), i == 0);
            QCOMPARE(w->ui().IntMenu[i]->isVisible(), i == 0);
            QCOMPARE(w->ui().UPARROW[i]->isVisible(), i == 0);
        }
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
