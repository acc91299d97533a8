#pragma once

#include "sound/player/WatchedNotePlayer.h"

#include <QObject>
#include <QTimer>

#include <functional>

// Tells the student, once in the window's life (the program's run), when
// the notes cannot be heard: no SoundFont, no sound server, an output that
// failed. Said in the alert window at the first note started while that is
// so, not at start-up; a player that only finds out a moment after the note
// (the output is opened for it) is asked again shortly after.
//
// The alert does not hold anything up: it is not modal, and in Test mode it
// leaves the keyboard focus where it is, so the test goes on as it was.
class NoSoundNotice : public QObject
{
    Q_OBJECT
public:
    // `quiet`: the alert is shown without taking the keyboard focus.
    NoSoundNotice(NotePlayer &player, std::function<bool()> quiet, QObject *parent = nullptr);

    // The player the window plays through: the watched one.
    NotePlayer *player() { return &m_watched; }
    bool hasTold() const { return m_told; }

private:
    void noteStarted();
    void tellIfSilent();

    WatchedNotePlayer m_watched;
    std::function<bool()> m_quiet;
    QTimer m_askAgain;
    bool m_told = false;
};
