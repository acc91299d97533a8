// One preset of a SoundFont seen as a SoundFont of its own: it sounds exactly
// like the same preset of the whole file, holds that preset alone, and a
// preset the file lacks or a file whose indices do not hold together is
// refused with the reason.
#include "sound/fluid/FluidApi.h"
#include "sound/soundfont/PresetFont.h"
#include "sound/soundfont/SoundFontCheck.h"

#include "SoundTestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <QtEndian>

#include <fluidsynth.h>

#include <cstdio>
#include <filesystem>
#include <set>

// Registers std::string with Qt's meta-type system, which addColumn<std::string> and QFETCH need
// before it can serve as a test data column.
Q_DECLARE_METATYPE(std::string)

namespace {

// Both synthesizers render at this one rate, so the whole file and the view can be compared sample
// for sample; play() fills exactly Rate stereo frames.
constexpr int Rate = 48000;

// The whole view as a file of its own.
QByteArray bytesOf(const PresetFont &font)
{
    // Asks the view for all of its size() bytes from its offset 0, handing it the file opened at
    // path(). It returns an empty array if the open or the read fails, and the caller checks for
    // that with isEmpty().
    QByteArray bytes(qsizetype(font.size()), '\0');
    std::FILE *file = std::fopen(font.path().c_str(), "rb");
    const bool read = file && font.read(file, 0, reinterpret_cast<unsigned char *>(bytes.data()), font.size());
    if (file)
        std::fclose(file);
    return read ? bytes : QByteArray();
}

// A synthesizer set up as the player sets up its own.
struct Synth
{
    const FluidApi &fluid;
    fluid_settings_t *settings;
    fluid_synth_t *synth;

    // Reverb and chorus are off and the gain is fixed, so nothing but the preset's own sound
    // reaches the output that is compared.
    explicit Synth(const FluidApi &api) : fluid(api)
    {
        settings = fluid.new_fluid_settings();
        fluid.fluid_settings_setnum(settings, "synth.sample-rate", Rate);
        fluid.fluid_settings_setnum(settings, "synth.gain", 0.6);
        fluid.fluid_settings_setint(settings, "synth.reverb.active", 0);
        fluid.fluid_settings_setint(settings, "synth.chorus.active", 0);
        fluid.fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        synth = fluid.new_fluid_synth(settings);
    }
    // The synth was made from these settings, so it is deleted first and the settings after it.
    ~Synth()
    {
        fluid.delete_fluid_synth(synth);
        fluid.delete_fluid_settings(settings);
    }

    // Three notes of a preset, with their release.
    std::vector<float> play(int font, int program)
    {
        std::vector<float> out;
        // An empty result means the bank 0 preset could not be selected; the callers treat an
        // empty vector as failure.
        if (fluid.fluid_synth_program_select(synth, 0, font, 0, program) != FLUID_OK)
            return out;
        // Two floats per frame. Three keys, each held Rate/6 and then released for Rate/6, is 6 ×
        // 8000 = 48000 frames, which is exactly Rate, so `at` ends at the buffer's end.
        out.resize(std::size_t(Rate) * 2);
        int at = 0;
        auto render = [&](int frames) {
            // Left and right are written into the same buffer at offsets 2*at and 2*at+1 with a
            // stride of 2, which interleaves them as L, R, L, R.
            fluid.fluid_synth_write_float(synth, frames, out.data(), 2 * at, 2, out.data(), 2 * at + 1, 2);
            at += frames;
        };
        for (int key : {48, 67, 84}) {
            fluid.fluid_synth_noteon(synth, 0, key, 100);
            render(Rate / 6);
            fluid.fluid_synth_noteoff(synth, 0, key);
            render(Rate / 6);
        }
        return out;
    }
};

} // namespace

class TestPresetFont : public QObject
{
    Q_OBJECT

