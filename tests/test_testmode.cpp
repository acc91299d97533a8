// Test mode: hidden ticks, Check, the score history with its times and
// averages, Solve, and what switching between the modes resets.
#include "app/Pictures.h"
#include "controls/cSquareMultiButton.h"
#include "controls/OvalControl.h"
#include "controls/PressCheckBox.h"
#include "QuizFixture.h"
#include "staff/StaffClass1.h"
#include "stats/GraphCanvasMember.h"
#include "stats/GraphPainter.h"
#include "stats/GraphWindow.h"
#include "stats/GraphWindowUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <set>

namespace {
// The widgets that were painted since the counter was installed on them.
class PaintCounter : public QObject
{
public:
    // Keeps each watched widget once however often it repaints, so its size counts distinct
    // widgets painted, not paint events.
    std::set<QObject *> painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        // Returning false lets every event, paint included, reach the widget as usual; the filter
        // only watches.
        return false;
    }
};

// The row played: 72 +4 76 -1 75 +2 77 -3 74 (four intervals in use).
const std::vector<int> RowInts = {4, -1, 2, -3, 1, 1, -1, -1, 1, -1};
// The first four entries of RowInts, as the interval popups should read after a right answer.
const QList<int> Right = {4, -1, 2, -3};
// Each note is the previous one plus the matching interval of Right: 72+4=76, 76-1=75, 75+2=77,
// 77-3=74.
const QList<int> RightNotes = {72, 76, 75, 77, 74};
} // namespace

// Every test gets a fresh window from the fixture in init and drops it in cleanup, so the score
// history and the mode start over each time.
class TestTestMode : public QObject
{
    Q_OBJECT
    QuizFixture f;

    // Which of the boxes of intervals 0..3 and notes 1..4 are in sight.
    QString boxesShown() const
    {
        // One character per box, 'I' or 'N' when shown and '-' when hidden, interval boxes first,
        // then a space, then note boxes; for example "II-I -N-N" means interval box 2 and note
        // boxes 1 and 3 are hidden.
        QString s;
        for (int i = 0; i < 4; ++i)
            s += f.w->ui().IntBox[i]->isVisible() ? u'I' : u'-';
        s += u' ';
        for (int k = 1; k <= 4; ++k)
            s += f.w->ui().NoteBox[k]->isVisible() ? u'N' : u'-';
        return s;
    }

    // Every tick box of the window in sight, by name.
    QStringList visibleBoxes() const
    {
        QStringList shown;
        // Unlike boxesShown this covers all ten interval boxes and all eleven note boxes, note 0
        // included, so a box left in sight outside the four-interval row still shows up by name.
        for (int i = 0; i <= 9; ++i)
            if (f.w->ui().IntBox[i]->isVisible())
                shown << f.w->ui().IntBox[i]->objectName();
        for (int k = 0; k <= 10; ++k)
            if (f.w->ui().NoteBox[k]->isVisible())
                shown << f.w->ui().NoteBox[k]->objectName();
        return shown;
    }

    void clickItem(cSquareMultiButton *bar)
    {
        // Clicks at mid-width, 10 pixels from the top, going through the real mouse path rather
        // than setting the value directly.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 10));
    }

    // A Test-mode row answered as given and checked: every box in sight.
    void checkedTestRow(const QList<int> &intervals, const QList<int> &notes)
    {
        CALL(newTestRow());
        CALL(f.answer(intervals, notes));
        f.w->ui().ButtonCheck->click();
        // The counter confirms this Check was written to the history as its first entry.
        QCOMPARE(f.w->history().Counter1, 1);
        QCOMPARE(boxesShown(), QStringLiteral("IIII NNNN"));
    }

