#include "app/MouseTips.h"

MouseTips &MouseTips::instance()
{
    // Lives until the program ends, like the menu that tells its state.
    static MouseTips *tips = new MouseTips;
    return *tips;
}

void MouseTips::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    Q_EMIT switched(on);
}
