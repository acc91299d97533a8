#pragma once

#include <QString>
#include <QWidget>

// Says a sentence to the screen reader without moving the focus: the
// changes a student must hear about although they happen away from the
// control in hand (a mark, a score, the start and end of playback).
//
// It draws nothing and takes no mouse or focus. To a screen reader it is a
// notification whose name is the latest sentence: on Linux each sentence
// arrives as a notification that shows (AT-SPI's state-changed:showing on a
// notification, which screen readers speak); where Qt has announcement
// events (6.8 on), as an announcement.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent = nullptr);

    void announce(const QString &text);
    QString lastAnnouncement() const { return m_text; }

Q_SIGNALS:
    // Every sentence said, in order (tests follow the announcements here).
    void announced(const QString &text);

private:
    QString m_text;
};