    // The answers a Check has just marked, some of them already right.
    // Solve and Notes Only then set every popup to the right interval, and
    // each setting runs the popup's change reaction, which in Test mode
    // hides the boxes of its position; so does each staff Solve writes.
    static void answersBeforeSolveRows()
    {
        // Shared by two data-driven tests; each row gives the interval answers 0..3 and the notes
        // 0..4 typed before the first Check.
        QTest::addColumn<QList<int>>("intervals");
        QTest::addColumn<QList<int>>("notes");
        // Notes after the student's own intervals: 1 and 3 wrong, all notes ticked.
        QTest::newRow("two intervals right") << QList<int>{4, -2, 2, -4} << QList<int>{72, 76, 74, 76, 72};
        QTest::newRow("every interval right, notes 3 and 4 wrong")
            << Right << QList<int>{72, 76, 75, 78, 74};
        QTest::newRow("everything right") << Right << RightNotes;
    }

    void newTestRow()
    {
        // Setting the radio only when it is off avoids a mode change, which would clear the
        // history that earlier steps of a test built up.
        if (!f.w->ui().RadioTest->isChecked())
            f.w->ui().RadioTest->setChecked(true);
        CALL(f.newRow(0, RowInts));
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts from the slowest setting the fixture offers, so the test-time figures
        // below rest on a known speed.
        CALL(f.create());
        f.slowest();
    }
    void cleanup() { f.destroy(); }

    void enteringTestMode()
    {
        Window1 *w = f.w;
        w->ui().BoxShow->setChecked(true);
        w->ui().BoxCheat->setChecked(true);
        w->ui().CheckBox1->setValue(0, true);
        // 680 is the Practice-mode height of the content area; 538 below is the Test-mode height,
        // so the area shrinks on switching.
        QCOMPARE(w->content()->height(), 680);
        w->ui().RadioTest->setChecked(true);
        QCOMPARE(w->content()->height(), 538);
        QCOMPARE(w->backdrop(), Pics::NewBackground21());
        QVERIFY(!w->ui().BoxShow->isChecked());
        // A zero size takes the oval out of sight without hiding it.
        QCOMPARE(w->ui().Oval1->size(), QSize(0, 0));
        QVERIFY(!w->ui().BoxCheat->isChecked());
        QVERIFY(!w->ui().StaticText3->isVisible());
        QVERIFY(!w->ui().CheckBox1->value(0));
        QVERIFY(!w->ui().CheckBox1->isEnabled());
        for (QWidget *c : std::initializer_list<QWidget *>{
                 w->ui().StaticScore, w->ui().StaticText13, w->ui().StaticTestTime, w->ui().StaticAvTime,
                 w->ui().StaticAvScore, w->ui().StaticText14, w->ui().StaticText15, w->ui().StaticText41})
            QVERIFY(c->isEnabled());
        // The row was reset: it can be neither played nor scored until New
        // (a cleared row must not enter the score history).
        QVERIFY(!w->ui().ButtonPlay->isEnabled());
        // Both stay off right after the switch and come back only with a new row.
        QVERIFY(!w->ui().ButtonCheck->isEnabled());
        CALL(f.newRow(0, RowInts));
        QVERIFY(w->ui().ButtonCheck->isEnabled());
        // A fresh Test-mode row shows no ticks until it is checked.
        QCOMPARE(boxesShown(), QStringLiteral("---- ----"));
    }

