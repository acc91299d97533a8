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


class TestOptions : public QObject
{
    Q_OBJECT

    QuizFixture f;
    Window1 *w = nullptr;
    RecordingNotePlayer *player = nullptr;

    void clickBox(int i)
    {
        PressCheckBox *box = w->ui().IntSelBox[i];
        QTest::mouseClick(box, Qt::LeftButton, {}, box->indicatorRect().center());
    }
    void clickItem(cSquareMultiButton *bar)
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 10));
    }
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

    void boxToggleOnlyOnItsSquare()
    {
        PressCheckBox *box = w->ui().IntSelBox[6];
        // A release on the caption, or a press dragged off the square, changes nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
        QVERIFY(box->isChecked());
        QTest::mousePress(box, Qt::LeftButton, {}, box->indicatorRect().center());
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() - 3, 5));
        QVERIFY(box->isChecked());
        QCOMPARE(w->IntSelTally(), 12);
        QVERIFY(w->ui().ButtonAll->isChecked());

        clickBox(6);
        QVERIFY(!box->isChecked());
        QCOMPARE(w->IntSelTally(), 11);
        QVERIFY2(!w->ui().ButtonAll->isChecked() && !w->ui().ButtonNone->isChecked(),
                 "after a single box neither All nor None is selected");
    }

    void allAndNoneFromMixedStates()
    {
        for (int i : {0, 3, 5, 7, 8, 9, 10})
            clickBox(i);
        QCOMPARE(w->IntSelTally(), 5);
        QCOMPARE(tickedBoxes(), 5);
        QTest::mouseClick(w->ui().ButtonAll, Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(w->IntSelTally(), 12);
        QCOMPARE(tickedBoxes(), 12);
        clickBox(2);
        QTest::mouseClick(w->ui().ButtonNone, Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(w->IntSelTally(), 0);
        QCOMPARE(tickedBoxes(), 0);
        QVERIFY(w->ui().ButtonNone->isChecked());
    }

    void newWithNoIntervalShowsTheAlertAndMakesNoRow()
    {
        for (int i = 0; i < 12; ++i)
            clickBox(i);
        QCOMPARE(w->IntSelTally(), 0);
        const auto row = w->NOffsets();
        bool seen = false, modal = false;
        QString message;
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
        QTRY_VERIFY(!AlertWindow::existing());
        QCOMPARE(w->NOffsets(), row);
        QVERIFY(!w->ui().ButtonPlay->isEnabled());
    }

    void intervalBoxChangeStopsPlaybackAndInvalidatesTheRow()
    {
        w->ui().ButtonPlay->click();
        QVERIFY(w->ui().TRowTimer->isActive());
        clickBox(4);
        QVERIFY(!w->ui().TRowTimer->isActive());
        QVERIFY(!w->ui().ButtonPlay->isEnabled());
        QVERIFY(!w->ui().PushButton1->isEnabled());
        QCOMPARE(w->defaultButton(), w->ui().ButtonNew);
        QVERIFY(player->sounding.empty());
        QVERIFY(w->ui().StaticText3->text().isEmpty());
    }

    void notesOnlyFillsAndHidesTheIntervals()
    {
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
        QCOMPARE(w->ui().IntMenu[5]->currentIndex(), w->DisplayInterval(5));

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
        clickItem(w->ui().BoxIntStartC);
        QVERIFY(w->ui().BoxIntStartC->value(0));
        QVERIFY(!w->ui().ButtonPlay->isEnabled());
        for (int round = 0; round < 20; ++round) {
            w->ui().ButtonNew->click();
            QCOMPARE(w->ActualNote(1), 72);
            QCOMPARE(w->NOffset(0), 0);
        }
        const int saved = w->StartOnC();
        clickItem(w->ui().BoxIntStartC);
        QCOMPARE(w->NOffset(0), saved);
        Q_UNUSED(drawn);
    }

    void showLastNoteOnAndOff()
    {
        clickItem(w->ui().CheckBox1);
        StaffClass1 *last = w->ui().Staff[w->NumInts()];
        QCOMPARE(last->indexi(), w->ActualNote(w->NumInts() + 1) - 56);
        QCOMPARE(last->noteColor(), 0);
        QVERIFY(w->Dirty());
        clickItem(w->ui().CheckBox1);
        QCOMPARE(last->indexi(), w->removeflat(w->ActualNote(1) - 56));
        QCOMPARE(last->noteColor(), 1);
        QVERIFY(w->Dirty());
    }

    void cheatShowsTheNamesWithTwoSpaces()
    {
        // The draws the test scripts: first note 72, then a rising minor
        // third and a falling fourth, over and over.
        w->ui().SliderInt->setValue(2);
        f.script.push_back(0.5);
        for (int i = 0; i < 5; ++i) {
            f.script.push_back(QuizFixture::drawFor(3));
            f.script.push_back(QuizFixture::drawFor(-5));
        }
        w->ui().ButtonNew->click();
        QCOMPARE(w->ui().StaticText3->text(), QStringLiteral("+m3  -P4  "));
        QVERIFY(!w->ui().StaticText3->isVisible());
        w->ui().BoxCheat->setChecked(true);
        QVERIFY(w->ui().StaticText3->isVisible());
        clickBox(7); // any option that invalidates the row empties the read-out
        QVERIFY(w->ui().StaticText3->text().isEmpty());
        w->ui().BoxCheat->setChecked(false);
        QVERIFY(!w->ui().StaticText3->isVisible());
    }
};

QTEST_MAIN(TestOptions)
#include "test_options.moc"
