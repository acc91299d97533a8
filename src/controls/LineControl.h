#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

// A straight line between two window points, drawn on a widget that covers it.
class LineControl : public QWidget
{
    Q_OBJECT
public:
    LineControl(QWidget *parent, QPoint from, QPoint to, QColor colour = Qt::black, int width = 1);
    void setColour(const QColor &c);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPoint m_from, m_to; // in the widget's own coordinates
    QColor m_colour;
    int m_width;
};
