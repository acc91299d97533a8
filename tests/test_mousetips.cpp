// Mouse tips: the "Mouse Tips" box and its menu item switch the help tags of
// the main window (and of an open Stats window) on and off.
#include "app/Menu.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"
#include "stats/GraphWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {
// The tag both switch controls carry while tips are off.
const QString OffTip = QStringLiteral(
    "When selected, holding the mouse over a control will show its help box (like this one).");
}

class TestMouseTips : public QObject
{
    Q_OBJECT

    Window1 *w = nullptr;

    // Every control of the window that carries a tag, with its name.
    QList<QWidget *> taggedControls() const
    {
        QList<QWidget *> tagged;
        // Searches all descendants of the window's content widget, so a control counts wherever it
        // is nested.
        for (QWidget *child : w->content()->findChildren<QWidget *>())
            if (!child->toolTip().isEmpty())
                tagged << child;
        return tagged;
    }

private Q_SLOTS:
    void init()
    {
        Window1::Services services;
        services.player = std::make_unique<RecordingNotePlayer>();
        w = Window1::create(std::move(services));
        w->show();
    }
    void cleanup()
    {
        // Closes a Stats window a test opened; deleting a null pointer does nothing when none is
        // open.
        delete GraphWindow::existing();
        delete w;
        w = nullptr;
    }

    void startsWithTheSwitchExplainingItself()
    {
        QVERIFY(!w->ui().BoxMouse->isChecked());
        const QList<QWidget *> tagged = taggedControls();
        // With tips off only the two switch controls have a tag.
        QCOMPARE(tagged.size(), 2);
        QCOMPARE(w->ui().BoxMouse->toolTip(), OffTip);
        QCOMPARE(w->ui().StaticMouseTips->toolTip(), OffTip);
    }

    void onThenOffLeavesOnlyTheSwitchTags()
    {
        // Ten intervals are set before switching on, and the tags of interval indexes 0 to 9 are
        // checked below.
        w->ui().SliderInt->setValue(10);
        QTest::mouseClick(w->ui().BoxMouse, Qt::LeftButton);
        QVERIFY(w->ui().BoxMouse->isChecked());
        QCOMPARE(w->ui().ButtonNew->toolTip(), QStringLiteral(
            "Creates a new, random tone row with the currently set number of intervals."));
        QCOMPARE(w->ui().ButtonPlay->toolTip(), QStringLiteral(
            "Starts/repeats playback of the tone row.  The spacebar will also start (and stop) "
            "playback."));
        QCOMPARE(w->ui().BoxMouse->toolTip(),
                 QStringLiteral("When selected, holding the mouse over a control will show its help box."));
        QCOMPARE(w->ui().StaticMouseTips->toolTip(), OffTip); // the on step leaves it alone
        for (int i = 0; i <= 9; ++i) {
            QCOMPARE(w->ui().IntMenu[i]->toolTip(), QStringLiteral("Choose the interval played."));
            QVERIFY(!w->ui().Staff[i]->toolTip().isEmpty());
            QVERIFY(!w->ui().NoteLight[i]->toolTip().isEmpty());
            QVERIFY(!w->ui().NoteBox[i]->toolTip().isEmpty());
        }
        // The eleventh note's controls never get a tag.
        QVERIFY(w->ui().Staff[10]->toolTip().isEmpty());
        QVERIFY(w->ui().NoteLight[10]->toolTip().isEmpty());
        QVERIFY(w->ui().NoteBox[10]->toolTip().isEmpty());
        QVERIFY(w->ui().NoteLight[11]->toolTip().isEmpty());

        // Off again: only the two switch controls keep a tag.
        QTest::mouseClick(w->ui().BoxMouse, Qt::LeftButton);
        const QList<QWidget *> tagged = taggedControls();
        QCOMPARE(tagged.size(), 2);
        QVERIFY(tagged.contains(w->ui().BoxMouse));
        QVERIFY(tagged.contains(w->ui().StaticMouseTips));
    }

    void menuItemFlipsTheBox()
    {
        QVERIFY(!w->ui().BoxMouse->isChecked());
        // The menu action toggles the box as a click does, and the window's tags follow it, as the
        // tempo slider's shows.
        w->MouseTipsMenu_Action();
        QVERIFY(w->ui().BoxMouse->isChecked());
        QVERIFY(!w->ui().SliderTempo->toolTip().isEmpty());
        w->MouseTipsMenu_Action();
        QVERIFY(!w->ui().BoxMouse->isChecked());
        QVERIFY(w->ui().SliderTempo->toolTip().isEmpty());
    }
};

QTEST_MAIN(TestMouseTips)
#include "test_mousetips.moc"
