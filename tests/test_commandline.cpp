// --help and --version: answered in the terminal before the toolkit starts;
// every other argument is ignored and the quiz starts as usual.
#include "app/CommandLine.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstdio>

using Request = CommandLine::Request;
// Registering Request as a metatype lets it serve as a QTest data column and be read back with
// QFETCH in parse.
Q_DECLARE_METATYPE(CommandLine::Request)

namespace {
// The built program is expected one directory above the test executable, under the name zarn.
// applicationDirPath needs the QCoreApplication that QTEST_GUILESS_MAIN creates.
QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../zarn");
}
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows show how parsing works: only exact, case-sensitive matches count, and unknown
    // words, file names and toolkit options are skipped. The first recognised request wins, and
    // "--" ends option reading. For example, {"-x", "--version"} skips -x and gives ShowVersion,
    // while {"--", "--help"} gives RunQuiz.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        QTest::newRow("none") << QStringList{} << Request::RunQuiz;
        QTest::newRow("--help") << QStringList{"--help"} << Request::ShowHelp;
        QTest::newRow("-h") << QStringList{"-h"} << Request::ShowHelp;
        QTest::newRow("--version") << QStringList{"--version"} << Request::ShowVersion;
        QTest::newRow("unknown option ignored") << QStringList{"--verbose"} << Request::RunQuiz;
        QTest::newRow("a file name ignored") << QStringList{"row.txt"} << Request::RunQuiz;
        QTest::newRow("toolkit option and its value")
            << QStringList{"-platform", "xcb"} << Request::RunQuiz;
        QTest::newRow("after an ignored one")
            << QStringList{"-x", "--version"} << Request::ShowVersion;
        QTest::newRow("first request decides")
            << QStringList{"--version", "--help"} << Request::ShowVersion;
        QTest::newRow("after -- not an option") << QStringList{"--", "--help"} << Request::RunQuiz;
        QTest::newRow("prefix is not the option") << QStringList{"--helpme"} << Request::RunQuiz;
        QTest::newRow("case matters") << QStringList{"--HELP"} << Request::RunQuiz;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        // parse takes string_views, which point into these owned strings. So bytes must outlive
        // views, and the temporaries from toStdString cannot be viewed directly.
        std::vector<std::string> bytes;
        for (const QString &a : arguments)
            bytes.push_back(a.toStdString());
        const std::vector<std::string_view> views(bytes.begin(), bytes.end());
        QCOMPARE(CommandLine::parse(views), request);
    }

    void answersWriteTheirTextAndSucceed_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("help") << QByteArray("--help")
                              << QByteArray(CommandLine::helpText().c_str());
        QTest::newRow("version") << QByteArray("--version")
                                 << QByteArray("ZARN Dozi " ZARN_VERSION "\n");
    }
    void answersWriteTheirTextAndSucceed()
    {
        QFETCH(QByteArray, option);
        QFETCH(QByteArray, text);
        // A temporary FILE gives answer a real stream whose output can be read back. It is rewound
        // first, because after writing the position sits at the end.
        std::FILE *out = std::tmpfile();
        QVERIFY(out);
        char name[] = "zarn";
        char *argv[] = {name, option.data(), nullptr};
        QCOMPARE(CommandLine::answer(2, argv, out), std::optional<int>(0));
        std::rewind(out);
        // The buffer starts at 4096 bytes and is then cut to the count fread actually returned, so
        // the comparison sees only what was written.
        QByteArray written(4096, '\0');
        written.resize(qsizetype(std::fread(written.data(), 1, written.size(), out)));
        std::fclose(out);
        QCOMPARE(written, text);
        // A line or two, each short enough for a terminal.
        const QList<QByteArray> lines = written.trimmed().split('\n');
        // After trimming, the expected text is at most three lines, each no more than 80 bytes
        // long.
        QVERIFY(lines.size() <= 3);
        for (const QByteArray &line : lines)
            QVERIFY2(line.size() <= 80, line.constData());
    }

    void writeFailureIsAnError()
    {
        // Every write to /dev/full fails, so a failed write must turn the answer into exit code 1
        // instead of 0. The test is skipped on systems without that device.
        std::FILE *full = std::fopen("/dev/full", "w");
        if (!full)
            QSKIP("/dev/full is not available here");
        char name[] = "zarn", option[] = "--version";
        char *argv[] = {name, option, nullptr};
        QCOMPARE(CommandLine::answer(2, argv, full), std::optional<int>(1));
        std::fclose(full);
    }

    void noRequestLeavesTheQuizToStart()
    {
        char name[] = "zarn", other[] = "--sync";
        char *argv[] = {name, other, nullptr};
        // nullopt means nothing was answered, so the caller goes on to start the quiz. The stdout
        // argument should stay untouched.
        QCOMPARE(CommandLine::answer(2, argv, stdout), std::nullopt);
    }

    // The program itself, with a toolkit platform that cannot start: an
    // answer that exits 0 never reached the toolkit (no window, no sound),
    // while an ignored argument goes on to start it and fails there.
    void programAnswersWithoutTheToolkit_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--version") << "--version" << true << "ZARN Dozi " ZARN_VERSION;
        QTest::newRow("--help") << "--help" << true << "Usage: zarn [--help | --version]";
        QTest::newRow("-h") << "-h" << true << "Usage: zarn [--help | --version]";
        QTest::newRow("other argument ignored") << "--sync" << false << "";
    }
    void programAnswersWithoutTheToolkit()
    {
        QFETCH(QString, argument);
        QFETCH(bool, answered);
        QFETCH(QString, firstLine);
        QVERIFY2(QFile::exists(programPath()), qPrintable(programPath()));
        QProcess zarn;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The platform name names no real platform. Any run that reaches the toolkit therefore
        // fails, and its error on stderr mentions that name, which the ignored-argument row
        // checks.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        zarn.setProcessEnvironment(env);
        zarn.start(programPath(), {argument});
        QVERIFY(zarn.waitForFinished(30000));
        const QString out = QString::fromUtf8(zarn.readAllStandardOutput());
        const QString err = QString::fromUtf8(zarn.readAllStandardError());
        if (answered) {
            QCOMPARE(zarn.exitStatus(), QProcess::NormalExit);
            QCOMPARE(zarn.exitCode(), 0);
            // Section 0 split on newlines is the first line of standard output.
            QCOMPARE(out.section(QLatin1Char('\n'), 0, 0), firstLine);
            QVERIFY2(err.isEmpty(), qPrintable(err));
        } else {
            QVERIFY(out.isEmpty());
            QVERIFY2(err.contains(QLatin1String("no-such-platform")), qPrintable(err));
            // Either a crash or a nonzero exit code counts as the toolkit failing to start.
            QVERIFY(zarn.exitStatus() != QProcess::NormalExit || zarn.exitCode() != 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