    void ticksHiddenUntilCheck()
    {
        Window1 *w = f.w;
        CALL(newTestRow());
        // Note 1 and interval 2 are wrong; note 3 then does not follow either.
        CALL(f.answer({4, -1, 3, -3}, {72, 77, 76, 77, 74}));
        // Before Check no tick is shown, even for the answers already right.
        QCOMPARE(boxesShown(), QStringLiteral("---- ----"));
        w->ui().ButtonCheck->click();
        QCOMPARE(boxesShown(), QStringLiteral("IIII NNNN"));
        // Five of the eight answers, intervals 0..3 and notes 1..4, are right: 5/8 = 62.5, shown
        // rounded as 63%.
        QCOMPARE(w->ScoreTally(), 5);
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("63%")); // 62.5
        // Changing interval 2 hides its boxes and every empty box; the ticks
        // of answers not touched stay in sight.
        f.chooseInterval(2, 2);
        QVERIFY(w->ui().IntBox[2]->isChecked());
        // Interval box 2 hides, and so do note boxes 1 and 3, the empty ones among notes 1..4.
        QCOMPARE(boxesShown(), QStringLiteral("II-I -N-N"));
        w->ui().ButtonCheck->click();
        QCOMPARE(boxesShown(), QStringLiteral("IIII NNNN"));
        // Play tidies the same way before it plays.
        w->ui().ButtonPlay->click();
        // Unlike a change of answer, Play leaves every interval box in sight and hides only note
        // boxes 1 and 3.
        QCOMPARE(boxesShown(), QStringLiteral("IIII -N-N"));
        QVERIFY(w->ui().TRowTimer->isActive());
    }

    void timeTo100_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("shown");
        // 95.4 s is 1.59 min; the shown figure is cut to one decimal, not rounded.
        QTest::newRow("95.4 s") << 95.4 << "1.5 min.";
        // Under a minute the time is shown in whole seconds, again cut, not rounded.
        QTest::newRow("45.9 s") << 45.9 << "45 sec.";
        QTest::newRow("125 s") << 125.0 << "2.0 min.";
        // 630 s exceeds the 600 in the stored value, which then comes out at -30.
        QTest::newRow("ten and a half minutes") << 630.0 << "10. min.";
    }

    void timeTo100()
    {
        QFETCH(double, seconds);
        QFETCH(QString, shown);
        Window1 *w = f.w;
        // The fixture's clock is set before New so that the elapsed time at Check is exactly
        // seconds.
        f.now = 5000.0;
        CALL(newTestRow());
        CALL(f.answer(Right, RightNotes));
        f.now = 5000.0 + seconds;
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 1);
        QCOMPARE(w->history().Scores[0], 100.0);
        // A 100% Check stores 600 less the elapsed seconds; for 95.4 s that is 504.6.
        QCOMPARE(w->history().TimeTo100s[0], 600.0 - seconds);
        // With one entry in the history, the running average equals that entry.
        QCOMPARE(w->history().Average100s[0], 600.0 - seconds);
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("100%"));
        QCOMPARE(w->ui().StaticTestTime->text(), shown);
        QCOMPARE(w->ui().StaticAvTime->text(), shown);
        // A row at 100% can't be checked again; Stats becomes available with the first entry.
        QVERIFY(!w->ui().ButtonCheck->isEnabled());
        QVERIFY(w->ui().PushStats->isVisible());
    }

    void failedThenPassedChecks()
    {
        Window1 *w = f.w;
        f.now = 1000.0;
        CALL(newTestRow());
        QVERIFY(!w->ui().PushStats->isVisible());
        CALL(f.answer({4, -2, 2, -3}, RightNotes)); // interval 1 and note 2 wrong
        f.now = 1030.0;
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 1);
        QCOMPARE(w->history().Scores[0], 75.0);
        // A Check below 100% stores 800 in both time columns and shows no time at all.
        QCOMPARE(w->history().TimeTo100s[0], 800.0);
        QCOMPARE(w->history().Average100s[0], 800.0);
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("75%"));
        QCOMPARE(w->ui().StaticTestTime->text(), QString());
        QCOMPARE(w->ui().StaticAvTime->text(), QString());
        QVERIFY(w->ui().ButtonCheck->isEnabled());
        QVERIFY(w->ui().PushStats->isVisible());

        // Fixed: the time runs from New, through the failed Check.
        f.chooseInterval(1, -1);
        // 95.4 s after New at 1000, so the failed Check at 1030 did not restart the clock.
        f.now = 1095.4;
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 2);
        QCOMPARE(w->history().Scores[1], 100.0);
        // (75 + 100) / 2 = 87.5, shown as 88%.
        QCOMPARE(w->history().AverageScores[1], 87.5);
        QCOMPARE(w->history().TimeTo100s[1], 504.6);
        // The time average takes only the 100% entries, so entry 0's 800 is left out and the
        // average stays 504.6.
        QCOMPARE(w->history().Average100s[1], 504.6);
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("100%"));
        QCOMPARE(w->ui().StaticAvScore->text(), QStringLiteral("88%"));
        QCOMPARE(w->ui().StaticTestTime->text(), QStringLiteral("1.5 min."));
        QVERIFY(!w->ui().ButtonCheck->isEnabled());

        // The next row: New resets the row's displays, the averages stay.
        f.now = 1200.0;
        CALL(f.newRow(0, RowInts));
        QVERIFY(w->ui().ButtonCheck->isEnabled());
        // "---%" marks a row not yet checked.
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("---%"));
        QCOMPARE(w->ui().StaticTestTime->text(), QString());
        QCOMPARE(w->ui().StaticAvTime->text(), QStringLiteral("1.5 min."));
        QCOMPARE(w->ui().StaticAvScore->text(), QStringLiteral("88%"));
        CALL(f.answer(Right, RightNotes));
        f.now = 1260.0;
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 3);
        // Checked 60 s after New at 1200: 600 - 60 = 540.
        QCOMPARE(w->history().TimeTo100s[2], 540.0);
        // Average of the two 100% times, 95.4 and 60 s: 600 - 77.7 = 522.3.
        QCOMPARE(w->history().Average100s[2], 600.0 - (95.4 + 60.0) / 2);
        // Exactly 60 s shows as "1 min." with no decimal.
        QCOMPARE(w->ui().StaticTestTime->text(), QStringLiteral("1 min."));
        QCOMPARE(w->ui().StaticAvTime->text(), QStringLiteral("1.2 min.")); // 77.7 s
        // (75 + 100 + 100) / 3 = 91.67, rounded to 92%.
        QCOMPARE(w->ui().StaticAvScore->text(), QStringLiteral("92%"));     // 91.67
    }

    void counterWrapsAfterEntry990()
    {
        Window1 *w = f.w;
        CALL(newTestRow());
        CALL(f.answer({3, -2, 1, -4}, {72, 75, 73, 74, 70})); // 50 %
        // The answers stay at 50%, so Check stays enabled and each click writes one more entry;
        // the counter before click n equals n.
        for (int n = 0; n < 991; ++n) {
            QCOMPARE(w->history().Counter1, n);
            w->ui().ButtonCheck->click();
        }
        // Writing entry 990 takes the counter back to 0 instead of on to 991.
        QCOMPARE(w->history().Counter1, 0);
        QCOMPARE(w->history().Scores[990], 50.0);
        QCOMPARE(w->history().TimeTo100s[990], 800.0);
        // The slot past the last entry is never written.
        QCOMPARE(w->history().Scores[991], 0.0);
        // The next Check writes entry 0 again, and averages over it alone.
        CALL(f.answer({4, -1, 2, 100}, RightNotes)); // 75 %
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 1);
        QCOMPARE(w->history().Scores[0], 75.0);
        // After the wrap the average covers only entry 0, not the old 50% entries still stored
        // behind it.
        QCOMPARE(w->history().AverageScores[0], 75.0);
        QCOMPARE(w->ui().StaticAvScore->text(), QStringLiteral("75%"));
    }

    void solve_data()
    {
        QTest::addColumn<bool>("test");
        QTest::newRow("Practice") << false;
        QTest::newRow("Test") << true;
    }

    void solve()
    {
        QFETCH(bool, test);
        Window1 *w = f.w;
        if (test) {
            CALL(newTestRow());
            // Only intervals 0..1 and notes 0..1 are answered, and both intervals differ from the
            // row, so Solve has to rewrite every position.
            CALL(f.answer({5, -2}, {72, 77})); // every position changes at Solve
            w->ui().ButtonCheck->click();
        } else {
            CALL(f.newRow(0, RowInts));
        }
        const int counter = w->history().Counter1;
        w->ui().PushButton1->click();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w->ui().IntMenu[i]->currentText(),
                     QString::fromStdString(w->ConvertInterval(RowInts[i])));
            // A staff's index is the note number less 56, so note 76 sits at index 20.
            QCOMPARE(w->ui().Staff[i + 1]->indexi(), RightNotes[i + 1] - 56);
            QVERIFY(w->ui().IntBox[i]->isChecked());
            QVERIFY(w->ui().NoteBox[i + 1]->isChecked());
        }
        // In Test mode Solve leaves every box hidden; in Practice mode every box is in sight.
        QCOMPARE(boxesShown(), test ? QStringLiteral("---- ----") : QStringLiteral("IIII NNNN"));
        QVERIFY(!w->ui().PushButton1->isEnabled());
        QVERIFY(!w->ui().ButtonCheck->isEnabled());
        // Solve adds nothing to the score history.
        QCOMPARE(w->history().Counter1, counter);
        // A new row can be solved (and, in Test mode, checked) again.
        CALL(f.newRow(0, RowInts));
        QVERIFY(w->ui().PushButton1->isEnabled());
        // Check comes back with a new row only in Test mode; in Practice mode it stays off.
        QCOMPARE(w->ui().ButtonCheck->isEnabled(), test);
    }

    void solveAfterACheckHidesEveryBox_data() { answersBeforeSolveRows(); }
    void solveAfterACheckHidesEveryBox()
    {
        QFETCH(QList<int>, intervals);
        QFETCH(QList<int>, notes);
        Window1 *w = f.w;
        CALL(checkedTestRow(intervals, notes));
        w->ui().PushButton1->click();
        QCOMPARE(boxesShown(), QStringLiteral("---- ----"));
        // Checks all 21 boxes by name, not only the four-interval row.
        QCOMPARE(visibleBoxes(), QStringList());
        for (int i = 0; i < 4; ++i) {
            QVERIFY(w->ui().IntBox[i]->isChecked());
            QVERIFY(w->ui().NoteBox[i + 1]->isChecked());
            QCOMPARE(w->ui().Staff[i + 1]->indexi(), RightNotes[i + 1] - 56);
        }
        QCOMPARE(w->history().Counter1, 1);
    }

    void notesOnlyAfterACheckHidesEveryBox_data() { answersBeforeSolveRows(); }
    void notesOnlyAfterACheckHidesEveryBox()
    {
        QFETCH(QList<int>, intervals);
        QFETCH(QList<int>, notes);
        Window1 *w = f.w;
        CALL(checkedTestRow(intervals, notes));
        // Turns Notes Only on through a mouse click on the first item.
        clickItem(w->ui().checkbox2);
        QVERIFY(w->notesOnly());
        QCOMPARE(visibleBoxes(), QStringList());
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!w->ui().IntMenu[i]->isVisible());
            // With Notes Only on, each hidden popup is set to the row's right interval, which
            // ticks every interval box.
            QCOMPARE(w->ui().IntMenu[i]->currentIndex(), w->DisplayInterval(i));
            QVERIFY(w->ui().IntBox[i]->isChecked());
        }
        // The next Check (while the row can still reach 100 %) shows the
        // note boxes only.
        if (w->ui().ButtonCheck->isEnabled()) {
            // For the "everything right" row Check is already off after the first Check at 100%,
            // so this step is skipped.
            w->ui().ButtonCheck->click();
            QCOMPARE(boxesShown(), QStringLiteral("---- NNNN"));
        }
    }

    // What reshapes the answer area after a Check keeps the boxes out of
    // sight in Test mode: only the next Check shows them.
    void testModeKeepsTheBoxesHidden_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("numInts");
        // Each count differs from the row's four, so the popups and staffs are reshaped.
        QTest::newRow("the row grows") << "count" << 6;
        QTest::newRow("the row grows to ten") << "count" << 10;
        QTest::newRow("the row shrinks") << "count" << 2;
        QTest::newRow("the row shrinks to one") << "count" << 1;
        QTest::newRow("Notes Only turned off") << "notes only off" << 4;
    }
    void testModeKeepsTheBoxesHidden()
    {
        QFETCH(QString, change);
        QFETCH(int, numInts);
        Window1 *w = f.w;
        if (change == u"notes only off") {
            clickItem(w->ui().checkbox2);
            CALL(newTestRow());
            CALL(f.answer({}, RightNotes));
            w->ui().ButtonCheck->click();
            QCOMPARE(boxesShown(), QStringLiteral("---- NNNN"));
            clickItem(w->ui().checkbox2);
            QVERIFY(!w->notesOnly());
            for (int i = 0; i < 4; ++i) {
                QVERIFY(w->ui().IntMenu[i]->isVisible());
                QCOMPARE(w->ui().IntMenu[i]->currentText(), QStringLiteral("----"));
            }
        } else {
            CALL(checkedTestRow({4, -2, 2, -4}, {72, 76, 74, 76, 72}));
            // The slider sets how many intervals the row has.
            w->ui().SliderInt->setValue(numInts);
            QCOMPARE(w->NumInts(), numInts);
            for (int i = 0; i <= 9; ++i)
                QCOMPARE(w->ui().IntMenu[i]->isVisible(), i < numInts);
            for (int k = 0; k <= 10; ++k)
                QCOMPARE(w->ui().Staff[k]->isVisible(), k <= numInts);
        }
        QCOMPARE(visibleBoxes(), QStringList());
    }

    // "Check" scores a row made by New. A setting that invalidates the row
    // (and clears the answers when there are any) leaves nothing to score:
    // Check is off until the next New, and nothing enters the history.
    void checkOnlyForARowThatCanBeScored_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("answered");
        for (const char *change : {"interval count", "interval box", "None then All", "Start on C"}) {
            QTest::addRow("%s, answers given", change) << QString::fromLatin1(change) << true;
            QTest::addRow("%s, nothing answered", change) << QString::fromLatin1(change) << false;
        }
    }
    void checkOnlyForARowThatCanBeScored()
    {
        QFETCH(QString, change);
        QFETCH(bool, answered);
        Window1 *w = f.w;
        CALL(newTestRow());
        if (answered)
            CALL(f.answer({4, -2}, {72, 76, 74}));
        QVERIFY(w->ui().ButtonCheck->isEnabled());
        if (change == u"interval count") {
            w->ui().SliderInt->setValue(5);
        } else if (change == u"interval box") {
            PressCheckBox *box = w->ui().IntSelBox[6];
            // Clicks the centre of the box's indicator so that the click toggles the box instead
            // of landing beside it.
            QTest::mouseClick(box, Qt::LeftButton, {}, box->indicatorRect().center());
        } else if (change == u"None then All") {
            w->ui().ButtonNone->setChecked(true);
            w->ui().ButtonAll->setChecked(true);
        } else {
            clickItem(w->ui().BoxIntStartC);
        }
        // After the change the row no longer counts as changed by the student.
        QCOMPARE(w->Dirty(), false);
        QVERIFY(!w->ui().ButtonCheck->isEnabled());
        QVERIFY(!w->ui().PushButton1->isEnabled());
        // Clicking a disabled button does nothing, so no entry is written.
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 0);
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("---%"));
        // The next row can be scored.
        CALL(f.newRow(0, RowInts));
        QVERIFY(w->ui().ButtonCheck->isEnabled());
        // A fresh row can be checked even with nothing answered, and that Check enters the
        // history.
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 1);
    }

    // An open Stats window draws every Check at once: each graph is asked
    // to repaint, and what it shows is the history with the new entry.
    void checkRedrawsAnOpenStatsWindow()
    {
        Window1 *w = f.w;
        CALL(checkedTestRow({4, -2, 2, -4}, {72, 76, 74, 76, 72}));
        w->ui().PushStats->click();
        GraphWindow *stats = GraphWindow::existing();
        QVERIFY(stats);
        QVERIFY(QTest::qWaitForWindowExposed(stats));
        QCoreApplication::processEvents();

        PaintCounter counter;
        // The filter goes on each graph canvas after the window is shown, so earlier paints are
        // not counted.
        for (GraphCanvasMember *canvas : stats->ui().GraphCanvas)
            canvas->installEventFilter(&counter);
        CALL(f.answer(Right, RightNotes));
        QCoreApplication::processEvents();
        QCOMPARE(counter.painted.size(), size_t(0)); // answers alone draw nothing
        f.now += 30;
        w->ui().ButtonCheck->click();
        // Waits until each of the four canvases has painted at least once after the Check.
        QTRY_COMPARE(counter.painted.size(), size_t(4));
        QCOMPARE(w->history().Counter1, 2);
        QCOMPARE(w->history().Scores[1], 100.0);
        for (GraphCanvasMember *canvas : stats->ui().GraphCanvas) {
            QImage expected(canvas->size(), QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter p(&expected);
            // Draws the same graph, from the history that includes the new entry, onto a white
            // image the canvas's size.
            GraphCanvas_Paint(p, w->history(), stats->options(), canvas->index());
            p.end();
            const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Compares only the inner 622×112 area, starting 4 pixels in from the top and left,
            // leaving out the canvas edges.
            QCOMPARE(shown.copy(4, 4, 622, 112), expected.copy(4, 4, 622, 112));
        }
    }

    void modeSwitchesStartANewPass()
    {
        Window1 *w = f.w;
        CALL(newTestRow());
        CALL(f.answer({4, -2, 2, -3}, RightNotes));
        w->ui().ButtonCheck->click();
        // The same 75% answers checked twice make two entries.
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 2);

        w->ui().RadioPractice->setChecked(true);
        // Leaving Test mode empties the score history.
        QCOMPARE(w->history().Counter1, 0);
        QCOMPARE(w->content()->height(), 680);
        QCOMPARE(w->backdrop(), Pics::NewBackground13());
        QVERIFY(!w->ui().PushStats->isVisible());
        QVERIFY(!w->ui().ButtonCheck->isEnabled());
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("---%"));
        QVERIFY(!w->ui().StaticScore->isEnabled());
        for (QLabel *l : {w->ui().StaticTestTime, w->ui().StaticAvTime, w->ui().StaticAvScore}) {
            QCOMPARE(l->text(), QString());
            QVERIFY(!l->isEnabled());
        }
        QVERIFY(w->ui().CheckBox1->isEnabled());
        // Practice mode shows every box at once, without a Check.
        QCOMPARE(boxesShown(), QStringLiteral("IIII NNNN"));
        // Answers given in the old mode are cleared with its row.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->ui().IntMenu[i]->currentText(), QStringLiteral("----"));

        CALL(newTestRow());
        // Returning to Test mode also starts with an empty history.
        QCOMPARE(w->history().Counter1, 0);
        CALL(f.answer(Right, RightNotes));
        w->ui().ButtonCheck->click();
        QCOMPARE(w->history().Counter1, 1);
        // The first entry after the switch averages alone, with no trace of the two 75% entries.
        QCOMPARE(w->history().AverageScores[0], 100.0);
        QCOMPARE(w->ui().StaticAvScore->text(), QStringLiteral("100%"));
    }

    void notesOnlyCountsTheGivenIntervals()
    {
        Window1 *w = f.w;
        w->ui().checkbox2->setValue(0, true);
        // Runs the action directly after setting the value, instead of going through a mouse click
        // as clickItem does.
        w->checkbox2_Action(0);
        CALL(newTestRow());
        // With Notes Only on, a new row fills the popups with its right intervals.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->ui().IntMenu[i]->currentText(),
                     QString::fromStdString(w->ConvertInterval(RowInts[i])));
        CALL(f.answer({}, RightNotes));
        w->ui().ButtonCheck->click();
        QCOMPARE(boxesShown(), QStringLiteral("---- NNNN"));
        // Only the notes are answered, yet the row scores 100% because the given intervals count
        // as right.
        QCOMPARE(w->history().Scores[0], 100.0);
    }
};

QTEST_MAIN(TestTestMode)
#include "test_testmode.moc"
