// What a screen reader learns from the main window through Qt's
// accessibility interfaces: names, descriptions, the notes and marks the
// answer controls show, and the score announced after Check.

#include "controls/PressCheckBox.h"
#include "controls/PressRadioButton.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

QString text(QObject *o, QAccessible::Text t)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->text(t) : QStringLiteral("<no interface>");
}

struct Captured
{
    QObject *object;
    QAccessible::Event type;
    QString name;
};
std::vector<Captured> s_events;

void captureEvent(QAccessibleEvent *event)
{
    s_events.push_back({event->object(), event->type(), text(event->object(), QAccessible::Name)});
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    Window1 *w = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(captureEvent);
        QAccessible::setActive(true);
    }
    void init()
    {
        Window1::Services services;
        services.player = std::make_unique<RecordingNotePlayer>();
        w = Window1::create(std::move(services));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        s_events.clear();
    }
    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void everyFocusableControlHasNameAndDescription()
    {
        int checked = 0;
        for (QWidget *c : w->tabChain()) {
            QVERIFY2(!text(c, QAccessible::Name).trimmed().isEmpty(), qPrintable(c->objectName()));
            QVERIFY2(!text(c, QAccessible::Description).trimmed().isEmpty(),
                     qPrintable(c->objectName()));
            ++checked;
        }
        QVERIFY(checked > 40);
    }

    void descriptionsAreTheHelpTags_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("description");
        QTest::newRow("New") << "ButtonNew"
                             << "Creates a new, random tone row with the currently set number of "
                                "intervals.";
        QTest::newRow("popup") << "IntMenu[3]" << "Choose the interval played.";
        QTest::newRow("staff") << "Staff[2]"
                               << "Choose the note played, based on the previous note and interval.";
        QTest::newRow("eleventh staff") << "Staff[10]"
                                        << "Choose the note played, based on the previous note "
                                           "and interval.";
        QTest::newRow("Check") << "ButtonCheck" << "Push to score your test.";
        QTest::newRow("score") << "StaticScore"
                               << "Displays the score when the \"Check\" button is pressed.";
        QTest::newRow("instrument list") << "ListBox1" << "Click on an instrument sound for playback.";
        QTest::newRow("interval choice") << "IntSelBox[5]" << "Select the Intervals to be used.";
    }
    void descriptionsAreTheHelpTags()
    {
        QFETCH(QString, control);
        QFETCH(QString, description);
        QWidget *c = w->findChild<QWidget *>(control);
        QVERIFY(c);
        QCOMPARE(text(c, QAccessible::Description), description);
        // Mouse Tips on or off makes no difference to a screen reader.
        w->ui().BoxMouse->setChecked(true);
        QCOMPARE(text(c, QAccessible::Description), description);
    }

    void stavesTellTheirNote_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("sharp at the top") << 29 << "Note 3: C6 sharp";
        QTest::newRow("flat") << 14 << "Note 3: B4 flat";
        QTest::newRow("natural") << 23 << "Note 3: G5";
        QTest::newRow("bottom") << 0 << "Note 3: A3 flat";
        QTest::newRow("grey guide") << -16 << "Note 3: not written yet (guide C5)";
    }
    void stavesTellTheirNote()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        w->ui().Staff[2]->setlistindex(index);
        QCOMPARE(text(w->ui().Staff[2], QAccessible::Name), name);
        QCOMPARE(QAccessible::queryAccessibleInterface(w->ui().Staff[2])->role(), QAccessible::Slider);
    }

    void staffNameFollowsTheKeys()
    {
        w->ui().Staff[2]->setlistindex(35 - 12); // G5 (index 23)
        w->ui().Staff[2]->setFocus();
        QTest::keyClick(w->ui().Staff[2], Qt::Key_Down);
        QTest::keyClick(w->ui().Staff[2], '#');
        QCOMPARE(text(w->ui().Staff[2], QAccessible::Name), QStringLiteral("Note 3: F5 sharp"));
    }

    void tickBoxesTellTheirMeaning()
    {
        w->ui().IntMenu[1]->setCurrentIndex(12 - w->NOffset(2));
        QCOMPARE(text(w->ui().IntBox[1], QAccessible::Name), QStringLiteral("Interval 2 correct"));
        QCOMPARE(text(w->ui().IntBox[0], QAccessible::Name), QStringLiteral("Interval 1 not correct"));
        w->ui().Staff[1]->setlistindex(w->ActualNote(2) - 56);
        // Note 3 written a semitone off (its grey guide could happen to be right).
        const int third = w->ActualNote(3) - 56;
        w->ui().Staff[2]->setlistindex(third > 0 ? third - 1 : third + 1);
        w->ui().IntMenu[0]->setCurrentIndex(12 - w->NOffset(1));
        QCOMPARE(text(w->ui().NoteBox[1], QAccessible::Name), QStringLiteral("Note 2 correct"));
        QCOMPARE(text(w->ui().NoteBox[2], QAccessible::Name), QStringLiteral("Note 3 not correct"));
    }

    void lightsAndPopupsAreNamed()
    {
        QCOMPARE(text(w->ui().NoteLight[3], QAccessible::Name), QStringLiteral("Play note 4"));
        // On Linux Qt reads a popup's name as its value and labels it by
        // relation; the name given is what other platforms read.
        QCOMPARE(w->ui().IntMenu[2]->accessibleName(), QStringLiteral("Interval 3"));
        w->ui().IntMenu[2]->setCurrentIndex(8); // "+M3"
        QCOMPARE(w->ui().IntMenu[2]->itemData(8, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("up a major third"));
        QCOMPARE(w->ui().IntMenu[2]->itemData(24, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("down an octave"));
        QCOMPARE(w->ui().IntMenu[2]->itemData(12, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("no answer"));
    }

    void scoreIsAnnouncedAfterCheck()
    {
        QCOMPARE(text(w->ui().StaticScore, QAccessible::Name), QStringLiteral("Score: none"));
        w->ui().RadioTest->setChecked(true);
        w->ui().ButtonNew->click();
        // Every interval and note right (the grey guide notes of a random row
        // can happen to be right, so the notes are written out).
        for (int i = 0; i < w->NumInts(); ++i) {
            w->ui().IntMenu[i]->setCurrentIndex(12 - w->NOffset(i + 1));
            w->ui().Staff[i + 1]->setlistindex(w->ActualNote(i + 2) - 56);
        }
        s_events.clear();
        w->ui().ButtonCheck->click();
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("100%"));
        QCOMPARE(text(w->ui().StaticScore, QAccessible::Name), QStringLiteral("Score: 100%"));
        QCOMPARE(text(w->ui().StaticAvScore, QAccessible::Name), QStringLiteral("Average score: 100%"));
        // The events that announce the change (name changed, alert) reach a
        // screen reader only where the platform's accessibility is active,
        // which headless Qt does not offer; when active, they are captured.
        if (QAccessible::isActive()) {
            const auto on = [&](QAccessible::Event type) {
                return std::count_if(s_events.begin(), s_events.end(), [&](const Captured &e) {
                    return e.object == w->ui().StaticScore && e.type == type;
                });
            };
            QCOMPARE(on(QAccessible::NameChanged), 1);
            QCOMPARE(on(QAccessible::Alert), 1);
        }
    }

    void tempoReadOutIsSpoken()
    {
        QCOMPARE(text(w->ui().StaticText1, QAccessible::Name), QStringLiteral("Tempo: 60 beats per minute"));
        w->ui().SliderTempo->setValue(3000 - 100 * 0 - 0);
        QCOMPARE(text(w->ui().StaticText1, QAccessible::Name),
                 QStringLiteral("Tempo: %1 beats per minute").arg(w->ui().StaticText1->text()));
        QVERIFY(w->ui().StaticText1->text() != QStringLiteral("60"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
