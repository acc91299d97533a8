#pragma once

#include "controls/PressTracker.h"

#include <QWidget>

class Picture;

// A canvas that shows a picture of the catalogue at its top-left corner and
// reports presses and releases with the pointer position.
class PictureCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget *parent = nullptr, Picture *picture = nullptr);
    Picture *picture() const { return m_picture; }
    void setPicture(Picture *picture);

Q_SIGNALS:
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Picture *m_picture;
    PressTracker m_press{this};
};
