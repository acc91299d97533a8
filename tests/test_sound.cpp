/*
 * Tests a SoundFont-driven note player. Most tests build a FluidSynthNotePlayer with audio output
 * off and wait until it settles. They then send notes and instrument changes and pull interleaved
 * stereo floats with renderFloat, measuring loudness with rms and the strength of one frequency
 * with a Goertzel filter. Other tests give the player damaged fonts, an unusable synthesizer
 * library, or a missing, idle or stalling file output, and check that it stays silent, does not
 * hang and gives exactly one report line through a Reports sink. Calls made before loading ends
 * are dropped, except the instrument, so tests usually wait for the player to settle before
 * playing. The last tests cover the SoundFont search order and a FailingNotePlayer wrapped around
 * a RecordingNotePlayer.
 */
#include "support/FailingNotePlayer.h"
#include "sound/fluid/FluidSynthNotePlayer.h"
#include "support/RecordingNotePlayer.h"
#include "sound/soundfont/SoundFontSearch.h"

#include "SoundTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <numbers>
#include <unistd.h>

using namespace std::chrono_literals;

// Lets std::string serve as a QTest data column and as a QFETCH type, as pitchOfNotes_data does.
Q_DECLARE_METATYPE(std::string)

namespace {

// Frames per second. Buffers are interleaved stereo, so one second holds 2 * Rate floats and frame
// i sits at indices 2i and 2i + 1.
constexpr int Rate = FluidSynthNotePlayer::SampleRate;
constexpr auto Settle = 30s; // generous: sanitizer builds load slowly

// Options that render only on demand through renderFloat, so each test gets a buffer it can
// compare sample by sample. When reports is given, the player's report lines go to its sink and
// not to stderr.
FluidSynthNotePlayer::Options offline(const std::string &soundFont, Reports *reports = nullptr)
{
    FluidSynthNotePlayer::Options options;
    options.soundFont = soundFont;
    options.audioOutput = false;
    if (reports)
        options.report = reports->sink();
    return options;
}

// Root mean square over both channels between two times. It is 0 when the window is empty or
// starts past the end of the buffer, so silence compares exactly equal to 0.0.
double rms(const std::vector<float> &stereo, double fromSeconds, double toSeconds)
{
    // The frame index is truncated before it is doubled, so the window always starts on a left
    // sample. For example, 0.1 s becomes float index 2 * floor(0.1 * Rate).
    const std::size_t from = std::size_t(fromSeconds * Rate) * 2;
    const std::size_t to = std::min(stereo.size(), std::size_t(toSeconds * Rate) * 2);
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(stereo[i]) * stereo[i];
    // Guards the division: an empty window, or one whose start lies beyond the capped end, yields
    // 0 rather than dividing by zero or going negative.
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Strength of one frequency in the left channel (Goertzel).
double strength(const std::vector<float> &stereo, double frequency, double fromSeconds, double toSeconds)
{
    // Counts frames, not floats, and caps the end at the frame count. The loop then reads only
    // stereo[2 * i], the left channel.
    const std::size_t from = std::size_t(fromSeconds * Rate);
    const std::size_t to = std::min(stereo.size() / 2, std::size_t(toSeconds * Rate));
    // Goertzel coefficient 2cos(2πf/Rate). The recurrence below resonates at f, so its final state
    // measures that one frequency.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / Rate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double s0 = stereo[2 * i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Magnitude from the last two states, clamped at zero against rounding. Dividing by the window
    // length keeps results comparable between windows of different lengths.
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / double(to - from);
}

// The strongest frequency within a major third of `expected`: only the
// fundamental lies there, its harmonics an octave and more above.
double dominantNear(const std::vector<float> &stereo, double expected)
{
    // Sweeps from 0.8 to 1.25 times the expected frequency in steps of expected/2000, about 900
    // probes. For 440 Hz that is 352 to 550 Hz in 0.22 Hz steps. The 0.1 to 0.6 s window skips the
    // first tenth of a second. If every probe is 0, the strict comparison leaves the result at 0.
    double best = 0, bestFrequency = 0;
    for (double f = expected * 0.8; f <= expected * 1.25; f += expected / 2000) {
        const double s = strength(stereo, f, 0.1, 0.6);
        if (s > best) {
            best = s;
            bestFrequency = f;
        }
    }
    return bestFrequency;
}

// Plays `note` for `seconds` through a freshly loaded synthesizer after the
// given calls, and returns what it rendered.
template<typename Calls>
std::vector<float> renderAfter(const std::string &soundFont, Calls calls, int note = 69, double seconds = 0.6)
{
    // Each call gets a fresh player, so renders from separate calls start from the same state. An
    // empty result means loading failed or timed out, and callers test for it.
    FluidSynthNotePlayer player(offline(soundFont));
    if (!player.waitUntilSettled(Settle) || !player.isReady())
        return {};
    // The calls run only after loading has settled; before that, notes would be dropped.
    calls(player);
    player.playNote(note, 100);
    // Waits again so the note is taken in before rendering starts. Otherwise its onset could be
    // missing from the start of the buffer.
    player.waitUntilSettled(Settle);
    return player.renderFloat(int(seconds * Rate));
}

// Passes the header check, so that FluidSynth's own parser meets the garbage.
QByteArray corruptSoundFont()
{
    // 100000 bytes from a fixed formula, so the file is identical on every run.
    QByteArray body;
    for (int i = 0; i < 100000; ++i)
        body.append(char((i * 7919) >> 3));
    // The RIFF length counts the four-byte form type "sfbk" as well as the body. It is written
    // little-endian, low byte first, by the loop below.
    const quint32 length = quint32(body.size() + 4);
    QByteArray font("RIFF");
    for (int shift = 0; shift < 32; shift += 8)
        font.append(char((length >> shift) & 0xff));
    return font + "sfbk" + body;
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The smallest installed SoundFont with the middle one of its sample headers
// pointing past the end of the sample data, or ending before its start.
QByteArray damagedSampleHeader(bool beyond)
{
    // Finds the "shdr" chunk after "pdta". Its 32-bit little-endian size follows the tag, and the
    // 46-byte sample records begin 8 bytes in. size / 46 / 2 picks the middle record: with 460
    // bytes there are 10 records, so record 5 at byte offset 230.
    QByteArray content = readAll(QString::fromStdString(smallestInstalledFont()));
    const qsizetype shdr = content.indexOf("shdr", content.indexOf("pdta"));
    const quint32 size = qFromLittleEndian<quint32>(content.constData() + shdr + 4);
    char *record = content.data() + shdr + 8 + (size / 46 / 2) * 46;
    // In each record, the 20 bytes of name are followed by the start offset at +20 and the end
    // offset at +24. Only the end is rewritten: to a far offset, or to one before the start.
    const quint32 start = qFromLittleEndian<quint32>(record + 20);
    if (beyond)
        qToLittleEndian<quint32>(0x7fffffff, record + 24);
    else
        qToLittleEndian<quint32>(start - 1, record + 24);
    return content;
}

} // namespace

// Qt Test runs the private slots in order. initTestCase picks the font that most tests share.
class TestSound : public QObject
{
    Q_OBJECT

    std::string m_soundFont;

private Q_SLOTS:
    // Uses the default candidate list. QSKIP here skips every test in the class when no font is
    // found.
    void initTestCase()
    {
        m_soundFont = findSoundFont();
        if (m_soundFont.empty())
            QSKIP("No General MIDI SoundFont installed (Debian: fluid-soundfont-gm or timgm6mb-soundfont)");
        qInfo("SoundFont under test: %s", m_soundFont.c_str());
    }

    // One row per installed font and case. The expected frequencies follow 440 · 2^((note −
    // 69)/12); note 56, thirteen semitones below A4, gives 207.65 Hz.
    void pitchOfNotes_data()
    {
        // Every General MIDI SoundFont installed here, not only the first.
        const auto fonts = installedFonts();
        QTest::addColumn<std::string>("font");
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("note");
        QTest::addColumn<double>("frequency");
        for (const std::string &font : fonts) {
            // The row label uses only the file name after the last slash, keeping labels short and
            // unique per font.
            const char *name = strrchr(font.c_str(), '/') + 1;
            QTest::addRow("piano A4, %s", name) << font << 1 << 69 << 440.0;
            QTest::addRow("piano middle C of the texts, %s", name) << font << 1 << 72 << 523.25;
            QTest::addRow("piano lowest row note, %s", name) << font << 1 << 56 << 207.65;
            QTest::addRow("piano highest row note, %s", name) << font << 1 << 85 << 1108.73;
            QTest::addRow("flute A4, %s", name) << font << 74 << 69 << 440.0;
        }
    }
    // A 1% tolerance, for example ±4.4 Hz at 440 Hz. The loudness check comes first, because
    // silence would make dominantNear return 0 and fail with a misleading frequency message.
    void pitchOfNotes()
    {
        QFETCH(std::string, font);
        QFETCH(int, program);
        QFETCH(int, note);
        QFETCH(double, frequency);
        const auto audio = renderAfter(font, [&](NotePlayer &p) { p.setInstrument(program); }, note);
        QVERIFY(!audio.empty());
        QVERIFY2(rms(audio, 0.1, 0.6) > 0.005, "the note is not heard");
        const double found = dominantNear(audio, frequency);
        QVERIFY2(std::abs(found - frequency) < frequency * 0.01,
                 qPrintable(QStringLiteral("fundamental %1 Hz, expected %2 Hz").arg(found).arg(frequency)));
    }

    // Velocity 0 ends a note. Before any note and after every note has ended, the output must be
    // exactly zero, not merely quiet.
    void velocityZeroSilences()
    {
        FluidSynthNotePlayer player(offline(m_soundFont));
        QVERIFY(player.waitUntilSettled(Settle));
        QVERIFY(rms(player.renderFloat(Rate / 10), 0, 0.1) == 0.0); // nothing sounds before a note
        player.playNote(69, 100);
        const auto sounding = player.renderFloat(Rate / 2);
        const double loud = rms(sounding, 0.1, 0.5);
        QVERIFY(loud > 0.005);
        player.playNote(69, 0);
        const auto released = player.renderFloat(3 * Rate);
        // 2.5 to 3.0 s after release the level must fall below a thousandth of the held level, 60
        // dB down.
        QVERIFY2(rms(released, 2.5, 3.0) < loud * 1e-3, "the note still sounds 2.5 s after velocity 0");
        // Stopping it again, or a note that never sounded, is harmless.
        player.playNote(69, 0);
        player.playNote(70, 0);
        QCOMPARE(rms(player.renderFloat(Rate / 10), 0, 0.1), 0.0);
    }

    // Both runs render identically up to the stop, so the held run serves as a reference for the
    // stopped one.
    void newNoteDoesNotStopOthers()
    {
        // Two players sound C4 and G4; one of them then stops C4. Its G4 must
        // go on as in the other player, its C4 must end.
        auto render = [&](bool stopC) {
            FluidSynthNotePlayer player(offline(m_soundFont));
            if (!player.waitUntilSettled(Settle))
                return std::vector<float>();
            player.setInstrument(20); // church organ: sustains while held
            player.playNote(60, 100);
            player.playNote(67, 100);
            player.waitUntilSettled(Settle);
            // The first half-second is discarded, so both notes are established before C4 is
            // stopped.
            player.renderFloat(Rate / 2);
            if (stopC)
                player.playNote(60, 0);
            return player.renderFloat(2 * Rate);
        };
        const auto held = render(false);
        const auto stopped = render(true);
        // The windows fall 1 to 1.5 s after the stop, past the release. 392 Hz is G4 and 261.63 Hz
        // is C4.
        const double gHeld = strength(held, 392.0, 1.5, 2.0), cHeld = strength(held, 261.63, 1.5, 2.0);
        const double g = strength(stopped, 392.0, 1.5, 2.0), c = strength(stopped, 261.63, 1.5, 2.0);
        QVERIFY2(gHeld > 1e-4 && cHeld > 1e-4, "the two notes did not both sound");
        QVERIFY2(std::abs(g - gHeld) < gHeld * 0.1, "stopping one note changed the other");
        QVERIFY2(c < cHeld * 0.02, "the stopped note still sounds");
    }

    // Out-of-range notes and programs, and a negative velocity, must leave the sound unchanged.
    // Program 0 and program 129 fall outside the accepted range.
    void ignoredCalls_data()
    {
        QTest::addColumn<bool>("isNote");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("velocity");
        QTest::newRow("note 172 on") << true << 172 << 100;
        QTest::newRow("note 172 off") << true << 172 << 0;
        QTest::newRow("note 128") << true << 128 << 100;
        QTest::newRow("note -1") << true << -1 << 100;
        QTest::newRow("negative velocity on the sounding note") << true << 69 << -5;
        QTest::newRow("program 129") << false << 129 << 0;
        QTest::newRow("program 0") << false << 0 << 0;
        QTest::newRow("program -3") << false << -3 << 0;
    }
    // Compares sample for sample with a plain render of note 69. This relies on offline rendering
    // being deterministic.
    void ignoredCalls()
    {
        QFETCH(bool, isNote);
        QFETCH(int, value);
        QFETCH(int, velocity);
        const auto reference = renderAfter(m_soundFont, [](NotePlayer &) {});
        QVERIFY(!reference.empty());
        // The odd call comes before the note and again while it sounds.
        FluidSynthNotePlayer player(offline(m_soundFont));
        QVERIFY(player.waitUntilSettled(Settle));
        // isNote chooses whether the odd value goes to playNote or to setInstrument.
        auto odd = [&] { isNote ? player.playNote(value, velocity) : player.setInstrument(value); };
        odd();
        player.playNote(69, 100);
        player.waitUntilSettled(Settle);
        auto audio = player.renderFloat(Rate / 5);
        odd();
        player.waitUntilSettled(Settle);
        // Renders the rest of the 0.6 s default length of renderAfter, so the two buffers line up
        // exactly.
        const auto rest = player.renderFloat(int(0.6 * Rate) - Rate / 5);
        audio.insert(audio.end(), rest.begin(), rest.end());
        QCOMPARE(audio.size(), reference.size());
        QVERIFY2(audio == reference, "the ignored call changed the sound");
    }

    // If the instrument call had no effect, piano and flute would match. Returning to program 1
    // reproduces the default render, so the default instrument sounds as program 1.
    void instrumentChangesTheSound()
    {
        // Guards the comparison above: a player deaf to setInstrument would pass it.
        const auto piano = renderAfter(m_soundFont, [](NotePlayer &) {});
        const auto flute = renderAfter(m_soundFont, [](NotePlayer &p) { p.setInstrument(74); });
        const auto pianoAgain = renderAfter(m_soundFont, [](NotePlayer &p) {
            p.setInstrument(74);
            p.setInstrument(1);
        });
        QVERIFY(!piano.empty() && !flute.empty());
        QVERIFY(piano != flute);
        QVERIFY(piano == pianoAgain);
    }

    // setInstrument made during loading is kept and applied once the font is ready, while the
    // early note is discarded.
    void instrumentChosenWhileLoadingIsKept()
    {
        const auto flute = renderAfter(m_soundFont, [](NotePlayer &p) { p.setInstrument(74); });
        FluidSynthNotePlayer player(offline(m_soundFont));
        player.setInstrument(74); // long before the SoundFont can be loaded
        player.playNote(69, 100); // dropped: nothing is loaded yet
        QVERIFY(player.waitUntilSettled(Settle));
        QVERIFY(player.isReady());
        // Exact silence proves the note sent during loading was dropped rather than delayed.
        QCOMPARE(rms(player.renderFloat(Rate / 10), 0, 0.1), 0.0);
        player.playNote(69, 100);
        player.waitUntilSettled(Settle);
        QVERIFY(player.renderFloat(int(0.6 * Rate)) == flute);
    }

    void unusableSoundFont_data()
    {
        // Each kind of broken input is paired with text that its report must contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << "missing" << "is not a file";
        QTest::newRow("empty file") << "empty" << "too short";
        QTest::newRow("garbage") << "garbage" << "not a SoundFont";
        QTest::newRow("RIFF of another kind") << "wave" << "not a SoundFont";
        QTest::newRow("SoundFont header, garbage body") << "corrupt" << "is damaged";
        QTest::newRow("truncated SoundFont") << "truncated" << "truncated";
        QTest::newRow("no bank of General MIDI instruments") << "bankless" << "has no General MIDI instruments";
        QTest::newRow("sample beyond the sample data") << "sample beyond" << "points beyond the sample data";
        QTest::newRow("sample ending before it starts") << "sample reversed" << "ends before it starts";
        QTest::newRow("directory") << "directory" << "is not a file";
        QTest::newRow("nothing installed") << "none" << "no General MIDI SoundFont found";
    }
    void unusableSoundFont()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("font.sf2"));
        QByteArray content;
        if (kind == u"garbage") {
            for (int i = 0; i < 100000; ++i)
                content.append(char((i * 7919) >> 3));
        } else if (kind == u"corrupt") {
            content = corruptSoundFont();
        } else if (kind == u"wave") {
            // A 44-byte RIFF header of form WAVE: a valid RIFF file, but of another kind.
            content = QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + QByteArray(28, '\0');
        } else if (kind == u"truncated") {
            content = readAll(QString::fromStdString(smallestInstalledFont()));
            content.truncate(content.size() / 2);
        } else if (kind == u"bankless") {
            // Every preset moved to bank 1.
            content = readAll(QString::fromStdString(smallestInstalledFont()));
            // Preset header records are 38 bytes long, with the bank at +22. Setting every bank to
            // 1, including the terminal record, leaves no preset in bank 0.
            const qsizetype phdr = content.indexOf("phdr", content.indexOf("pdta"));
            const quint32 size = qFromLittleEndian<quint32>(content.constData() + phdr + 4);
            for (qsizetype r = phdr + 8; r < phdr + 8 + size; r += 38)
                qToLittleEndian<quint16>(1, content.data() + r + 22);
        } else if (kind.startsWith(u"sample")) {
            content = damagedSampleHeader(kind == u"sample beyond");
        }
        // The kinds missing, directory and none write no file; none also leaves the directory
        // empty.
        if (kind != u"missing" && kind != u"directory" && kind != u"none") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        std::string font = path.toStdString();
        if (kind == u"directory")
            font = dir.path().toStdString();

        Reports reports;
        QElapsedTimer clock;
        clock.start();
        {
            auto options = offline(font, &reports);
            if (kind == u"none") {
                options.soundFont.clear();
                // With no font named, the player searches these paths. The first does not exist
                // and the second is an empty directory.
                options.searchPaths = {path.toStdString(), dir.path().toStdString()};
            }
            FluidSynthNotePlayer player(options);
            QVERIFY(player.waitUntilSettled(Settle));
            QVERIFY(!player.isReady());
            // Fifty mixed calls to a player that failed to load must be ignored without blocking.
            // Instruments cycle through 1 to 128, and notes alternate on and off.
            for (int i = 0; i < 50; ++i) {
                player.setInstrument(1 + i % 128);
                player.playNote(56 + i % 30, i % 2 ? 0 : 100);
            }
            QVERIFY(player.waitUntilSettled(1s));
            QVERIFY(player.renderFloat(Rate).empty());
            QCOMPARE(player.problem().empty(), false);
        }
        // The timer also covers the destructor, because the player goes out of scope before this
        // check.
        QVERIFY2(clock.elapsed() < 5000, "a broken SoundFont made the player hang");
        const auto lines = reports.taken();
        // Exactly one report: it names the package fluid-soundfont-gm, says the player is silent,
        // and names the file except for none.
        QCOMPARE(lines.size(), std::size_t(1));
        const QString line = QString::fromStdString(lines[0]);
        QVERIFY2(line.contains(u"fluid-soundfont-gm"), qPrintable(line));
        QVERIFY2(line.contains(u"silent"), qPrintable(line));
        if (kind != u"none")
            QVERIFY2(line.contains(QString::fromStdString(font)), qPrintable(line));
        QVERIFY2(line.contains(expected), qPrintable(line));
    }

