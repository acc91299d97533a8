// What a screen reader is told about the quiz: spoken intervals and settings,
// and the announcements of marks and Check results, made from the quiz's own
// rules (a real row, answer sheet and score history).
#include "CoreScripts.h"
#include "quiz/AnswerSheet.h"
#include "quiz/ScoreHistory.h"
#include "quiz/SpokenText.h"
#include "quiz/ToneRow.h"

#include <QTest>

namespace {

// Applies "i0=2 s1=18 ...": interval i (0-based) chosen as a code, staff k
// written with a note index.
void apply(AnswerSheet &sheet, const QString &steps)
{
    // Splitting on single spaces and skipping empty pieces means an empty string applies nothing.
    // Each piece is a letter, an index, '=' and a value.
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        // For "s1=18", indexOf('=') is 2, so mid(1, 1) gives "1". The value "18" is the text after
        // '='. A sign such as in "i2=-1" parses with toInt.
        const int index = step.mid(1, step.indexOf(u'=') - 1).toInt();
        const int value = step.mid(step.indexOf(u'=') + 1).toInt();
        // Only a leading 'i' chooses an interval; any other letter writes a note on a staff.
        if (step.startsWith(u'i'))
            sheet.chooseInterval(index, value);
        else
            sheet.writeNote(index, value);
    }
}

} // namespace