    const FluidApi *m_fluid = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // Every later test uses m_fluid and installedFonts(), so the whole run stops here if
        // either is missing.
        m_fluid = FluidApi::get(FluidApi::DefaultLibrary);
        QVERIFY(m_fluid);
        QVERIFY2(!installedFonts().empty(), "no General MIDI SoundFont installed");
    }

    void soundsLikeTheWholeFont_data()
    {
        QTest::addColumn<std::string>("path");
        QTest::addColumn<int>("program");
        // One row for each installed font and each of seven programs, all of them in bank 0.
        for (const std::string &path : installedFonts())
            for (int program : {0, 19, 40, 56, 73, 105, 127}) // piano, organ, violin, trumpet, flute, banjo, gunshot
                QTest::addRow("%s, program %d", std::filesystem::path(path).filename().c_str(), program)
                    << path << program;
    }
    void soundsLikeTheWholeFont()
    {
        QFETCH(std::string, path);
        QFETCH(int, program);
        std::string problem;
        // On failure, make() leaves the reason in `problem`, which becomes the failure message.
        const auto view = PresetFont::make(path, 0, program, problem);
        QVERIFY2(view, problem.c_str());
        QTemporaryDir dir;
        const QString viewPath = dir.filePath(QStringLiteral("view.sf2"));
        {
            QFile file(viewPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = bytesOf(*view);
            QVERIFY(!bytes.isEmpty());
            file.write(bytes);
        }
        // checkSoundFont returns an empty string when it finds nothing wrong, so this line checks
        // that the written view is a SoundFont on its own.
        QCOMPARE(checkSoundFont(viewPath.toStdString()), std::string());

        // Each font is loaded into its own synthesizer, so neither render can be affected by the
        // other font's presets or state.
        Synth whole(*m_fluid), alone(*m_fluid);
        const int wholeFont = m_fluid->fluid_synth_sfload(whole.synth, path.c_str(), 0);
        const int viewFont = m_fluid->fluid_synth_sfload(alone.synth, viewPath.toLocal8Bit().constData(), 0);
        QVERIFY(wholeFont != FLUID_FAILED);
        QVERIFY(viewFont != FLUID_FAILED);
        // The view holds the one preset and nothing else.
        fluid_sfont_t *font = fluid_synth_get_sfont_by_id(alone.synth, viewFont);
        QVERIFY(font);
        int presets = 0;
        // The loop walks every preset of the loaded view. Each one must be bank 0 with the
        // requested program, and exactly one may exist.
        fluid_sfont_iteration_start(font);
        while (fluid_preset_t *preset = fluid_sfont_iteration_next(font)) {
            QCOMPARE(fluid_preset_get_banknum(preset), 0);
            QCOMPARE(fluid_preset_get_num(preset), program);
            ++presets;
        }
        QCOMPARE(presets, 1);

        const std::vector<float> expected = whole.play(wholeFont, program);
        const std::vector<float> actual = alone.play(viewFont, program);
        QCOMPARE(actual.size(), expected.size());
        QVERIFY(!expected.empty());
        // Two silent renders would be equal and pass the test, so the expected sound must rise
        // above 0.01 somewhere.
        float loudest = 0;
        for (float v : expected)
            loudest = std::max(loudest, std::abs(v));
        QVERIFY2(loudest > 0.01f, "the preset is silent: nothing was compared");
        // The comparison is exact float equality; i/2 turns the interleaved sample index into a
        // frame number for the message.
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(actual[i] == expected[i], qPrintable(QStringLiteral("frame %1 differs").arg(i / 2)));
    }

    // Loaded through FluidSynth's loader by name, as the player does.
    void loadsThroughTheLoader()
    {
        const std::string path = installedFonts().front();
        Synth synth(*m_fluid);
        // The view is registered on a default loader before that loader is added to the synth, so
        // sfload can resolve the name that fileName() builds from path, bank 0 and program 40.
        fluid_sfloader_t *loader = m_fluid->new_fluid_defsfloader(synth.settings);
        QVERIFY(loader);
        PresetFont::useFor(*m_fluid, loader);
        m_fluid->fluid_synth_add_sfloader(synth.synth, loader);
        const int font = m_fluid->fluid_synth_sfload(synth.synth, PresetFont::fileName(path, 0, 40).c_str(), 0);
        QVERIFY(font != FLUID_FAILED);
        QVERIFY(!synth.play(font, 40).empty());
        // A name that is no view is not opened, not even as the file it
        // begins with.
        QCOMPARE(m_fluid->fluid_synth_sfload(synth.synth, (path + "#0:x").c_str(), 0), FLUID_FAILED);
        // A well-formed view name for bank 3, program 0 is refused as well.
        QCOMPARE(m_fluid->fluid_synth_sfload(synth.synth, PresetFont::fileName(path, 3, 0).c_str(), 0),
                 FLUID_FAILED);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("bank");
        QTest::addColumn<std::string>("expected");
        // No damage is applied here: the file is intact, and bank 5 is asked for. The reason names
        // the preset as bank:program, so this row expects "5:0".
        QTest::newRow("a bank the file lacks") << QString() << 5 << std::string("has no preset 5:0");
        QTest::newRow("a preset naming an instrument past the end")
            << QStringLiteral("pgen") << 0 << std::string("is damaged");
        QTest::newRow("an instrument naming a sample past the end")
            << QStringLiteral("igen") << 0 << std::string("is damaged");
        QTest::newRow("zones running past their generators")
            << QStringLiteral("pbag") << 0 << std::string("is damaged");
        // Bytes 8 to 11 of a RIFF file hold its form type, and overwriting them with "WAVE" makes
        // the file some other RIFF form.
        QTest::newRow("not a SoundFont") << QStringLiteral("header") << 0 << std::string("is not a SoundFont");
    }
    void refused()
    {
        QFETCH(QString, damage);
        QFETCH(int, bank);
        QFETCH(std::string, expected);
        QFile original(QString::fromStdString(installedFonts().front()));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        // Every generator of the kind (41 instrument, 53 sample) set past the
        // end, or every bag's first generator index.
        auto chunk = [&](const char *id) { return bytes.indexOf(QByteArray(id, 4), bytes.indexOf("pdta")); };
        // Reads the 32-bit little-endian chunk size that follows the four-byte id at `at`.
        auto size = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at + 4); };
        if (damage == u"pgen" || damage == u"igen") {
            const qsizetype at = chunk(damage == u"pgen" ? "pgen" : "igen");
            const quint16 generator = damage == u"pgen" ? 41 : 53;
            // Generator records begin 8 bytes past the id, after the id and the size, and are 4
            // bytes each: a 16-bit operator followed by a 16-bit amount. Only the amount (r + 2)
            // of records with the matching operator is overwritten.
            for (qsizetype r = at + 8; r < at + 8 + size(at); r += 4)
                if (qFromLittleEndian<quint16>(bytes.constData() + r) == generator)
                    qToLittleEndian<quint16>(0xFFF0, bytes.data() + r + 2);
        } else if (damage == u"pbag") {
            const qsizetype at = chunk("pbag");
            // Bag records are also 4 bytes each, and their first 16 bits are the generator index,
            // which is set to 0xFFF0 in every bag.
            for (qsizetype r = at + 8; r < at + 8 + size(at); r += 4)
                qToLittleEndian<quint16>(0xFFF0, bytes.data() + r);
        } else if (damage == u"header") {
            bytes.replace(8, 4, "WAVE");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("font.sf2"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        std::string problem;
        // Every row asks for program 0. make() must return nothing and report exactly the expected
        // reason.
        QVERIFY(!PresetFont::make(path.toStdString(), bank, 0, problem));
        QCOMPARE(problem, expected);
    }
};

QTEST_GUILESS_MAIN(TestPresetFont)
#include "test_presetfont.moc"
