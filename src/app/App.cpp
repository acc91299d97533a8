#include "app/App.h"

#include "app/ScaledWindowHost.h"
#include "app/ScreenFitter.h"
#include "app/StartupScreen.h"
#include "app/Theme.h"

#include "quiz/Window1.h"

#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QSocketNotifier>
#include <QStyle>
#include <QSvgRenderer>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int s_signalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
}

// The desktop ends programs with SIGTERM (logout) and a terminal with SIGINT:
// both quit as the Quit command does, through the event loop, so that the
// row stops and the windows close normally. A signal handler may only write
// to a pipe; the event loop reads it. The handlers go in first of all, so
// that a signal during start-up is not lost.
void catchQuitSignals()
{
    if (::pipe2(s_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void quitOnSignals(QApplication &app)
{
    if (s_signalPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char buffer[16];
        while (::read(s_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::quit();
    });
}
} // namespace

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("ZARN Dozi"));
    setApplicationVersion(QStringLiteral(ZARN_VERSION));
    // The name of the desktop entry and of the AppStream data: the desktop
    // finds the launcher of the program's windows by it (on Wayland, it is
    // the windows' app id).
    setDesktopFileName(QStringLiteral(ZARN_APP_ID));
    applyLook();
    setQuitOnLastWindowClosed(true);
}

void App::applyLook()
{
    // The windows are drawn on light backdrops of their own: keep a light
    // palette whatever the desktop theme is.
    QApplication::setStyle(new SteadyPaletteStyle);
    QApplication::setPalette(lightPalette());
    // The style keeps pixmaps of what it drew, one per size and state of a
    // control. The program has a few dozen controls, while the default
    // limit of 10 MB filled up over a long session (a scroll bar dragged
    // through its sizes in the licence window) and stayed resident.
    QPixmapCache::setCacheLimit(1024); // kB
}

void App::useProgramIcon()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QApplication::setWindowIcon(programIcon());
}

QIcon App::programIcon()
{
    // Drawn from the source rather than taken from the picture, which is a
    // bitmap on white like every picture of the catalogue: a white square
    // would show on a dark panel. Up to 64 pixels: docks and task switchers
    // that show more take the desktop entry's icon, made up to 256 pixels.
    QSvgRenderer source(QStringLiteral(":/pictures/icon64x64.svg"));
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        source.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

int App::run(int argc, char *argv[])
{
    catchQuitSignals();
    App app(argc, argv);
    // A window larger than its screen is shown smaller, whole.
    ScreenFitter::install();
    StartupScreen *splash = StartupScreen::instance();
    splash->show();
    ScaledWindowHost::repaintNow(splash); // drawn at once, before any event is handled
    quitOnSignals(app);
    const int code = app.exec();
    // The main window owns the synthesizer: end it while the application
    // still exists.
    delete Window1::existing();
    return code;
}
