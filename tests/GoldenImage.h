// Comparing a drawn picture with its golden image in tests/data/golden.
// ZARN_UPDATE_GOLDEN=1 writes the drawn pictures as the new golden images
// instead (the tests that do so are skipped).
#pragma once

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace golden {

// When a drawn picture counts as its golden image.
struct Rule
{
    // A pixel differs when one of its channels (or, with gray, its grey
    // level) is off by more than this.
    int tolerance = 0;
    bool gray = false;
    // 0: no pixel may differ; n: fewer than one pixel in n may (fonts render
    // a little differently from machine to machine, pictures do not).
    int allowedOneIn = 0;
    // Only this part is compared (a null rectangle: the whole picture).
    QRect area;

    // Every pixel within `tolerance` in each channel.
    static Rule channelsWithin(int tolerance)
    {
        Rule rule;
        rule.tolerance = tolerance;
        return rule;
    }
    // Fewer than one pixel in `oneIn` off by more than `tolerance` in grey.
    static Rule fewGreyChanges(int tolerance, int oneIn)
    {
        Rule rule;
        rule.tolerance = tolerance;
        rule.gray = true;
        rule.allowedOneIn = oneIn;
        return rule;
    }
    // The exact picture within `area`.
    static Rule exactWithin(QRect area)
    {
        Rule rule;
        rule.area = area;
        return rule;
    }
};

inline QString path(const QString &name)
{
    return QStringLiteral(ZARN_TEST_DATA "/golden/%1.png").arg(name);
}

inline bool updating()
{
    return qEnvironmentVariableIntValue("ZARN_UPDATE_GOLDEN") == 1;
}

inline bool write(const QImage &image, const QString &name)
{
    QDir().mkpath(QStringLiteral(ZARN_TEST_DATA "/golden"));
    return image.save(path(name));
}

inline int difference(QRgb a, QRgb b, bool gray)
{
    if (gray)
        return std::abs(qGray(a) - qGray(b));
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Empty when the picture matches its golden image under the rule; otherwise
// what differs, and where the drawn picture was saved for a look.
inline QString mismatch(const QImage &drawn, const QString &name, const Rule &rule = {})
{
    const QImage image = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(path(name)).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull())
        return path(name) + QStringLiteral(" is missing; make it with ZARN_UPDATE_GOLDEN=1");
    if (image.size() != expected.size())
        return QStringLiteral("%1: drawn %2 x %3, golden %4 x %5")
            .arg(name)
            .arg(image.width())
            .arg(image.height())
            .arg(expected.width())
            .arg(expected.height());
    const QRect area = rule.area.isNull() ? expected.rect() : rule.area;
    qint64 differing = 0;
    int worst = 0;
    QPoint worstAt;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int d = difference(image.pixel(x, y), expected.pixel(x, y), rule.gray);
            if (d > rule.tolerance)
                ++differing;
            if (d > worst) {
                worst = d;
                worstAt = QPoint(x, y);
            }
        }
    const qint64 pixels = qint64(expected.width()) * expected.height();
    const bool matches = rule.allowedOneIn == 0 ? differing == 0 : differing < pixels / rule.allowedOneIn;
    if (matches)
        return {};
    const QString saved = QDir::temp().filePath(name + QStringLiteral("_actual.png"));
    image.save(saved);
    return QStringLiteral("%1: %2 pixels differ by more than %3, the most (%4) at (%5, %6): "
                          "%7 instead of %8; drawn: %9")
        .arg(name)
        .arg(differing)
        .arg(rule.tolerance)
        .arg(worst)
        .arg(worstAt.x())
        .arg(worstAt.y())
        .arg(image.pixel(worstAt) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(expected.pixel(worstAt) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(saved);
}

} // namespace golden

// Fails the test when the picture is not its golden image under the rule
// (or writes it as the golden image when updating).
#define ZARN_COMPARE_GOLDEN(image, name, ...)                                                      \
    do {                                                                                           \
        if (golden::updating()) {                                                                  \
            QVERIFY(golden::write((image), (name)));                                               \
            QSKIP("golden image written");                                                         \
        }                                                                                          \
        const QString goldenMismatch = golden::mismatch((image), (name) __VA_OPT__(, ) __VA_ARGS__); \
        if (!goldenMismatch.isEmpty())                                                             \
            QFAIL(qPrintable(goldenMismatch));                                                     \
    } while (false)
