// The menu commands the main window answers, and the instrument chooser.
#include "quiz/Window1.h"

#include "info/AquaAboutBox.h"
#include "info/InfoWindow.h"
#include "info/License.h"
#include "sound/player/NotePlayer.h"

namespace {
// Brings a single shared window forward in three steps: show it, raise it above the other windows,
// then activate it so it takes the keyboard focus.
template <class W>
void showWindow(W *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

bool Window1::AboutZARN_Action()
{
    showWindow(AquaAboutBox::instance());
    return false;
}

bool Window1::ZARNLic_Action()
{
    showWindow(License::instance());
    return false;
}

bool Window1::Instructionsmenu_Action()
{
    showWindow(InfoWindow::instance());
    return false;
}

// The program number from the instrument chooser goes straight to the note player; no range check
// is made here.
void Window1::ListBox1_InstrumentChanged(int program)
{
    m_player->setInstrument(program);
}
