#pragma once

#include <QFrame>

// A sunken frame with nothing in it.
class ImageWell : public QFrame
{
    Q_OBJECT
public:
    explicit ImageWell(QWidget *parent = nullptr);
};
