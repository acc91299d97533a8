// No sound is never a mystery: with no SoundFont, no sound server, or a
// server that went away, the student is told in the alert window, once, at
// the first note started and not before; nothing waits for the alert; and
// the sound comes back by itself when a server starts.

#include "controls/PictureCanvas.h"
#include "controls/PressRadioButton.h"
#include "info/AlertWindow.h"
#include "quiz/Window1.h"
#include "sound/fluid/FluidSynthNotePlayer.h"
#include "SoundServer.h"
#include "SoundTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr auto Settle = 20s;
// Longer than the window waits to ask the player again after a note.
constexpr int BeyondAskingAgainMs = 4500;

// A key of the on-screen keyboard, a note light held, or Play.
void soundANote(Window1 *w, const QString &how)
{
    if (how == u"keyboard") {
        QTest::mousePress(w->ui().Canvas2, Qt::LeftButton, {}, QPoint(20, 70));
        QTest::mouseRelease(w->ui().Canvas2, Qt::LeftButton, {}, QPoint(20, 70));
    } else if (how == u"light") {
        QTest::mousePress(w->ui().NoteLight[0], Qt::LeftButton);
        QTest::mouseRelease(w->ui().NoteLight[0], Qt::LeftButton);
    } else {
        w->ui().ButtonPlay->click();
    }
}

} // namespace

class TestNoSound : public QObject
{
    Q_OBJECT

    std::string m_soundFont;
    Reports m_reports;

    // The real player as the program makes it, but with the SoundFont and
    // the report sink of the test.
    std::unique_ptr<FluidSynthNotePlayer> player(bool withFont)
    {
        FluidSynthNotePlayer::Options options;
        options.soundFont = withFont ? m_soundFont : std::string();
        if (!withFont)
            options.searchPaths = {QDir::temp().filePath(QStringLiteral("zarn-no-such.sf2")).toStdString()};
        options.idleClose = 60s; // a server that dies is seen dying under the open stream
        options.report = m_reports.sink();
        return std::make_unique<FluidSynthNotePlayer>(options);
    }

    static Window1 *openWindow(std::unique_ptr<NotePlayer> player, bool testMode)
    {
        Window1::Services services;
        services.player = std::move(player);
        Window1 *w = Window1::create(std::move(services));
        w->show();
        w->activateWindow();
        if (testMode)
            w->ui().RadioTest->click();
        w->ui().ButtonNew->click();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_soundFont = smallestInstalledFont();
        QVERIFY2(!m_soundFont.empty(), "no General MIDI SoundFont installed");
        if (!SoundServer::missing(SoundServer::Pulse).isEmpty())
            QSKIP("the pulseaudio server is not installed (scripts/deps.sh test installs it)");
    }

    void noSoundIsSaidOnceAtTheFirstNote_data()
    {
        QTest::addColumn<bool>("font");
        QTest::addColumn<QString>("server"); // none, running, or dies under the open stream
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said"); // part of the message
        QTest::newRow("no SoundFont, a key")
            << false << "running" << false << "keyboard" << "Install the package fluid-soundfont-gm";
        QTest::newRow("no SoundFont and no server: one message")
            << false << "none" << false << "light" << "Install the package fluid-soundfont-gm";
        QTest::newRow("no server, Play")
            << true << "none" << false << "play" << "sound server is not running. Start PipeWire or PulseAudio";
        QTest::newRow("no server, Play in Test mode")
            << true << "none" << true << "play" << "sound server is not running";
        QTest::newRow("server gone, a key") << true << "dies" << false << "keyboard" << "sound server";
    }
    void noSoundIsSaidOnceAtTheFirstNote()
    {
        QFETCH(bool, font);
        QFETCH(QString, server);
        QFETCH(bool, testMode);
        QFETCH(QString, how);
        QFETCH(QString, said);

        SoundServer sound(SoundServer::Pulse);
        sound.pointClientsHere();
        if (server != u"none")
            QVERIFY(sound.start());
        auto owned = player(font);
        FluidSynthNotePlayer *p = owned.get();
        QVERIFY(p->waitUntilSettled(Settle));
        Window1 *w = openWindow(std::move(owned), testMode);
        if (server == u"dies") {
            QTRY_VERIFY_WITH_TIMEOUT(p->isStreaming(), 5000);
            sound.stop();
            QTRY_VERIFY_WITH_TIMEOUT(!p->soundProblem().empty(), 5000);
        }
        // What the player found at start-up is not said then.
        QTest::qWait(1000);
        QVERIFY(!AlertWindow::existing());

        soundANote(w, how);
        QTRY_VERIFY_WITH_TIMEOUT(AlertWindow::existing() && AlertWindow::existing()->isVisible(), 5000);
        AlertWindow *alert = AlertWindow::existing();
        QVERIFY2(alert->StaticText2->text().contains(said), qPrintable(alert->StaticText2->text()));
        QCOMPARE(alert->StaticText1->text(), alert->StaticText2->text());
        QCOMPARE(alert->windowTitle(), QStringLiteral("Alert!"));
        // The whole message is inside the window, above its button.
        QVERIFY(alert->StaticText2->geometry().bottom() < alert->PushButton1->geometry().top());
        QVERIFY(alert->StaticText2->heightForWidth(alert->StaticText2->width()) <= alert->StaticText2->height());
        // Nothing waits for it: the row plays on, and in Test mode the
        // keyboard stays with the quiz.
        QVERIFY(!alert->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        if (how == u"play")
            QVERIFY(w->ui().ButtonStop->isEnabled());
        if (testMode)
            QVERIFY(QApplication::activeWindow() != alert);

        // Once in the run: not again after OK, whatever is played.
        alert->PushButton1->click();
        QTRY_VERIFY(!AlertWindow::existing());
        w->ui().ButtonStop->click();
        soundANote(w, QStringLiteral("keyboard"));
        w->ui().ButtonPlay->click();
        QTest::qWait(BeyondAskingAgainMs);
        QVERIFY(!AlertWindow::existing());
        delete w;
    }

    void soundComesBackWhenAServerStarts()
    {
        SoundServer sound(SoundServer::Pulse);
        sound.pointClientsHere();
        auto owned = player(true);
        FluidSynthNotePlayer *p = owned.get();
        QVERIFY(p->waitUntilSettled(Settle));
        Window1 *w = openWindow(std::move(owned), false);
        soundANote(w, QStringLiteral("keyboard"));
        QTRY_VERIFY_WITH_TIMEOUT(AlertWindow::existing(), 5000);
        AlertWindow::existing()->PushButton1->click();

        // No restart: the next notes find the server.
        QVERIFY(sound.start());
        Monitor monitor;
        QVERIFY(monitor.isRecording());
        bool heard = false;
        for (int i = 0; i < 30 && !heard; ++i) {
            soundANote(w, QStringLiteral("keyboard"));
            heard = QTest::qWaitFor([&] { return monitor.peak() > Audible; }, 500);
        }
        QVERIFY2(heard, "no note heard within 15 s of the server's start");
        QVERIFY(p->soundProblem().empty());
        QVERIFY(!AlertWindow::existing());
        delete w;
    }
};

QTEST_MAIN(TestNoSound)
#include "test_nosound.moc"
