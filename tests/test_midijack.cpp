// MIDI keyboards through the real MIDI library, end to end: a JACK server of
// the test command's own (the dummy driver; tests/jack-server) and keyboards
// that are JACK clients with a MIDI output port. The quiz finds them by
// itself, hears their keys, lets them go when they are unplugged or their
// server stops, and says nothing where there is no MIDI system at all. A
// student plays whole rows into the staves, hearing the Practice-mode notes
// from the real note player at a private sound server.
#include "midi/MidiInputs.h"
#include "controls/PressCheckBox.h"
#include "controls/RoundRectControl.h"
#include "quiz/KeyboardGeometry.h"
#include "sound/player/NotePlayer.h"

#include "JackKeyboard.h"
#include "SoundServer.h"
#include "QuizFixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <iostream>

using namespace std::chrono_literals;

namespace {

// What the process writes on stderr while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        if (!m_file.open())
            return;
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { finish(); }
    QString finish()
    {
        if (m_saved >= 0) {
            std::cerr.flush();
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
            m_file.seek(0);
            m_text = QString::fromLocal8Bit(m_file.readAll());
        }
        return m_text;
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
    QString m_text;
};

// Sets an environment variable for a while.
class EnvironmentValue
{
public:
    EnvironmentValue(const char *name, const QByteArray &value) : m_name(name), m_old(qgetenv(name))
    {
        m_had = qEnvironmentVariableIsSet(name);
        qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had = false;
};

bool runJackServer(const QString &command, const QString &name)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(ZARN_JACK_SERVER_SCRIPT), {command, name, QStringLiteral(ZARN_JACK_SERVER_DIR)});
    return script.waitForFinished(60000) && script.exitCode() == 0;
}

// Everything a source said, in order: "on S C N V", "off S C N", "all S C", "gone S".
QStringList &logOf(MidiSource &source, QStringList &log)
{
    QObject::connect(&source, &MidiSource::noteOn, [&log](int s, int c, int n, int v) {
        log << QStringLiteral("on %1 %2 %3 %4").arg(s).arg(c).arg(n).arg(v);
    });
    QObject::connect(&source, &MidiSource::noteOff,
                     [&log](int s, int c, int n) { log << QStringLiteral("off %1 %2 %3").arg(s).arg(c).arg(n); });
    QObject::connect(&source, &MidiSource::allNotesOff,
                     [&log](int s, int c) { log << QStringLiteral("all %1 %2").arg(s).arg(c); });
    QObject::connect(&source, &MidiSource::sourceGone, [&log](int s) { log << QStringLiteral("gone %1").arg(s); });
    return log;
}

// A client late for its cycle has its last messages handed on once more by
// JACK (on a busy test machine): a message repeated at once is one message.
QStringList withoutRepeats(const QStringList &log)
{
    QStringList once;
    for (const QString &line : log)
        if (once.isEmpty() || once.last() != line)
            once << line;
    return once;
}

MidiInputs::Options jackOnly()
{
    MidiInputs::Options options;
    options.alsa = false;
    options.rescan = 200ms;
    return options;
}

bool hasPort(const MidiInputs &inputs, const QString &jackName)
{
    const auto ports = inputs.ports();
    return std::find(ports.begin(), ports.end(), "jack:" + jackName.toStdString()) != ports.end();
}

} // namespace

// What the staves show and where the focus is, for a key that was not
// written where it belonged.
QString staves(Window1 *w, int k, int note)
{
    QStringList shown;
    for (int i = 0; i <= w->NumInts(); ++i)
        shown << QStringLiteral("%1:%2%3").arg(i).arg(w->ui().Staff[i]->indexi() + 56).arg(
                     w->ui().Staff[i]->noteColor() == 0 ? QString() : QStringLiteral(" (not written)"));
    const QWidget *focus = w->focusWidget();
    return QStringLiteral("key %1 for staff %2 not written there; staves %3; focus on %4")
        .arg(note)
        .arg(k)
        .arg(shown.join(u", "))
        .arg(focus ? focus->objectName() : QStringLiteral("nothing"));
}

