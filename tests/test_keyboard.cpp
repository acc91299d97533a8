// The keyboard: keys sounded by pressing them, the pressed-key marker, the
// sounding-note marker in both display choices, and the silent Test mode.
#include "controls/OvalControl.h"
#include "controls/PictureCanvas.h"
#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "controls/RoundRectControl.h"
#include "QuizFixture.h"

#include <QCheckBox>
#include <QImage>
#include <QPaintEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The areas a widget was asked to paint.
class PaintRecorder : public QObject
{
public:
    // Collects the union of every region a paint event asks for while the filter is installed.
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the paint go on to the widget.
        return false;
    }
};

bool isWhite(const QImage &image, QPoint at)
{
    // Exact match: any tint other than pure white counts as not white.
    return image.pixelColor(at) == QColor(Qt::white);
}
} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
    QuizFixture f;

private Q_SLOTS:
    // QTest runs init before every test and cleanup after it.
    void init()
    {
        CALL(f.create());
        f.slowest();
        f.player->clear();
    }
    void cleanup() { f.destroy(); }

    void pressKey_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("note");
        QTest::addColumn<QRect>("marker");
        // White keys give a 12 x 29 marker at y 485 and black keys a 7 x 42 one at y 441; a press
        // high on a white key, as at y 20, still plays that white key.
        QTest::newRow("first white key") << QPoint(4, 70) << 24 << QRect(40, 485, 12, 29);
        QTest::newRow("first black key") << QPoint(13, 20) << 25 << QRect(50, 441, 7, 42);
        QTest::newRow("C of octave 1") << QPoint(116, 70) << 36 << QRect(149, 485, 12, 29);
        QTest::newRow("upper part of a white key") << QPoint(4 + 436 + 70, 20) << 79
                                                   << QRect(539, 485, 12, 29);
        QTest::newRow("F sharp of octave 3") << QPoint(4 + 327 + 60, 10) << 66
                                             << QRect(424, 441, 7, 42);
        QTest::newRow("right edge") << QPoint(672, 70) << 96 << QRect(694, 485, 12, 29);
    }

    void pressKey()
    {
        QFETCH(QPoint, at);
        QFETCH(int, note);
        QFETCH(QRect, marker);
        Window1 *w = f.w;
        QTest::mousePress(w->ui().Canvas2, Qt::LeftButton, {}, at);
        QCOMPARE(f.player->sounding, std::multiset<int>{note});
        // playingnote is the note minus 24, so the first white key, note 24, gives 0.
        QCOMPARE(w->playingnote(), note - 24);
        QVERIFY(w->ui().RoundRectangle2->isVisible());
        QCOMPARE(w->ui().RoundRectangle2->geometry(), marker);
        QTest::mouseRelease(w->ui().Canvas2, Qt::LeftButton, {}, at);
        QVERIFY(f.player->sounding.empty());
        QVERIFY(!w->ui().RoundRectangle2->isVisible());
    }

    void pressLeftOfTheFirstKey()
    {
        // Decided: the strip left of the first key plays nothing and leaves
        // the marker where it is, even after an earlier press.
        Window1 *w = f.w;
        // C of octave 1 is note 36, so playingnote becomes 36 - 24 = 12, the value the strip must
        // leave alone.
        QTest::mouseClick(w->ui().Canvas2, Qt::LeftButton, {}, QPoint(116, 70));
        f.player->clear();
        // x 0 and 3 lie left of x 4, the first white key's point in pressKey.
        for (int x : {0, 3}) {
            QTest::mousePress(w->ui().Canvas2, Qt::LeftButton, {}, QPoint(x, 70));
            QVERIFY(f.player->events.empty());
            QVERIFY(!w->ui().RoundRectangle2->isVisible());
            QCOMPARE(w->playingnote(), 12);
            QTest::mouseRelease(w->ui().Canvas2, Qt::LeftButton, {}, QPoint(x, 70));
            QVERIFY(f.player->sounding.empty());
        }
    }

    // Row -12 starts at 72 - 12 = 60 and rises by 1, 1, 1, so places 1, 2 and 4 sound 60, 61 and
    // 63; the white note's marker sits at y 502, the black notes' at y 470.
    void noteMarker_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("place");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("note 60 played") << "play" << 1 << QPoint(369, 502);
        QTest::newRow("note 61 played") << "play" << 2 << QPoint(376, 470);
        QTest::newRow("note 63 played") << "play" << 4 << QPoint(393, 470);
        QTest::newRow("note 60 from its light") << "light" << 1 << QPoint(369, 502);
        QTest::newRow("note 61 from its light") << "light" << 2 << QPoint(376, 470);
        QTest::newRow("note 61 from an interval box") << "box" << 2 << QPoint(376, 470);
    }

    void noteMarker()
    {
        QFETCH(QString, how);
        QFETCH(int, place);
        QFETCH(QPoint, topLeft);
        Window1 *w = f.w;
        w->ui().BoxShow->setChecked(true);
        QVERIFY(w->ui().RadioActualPitch->isChecked());
        CALL(f.newRow(-12, {1, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
        if (how == u"play") {
            w->ui().ButtonPlay->click();
            // Play sounds place 1 and each tick moves one note on, so place - 1 ticks reach the
            // wanted note.
            for (int k = 1; k < place; ++k)
                f.tick();
        } else if (how == u"light") {
            QTest::mousePress(w->ui().NoteLight[place - 1], Qt::LeftButton);
        } else {
            f.chooseInterval(place - 2, 1); // "+m2" from the true note before it
            // Pressing the interval box sounds the note that interval ends on.
            QTest::mousePress(w->ui().IntBox[place - 2], Qt::LeftButton);
        }
        QCOMPARE(f.player->sounding, std::multiset<int>{w->ActualNote(place)});
        QVERIFY(w->ui().Oval1->isVisible());
        QCOMPARE(w->ui().Oval1->geometry(), QRect(topLeft, QSize(8, 8)));
        // In the actual-pitch display the marker is not shifted.
        QCOMPARE(w->DotOffset(), 0);
    }

    void startingOnC()
    {
        Window1 *w = f.w;
        w->ui().BoxShow->setChecked(true);
        w->ui().RadioStartOnC->setChecked(true);
        CALL(f.newRow(-5, QuizFixture::risingInts()));
        // Row -5 starts at 72 - 5 = 67; starting on C shifts the display by DotOffset 5, so 67 is
        // drawn as 72, at x 478.
        QCOMPARE(w->ActualNote(1), 67);
        w->ui().ButtonPlay->click();
        QCOMPARE(f.player->notesStarted().back(), 67);
        QCOMPARE(w->DotOffset(), 5);
        QCOMPARE(w->ui().Oval1->geometry(), QRect(478, 502, 8, 8));
        f.tick(); // note 69, shown as 74
        QCOMPARE(w->ui().Oval1->geometry(), QRect(494, 502, 8, 8));
        // Back to the actual pitch: the marker follows at the next note.
        w->ui().RadioActualPitch->setChecked(true);
        // The display choice changes only the next placement: note 71 is drawn at x 463 with
        // offset 0.
        f.tick(); // note 71
        QCOMPARE(w->DotOffset(), 0);
        QCOMPARE(w->ui().Oval1->geometry(), QRect(463, 502, 8, 8));
    }

    void showNotesWhilePlaying()
    {
        Window1 *w = f.w;
        // Without Show Notes the marker is sized 0 x 0 rather than hidden, so it still has a
        // place; ticking the box only restores its 8 x 8 size there.
        QCOMPARE(w->ui().Oval1->size(), QSize(0, 0));
        QVERIFY(!w->ui().RadioActualPitch->isEnabled());
        // The two display choices are enabled only while Show Notes is ticked.
        QVERIFY(!w->ui().RadioStartOnC->isEnabled());
        w->ui().ButtonPlay->click();
        f.tick();
        const QPoint place = w->ui().Oval1->pos();
        QVERIFY(w->ui().Oval1->isVisible());
        QCOMPARE(w->ui().Oval1->size(), QSize(0, 0));
        w->ui().BoxShow->setChecked(true);
        QCOMPARE(w->ui().Oval1->geometry(), QRect(place, QSize(8, 8)));
        QVERIFY(w->ui().RadioActualPitch->isEnabled());
        QVERIFY(w->ui().RadioStartOnC->isEnabled());
        w->ui().BoxShow->setChecked(false);
        QCOMPARE(w->ui().Oval1->size(), QSize(0, 0));
        QVERIFY(!w->ui().RadioActualPitch->isEnabled());
        w->ui().BoxShow->setChecked(true);
        QCOMPARE(w->ui().Oval1->geometry(), QRect(place, QSize(8, 8)));
        w->ui().ButtonStop->click();
        // Stop hides the marker outright.
        QVERIFY(!w->ui().Oval1->isVisible());
    }

    // "Show Notes" draws a two-pixel white frame round the keyboard, and
    // unticking it repaints the whole frame away: the area it asks to be
    // repainted reaches the frame's lowest line (y 519) and its right edge
    // (x 712), not only the keyboard's upper part.
    void keyboardFrame_data()
    {
        // outer and inner are the two lines of the frame on one side.
        QTest::addColumn<QPoint>("outer");
        QTest::addColumn<QPoint>("inner");
        QTest::newRow("top") << QPoint(300, 435) << QPoint(300, 436);
        QTest::newRow("bottom") << QPoint(300, 519) << QPoint(300, 518);
        QTest::newRow("left") << QPoint(35, 478) << QPoint(36, 478);
        QTest::newRow("right") << QPoint(712, 478) << QPoint(711, 478);
    }
    void keyboardFrame()
    {
        QFETCH(QPoint, outer);
        QFETCH(QPoint, inner);
        Window1 *w = f.w;
        QWidget *content = w->content();
        QVERIFY(!isWhite(content->grab().toImage(), outer));
        w->ui().BoxShow->setChecked(true);
        const QImage framed = content->grab().toImage();
        QVERIFY(isWhite(framed, outer));
        QVERIFY(isWhite(framed, inner));

        // Pending paints from earlier steps are flushed first, so the recorder sees only the
        // repaint that unticking asks for.
        QCoreApplication::processEvents();
        PaintRecorder recorder;
        content->installEventFilter(&recorder);
        w->ui().BoxShow->setChecked(false);
        // The repaint arrives through the event loop, so the test waits for it instead of checking
        // at once.
        QTRY_VERIFY(!recorder.painted.isEmpty());
        // One more pass lets any further paint events of the untick land before the filter comes
        // off.
        QCoreApplication::processEvents();
        content->removeEventFilter(&recorder);
        QVERIFY(recorder.painted.contains(QRect(outer, QSize(1, 1))));
        QVERIFY(recorder.painted.contains(QRect(inner, QSize(1, 1))));
        const QImage plain = content->grab().toImage();
        QVERIFY(!isWhite(plain, outer));
        QVERIFY(!isWhite(plain, inner));
    }

    void pressesByMode_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<QString>("target");
        // Two modes times four targets give eight rows, each named "mode, target".
        for (bool test : {false, true}) {
            const char *mode = test ? "Test" : "Practice";
            for (const char *target : {"keyboard", "note light", "interval box", "note box"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(mode, target)))
                    << test << QString::fromLatin1(target);
        }
    }

    void pressesByMode()
    {
        // Presses sound only in Practice mode (never a note box); they never
        // change a box or light; the keyboard explains itself in Test mode.
        QFETCH(bool, test);
        QFETCH(QString, target);
        Window1 *w = f.w;
        if (test)
            w->ui().RadioTest->setChecked(true);
        CALL(f.newRow(-10, QuizFixture::risingInts()));
        f.chooseInterval(1, 2); // right: box ticked
        if (test)
            w->ui().ButtonCheck->click(); // shows the boxes
        f.player->clear();
        // Each branch is cast to QWidget * so the conditional chain has one common type.
        QWidget *widget = target == u"keyboard"       ? static_cast<QWidget *>(w->ui().Canvas2)
                          : target == u"note light"   ? static_cast<QWidget *>(w->ui().NoteLight[1])
                          : target == u"interval box" ? static_cast<QWidget *>(w->ui().IntBox[1])
                                                      : static_cast<QWidget *>(w->ui().NoteBox[2]);
        // For a target that is no button the cast gives null; before stays false and the check
        // after release is skipped.
        auto *button = qobject_cast<QAbstractButton *>(widget);
        const bool before = button && button->isChecked();
        // 116, 70 is C of octave 1, note 36, as in pressKey; the other targets are pressed near
        // their top-left corner.
        const QPoint at = target == u"keyboard" ? QPoint(116, 70) : QPoint(5, 10);
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        // Exactly one note starts in Practice mode, except on a note box; Test mode starts none.
        const bool sounds = !test && target != u"note box";
        QCOMPARE(f.player->notesStarted().size(), size_t(sounds ? 1 : 0));
        // StaticText43 shows only while the keyboard is held in Test mode and goes away on
        // release.
        if (target == u"keyboard")
            QCOMPARE(w->ui().StaticText43->isVisible(), test);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        QVERIFY(!w->ui().StaticText43->isVisible());
        QVERIFY(f.player->sounding.empty());
        if (button)
            QCOMPARE(button->isChecked(), before);
        // No press, in either mode, leaves the key marker or the note marker showing.
        QVERIFY(!w->ui().RoundRectangle2->isVisible());
        QVERIFY(!w->ui().Oval1->isVisible());
    }
};

// QTEST_MAIN builds a full QApplication, needed for the widgets these tests press.
QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
