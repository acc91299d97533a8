#pragma once

#include <QObject>

// "Mouse Tips": whether the controls show their help tags. One switch for
// the whole program: the main window's box shows it, the menu item and the
// Stats window flip it, and every window sets its tags when it changes.
class MouseTips : public QObject
{
    Q_OBJECT
public:
    static MouseTips &instance();

    bool isOn() const { return m_on; }
    // Nothing happens when the switch already is so.
    void setOn(bool on);
    void toggle() { setOn(!m_on); }

Q_SIGNALS:
    void switched(bool on);

private:
    MouseTips() = default;
    bool m_on = false;
};
