// Quitting: in every situation the event loop ends at once and no note the
// quiz started goes on sounding; the real program exits with status 0 when
// the desktop asks it to end.

#include "controls/PictureCanvas.h"
#include "controls/PressRadioButton.h"
#include "info/AlertWindow.h"
#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "info/License.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "stats/GraphWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {
// The window owns its player, and quitting may close and delete the window:
// the recording lives on in the test.
class ForwardingPlayer final : public NotePlayer
{
public:
    // Keeps only a pointer to the test's own recorder, so what was played stays readable after
    // quitting deletes the window and this player with it; the recorder must outlive every
    // ForwardingPlayer made from it.
    explicit ForwardingPlayer(RecordingNotePlayer *target) : m_target(target) {}
    // Each call goes straight to the recorder, which tracks the notes started and those still
    // sounding.
    void playNote(int note, int velocity) override { m_target->playNote(note, velocity); }
    void setInstrument(int program) override { m_target->setInstrument(program); }

private:
    RecordingNotePlayer *m_target;
};
} // namespace

// Each test function gets a freshly created and shown main window in init, and cleanup deletes
// whatever is left of it.
class TestExit : public QObject
{
    Q_OBJECT

    QPointer<Window1> w;
    RecordingNotePlayer recorder;
    // Checks read the recording through this pointer; it always points at the member recorder, so
    // it stays valid whether or not the window still exists.
    RecordingNotePlayer *player = &recorder;

