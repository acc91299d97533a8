/*
 * Passes calls to the inner player until the allowed count runs out, then swallows them; problem()
 * tells of the loss from then on.
 */
#include "support/FailingNotePlayer.h"

FailingNotePlayer::FailingNotePlayer(NotePlayer &inner, int callsBeforeFailure)
    : m_inner(inner), m_callsBeforeFailure(callsBeforeFailure)
{
}

bool FailingNotePlayer::pass()
{
    ++m_calls;
    // With 2 calls allowed, calls 1 and 2 pass and call 3 is the first swallowed.
    if (!hasFailed())
        return true;
    // reports() becomes 1 at the first swallowed call and stays there.
    if (m_reports == 0)
        ++m_reports;
    return false;
}

void FailingNotePlayer::playNote(int note, int velocity)
{
    if (pass())
        m_inner.playNote(note, velocity);
}

void FailingNotePlayer::setInstrument(int program)
{
    if (pass())
        m_inner.setInstrument(program);
}

std::string FailingNotePlayer::problem() const
{
    return hasFailed() ? "the audio output was lost; notes are silent." : std::string();
}
