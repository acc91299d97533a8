// What a screen reader learns from the main window through Qt's
// accessibility interfaces: names, descriptions, the notes and marks the
// answer controls show, and the score announced after Check.

#include "controls/Announcer.h"
#include "controls/PressCheckBox.h"
#include "info/AlertWindow.h"
#include "controls/PressRadioButton.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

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

int eventsOn(QObject *object, QAccessible::Event type)
{
    return int(std::count_if(s_events.begin(), s_events.end(),
                             [&](const Captured &e) { return e.object == object && e.type == type; }));
}

// The widgets a screen reader finds under the window's content area.
QList<QObject *> inTree(QWidget *content)
{
    QList<QObject *> found;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(content);
    for (int i = 0; iface && i < iface->childCount(); ++i)
        if (QAccessibleInterface *child = iface->child(i))
            found << child->object();
    return found;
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
        QTest::addColumn<QString>("value");
        QTest::newRow("sharp at the top") << 29 << "Note 3: C6 sharp" << "C6 sharp";
        QTest::newRow("flat") << 14 << "Note 3: B4 flat" << "B4 flat";
        QTest::newRow("natural") << 23 << "Note 3: G5" << "G5";
        QTest::newRow("bottom") << 0 << "Note 3: A3 flat" << "A3 flat";
        QTest::newRow("grey guide") << -16 << "Note 3: not written yet (guide C5)" << "C5";
    }
    void stavesTellTheirNote()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, value);
        w->ui().Staff[2]->setlistindex(index);
        QCOMPARE(text(w->ui().Staff[2], QAccessible::Name), name);
        // Up and Down step the note like a spin box's value.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->ui().Staff[2])->role(), QAccessible::SpinBox);
        QCOMPARE(text(w->ui().Staff[2], QAccessible::Value), value);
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
        // The popup keeps its name on every platform (Qt's own popups report
        // their text as their name on Linux) and says its choice in words.
        QCOMPARE(w->ui().IntMenu[2]->accessibleName(), QStringLiteral("Interval 3"));
        QCOMPARE(text(w->ui().IntMenu[2], QAccessible::Name), QStringLiteral("Interval 3"));
        w->ui().IntMenu[2]->setCurrentIndex(8); // "+M3"
        QCOMPARE(text(w->ui().IntMenu[2], QAccessible::Value), QStringLiteral("up a major third"));
        QCOMPARE(w->ui().IntMenu[2]->itemData(8, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("up a major third"));
        QCOMPARE(w->ui().IntMenu[2]->itemData(24, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("down an octave"));
        QCOMPARE(w->ui().IntMenu[2]->itemData(12, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("no answer"));
    }

    void popupSaysItsChoiceWhileClosed()
    {
        // Up and Down on a closed popup change its choice: the value, the
        // event and the list's selection (where a screen reader reads the
        // choice on Linux) all follow.
        SpokenPopup *popup = w->ui().IntMenu[1];
        popup->setFocus();
        QTest::keyClick(popup, Qt::Key_Home);
        s_events.clear();
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->currentText(), QStringLiteral("+m7"));
        QVERIFY(!popup->view()->isVisible());
        QCOMPARE(text(popup, QAccessible::Name), QStringLiteral("Interval 2"));
        QCOMPARE(text(popup, QAccessible::Value), QStringLiteral("up a minor seventh"));
        QCOMPARE(popup->view()->currentIndex().row(), 2);
        QCOMPARE(popup->view()->currentIndex().data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("up a minor seventh"));
        // Events reach a screen reader only while the platform's
        // accessibility is on, which headless Qt does not offer (the AT-SPI
        // test hears them).
        if (QAccessible::isActive())
            QCOMPARE(eventsOn(popup, QAccessible::ValueChanged), 2);
        QTest::keyClick(popup, Qt::Key_End);
        QCOMPARE(text(popup, QAccessible::Value), QStringLiteral("down an octave"));
        QCOMPARE(popup->view()->currentIndex().row(), 24);
    }

    void slidersSayTheirMeaning_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("number");
        QTest::newRow("tempo") << "SliderTempo" << 2100 << "Tempo: 60 beats per minute" << "60 beats per minute" << 60.0;
        QTest::newRow("slowest tempo") << "SliderTempo" << 100 << "Tempo: 20 beats per minute" << "20 beats per minute"
                                       << 20.0;
        QTest::newRow("fastest tempo") << "SliderTempo" << 3000 << "Tempo: 600 beats per minute"
                                       << "600 beats per minute" << 600.0;
        QTest::newRow("intervals") << "SliderInt" << 4 << "Number of intervals: 4" << "4" << 4.0;
        QTest::newRow("one interval") << "SliderInt" << 1 << "Number of intervals: 1" << "1" << 1.0;
        QTest::newRow("no repeat") << "SliderRepeat" << 0 << "Repeats: none" << "none" << 0.0;
        QTest::newRow("one repeat") << "SliderRepeat" << 1 << "Repeats: 1 repeat" << "1 repeat" << 1.0;
        QTest::newRow("most repeats") << "SliderRepeat" << 9 << "Repeats: 9 repeats" << "9 repeats" << 9.0;
    }
    void slidersSayTheirMeaning()
    {
        QFETCH(QString, slider);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(double, number);
        auto *s = w->findChild<QSlider *>(slider);
        QVERIFY(s);
        // Away and back, so that the position is a change.
        s->setValue(position == s->minimum() ? s->maximum() : s->minimum());
        s_events.clear();
        s->setValue(position);
        QCOMPARE(text(s, QAccessible::Name), name);
        QCOMPARE(text(s, QAccessible::Value), value);
        QAccessibleValueInterface *v = QAccessible::queryAccessibleInterface(s)->valueInterface();
        QVERIFY(v);
        QCOMPARE(v->currentValue().toDouble(), number);
        QVERIFY(v->minimumValue().toDouble() <= number && number <= v->maximumValue().toDouble());
        if (QAccessible::isActive())
            QCOMPARE(eventsOn(s, QAccessible::NameChanged), 1);
        // Setting the number a screen reader asks for moves the slider to a
        // position that says it (several tempo positions round to one).
        s->setValue(position == s->minimum() ? s->maximum() : s->minimum());
        v->setCurrentValue(number);
        QCOMPARE(text(s, QAccessible::Name), name);
    }

    // Practice mode marks each answer as it changes and says so; Test mode
    // keeps the marks to itself until Check.
    void marksAreAnnouncedInPracticeOnly_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<QString>("rightInterval");
        QTest::addColumn<QString>("wrongInterval");
        QTest::newRow("Practice") << false << "Interval 1 right" << "Interval 1 wrong";
        QTest::newRow("Test") << true << "" << "";
    }
    void marksAreAnnouncedInPracticeOnly()
    {
        QFETCH(bool, test);
        QFETCH(QString, rightInterval);
        QFETCH(QString, wrongInterval);
        if (test)
            w->ui().RadioTest->setChecked(true);
        w->ui().ButtonNew->click();
        QSignalSpy said(w->announcer(), &Announcer::announced);
        const int right = 12 - w->NOffset(1);
        w->ui().IntMenu[0]->setCurrentIndex(right);
        w->ui().IntMenu[0]->setCurrentIndex(right == 0 ? 1 : right - 1);
        QStringList heard;
        for (const QList<QVariant> &args : said)
            heard << args.at(0).toString();
        QStringList expected;
        for (const QString &mark : {rightInterval, wrongInterval})
            if (!mark.isEmpty())
                expected << mark;
        // A mark may bring the next note's with it ("..., Note 2 right").
        QCOMPARE(heard.size(), expected.size());
        for (int i = 0; i < heard.size(); ++i)
            QVERIFY2(heard.at(i) == expected.at(i) || heard.at(i).startsWith(expected.at(i) + QStringLiteral(", ")),
                     qPrintable(heard.at(i)));
    }

    void rowCheckAndPlaybackAreAnnounced()
    {
        QSignalSpy said(w->announcer(), &Announcer::announced);
        w->ui().RadioTest->setChecked(true);
        w->ui().SliderInt->setValue(2);
        s_events.clear();
        w->ui().ButtonNew->click();
        QCOMPARE(said.takeLast().at(0).toString(), QStringLiteral("New row of 2 intervals"));
        w->ui().ButtonPlay->click();
        QCOMPARE(said.takeLast().at(0).toString(), QStringLiteral("Playing the row"));
        w->ui().ButtonStop->click();
        QCOMPARE(said.takeLast().at(0).toString(), QStringLiteral("Playback stopped"));
        // Stop with nothing playing says nothing.
        w->ui().ButtonStop->click();
        QCOMPARE(said.size(), 0);
        w->ui().ButtonCheck->click();
        QVERIFY2(said.last().at(0).toString().startsWith(QStringLiteral("Score ")), qPrintable(said.last().at(0).toString()));
        QCOMPARE(w->announcer()->lastAnnouncement(), said.last().at(0).toString());
        QCOMPARE(text(w->announcer(), QAccessible::Name), said.last().at(0).toString());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // Each sentence reaches a screen reader as the notification's new
        // name, shown again.
        if (QAccessible::isActive()) {
            QCOMPARE(eventsOn(w->announcer(), QAccessible::NameChanged), 5);
            QCOMPARE(eventsOn(w->announcer(), QAccessible::ObjectShow), 5);
        }
#endif
    }

    void hiddenControlsAreOutOfTheTree()
    {
        QWidget *cheat = w->ui().StaticText3;
        QVERIFY(!w->ui().BoxCheat->isChecked());
        QVERIFY(!inTree(w->content()).contains(cheat));
        w->ui().BoxCheat->click();
        QVERIFY(inTree(w->content()).contains(cheat));
        QVERIFY2(text(cheat, QAccessible::Name).startsWith(QStringLiteral("Intervals played: ")),
                 qPrintable(text(cheat, QAccessible::Name)));
        w->ui().BoxCheat->click();
        QVERIFY(!inTree(w->content()).contains(cheat));

        // In Test mode the window ends above the keyboard: what lies below
        // is out of the tree, what shows is in it.
        const QList<QObject *> practice = inTree(w->content());
        w->ui().RadioTest->setChecked(true);
        QApplication::processEvents();
        const QList<QObject *> test = inTree(w->content());
        QVERIFY(test.size() < practice.size());
        QVERIFY(test.contains(w->ui().ButtonCheck));
        QVERIFY(test.contains(w->ui().IntMenu[0]));
        for (QObject *o : test) {
            auto *c = qobject_cast<QWidget *>(o);
            QVERIFY2(c->isVisibleTo(w->content()) && w->content()->rect().intersects(c->geometry()),
                     qPrintable(c->objectName()));
        }
        int below = 0;
        for (QObject *o : practice)
            if (!test.contains(o))
                below += qobject_cast<QWidget *>(o)->y() >= w->content()->height() ? 1 : 0;
        QVERIFY(below > 0);
    }

    void alertIsDescribedByItsMessage()
    {
        // New with no interval chosen opens the alert, modally.
        w->ui().ButtonNone->setChecked(true);
        QAccessible::Role role = QAccessible::NoRole;
        QString described;
        bool seen = false;
        QTimer::singleShot(0, w, [&] {
            AlertWindow *alert = AlertWindow::existing();
            if (alert) {
                seen = true;
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(alert);
                role = iface->role();
                described = iface->text(QAccessible::Description);
                alert->close();
            }
        });
        w->ui().ButtonNew->click();
        QVERIFY(seen);
        QCOMPARE(role, QAccessible::AlertMessage);
        // The message once, although the window draws it twice (a white
        // copy under it as a highlight).
        QCOMPARE(described, QStringLiteral("At least one interval must be selected!"));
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