    // Searches every QAction under the window's menu bar, the items of its menus included, for one
    // with the quit role or whose text is "Quit" once mnemonic ampersands are removed ("&Quit"
    // matches); null when there is no menu bar or no such action.
    static QAction *quitCommand(QWidget *window)
    {
        auto *bar = window->findChild<QMenuBar *>();
        if (!bar)
            return nullptr;
        for (QAction *a : bar->findChildren<QAction *>())
            if (a->menuRole() == QAction::QuitRole || a->text().remove(QLatin1Char('&')) == QLatin1String("Quit"))
                return a;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        Window1::Services services;
        // The test object and its recorder last across all test functions, so the notes of the
        // previous test are cleared first.
        recorder.clear();
        services.player = std::make_unique<ForwardingPlayer>(&recorder);
        // w is a QPointer: if quitting deletes the window it becomes null, which the checks after
        // the event loop rely on.
        w = Window1::create(std::move(services));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
    }
    void cleanup()
    {
        // Windows a test left open (statistics, About, licence, alert) are closed before the main
        // window goes.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible())
                top->close();
        delete w.data();
        // Runs pending deleteLater calls now, so the next test's init starts with no window of the
        // old one left waiting for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Six rows: each of the four situations quits through the menu command, and two of them quit
    // by closing the main window.
    void quitEndsTheLoopSilently_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("how");
        // The command from the menu; its key (Ctrl+Q) is the platform's
        // standard quit key, which the headless platform does not define.
        for (const char *how : {"menu"}) {
            // A row is named from both values, for example "alert up, menu".
            for (const char *situation : {"row playing", "held note light", "alert up", "every window open"})
                QTest::addRow("%s, %s", situation, how) << QString::fromLatin1(situation) << QString::fromLatin1(how);
        }
        // Closing the main window (its close button) ends the program too.
        for (const char *situation : {"row playing", "held note light"})
            QTest::addRow("%s, main window closed", situation) << QString::fromLatin1(situation) << QStringLiteral("close");
    }
    // Sets up the situation with a row playing, schedules the quit on a timer, runs the
    // application's own event loop, and checks that exec returns 0 within a second, that no note
    // is left sounding and that both row timers have stopped.
    void quitEndsTheLoopSilently()
    {
        QFETCH(QString, situation);
        QFETCH(QString, how);
        QVERIFY(quitCommand(w));
        QWidget *quitFrom = w;
        // The row plays in every situation, so a note is sounding at the moment of quitting.
        w->ui().ButtonPlay->click();
        QVERIFY(!player->sounding.empty());

        QWidget *held = nullptr;
        if (situation == QLatin1String("held note light")) {
            held = w->ui().NoteLight[1];
            // A press with no release holds the light's note; the release is sent at the end only
            // if the window survived.
            QTest::mousePress(held, Qt::LeftButton, {}, QPoint(5, 5));
        }
        if (situation == QLatin1String("every window open")) {
            w->ui().RadioTest->setChecked(true);
            w->ui().ButtonNew->click();
            w->ui().ButtonPlay->click();
            // The slots are called directly to open the statistics, About, licence and
            // instructions windows together.
            w->PushStats_Action({});
            w->aboutZARN_Action();
            w->ZARNLic_Action();
            w->instructionsmenu_Action();
            QVERIFY(GraphWindow::existing() && AquaAboutBox::existing() && License::existing() &&
                    InfoWindow::existing());
            // The frontmost window takes the command (the About box is modal).
            quitFrom = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                         : GraphWindow::existing();
        }

        // How is captured by reference; "menu" triggers the window's Quit command, "close" closes
        // the window, and any other value sends Ctrl+Q to its native window.
        auto quit = [&how](QWidget *window) {
            if (how == QLatin1String("menu")) {
                QAction *command = quitCommand(window);
                QVERIFY2(command, qPrintable(window->objectName() + QStringLiteral(" has no Quit")));
                command->trigger();
            } else if (how == QLatin1String("close")) {
                window->close();
            } else
                QTest::keyClick(window->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        };
        bool alertSeen = false;
        if (situation == QLatin1String("alert up")) {
            // A key of the keyboard held down, and "n" with no interval
            // selected: the alert comes up over a sounding note.
            w->ui().ButtonNone->setChecked(true);
            held = w->ui().Canvas2;
            QTest::mousePress(held, Qt::LeftButton, {}, QPoint(20, 70));
            QVERIFY(!player->sounding.empty());
            // Both callbacks run only once exec below has started the loop; the 50 ms one records
            // whether the alert shows and quits from it, or ends the loop itself when no alert
            // exists so the test still finishes.
            QTimer::singleShot(0, w.data(), [this] { w->KeyDown(QStringLiteral("n")); });
            QTimer::singleShot(50, w.data(), [&] {
                QWidget *alert = AlertWindow::existing();
                alertSeen = alert && alert->isVisible();
                if (alert)
                    quit(alert);
                else
                    QCoreApplication::quit();
            });
        } else {
            // quitFrom is the timer's context object, so the call is dropped if that window is
            // deleted before it fires.
            QTimer::singleShot(50, quitFrom, [&] { quit(quitFrom); });
        }
        // If quitting does not end the loop, the failsafe ends it after 5 s with code 3, which
        // fails the comparison below instead of hanging the test.
        QTimer failsafe;
        failsafe.setSingleShot(true);
        connect(&failsafe, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
        failsafe.start(5000);
        QElapsedTimer clock;
        clock.start();
        const int code = QCoreApplication::exec();
        const qint64 took = clock.elapsed();
        failsafe.stop();
        QCOMPARE(code, 0);
        // The quit must end the loop well before the failsafe: under 1000 ms from the start of
        // exec, the 50 ms delay included.
        QVERIFY2(took < 1000, qPrintable(QString::number(took)));
        if (situation == QLatin1String("alert up")) {
            QVERIFY(alertSeen);
            QVERIFY(!AlertWindow::existing() || !AlertWindow::existing()->isVisible());
        }
        QVERIFY2(player->sounding.empty(),
                 qPrintable(QStringLiteral("note %1 still sounds").arg(*player->sounding.begin())));
        // w is null when quitting deleted the main window; then there are no timers left to check.
        if (w)
            QVERIFY(!w->ui().TRowTimer->isActive() && !w->ui().TRowEndTimer->isActive());
        // A held press is released only on a surviving window, so no button stays down for the
        // next test.
        if (held && w)
            QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The program itself, ended as a desktop ends it at logout: at once and
    // with status 0, during the splash or with the main window up.
    void processEndsOnSignal_data()
    {
        // Each row names the signal and how long the program runs before it is sent.
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("afterMs");
        QTest::newRow("SIGTERM during the splash") << int(SIGTERM) << 1000;
        QTest::newRow("SIGINT during the splash") << int(SIGINT) << 500;
        QTest::newRow("SIGTERM with the main window up") << int(SIGTERM) << 5500;
    }
    void processEndsOnSignal()
    {
        QFETCH(int, signal);
        QFETCH(int, afterMs);
        // The program's binary is looked for one directory above the test's own.
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../zarn");
        QVERIFY2(QFile::exists(program), qPrintable(program));
        QProcess zarn;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        zarn.setProcessEnvironment(env);
        // The program's error output appears in the test's output.
        zarn.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        zarn.start(program, {});
        QVERIFY(zarn.waitForStarted(5000));
        QTest::qWait(afterMs);
        // The program must still be running when the signal goes, so its ending is caused by the
        // signal.
        QCOMPARE(zarn.state(), QProcess::Running);
        ::kill(pid_t(zarn.processId()), signal);
        QElapsedTimer clock;
        clock.start();
        const bool ended = zarn.waitForFinished(1000);
        // A program that did not end is killed and waited for, so no process outlives the test;
        // the check below then reports the failure.
        if (!ended) {
            zarn.kill();
            zarn.waitForFinished(5000);
        }
        QVERIFY2(ended, "still running 1 s after the signal");
        // NormalExit with code 0 shows the program handled the signal and ended on its own; a
        // process ended by the signal's default action reports a crash exit instead.
        QCOMPARE(zarn.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zarn.exitCode(), 0);
        QVERIFY(clock.elapsed() < 1000);
    }
};

// QTEST_MAIN creates the QApplication whose event loop quitEndsTheLoopSilently runs.
QTEST_MAIN(TestExit)
#include "test_exit.moc"
