#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

// A rounded rectangle with a fill and an optional border.
class RoundRectControl : public QWidget
{
    Q_OBJECT
public:
    explicit RoundRectControl(QWidget *parent = nullptr);
    void setFill(const QColor &colour);
    // An invalid colour draws no border.
    void setBorder(const QColor &colour, int width);
    // The corner ellipse's width and height.
    void setCornerSize(QSize size);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_fillColour = Qt::white;
    QColor m_borderColour;
    int m_borderWidth = 1;
    QSize m_corner{16, 16};
};