class TestSpokenText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // In these rows the code's magnitude is the interval in semitones: 1 is a minor second, 6 a
    // tritone, 7 a fifth, and 12 an octave, which also checks "an" before "octave". Zero and both
    // named constants read "no answer".
    void intervals_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("words");
        QTest::newRow("+m2") << 1 << "up a minor second";
        QTest::newRow("+M3") << 4 << "up a major third";
        QTest::newRow("+tt") << 6 << "up a tritone";
        QTest::newRow("-m3") << -3 << "down a minor third";
        QTest::newRow("-P5") << -7 << "down a perfect fifth";
        QTest::newRow("+P8 takes an") << 12 << "up an octave";
        QTest::newRow("-P8 takes an") << -12 << "down an octave";
        QTest::newRow("----") << intervals::NoAnswer << "no answer";
        QTest::newRow("unrecognised") << 0 << "no answer";
        QTest::newRow("cleared row") << intervals::ClearedCode << "no answer";
    }
    void intervals()
    {
        QFETCH(int, code);
        QFETCH(QString, words);
        // spoken::interval returns a std::string, which is converted so QCOMPARE can print both
        // sides as text.
        QCOMPARE(QString::fromStdString(spoken::interval(code)), words);
    }

    void everyPopupItemIsSpoken()
    {
        // Each of the 25 items is read by its own words, none twice.
        QStringList seen;
        // Each popup item's text is turned back into a code and then spoken. If two items map to
        // the same words, the check fails, and the repeated words are the failure message.
        for (int item = 0; item < 25; ++item) {
            const int code = intervals::ConvertBackInterval(intervals::itemText(item));
            const QString words = QString::fromStdString(spoken::interval(code));
            QVERIFY2(!seen.contains(words), qPrintable(words));
            seen << words;
        }
        // With every item unique, only the NoAnswerItem reads "no answer".
        QCOMPARE(seen.at(intervals::NoAnswerItem), QStringLiteral("no answer"));
    }

    void settings_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("expected");
        // The words are computed here, so settings() only compares them and a failure is reported
        // under the row's name. Repeats are "none" for 0, singular for 1 and plural for 9. A
        // padded cheat string becomes a comma-separated list, and an empty one is "none".
        QTest::newRow("tempo") << QString::fromStdString(spoken::tempo(60)) << "60 beats per minute";
        QTest::newRow("no repeat") << QString::fromStdString(spoken::repeats(0)) << "none";
        QTest::newRow("one repeat") << QString::fromStdString(spoken::repeats(1)) << "1 repeat";
        QTest::newRow("repeats") << QString::fromStdString(spoken::repeats(9)) << "9 repeats";
        QTest::newRow("intervals") << QString::fromStdString(spoken::intervalCount(4)) << "4";
        QTest::newRow("cheat") << QString::fromStdString(spoken::cheat("+M3  -m2  +P8  "))
                               << "up a major third, down a minor second, up an octave";
        QTest::newRow("cheat, cleared") << QString::fromStdString(spoken::cheat("")) << "none";
        QTest::newRow("one interval row") << QString::fromStdString(spoken::newRow(1)) << "New row of 1 interval";
        QTest::newRow("row") << QString::fromStdString(spoken::newRow(10)) << "New row of 10 intervals";
    }
    void settings()
    {
        QFETCH(QString, words);
        QFETCH(QString, expected);
        QCOMPARE(words, expected);
    }

    // The row starts on C5 (index 16) and rises 2, 2, then falls 1: notes
    // 16, 18, 20, 19, with three intervals in use.
    void markChanges_data()
    {
        // "before" is what is on the sheet already, "change" is one further step, and "announced"
        // is what markChange says about the difference between the marks before and after that
        // step.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("announced");
        // Indexes in the steps are 0-based but spoken 1-based: i0 is Interval 1 and s1 is Note 2.
        // In every row a note is right when it equals the note before it plus the chosen interval.
        // For example, with s0=16 and i0=1, s1=17 is right although the row rises by 2, and an
        // interval change re-marks the note after it.
        QTest::newRow("interval right, next note still wrong") << "" << "i0=2" << "Interval 1 right";
        QTest::newRow("interval turns the note after it")
            << "s0=16 s1=18" << "i0=2" << "Interval 1 right, Note 2 right";
        QTest::newRow("wrong interval, note follows it")
            << "s0=16 s1=17" << "i0=1" << "Interval 1 wrong, Note 2 right";
        // Interval 1 was already wrong, yet the changed answer is still announced.
        QTest::newRow("wrong stays wrong and is said again") << "i0=3" << "i0=4" << "Interval 1 wrong";
        // The row's third interval falls by 1, so +1 is wrong.
        QTest::newRow("direction counts") << "" << "i2=1" << "Interval 3 wrong";
        // 16+2 is not 17, so Note 2 is wrong. Then 17+2 is not 20, so Note 3 turns wrong as well.
        QTest::newRow("a note turns the next one")
            << "i0=2 i1=2 s0=16 s1=18 s2=20" << "s1=17" << "Note 2 wrong, Note 3 wrong";
        QTest::newRow("any spelling of the right note")
            << "i0=2 s0=16" << "s1=18" << "Note 2 right";
        QTest::newRow("the given note turns the second")
            << "i0=2 s0=16 s1=18" << "s0=15" << "Note 2 wrong";
        // Staff 0 holds the given first note; writing it alone changes no mark, so the
        // announcement is empty.
        QTest::newRow("the given note alone is never marked") << "" << "s0=15" << "";
        // Here 20-1 = 19, so Note 4 is right.
        QTest::newRow("last note of the row") << "i2=-1 s2=20" << "s3=19" << "Note 4 right";
        // Only 3 intervals are marked, so a choice at interval 6 changes no mark and nothing is
        // said.
        QTest::newRow("beyond the row in use") << "" << "i5=2" << "";
    }
    void markChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, change);
        QFETCH(QString, announced);
        ToneRow row;
        row.draw(scriptedRow(0, {2, 2, -1, -2, -2, -2, -1, -2, -2, -2}), std::array<bool, 12>{true, true}, 2, false);
        // This guards that the scripted steps give note 19 at position 3 before any marks are
        // trusted.
        QCOMPARE(row.noteIndex(3), 19);
        AnswerSheet sheet;
        apply(sheet, before);
        // Marks are taken over the first 3 intervals both before and after the change, matching
        // the three intervals in use.
        const spoken::Marks was = sheet.marks(row, 3);
        apply(sheet, change);
        // The index is parsed the same way as in apply(), from the text between the letter and
        // '='.
        const int index = change.mid(1, change.indexOf(u'=') - 1).toInt();
        const spoken::Answer changed{change.startsWith(u'i') ? spoken::Answer::Kind::Interval
                                                              : spoken::Answer::Kind::Note,
                                     index};
        QCOMPARE(QString::fromStdString(spoken::markChange(changed, was, sheet.marks(row, 3))), announced);
    }

    // Each row is a series of Checks ("ticks/intervals/seconds"); the last
    // one's announcement is compared.
    void checkResults_data()
    {
        QTest::addColumn<QString>("checks");
        QTest::addColumn<QString>("announced");
        // Each check is ticks/intervals/seconds, and the score is ticks out of twice the
        // intervals. 6 of 8 gives 75%, and 7 of 8 gives 87.5%, announced as 88%.
        QTest::newRow("6 of 8") << "6/4/30" << "Score 75%, average score 75%";
        QTest::newRow("halves round up") << "7/4/30" << "Score 88%, average score 88%";
        // 95.4 seconds, about 1.59 minutes, is announced as 1.5 min.
        QTest::newRow("100 % with its time")
            << "8/4/95.4" << "Score 100%, time to 100% 1.5 min., average score 100%, average time to 100% 1.5 min.";
        // 4 of 4 gives 100% in 20 seconds, then 2 of 4 gives 50%. The average is (100+50)/2 = 75%,
        // and the time stays 20 sec. because only the full Check reached 100%.
        QTest::newRow("a failed Check after a full one keeps the average time")
            << "4/2/20 2/2/40" << "Score 50%, average score 75%, average time to 100% 20 sec.";
        // 1 of 4 and 2 of 8 are both 25%; neither reached 100%, so no time is spoken.
        QTest::newRow("no time reached yet") << "1/2/20 2/4/30" << "Score 25%, average score 25%";
    }
    void checkResults()
    {
        QFETCH(QString, checks);
        QFETCH(QString, announced);
        ScoreHistory history;
        ScoreHistory::Entry entry;
        // The checks are recorded in order, and only the entry returned by the last record is
        // announced; it carries the history's running averages.
        for (const QString &check : checks.split(u' ')) {
            const QStringList parts = check.split(u'/');
            entry = history.record(parts[0].toInt(), parts[1].toInt(), parts[2].toDouble());
        }
        QCOMPARE(QString::fromStdString(spoken::checkResult(entry)), announced);
    }
};

QTEST_GUILESS_MAIN(TestSpokenText)
#include "test_spokentext.moc"
