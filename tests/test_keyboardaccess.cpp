// The main window without a mouse: the Tab chain, the keys of the staff and
// the instrument list, the focus marks, and a whole exercise done with key
// presses only.
#include "controls/AutoButton.h"
#include "controls/cSquareMultiButton.h"
#include "controls/OvalControl.h"
#include "controls/PressCheckBox.h"
#include "info/InfoWindow.h"
#include "quiz/InstrumentList.h"
#include "quiz/Window1.h"
#include "QuizFixture.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

class TestKeyboardAccess : public QObject
{
    Q_OBJECT

    QuizFixture f;
    Window1 *w = nullptr;
    RecordingNotePlayer *player = nullptr;

    QWidget *focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(focus() ? focus() : w, k, mods);
    }
    void key(char c) { QTest::keyClick(focus() ? focus() : w, c); }

    // Presses Tab until the focus is on target; false if it never gets there.
    bool tabTo(QWidget *target)
    {
        for (int i = 0; i < 80 && focus() != target; ++i)
            key(Qt::Key_Tab);
        return focus() == target;
    }

    // Writes a note index on the focused staff with its keys only, reaching
    // a black key from the natural below (sharp) or above (flat).
    bool writeNote(StaffClass1 *staff, int target, bool viaFlat)
    {
        if (target == 0)
            viaFlat = true; // A-flat 3 has no natural below it on the staff
        if (target == 29)
            viaFlat = false; // C-sharp 6 has none above
        key('=');
        for (int i = 0; i < 20 && (viaFlat ? staff->indexi() < target : staff->indexi() + 1 < target); ++i)
            key(Qt::Key_Up);
        for (int i = 0; i < 20 && (viaFlat ? staff->indexi() - 1 > target : staff->indexi() > target); ++i)
            key(Qt::Key_Down);
        if (staff->indexi() != target)
            key(viaFlat ? (target % 2 ? 'b' : '-') : (target % 2 ? '#' : '+'));
        return staff->indexi() == target;
    }

    // True when the whole control lies inside the window as it is cut now.
    bool inView(QWidget *c) const
    {
        const QRect place(c->mapTo(w->content(), QPoint(0, 0)), c->size());
        return c->isVisible() && w->content()->rect().contains(place);
    }

    // Test mode, chosen as a student does it from the keyboard: Tab to the
    // mode choice, then the arrow key.
    void testModeFromKeys()
    {
        QVERIFY(tabTo(w->ui().RadioPractice));
        key(Qt::Key_Down);
        QVERIFY(w->ui().RadioTest->isChecked());
        QCOMPARE(w->content()->height(), 538);
        key(Qt::Key_N);
        QVERIFY(w->ui().ButtonCheck->isEnabled());
    }

    // The objects Tab (or Backtab) visits, once round the window.
    QStringList tabRound(Qt::Key k)
    {
        QStringList seen;
        QWidget *first = focus();
        for (int i = 0; i < 80; ++i) {
            key(k);
            seen << focus()->objectName();
            if (focus() == first)
                break;
        }
        return seen;
    }

    // Names each interval with its popup's keys and writes each note with
    // its staff's keys, moving on with Tab.
    void answerRowFromKeys()
    {
        QVERIFY(tabTo(w->ui().IntMenu[0]));
        for (int i = 0; i < w->NumInts(); ++i) {
            QCOMPARE(focus(), w->ui().IntMenu[i]);
            key(Qt::Key_Home);
            const int item = 12 - w->NOffset(i + 1);
            for (int n = 0; n < item; ++n)
                key(Qt::Key_Down);
            QCOMPARE(w->ui().IntMenu[i]->currentIndex(), item);
            key(Qt::Key_Tab);
            QCOMPARE(focus(), w->ui().Staff[i + 1]);
            QVERIFY(writeNote(w->ui().Staff[i + 1], w->ActualNote(i + 2) - 56, i % 2 == 1));
            QCOMPARE(w->ui().Staff[i + 1]->noteColor(), 0);
            key(Qt::Key_Tab);
        }
    }