    // The synthesizer library is opened at run time: without it (or with a
    // library that is not FluidSynth) the player stays silent and says so once.
    void unusableSynthesizerLibrary_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not installed") << "libfluidsynth-absent.so.9" << "libfluidsynth-absent.so.9";
        QTest::newRow("another library") << "libm.so.6" << "has no new_fluid_settings";
    }
    // options.library names the shared library that the player opens. libm loads but lacks
    // new_fluid_settings, which gives the second kind of failure.
    void unusableSynthesizerLibrary()
    {
        QFETCH(QString, library);
        QFETCH(QString, expected);
        Reports reports;
        {
            auto options = offline(smallestInstalledFont(), &reports);
            options.library = library.toStdString();
            FluidSynthNotePlayer player(options);
            QVERIFY(player.waitUntilSettled(Settle));
            QVERIFY(!player.isReady());
            player.setInstrument(5);
            player.playNote(60, 100);
            player.playNote(60, 0);
            QVERIFY(player.waitUntilSettled(1s));
            QVERIFY(player.renderFloat(Rate).empty());
        }
        const auto lines = reports.taken();
        QCOMPARE(lines.size(), std::size_t(1));
        const QString line = QString::fromStdString(lines[0]);
        QVERIFY2(line.contains(expected), qPrintable(line));
        // Both failures must point to the package libfluidsynth3 and say the player is silent.
        QVERIFY2(line.contains(u"libfluidsynth3"), qPrintable(line));
        QVERIFY2(line.contains(u"silent"), qPrintable(line));
    }

    // Without a report sink, the single report line goes to stderr.
    void reportIsOneLineOnStderr()
    {
        QTemporaryDir dir;
        const QString font = dir.filePath(QStringLiteral("garbage.sf2"));
        {
            QFile file(font);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(corruptSoundFont());
        }
        const QString errPath = dir.filePath(QStringLiteral("stderr.txt"));
        // Flushes pending output first, so nothing written earlier lands in the capture file.
        std::fflush(stderr);
        // Saves the real stderr, then points descriptor 2 at the capture file until the player has
        // been destroyed.
        const int saved = ::dup(STDERR_FILENO);
        const int capture = ::open(errPath.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(saved >= 0 && capture >= 0);
        ::dup2(capture, STDERR_FILENO);
        {
            FluidSynthNotePlayer player(offline(font.toStdString()));
            player.waitUntilSettled(Settle);
            player.playNote(69, 100);
            player.setInstrument(5);
        }
        // The player is destroyed before stderr is restored, so anything written during
        // destruction is captured too.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        ::close(capture);
        // Trimming and splitting on newlines must leave exactly one line, which starts with the
        // fixed prefix and names fluid-soundfont-gm.
        const QList<QByteArray> lines = readAll(errPath).trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith("zarn: the SoundFont "), lines[0].constData());
        QVERIFY(lines[0].contains("fluid-soundfont-gm"));
    }

    // With a file output and idleClose set, the stream opens after loading and closes once nothing
    // has sounded for that long.
    void streamClosesWhenIdleAndReopensForANote()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("stream.raw"));
        FluidSynthNotePlayer::Options options;
        options.soundFont = m_soundFont;
        options.fileOutput = out.toStdString();
        options.idleClose = 300ms;
        Reports reports;
        options.report = reports.sink();
        FluidSynthNotePlayer player(options);
        QVERIFY(player.waitUntilSettled(Settle));
        QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isStreaming(), 5000);
        // The file size is unchanged 300 ms after closing, so a closed stream writes nothing.
        const qint64 idleSize = QFileInfo(out).size();
        QTest::qWait(300);
        QCOMPARE(QFileInfo(out).size(), idleSize); // a closed stream renders nothing

        player.playNote(69, 100);
        QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming(), 5000);
        // 700 ms is more than twice the idle time, so only the held note can be keeping the stream
        // open.
        QTest::qWait(700); // longer than the idle time, but the note is held
        QVERIFY2(player.isStreaming(), "the stream closed under a held note");
        player.playNote(69, 0);
        // The wait is longer here because the release tail of the note must end before the idle
        // time starts counting.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isStreaming(), 10000);
        QVERIFY(reports.taken().empty());
    }

    // A sound server may take a second or two to start a new stream (it
    // wakes a suspended device first): an output that has taken only its
    // first periods is not yet dead. One that stops after it started is. The
    // output here is a pipe that this test reads, or does not.
    void slowStartingOutputIsNotTakenForDead()
    {
        // Ignores SIGPIPE, so writing to the pipe after the reader closes returns an error instead
        // of ending the test process.
        std::signal(SIGPIPE, SIG_IGN);
        QTemporaryDir dir;
        const QByteArray fifo = dir.filePath(QStringLiteral("stream.fifo")).toLocal8Bit();
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // The read end is opened non-blocking, so opening it does not wait for a writer, and the
        // player's later open for writing finds a reader.
        const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        // Room for two or three periods only: the output blocks at once.
        QVERIFY(::fcntl(reader, F_SETPIPE_SZ, 4096) > 0);
        std::atomic<bool> reading{false}, done{false};
        // Drains the pipe only while reading is set; otherwise it polls every 2 ms until done.
        std::thread drain([&] {
            char buffer[4096];
            while (!done) {
                if (!reading || ::read(reader, buffer, sizeof buffer) <= 0)
                    std::this_thread::sleep_for(2ms);
            }
        });
        Reports reports;
        {
            FluidSynthNotePlayer::Options options;
            options.soundFont = m_soundFont;
            options.fileOutput = fifo.toStdString();
            options.idleClose = 60s; // the stream stays open throughout
            options.report = reports.sink();
            FluidSynthNotePlayer player(options);
            QVERIFY(player.waitUntilSettled(Settle));
            QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming(), 5000);
            // 2.5 s of a stream that has never been read must not count as a dead output.
            QTest::qWait(2500); // not yet taking sound: more than a running stream may stall
            QVERIFY2(reports.taken().empty(), reports.taken().empty() ? "" : reports.taken()[0].c_str());
            QVERIFY(player.isStreaming());
            reading = true; // the server starts playing
            QTest::qWait(1500);
            QVERIFY(reports.taken().empty());
            QVERIFY(player.isStreaming());
            // A stream that has been read and then stalls must give the report "audio output
            // stopped" within 3 s.
            reading = false; // and dies
            QTRY_VERIFY_WITH_TIMEOUT(!reports.taken().empty(), 3000); if (reports.taken().empty()) { ::close(reader); done = true; }
            QVERIFY2(QString::fromStdString(reports.taken()[0]).contains(u"audio output stopped"),
                     reports.taken()[0].c_str());
            ::close(reader); // lets the blocked output return, so the player can end
        }
        // The drain thread shares reading, done and reader, so it must be stopped and joined
        // before they go out of scope.
        done = true;
        drain.join();
    }

    void missingOutputIsReportedOnceAndStaysSilent()
    {
        FluidSynthNotePlayer::Options options;
        options.soundFont = m_soundFont;
        options.fileOutput = "/nonexistent-directory/stream.raw";
        Reports reports;
        options.report = reports.sink();
        QElapsedTimer clock;
        clock.start();
        {
            FluidSynthNotePlayer player(options);
            QVERIFY(player.waitUntilSettled(Settle));
            // The font still loads; only the output is missing, and it is reported once.
            QVERIFY(player.isReady());
            QTRY_VERIFY_WITH_TIMEOUT(!reports.taken().empty(), 5000);
            // 200 note pairs and instrument changes to programs 1 to 4, at i = 0, 50, 100 and 150,
            // must neither add reports nor hang.
            for (int i = 0; i < 200; ++i) {
                player.playNote(60 + i % 12, 100);
                if (i % 50 == 0)
                    player.setInstrument(1 + i / 50); // each new instrument reads its samples
                player.playNote(60 + i % 12, 0);
            }
            QVERIFY(player.waitUntilSettled(Settle));
            QVERIFY(!player.isStreaming());
        }
        // The ten-second limit includes destruction, which happens when the scope closes.
        QVERIFY2(clock.elapsed() < 10000, "a missing output made the player hang");
        const auto lines = reports.taken();
        QCOMPARE(lines.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(lines[0]).contains(u"no audio output"), lines[0].c_str());
    }

    // Default options name no font and no file output, so the player searches for a font and uses
    // this machine's audio output.
    void systemPlayerStartsOrReports()
    {
        // Whatever this machine offers (a sound server or none), the desktop
        // player comes up without blocking and either streams or says why not.
        FluidSynthNotePlayer::Options options;
        Reports reports;
        options.report = reports.sink();
        QElapsedTimer clock;
        clock.start();
        FluidSynthNotePlayer player(options);
        // Under 100 ms shows that construction does not load the font or open the output on the
        // caller's thread.
        QVERIFY2(clock.elapsed() < 100, "constructing the player blocked its caller");
        QVERIFY(player.waitUntilSettled(Settle));
        player.playNote(69, 100);
        QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming() || !reports.taken().empty(), 10000);
        player.playNote(69, 0);
        QVERIFY(reports.taken().size() <= 1);
        qInfo("%s", player.isStreaming() ? "audio output open" : reports.taken()[0].c_str());
    }

    // Only the destructor is timed: the clock starts after the notes and the instrument change,
    // just before the scope closes.
    void quittingWhileNotesSoundIsQuick()
    {
        QTemporaryDir dir;
        FluidSynthNotePlayer::Options options;
        options.soundFont = m_soundFont;
        options.fileOutput = dir.filePath(QStringLiteral("stream.raw")).toStdString();
        QElapsedTimer clock;
        {
            FluidSynthNotePlayer player(options);
            QVERIFY(player.waitUntilSettled(Settle));
            for (int note : {60, 64, 67, 72})
                player.playNote(note, 100);
            player.setInstrument(41);
            QTest::qWait(100);
            clock.start();
        }
        QVERIFY2(clock.elapsed() < 1000, "destroying the player took too long");
        // Destroyed at once, still loading: must not hang or crash either.
        clock.restart();
        { FluidSynthNotePlayer player(options); }
        QVERIFY2(clock.elapsed() < 5000, "destroying a loading player took too long");
    }

    // The first candidate found is damaged or unusable: the next one that
    // works is used without a word; when none works, one report says what
    // is wrong with each file.
    void damagedCandidateGivesWayToTheNext_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("goodAfter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("garbage, then a good one") << "garbage" << true << "";
        QTest::newRow("sample beyond the data, then a good one") << "sample beyond" << true << "";
        QTest::newRow("garbage alone") << "garbage" << false << "font.sf2 is not a SoundFont; ";
        QTest::newRow("damaged sample alone") << "sample reversed" << false << "ends before it starts";
    }
    // The first file is either garbage or has a damaged sample header. The third path is either a
    // good installed font or a copy of the bad file.
    void damagedCandidateGivesWayToTheNext()
    {
        QFETCH(QString, first);
        QFETCH(bool, goodAfter);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("font.sf2"));
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (first == u"garbage")
                for (int i = 0; i < 100000; ++i)
                    file.putChar(char((i * 7919) >> 3));
            else
                file.write(damagedSampleHeader(first == u"sample beyond"));
        }
        const QString other = dir.filePath(QStringLiteral("other.sf2"));
        QVERIFY(QFile::copy(bad, other));
        Reports reports;
        // An empty font name makes the player search searchPaths in order. The missing first entry
        // is passed over.
        auto options = offline({}, &reports);
        options.searchPaths = {dir.filePath(QStringLiteral("missing.sf2")).toStdString(), bad.toStdString(),
                               goodAfter ? smallestInstalledFont() : other.toStdString()};
        FluidSynthNotePlayer player(options);
        QVERIFY(player.waitUntilSettled(Settle));
        QCOMPARE(player.isReady(), goodAfter);
        const auto lines = reports.taken();
        if (goodAfter) {
            QVERIFY2(lines.empty(), lines.empty() ? "" : lines[0].c_str());
            player.playNote(69, 100);
            // With a good font later in the list, the player is ready, gives no report and sounds
            // audibly.
            QVERIFY(rms(player.renderFloat(Rate / 2), 0.1, 0.5) > 0.01);
            return;
        }
        QCOMPARE(lines.size(), std::size_t(1));
        const QString line = QString::fromStdString(lines[0]);
        // Each file named with its own fault, and no advice to install what is there.
        QVERIFY2(line.contains(bad + u' ') && line.contains(other + u' '), qPrintable(line));
        QVERIFY2(line.contains(expected), qPrintable(line));
        // Files exist, so the report must not claim none were found; it advises reinstalling
        // instead.
        QVERIFY2(!line.contains(u"no General MIDI SoundFont found"), qPrintable(line));
        QVERIFY2(line.contains(u"Reinstall"), qPrintable(line));
    }

    void soundFontSearch()
    {
        const auto &candidates = soundFontCandidates();
        // The first two default candidates are fixed paths, in this order.
        QCOMPARE(candidates.front(), std::string("/usr/share/sounds/sf2/default-GM.sf2"));
        QCOMPARE(candidates.at(1), std::string("/usr/share/sounds/sf3/default-GM.sf3"));

        QTemporaryDir dir;
        const std::string missing = dir.filePath(QStringLiteral("missing.sf2")).toStdString();
        const std::string dangling = dir.filePath(QStringLiteral("dangling.sf2")).toStdString();
        const std::string real = dir.filePath(QStringLiteral("real.sf2")).toStdString();
        QVERIFY(QFile::link(QString::fromStdString(missing), QString::fromStdString(dangling)));
        {
            QFile file(QString::fromStdString(real));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("RIFF");
        }
        // Passes over a missing path, a dangling link and a directory, and takes a regular file
        // even though it holds only "RIFF". The search checks what is on disk, not the content.
        QCOMPARE(findSoundFont({missing, dangling, dir.path().toStdString(), real}), real);
        // An empty string means no candidate exists.
        QCOMPARE(findSoundFont({missing, dangling}), std::string());
    }

    // The FailingNotePlayer built with 3 passes its first three calls to inner. Later calls do not
    // reach inner and make it fail, with one report however many calls follow.
    void failingDevice()
    {
        RecordingNotePlayer inner;
        FailingNotePlayer player(inner, 3);
        player.setInstrument(5);
        player.playNote(60, 100);
        player.playNote(60, 0);
        QVERIFY(!player.hasFailed());
        QVERIFY(player.problem().empty());
        player.playNote(62, 100);
        player.playNote(62, 0);
        player.setInstrument(7);
        QVERIFY(player.hasFailed());
        QCOMPARE(player.reports(), 1);
        QVERIFY(!player.problem().empty());
        // inner holds only the first three calls: instrument 5, and note 60 both started and
        // released, so nothing is left sounding.
        QCOMPARE(inner.events.size(), std::size_t(3));
        QCOMPARE(inner.instrument, 5);
        QVERIFY(inner.sounding.empty());
    }
};

// Runs the tests without a GUI application. The moc include is needed because a Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TestSound)
#include "test_sound.moc"
