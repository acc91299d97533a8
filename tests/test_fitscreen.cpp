// Every window of the program on a real X screen (a private Xvfb, run by
// CTest at 1920x1080, 1366x768, 1280x720, 1024x768, and 1920x1080 with
// QT_SCALE_FACTOR=1.5): whole on the screen, drawn smaller only where its
// design does not fit, answering clicks at their place in the smaller window,
// and with pictures rendered for the screen's pixels.
#include "app/Picture.h"
#include "app/Pictures.h"
#include "app/ScaledWindowHost.h"
#include "app/ScreenFit.h"
#include "app/ScreenFitter.h"
#include "app/StartupScreen.h"
#include "controls/AutoButton.h"
#include "controls/PictureCanvas.h"
#include "info/AlertWindow.h"
#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "info/License.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"
#include "stats/GraphWindow.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Which windows are drawn smaller on each screen: those whose design, with
// its menu bar, a window frame and (Xvfb reporting no panel) a panel, is
// taller than the screen. The statistics window (690 x 620 and its menu
// bar) still fits 1280x720; the licence window (743 x 640) does not.
struct Expectation
{
    QSize screen; // in the program's own pixels
    qreal ratio;  // device pixels to the program's pixels
    QStringList smaller;
};

const QString Main = QStringLiteral("Window1");
const QString Manual = QStringLiteral("InfoWindow");
const QString Licence = QStringLiteral("License");

const Expectation kExpectations[] = {
    {{1920, 1080}, 1.0, {}},
    {{1366, 768}, 1.0, {Main, Manual}},
    {{1024, 768}, 1.0, {Main, Manual}},
    {{1280, 720}, 1.0, {Main, Manual, Licence}},
    {{1280, 720}, 1.5, {Main, Manual, Licence}},
};

const Expectation *expectationHere()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    for (const Expectation &e : kExpectations)
        if (e.screen == screen->geometry().size()
            && qFuzzyCompare(e.ratio, screen->devicePixelRatio()))
            return &e;
    return nullptr;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A window as the user sees it: itself, or its smaller host.
struct OnScreen
{
    QWidget *window;
    ScaledWindowHost *host;

    explicit OnScreen(QWidget *w) : window(w), host(ScaledWindowHost::of(w)) {}
    QWidget *shown() const { return host ? static_cast<QWidget *>(host) : window; }

    // A click at a point of one of the window's controls, where the user
    // sees that point.
    void click(QWidget *control, QPoint at) const
    {
        if (host)
            QTest::mouseClick(host->viewport(), Qt::LeftButton, {},
                              host->fromHosted(control->mapTo(window, at)));
        else
            QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }
};

} // namespace

class TestFitScreen : public QObject
{
    Q_OBJECT

    RecordingNotePlayer *player = nullptr;
    const Expectation *expected = nullptr;

    // The window appears whole on the screen, drawn smaller exactly where
    // the expectation says.
    void checkOnScreen(const OnScreen &on)
    {
        QVERIFY(QTest::qWaitForWindowExposed(on.shown()));
        const bool smaller = expected->smaller.contains(on.window->objectName());
        QCOMPARE(bool(on.host), smaller);
        if (on.host)
            QCOMPARE(on.host->size(), screenfit::scaled(on.window->size(), on.host->factor()));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(on.shown()->frameGeometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(on.window->objectName())
                                .arg(on.shown()->frameGeometry().x())
                                .arg(on.shown()->frameGeometry().y())
                                .arg(on.shown()->frameGeometry().width())
                                .arg(on.shown()->frameGeometry().height())));
    }

    Window1 *openMain()
    {
        StartupScreen *splash = StartupScreen::instance();
        splash->show();
        OnScreen on(splash);
        checkOnScreen(on);
        // A click anywhere on the splash hands over to the main window.
        on.click(splash, QPoint(368, 267));
        Window1 *main = Window1::existing();
        if (main)
            checkOnScreen(OnScreen(main));
        return main;
    }

