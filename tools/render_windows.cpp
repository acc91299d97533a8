// Renders the main window in a few states, and the other windows, to PNG
// files, offscreen, for review:
//   QT_QPA_PLATFORM=offscreen zarn_render OUTDIR
// or only the main window in Practice mode, mid-answer, as the screenshot
// that the package ships for software centres:
//   QT_QPA_PLATFORM=offscreen zarn_render --screenshot FILE.png
// Rows are drawn from a fixed seed, so each build makes the same pictures.
#include "app/App.h"
#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "info/License.h"
#include "quiz/Window1.h"
#include "support/RecordingNotePlayer.h"
#include "staff/StaffClass1.h"
#include "stats/GraphWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    App::applyLook();
    const QStringList args = app.arguments().mid(1);
    const bool screenshot = args.size() == 2 && args[0] == QLatin1String("--screenshot");
    const QString out = args.isEmpty() ? QStringLiteral(".") : args.last();
    if (!screenshot)
        QDir().mkpath(out);

    Window1::Services services;
    services.player = std::make_unique<RecordingNotePlayer>();
    services.random = [seed = 20261211u]() mutable {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) / double(1u << 24);
    };
    Window1 *w = Window1::create(std::move(services));
    w->show();
    if (!screenshot)
        w->grab().save(out + QStringLiteral("/main-start.png"));

    // Practice mode, mid-answer: two intervals named, two notes written.
    w->ui().IntMenu[0]->setCurrentIndex(w->DisplayInterval(0));
    w->ui().Staff[1]->setlistindex(w->ActualNote(2) - 56);
    w->ui().IntMenu[1]->setCurrentIndex(3);
    w->ui().Staff[2]->setlistindex(w->ActualNote(3) - 56 + 1);
    if (screenshot) {
        const bool saved = w->grab().save(out);
        delete w;
        return saved ? 0 : 1;
    }
    w->grab().save(out + QStringLiteral("/main-practice.png"));

    w->ui().RadioTest->setChecked(true);
    w->ui().ButtonNew->click();
    w->ui().IntMenu[0]->setCurrentIndex(w->DisplayInterval(0));
    w->ui().Staff[1]->setlistindex(w->ActualNote(2) - 56);
    w->ui().ButtonCheck->click();
    w->grab().save(out + QStringLiteral("/main-test-checked.png"));

    w->PushStats_Action(Qt::ControlModifier | Qt::ShiftModifier);
    GraphWindow *stats = GraphWindow::existing();
    stats->grab().save(out + QStringLiteral("/stats-demo.png"));

    const std::pair<QWidget *, const char *> others[] = {{AquaAboutBox::instance(), "about"},
                                                         {InfoWindow::instance(), "instructions"},
                                                         {License::instance(), "licence"}};
    for (const auto &[window, name] : others) {
        window->show();
        window->grab().save(out + QStringLiteral("/%1.png").arg(QLatin1String(name)));
        window->close();
    }
    delete w;
    return 0;
}
