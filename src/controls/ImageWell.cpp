/*
 * Builds a sunken styled frame that takes no clicks or focus.
 */
#include "controls/ImageWell.h"

#include "controls/MouseTransparent.h"

ImageWell::ImageWell(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    makeMouseTransparent(this);
}