class TestMidiJack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("JACK_DEFAULT_SERVER"),
                 "run through CTest, which starts the test JACK server (tests/jack-server)");
        JackKeyboard probe;
        QVERIFY2(probe.isPlugged(), "the test JACK server does not take clients");
    }

    void aKeyboardIsFoundHeardAndLetGo()
    {
        MidiInputs inputs(jackOnly());
        QStringList log;
        logOf(inputs, log);
        JackKeyboard keyboard;
        QVERIFY(keyboard.isPlugged());
        QTRY_VERIFY_WITH_TIMEOUT(keyboard.isHeard(), 10000);
        QTRY_VERIFY(hasPort(inputs, keyboard.portName()));
        // Listened to once: a message that comes twice below is JACK's doing.
        QCOMPARE(keyboard.listeners(), 1);

        keyboard.noteOn(60, 90);
        keyboard.send({0xB0, 64, 127}); // the sustain pedal: nothing the quiz uses
        keyboard.noteOn(64, 1, 9);
        keyboard.noteOn(64, 0, 9);      // velocity 0: a note-off
        keyboard.noteOff(60);
        keyboard.send({0xB3, 123, 0});  // all notes off, channel 4
        QTRY_VERIFY(log.size() >= 5);
        const QString s = log[0].section(u' ', 1, 1);
        const QStringList played{"on " + s + " 0 60 90", "on " + s + " 9 64 1", "off " + s + " 9 64",
                                 "off " + s + " 0 60", "all " + s + " 3"};
        QTRY_COMPARE(withoutRepeats(log), played);

        keyboard.unplug();
        QTRY_COMPARE(withoutRepeats(log), played + QStringList{"gone " + s});
        QTRY_VERIFY(inputs.ports().empty());

        // Plugged in again, it is a new source.
        JackKeyboard again("zarn test keyboard again");
        QTRY_VERIFY_WITH_TIMEOUT(again.isHeard(), 10000);
        again.noteOn(62);
        QTRY_VERIFY(withoutRepeats(log).size() == played.size() + 2);
        QVERIFY(log.last().startsWith(u"on "));
        QVERIFY(log.last().section(u' ', 1, 1) != s);
    }

    void aServerThatStopsTakesItsKeyboardsAlong()
    {
        const QString name = qEnvironmentVariable("JACK_DEFAULT_SERVER") + QStringLiteral("-stops");
        QVERIFY(runJackServer(QStringLiteral("start"), name));
        EnvironmentValue server("JACK_DEFAULT_SERVER", name.toUtf8());
        {
            MidiInputs inputs(jackOnly());
            QStringList log;
            logOf(inputs, log);
            auto keyboard = std::make_unique<JackKeyboard>();
            QTRY_VERIFY_WITH_TIMEOUT(keyboard->isHeard(), 10000);
            keyboard->noteOn(67);
            QTRY_VERIFY(!log.isEmpty());
            const QString on = log[0];
            QVERIFY(on.endsWith(u" 0 67 100"));

            QVERIFY(runJackServer(QStringLiteral("stop"), name));
            keyboard->serverStopped();
            const QString gone = QStringLiteral("gone %1").arg(on.section(u' ', 1, 1));
            QTRY_COMPARE_WITH_TIMEOUT(withoutRepeats(log), QStringList({on, gone}), 10000);
            QVERIFY(inputs.ports().empty());
            keyboard.reset();

            // A server started again is found again.
            QVERIFY(runJackServer(QStringLiteral("start"), name));
            JackKeyboard later;
            QTRY_VERIFY_WITH_TIMEOUT(later.isHeard(), 10000);
            later.noteOn(69);
            QTRY_COMPARE(withoutRepeats(log).size(), 3);
            QVERIFY(log.last().endsWith(u" 0 69 100"));
        }
        QVERIFY(runJackServer(QStringLiteral("stop"), name));
    }

    void noMidiSystemSaysNothing()
    {
        // No sequencer device and no JACK server: nothing to hear, nothing
        // printed, and the inputs end at once.
        EnvironmentValue server("JACK_DEFAULT_SERVER", "zarn-nobody-" + QByteArray::number(::getpid()));
        StderrCapture capture;
        QElapsedTimer timer;
        {
            MidiInputs::Options options;
            options.rescan = 20ms;
            options.sequencerDevice = "/nonexistent/snd/seq";
            MidiInputs inputs(options);
            QStringList log;
            logOf(inputs, log);
            QTRY_VERIFY(inputs.scans() >= 10);
            QVERIFY(inputs.ports().empty());
            QVERIFY(log.isEmpty());
            timer.start();
        }
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(capture.finish(), QString());
    }

    void alsaThatCannotBeOpenedIsToldOnce()
    {
        // Where a sequencer device opens but ALSA cannot make a client of it,
        // ALSA's own report is printed once, not at every look at the ports.
        if (QFile::exists(QStringLiteral("/dev/snd/seq")))
            QSKIP("this machine has an ALSA sequencer: the failing path cannot be made here");
        EnvironmentValue server("JACK_DEFAULT_SERVER", "zarn-nobody-" + QByteArray::number(::getpid()));
        StderrCapture capture;
        {
            MidiInputs::Options options;
            options.rescan = 20ms;
            options.sequencerDevice = "/dev/null"; // opens, but is no sequencer
            MidiInputs inputs(options);
            QTRY_VERIFY(inputs.scans() >= 10);
            QVERIFY(inputs.ports().empty());
        }
        const QString printed = capture.finish();
        QVERIFY2(!printed.isEmpty(), "ALSA's failure was expected on stderr");
        const QString first = printed.trimmed().section(u'\n', 0, 0);
        QCOMPARE(printed.count(first), 1);
    }

    void aStudentPlaysRowsOnAJackKeyboard()
    {
        SoundServer server(SoundServer::Pulse);
        QVERIFY(server.start());
        Monitor monitor;
        QVERIFY(monitor.isRecording());
        QuizFixture f;
        // The window's own MIDI inputs and the system's note player.
        CALL(f.create(createSystemNotePlayer()));
        Window1 *w = f.w;
        f.slowest();
        JackKeyboard keyboard;
        QTRY_VERIFY_WITH_TIMEOUT(keyboard.isHeard(), 10000);

        // The player loads its SoundFont first, and drops notes till then.
        QElapsedTimer loading;
        loading.start();
        while (monitor.peak() <= Audible && loading.elapsed() < 60000) {
            w->NotePlayer1()->playNote(69, 100);
            QTest::qWait(200);
        }
        w->NotePlayer1()->playNote(69, 0);
        QVERIFY2(monitor.peak() > Audible, "the note player never sounded");
        const auto waitForQuiet = [&] {
            do {
                monitor.reset();
                QTest::qWait(300);
            } while (monitor.peak() > Audible && loading.elapsed() < 120000);
        };

        // Practice mode: every key sounds and the row is written.
        CALL(f.newRow(-7, QuizFixture::risingInts()));
        const int n = w->NumInts();
        for (int i = 0; i < n; ++i)
            f.chooseInterval(i, w->NOffset(i + 1));
        waitForQuiet();
        for (int k = 0; k <= n; ++k) {
            const int note = w->ActualNote(k + 1);
            monitor.reset();
            keyboard.noteOn(note, 100);
            if (k == 0) // the given note: the answers begin after it
                QTRY_COMPARE(w->focusWidget(), w->ui().Staff[1]);
            else
                QTRY_VERIFY2(w->ui().Staff[k]->indexi() == note - 56, qPrintable(staves(w, k, note)));
            QTRY_VERIFY2_WITH_TIMEOUT(monitor.peak() > Audible, qPrintable(QStringLiteral("note %1 unheard").arg(note)), 3000);
            const keyboard::MarkerBox box = keyboard::pressedKeyMarker(note - keyboard::LowestNote);
            QVERIFY(w->ui().RoundRectangle2->isVisible());
            QCOMPARE(w->ui().RoundRectangle2->geometry(), QRect(box.left, box.top, box.width, box.height));
            keyboard.noteOff(note);
            QTRY_VERIFY(!w->ui().RoundRectangle2->isVisible());
        }
        for (int k = 1; k <= n; ++k) {
            QCOMPARE(w->ui().Staff[k]->noteColor(), 0);
            QVERIFY2(w->ui().NoteBox[k]->isChecked() && w->ui().NoteBox[k]->isVisible(), qPrintable(QString::number(k)));
        }
        QVERIFY(w->focusWidget() != w->ui().Staff[n]);

        // Test mode: silent, with the keyboard's message; Check scores it all.
        w->ui().RadioTest->setChecked(true);
        CALL(f.newRow(5, {-2, -2, -1, -2, -2, -2, -1, -2, -2, -1}));
        for (int i = 0; i < n; ++i)
            f.chooseInterval(i, w->NOffset(i + 1));
        waitForQuiet();
        monitor.reset();
        for (int k = 0; k <= n; ++k) {
            const int note = w->ActualNote(k + 1);
            keyboard.noteOn(note, 100);
            QTRY_VERIFY(w->ui().StaticText43->isVisible());
            if (k > 0)
                QTRY_COMPARE(w->ui().Staff[k]->indexi(), note - 56);
            keyboard.noteOff(note);
            QTRY_VERIFY(!w->ui().StaticText43->isVisible());
        }
        QTest::qWait(300);
        QVERIFY2(monitor.peak() <= Audible, "Test mode sounded");
        w->ui().ButtonCheck->click();
        QCOMPARE(w->ui().StaticScore->text(), QStringLiteral("100%"));
        for (int k = 1; k <= n; ++k)
            QVERIFY(w->ui().NoteBox[k]->isChecked() && w->ui().NoteBox[k]->isVisible());
        f.destroy();
    }
};

QTEST_MAIN(TestMidiJack)
#include "test_midijack.moc"
