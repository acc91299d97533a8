/*
 * Sets both so the control neither catches clicks nor takes keyboard focus.
 */
#include "controls/MouseTransparent.h"

#include <QWidget>

void makeMouseTransparent(QWidget *w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
}