private Q_SLOTS:
    void initTestCase()
    {
        expected = expectationHere();
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY2(expected,
                 qPrintable(QStringLiteral("no expectation for a %1x%2 screen at ratio %3")
                                .arg(screen->geometry().width())
                                .arg(screen->geometry().height())
                                .arg(screen->devicePixelRatio())));
        ScreenFitter::install();
        Window1::setServicesFactory([this] {
            Window1::Services services;
            auto recorder = std::make_unique<RecordingNotePlayer>();
            player = recorder.get();
            services.player = std::move(recorder);
            services.random = [] { return 0.37; };
            return services;
        });
    }

    void cleanup()
    {
        delete Window1::existing();
        delete StartupScreen::existing();
        flushDeletes();
    }

    void mainWindowAnswersWhereItIsSeen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("a staff's G4 line") << QStringLiteral("staff");
        QTest::newRow("middle C on the keyboard") << QStringLiteral("keyboard");
        QTest::newRow("Test mode") << QStringLiteral("test");
        QTest::newRow("help button") << QStringLiteral("help");
    }

    void mainWindowAnswersWhereItIsSeen()
    {
        QFETCH(QString, control);
        Window1 *w = openMain();
        QVERIFY(w);
        const OnScreen on(w);
        if (control == QLatin1String("staff")) {
            on.click(w->ui().Staff[1], QPoint(20, 52));
            QCOMPARE(w->ui().Staff[1]->writtenNote(), QStringLiteral("G4"));
        } else if (control == QLatin1String("keyboard")) {
            player->clear();
            const QPoint key(4 + 4 * 109 + 7, 70);
            if (on.host) {
                const QPoint p = on.host->fromHosted(w->ui().Canvas2->mapTo(w, key));
                QTest::mousePress(on.host->viewport(), Qt::LeftButton, {}, p);
                QCOMPARE(player->notesStarted(), std::vector<int>{72});
                QTest::mouseRelease(on.host->viewport(), Qt::LeftButton, {}, p);
            } else {
                QTest::mousePress(w->ui().Canvas2, Qt::LeftButton, {}, key);
                QCOMPARE(player->notesStarted(), std::vector<int>{72});
                QTest::mouseRelease(w->ui().Canvas2, Qt::LeftButton, {}, key);
            }
        } else if (control == QLatin1String("test")) {
            // Test mode shortens the window; it stays whole on the screen.
            on.click(w->ui().RadioTest, QPoint(6, 8));
            QVERIFY(w->ui().RadioTest->isChecked());
            checkOnScreen(on);
        } else {
            // The "?" opens the instructions, themselves whole on the screen.
            on.click(w->ui().AutoButton1, QPoint(16, 16));
            QPointer<InfoWindow> info = InfoWindow::existing();
            QVERIFY(info);
            const OnScreen shownInfo(info);
            checkOnScreen(shownInfo);
            QTabWidget *tabs = info->TabPanel1;
            shownInfo.click(tabs->tabBar(), tabs->tabBar()->tabRect(3).center());
            QCOMPARE(tabs->currentIndex(), 3);
            shownInfo.click(info->PushButton1, QPoint(35, 10));
            flushDeletes();
            QVERIFY(!info);
        }
    }

    void picturesAreRenderedForTheScreensPixels()
    {
        // The keyboard on screen is its rendering for the device pixels it
        // covers, put down one to one: not the design's pixels resampled.
        Window1 *w = openMain();
        QVERIFY(w);
        const OnScreen on(w);
        const qreal ratio = on.shown()->devicePixelRatioF();
        QCOMPARE(ratio, expected->ratio);
        const qreal factor = on.host ? on.host->factor() : 1.0;
        QWidget *surface = on.host ? on.host->viewport() : static_cast<QWidget *>(w);
        const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPointF corner = QPointF(w->ui().Canvas2->mapTo(w, QPoint(0, 0))) * factor * ratio;
        const QPoint at(qRound(corner.x()), qRound(corner.y()));
        Picture *keys = Pics::Keyboard15();
        const QImage sharp = keys->composed(factor * ratio).convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < sharp.height(); ++y)
            for (int x = 0; x < sharp.width(); ++x)
                differing += std::abs(qGray(shown.pixel(at.x() + x, at.y() + y))
                                      - qGray(sharp.pixel(x, y)))
                             > 8;
        QVERIFY2(differing < sharp.width() * sharp.height() / 200,
                 qPrintable(QString::number(differing)));
    }

    void windowIsWholeAndCloses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("statistics") << QStringLiteral("GraphWindow");
        QTest::newRow("licence") << QStringLiteral("License");
        QTest::newRow("About box") << QStringLiteral("AquaAboutBox");
    }

    void windowIsWholeAndCloses()
    {
        // Opened from the main window; closed by a click where the user sees
        // its "Close" button (the About box: its background, left of the
        // credits).
        QFETCH(QString, window);
        QVERIFY(openMain());
        QPointer<QWidget> opened;
        QWidget *closer = nullptr;
        QPoint at;
        if (window == QLatin1String("GraphWindow")) {
            GraphWindow *stats = GraphWindow::instance(Window1::instance()->historyModel());
            opened = stats;
            closer = stats->ui().ResetButton;
            at = QPoint(38, 10);
        } else if (window == QLatin1String("License")) {
            License *licence = License::instance();
            opened = licence;
            closer = licence->PushButton1;
            at = QPoint(35, 10);
        } else {
            AquaAboutBox *box = AquaAboutBox::instance();
            opened = box;
            closer = box->findChild<QWidget *>(QStringLiteral("content"));
            at = QPoint(10, 230);
        }
        opened->show();
        const OnScreen on(opened);
        checkOnScreen(on);
        on.click(closer, at);
        flushDeletes();
        QVERIFY(!opened);
    }

    void alertIsWhole()
    {
        Window1 *w = openMain();
        QVERIFY(w);
        w->ui().ButtonNone->click();
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            AlertWindow *alert = AlertWindow::existing();
            QVERIFY(alert);
            const OnScreen on(alert);
            seen = true;
            checkOnScreen(on);
            on.click(alert->PushButton1, QPoint(34, 10)); // "OK"
            if (AlertWindow::existing() && AlertWindow::existing()->isVisible())
                AlertWindow::existing()->close();
        });
        w->ui().ButtonNew->click(); // returns when the alert has closed
        QVERIFY(seen);
        QVERIFY(!AlertWindow::existing() || !AlertWindow::existing()->isVisible());
    }
};

QTEST_MAIN(TestFitScreen)
#include "test_fitscreen.moc"
