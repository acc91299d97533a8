#include "quiz/NoSoundNotice.h"

#include "info/AlertWindow.h"

namespace {
// Long enough for a player to find that its output cannot be opened (a
// refused connection takes milliseconds, a server that does not answer is
// given up after 3 s, and its notes wait that long anyway).
constexpr int AskAgainMs = 3500;
} // namespace

NoSoundNotice::NoSoundNotice(NotePlayer &player, std::function<bool()> quiet, QObject *parent)
    : QObject(parent), m_watched(player, [this] { noteStarted(); }), m_quiet(std::move(quiet))
{
    m_askAgain.setSingleShot(true);
    m_askAgain.setInterval(AskAgainMs);
    connect(&m_askAgain, &QTimer::timeout, this, &NoSoundNotice::tellIfSilent);
}

void NoSoundNotice::noteStarted()
{
    if (m_told)
        return;
    tellIfSilent();
    if (!m_told && !m_askAgain.isActive())
        m_askAgain.start();
}

void NoSoundNotice::tellIfSilent()
{
    if (m_told)
        return;
    const std::string problem = m_watched.soundProblem();
    if (problem.empty())
        return;
    m_told = true;
    m_askAgain.stop();
    AlertWindow::showNotice(QString::fromStdString(problem), !m_quiet());
}