private Q_SLOTS:
    void init()
    {
        f.create();
        w = f.w;
        player = f.player;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup()
    {
        f.destroy();
        w = nullptr;
        player = nullptr;
    }

    void tabChainFollowsTheWindow()
    {
        QStringList expected;
        for (int i = 0; i < 12; ++i)
            expected << QStringLiteral("IntSelBox[%1]").arg(i);
        // A group of radio buttons is one stop, its selected button; the
        // arrow keys move within it.
        expected << "ButtonAll" << "checkbox2" << "BoxIntStartC" << "CheckBox1"
                 << "ButtonNew" << "SliderInt" << "PushButton1" << "ButtonPlay" << "SliderTempo"
                 << "SliderRepeat"; // Stop is disabled while nothing plays
        expected << "Staff[0]";
        for (int i = 0; i < 4; ++i)
            expected << QStringLiteral("IntMenu[%1]").arg(i) << QStringLiteral("Staff[%1]").arg(i + 1);
        // In Practice mode the Check button is disabled and Stats is hidden.
        expected << "RadioPractice" << "BoxCheat" << "BoxShow" << "BoxMouse"
                 << "AutoButton1" << "ListBox1";

        w->ui().IntSelBox[0]->setFocus(Qt::TabFocusReason);
        QStringList seen{focus()->objectName()};
        for (int i = 1; i < expected.size() + 1; ++i) {
            key(Qt::Key_Tab);
            seen << focus()->objectName();
        }
        QCOMPARE(seen.mid(0, expected.size()), expected);
        QCOMPARE(seen.last(), expected.first()); // round to the start
    }

    void focusIsAlwaysMarked()
    {
        // Every stop of the Tab chain looks different with the focus.
        w->ui().IntSelBox[0]->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Tab);
        key(Qt::Key_Backtab); // the focus now counts as moved by the keyboard
        QWidget *first = focus();
        QWidget *current = first;
        int stops = 0;
        do {
            QApplication::processEvents();
            const QImage focused = current->grab().toImage();
            key(Qt::Key_Tab);
            QApplication::processEvents();
            const QImage plain = current->grab().toImage();
            QVERIFY2(focused != plain, qPrintable(current->objectName()));
            current = focus();
            ++stops;
        } while (current != first && stops < 60);
        QVERIFY(stops > 20);
    }

    void staffKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys"); // u = Up, d = Down, others typed
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("written");
        QTest::newRow("up a degree") << 16 << "u" << 18 << "D5";
        QTest::newRow("down a degree") << 16 << "d" << 15 << "B4";
        QTest::newRow("sharp by +") << 16 << "+" << 17 << "C5 sharp";
        QTest::newRow("sharp by #") << 16 << "#" << 17 << "C5 sharp";
        QTest::newRow("flat by -") << 16 << "-" << 15 << "C5 flat";
        QTest::newRow("flat by b") << 16 << "b" << 15 << "C5 flat";
        QTest::newRow("natural by =") << 17 << "=" << 18 << "D5"; // 17 is written D-flat 5
        QTest::newRow("natural by 0") << 14 << "0" << 15 << "B4";
        QTest::newRow("sign kept while moving up") << 17 << "u" << 19 << "E5 flat";
        QTest::newRow("sign kept while moving down") << 29 << "d" << 28 << "B5 sharp";
        QTest::newRow("stops at C6") << 28 << "uu" << 28 << "C6";
        QTest::newRow("C6 sharp at the top") << 28 << "#" << 29 << "C6 sharp";
        QTest::newRow("stops at A3") << 1 << "dd" << 1 << "A3";
        QTest::newRow("A3 flat at the bottom") << 1 << "b" << 0 << "A3 flat";
        QTest::newRow("grey guide turns black") << -16 << "u" << 18 << "D5";
    }
    void staffKeys()
    {
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(int, index);
        QFETCH(QString, written);
        StaffClass1 *staff = w->ui().Staff[1];
        staff->setlistindex(start);
        staff->setFocus(Qt::TabFocusReason);
        QList<int> changes;
        connect(staff, &StaffClass1::noteChanged, this, [&](int member) { changes << member; });
        for (QChar c : keys) {
            if (c == QLatin1Char('u'))
                key(Qt::Key_Up);
            else if (c == QLatin1Char('d'))
                key(Qt::Key_Down);
            else
                key(c.toLatin1());
        }
        QCOMPARE(staff->indexi(), index);
        QCOMPARE(staff->writtenNote(), written);
        QCOMPARE(staff->noteColor(), 0);
        // Every key commits, as a release does, and the window re-marks.
        QCOMPARE(changes.size(), keys.size());
        QVERIFY(changes.count(1) == changes.size());
        QCOMPARE(w->ui().NoteBox[1]->isChecked(),
                 w->ConvertBackInterval(w->ui().IntMenu[0]->currentText()) == index - w->ui().Staff[0]->indexi());
    }

    void instrumentListKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("highlight");
        QTest::newRow("down twice") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2;
        QTest::newRow("up at the top") << QList<int>{Qt::Key_Up} << 0;
        QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << 7;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 127;
        QTest::newRow("end then down") << QList<int>{Qt::Key_End, Qt::Key_Down} << 127;
        QTest::newRow("end then page up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << 120;
        QTest::newRow("home") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Home} << 0;
    }
    void instrumentListKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, highlight);
        w->ui().ListBox1->setFocus(Qt::TabFocusReason);
        for (int k : keys)
            key(static_cast<Qt::Key>(k));
        QCOMPARE(w->Highlight(), highlight);
        QCOMPARE(player->instrument, highlight + 1);
        // The highlighted row is in view.
        const QRect row = w->ui().ListBox1->visualItemRect(w->ui().ListBox1->item(highlight));
        QVERIFY(row.top() >= 0 && row.bottom() < w->ui().ListBox1->viewport()->height());
        // Typing a letter neither moves the highlight nor changes the instrument.
        key('t');
        QCOMPARE(w->Highlight(), highlight);
        QCOMPARE(player->instrument, highlight + 1);
    }

    void spaceAndNKeepTheirMeaningEverywhere()
    {
        for (QWidget *target : std::initializer_list<QWidget *>{
                 w->ui().IntMenu[0], w->ui().Staff[1], w->ui().ListBox1, w->ui().ButtonNew, w->ui().IntSelBox[3]}) {
            target->setFocus(Qt::TabFocusReason);
            QVERIFY(!w->ui().TRowTimer->isActive());
            key(Qt::Key_Space);
            QVERIFY2(w->ui().TRowTimer->isActive(), qPrintable(target->objectName()));
            key(Qt::Key_Space);
            QVERIFY(!w->ui().TRowTimer->isActive());
            const double before = w->TestStart();
            int rows = 0;
            connect(w->ui().ButtonNew, &QPushButton::clicked, this, [&] { ++rows; });
            key(Qt::Key_N);
            QCOMPARE(rows, 1);
            QVERIFY(w->TestStart() >= before);
            disconnect(w->ui().ButtonNew, nullptr, this, nullptr);
            QCOMPARE(focus(), target);
        }
    }

    void returnPressesTheFocusedControl()
    {
        // A focused interval box is ticked and unticked as a click on its square does.
        w->ui().IntSelBox[2]->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(!w->ui().IntSelBox[2]->isChecked());
        QCOMPARE(w->IntSelTally(), 11);
        QVERIFY(!w->ui().ButtonAll->isChecked());
        key(Qt::Key_Return);
        QVERIFY(w->ui().IntSelBox[2]->isChecked());
        // A segmented button toggles its item.
        w->ui().BoxIntStartC->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(w->ui().BoxIntStartC->value(0));
        // On a popup, Return pushes the default button.
        key('n');
        QCOMPARE(w->defaultButton(), w->ui().ButtonPlay);
        w->ui().IntMenu[0]->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(w->ui().TRowTimer->isActive());
        key(Qt::Key_Space);
    }

    // In Test mode the window ends above the cheat read-out, "Show Notes",
    // Mouse Tips, the help button and the instrument list: Tab and Backtab
    // go round what is in view and never rest on a control out of sight.
    void testModeTabStaysInView_data()
    {
        QTest::addColumn<int>("navigation");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Backtab") << int(Qt::Key_Backtab);
    }
    void testModeTabStaysInView()
    {
        QFETCH(int, navigation);
        CALL(testModeFromKeys());
        QWidget *first = focus();
        bool roundDone = false;
        for (int i = 0; i < 80 && !roundDone; ++i) {
            key(static_cast<Qt::Key>(navigation));
            QVERIFY2(inView(focus()), qPrintable(focus()->objectName() + QStringLiteral(" is out of view")));
            roundDone = focus() == first;
        }
        QVERIFY(roundDone);
    }

    // What a student could try from the last controls in view: Tab or
    // Backtab on past the window's edge, then a key that would press,
    // tick or move what lies there. Nothing out of view may change.
    void testModeKeysReachNothingOutOfView_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<int>>("keys");
        const int Tab = Qt::Key_Tab, Backtab = Qt::Key_Backtab;
        QTest::newRow("Check, Tab, Return (Cheat)") << "ButtonCheck" << QList<int>{Tab, Qt::Key_Return};
        QTest::newRow("Check, Tab twice, Return (Show Notes)")
            << "ButtonCheck" << QList<int>{Tab, Tab, Qt::Key_Return};
        QTest::newRow("Check, Tab three times, Return (Mouse Tips)")
            << "ButtonCheck" << QList<int>{Tab, Tab, Tab, Qt::Key_Return};
        QTest::newRow("first interval box, Backtab, Down (instrument)")
            << "IntSelBox[0]" << QList<int>{Backtab, Qt::Key_Down, Qt::Key_End};
        QTest::newRow("first interval box, Backtab twice, Return (help)")
            << "IntSelBox[0]" << QList<int>{Backtab, Backtab, Qt::Key_Return};
        QTest::newRow("first interval box, Backtab three times, Return (Mouse Tips)")
            << "IntSelBox[0]" << QList<int>{Backtab, Backtab, Backtab, Qt::Key_Return};
    }
    void testModeKeysReachNothingOutOfView()
    {
        QFETCH(QString, start);
        QFETCH(QList<int>, keys);
        CALL(testModeFromKeys());
        const bool tips = w->ui().BoxMouse->isChecked();
        const int highlight = w->Highlight();
        const int instrument = player->instrument;
        QVERIFY(tabTo(w->findChild<QWidget *>(start)));
        for (int k : keys)
            key(static_cast<Qt::Key>(k));
        QVERIFY2(inView(focus()), qPrintable(focus()->objectName()));
        QVERIFY(!w->ui().BoxCheat->isChecked());
        QVERIFY(!w->ui().StaticText3->isVisible());
        QVERIFY(!w->ui().BoxShow->isChecked());
        QCOMPARE(w->ui().Oval1->size(), QSize(0, 0));
        QVERIFY(w->ui().RadioActualPitch->isChecked());
        QCOMPARE(w->ui().BoxMouse->isChecked(), tips);
        QCOMPARE(w->Highlight(), highlight);
        QCOMPARE(player->instrument, instrument);
        const bool helpOpened = InfoWindow::existing() != nullptr;
        if (helpOpened)
            InfoWindow::existing()->close();
        QVERIFY(!helpOpened);
        QVERIFY(w->ui().RadioTest->isChecked());
    }

    // Test mode selected while the focus rests on a control below the new
    // edge (the program selects it, as a menu command or a script would):
    // the focus moves on to a control in view, and Return or the arrow keys
    // then change nothing out of sight.
    void testModeMovesTheFocusIntoView_data()
    {
        QTest::addColumn<QString>("focused");
        for (const char *name : {"BoxCheat", "BoxShow", "RadioActualPitch", "BoxMouse", "AutoButton1", "ListBox1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void testModeMovesTheFocusIntoView()
    {
        QFETCH(QString, focused);
        QWidget *control = w->findChild<QWidget *>(focused);
        QVERIFY(control);
        w->ui().BoxShow->setChecked(true); // the note display choices work
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(focus(), control);
        const bool tips = w->ui().BoxMouse->isChecked();
        const int instrument = player->instrument;
        w->ui().RadioTest->setChecked(true);
        QCOMPARE(w->content()->height(), 538);
        QVERIFY(focus());
        QVERIFY2(inView(focus()), qPrintable(focus()->objectName()));
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_End})
            key(k);
        QVERIFY(!w->ui().BoxCheat->isChecked());
        QVERIFY(!w->ui().BoxShow->isChecked());
        QVERIFY(w->ui().RadioActualPitch->isChecked());
        QCOMPARE(w->ui().BoxMouse->isChecked(), tips);
        QCOMPARE(player->instrument, instrument);
        QVERIFY(!InfoWindow::existing());
    }

    // Back in Practice mode (chosen from the keys again) Tab reaches every
    // control it reached before Test mode, in the same order.
    void practiceModeBringsTheControlsBack()
    {
        // The focus policy (the mouse's click focus included) of every
        // control below Test mode's edge. (Qt itself takes Tab from the
        // radio buttons of a group that are not selected.)
        const auto policies = [this] {
            QList<std::pair<QWidget *, Qt::FocusPolicy>> below;
            for (QWidget *c : w->content()->findChildren<QWidget *>())
                if (c->mapTo(w->content(), QPoint(0, c->height())).y() > 538)
                    below.append({c, c->focusPolicy()});
            return below;
        };
        const auto policiesBefore = policies();
        w->ui().IntSelBox[0]->setFocus(Qt::TabFocusReason);
        const QStringList before = tabRound(Qt::Key_Tab);
        QVERIFY(before.contains(QStringLiteral("BoxCheat")) && before.contains(QStringLiteral("ListBox1")));
        CALL(testModeFromKeys());
        QVERIFY(policies() != policiesBefore);
        QVERIFY(tabTo(w->ui().RadioTest));
        key(Qt::Key_Up);
        QVERIFY(w->ui().RadioPractice->isChecked());
        QCOMPARE(w->content()->height(), 680);
        key(Qt::Key_N); // a row that can be played, as before
        w->ui().IntSelBox[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(tabRound(Qt::Key_Tab), before);
        QVERIFY(policies() == policiesBefore);
        for (QWidget *c : std::initializer_list<QWidget *>{w->ui().BoxCheat, w->ui().BoxShow, w->ui().BoxMouse,
                                                            w->ui().AutoButton1, w->ui().ListBox1,
                                                            w->ui().RadioActualPitch, w->ui().RadioStartOnC})
            QVERIFY2(inView(c), qPrintable(c->objectName()));
        QVERIFY(!w->ui().StaticText3->isVisible()); // "Cheat" is off
    }

    void wholeExerciseWithKeysOnly()
    {
        w->ui().IntSelBox[0]->setFocus(Qt::TabFocusReason);
        key(Qt::Key_N);
        QVERIFY(w->ui().ButtonPlay->isEnabled());
        key(Qt::Key_Space); // Play
        QVERIFY(w->ui().TRowTimer->isActive());
        QVERIFY(!player->events.empty());
        key(Qt::Key_Space); // Stop
        QVERIFY(!w->ui().TRowTimer->isActive());

        answerRowFromKeys();
        for (int i = 0; i < w->NumInts(); ++i) {
            QVERIFY2(w->ui().IntBox[i]->isChecked() && w->ui().IntBox[i]->isVisible(),
                     qPrintable(QString::number(i)));
            QVERIFY2(w->ui().NoteBox[i + 1]->isChecked() && w->ui().NoteBox[i + 1]->isVisible(),
                     qPrintable(QString::number(i + 1)));
        }

        // Test mode from the keyboard: the arrow keys move the mode choice.
        QVERIFY(tabTo(w->ui().RadioPractice));
        key(Qt::Key_Down);
        QVERIFY(w->ui().RadioTest->isChecked());
        key(Qt::Key_N);
        answerRowFromKeys();
        for (int i = 0; i < w->NumInts(); ++i)
            QVERIFY(!w->ui().IntBox[i]->isVisible()); // ticks wait for Check
        QVERIFY(tabTo(w->ui().ButtonCheck));
        key(Qt::Key_Return);
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("100%"));
        for (int i = 0; i < w->NumInts(); ++i)
            QVERIFY(w->ui().IntBox[i]->isVisible() && w->ui().IntBox[i]->isChecked());
    }
};

QTEST_MAIN(TestKeyboardAccess)
#include "test_keyboardaccess.moc"
