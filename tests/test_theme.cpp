// The main window keeps its own light colours under a dark desktop palette.
#include "GoldenImage.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>
#include <QTest>

namespace {

QPalette darkPalette()
{
    // The QPalette constructor takes the button colour, then the window colour; light text colours
    // are then set against those dark backgrounds.
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    return dark;
}

double luminance(QColor c)
{
    // Turns each 0..1 channel into linear light: small values are scaled down, the rest go through
    // the 2.4 power curve.
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for black on white; adding 0.05 to both keeps
    // it finite for pure black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A fixed row and clock, so that two windows look alike.
Window1 *makeWindow()
{
    Window1::Services services;
    services.player = std::make_unique<RecordingNotePlayer>();
    // A constant random value and clock give both windows the same row and times, so the only
    // difference left between them is the palette.
    services.random = [] { return 0.37; };
    services.clockSeconds = [] { return 1000.0; };
    Window1 *w = Window1::create(std::move(services));
    w->show();
    return w;
}

QImage shot(Window1 *w)
{
    // Handles pending events first so that layout and paints are finished before the grab.
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Fusion draws alike on every platform, so the screenshots depend on the palette alone.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void darkDesktopChangesNothing()
    {
        QApplication::setPalette(QApplication::style()->standardPalette());
        Window1 *light = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(light));
        const QImage lightShot = shot(light);
        // The light window is gone before the dark one is made, so the dark one can't share
        // anything with it.
        delete light;

        QApplication::setPalette(darkPalette());
        Window1 *dark = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(dark));
        const QImage darkShot = shot(dark);
        QCOMPARE(darkShot.size(), lightShot.size());
        // Pixel-for-pixel equality: the desktop palette must not reach the window at all.
        QVERIFY(darkShot == lightShot);

        // Every text drawn on the window's backdrop reads clearly against it.
        const QColor backdrop(0xBE, 0xC0, 0xBC);
        int texts = 0;
        // Only visible and enabled widgets are checked, since only those are read in the shot.
        for (QWidget *c : dark->content()->findChildren<QWidget *>()) {
            if (!c->isVisible() || !c->isEnabled())
                continue;
            if (qobject_cast<QLabel *>(c) || qobject_cast<QCheckBox *>(c)
                || qobject_cast<QRadioButton *>(c)) {
                const QColor ink = c->palette().color(QPalette::WindowText);
                // White and pure red ink are exempted from the 4.5 contrast ratio against the
                // backdrop.
                QVERIFY2(contrast(ink, backdrop) >= 4.5 || ink == QColor(0xFF, 0xFF, 0xFF)
                             || ink == QColor(0xFF, 0x00, 0x00),
                         qPrintable(c->objectName()));
                ++texts;
            }
            if (auto *b = qobject_cast<QPushButton *>(c)) {
                QVERIFY2(contrast(b->palette().color(QPalette::ButtonText),
                                  b->palette().color(QPalette::Button)) >= 4.5,
                         qPrintable(b->objectName()));
                ++texts;
            }
        }
        // Guards against a search that finds too few texts and so passes without checking
        // anything.
        QVERIFY(texts > 30);

        // Popups opened from the window keep its colours too.
        QWidget *popupList = dark->ui().IntMenu[0]->view()->window();
        // The popup list lives in its own window, so it needs the combo box's colours passed on.
        QCOMPARE(popupList->palette().color(QPalette::Base),
                 dark->ui().IntMenu[0]->palette().color(QPalette::Base));

        // The window is deleted before the golden comparison, which works on the copied image.
        delete dark;
        // Fonts may render a little differently on another machine: allow a
        // few changed pixels, not a changed colour scheme.
        ZARN_COMPARE_GOLDEN(darkShot, QStringLiteral("main_dark"),
                            golden::Rule::fewGreyChanges(48, 50));
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
