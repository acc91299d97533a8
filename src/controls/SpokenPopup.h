#pragma once

#include <QComboBox>

// A popup menu that a screen reader names by what it is for ("Interval 2")
// and reads by the spoken words of its chosen item ("up a major third", from
// the item's Qt::AccessibleTextRole) rather than by its terse text ("+M3").
// On Linux Qt's own popups report their text as their name, so the name the
// program gives is lost there; this one keeps it on every platform. A change
// made while the list is closed (Up and Down on the popup) selects the item
// in the list too, where screen readers look for the new choice.
class SpokenPopup : public QComboBox
{
    Q_OBJECT
public:
    explicit SpokenPopup(QWidget *parent = nullptr);

    // The chosen item in words: its accessible text, else its text.
    QString spokenValue() const;
};
