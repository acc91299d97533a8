/*
 * Paints the held picture at the origin and forwards the press tracker's press and release as
 * mouseDown and mouseUp.
 */
#include "controls/PictureCanvas.h"

#include "app/Picture.h"

#include <QPainter>

PictureCanvas::PictureCanvas(QWidget *parent, Picture *picture)
    : QWidget(parent), m_picture(picture)
{
    connect(&m_press, &PressTracker::pressed, this, &PictureCanvas::mouseDown);
    connect(&m_press, &PressTracker::released, this, &PictureCanvas::mouseUp);
}

void PictureCanvas::setPicture(Picture *picture)
{
    if (picture == m_picture)
        return;
    m_picture = picture;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    // A null picture leaves the canvas unpainted.
    if (!m_picture)
        return;
    QPainter p(this);
    m_picture->draw(p, 0, 0);
}
