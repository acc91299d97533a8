#pragma once

#include <QColor>
#include <QWidget>

// An ellipse outline or fill (a marker); its size may be 0 x 0 (invisible).
class OvalControl : public QWidget
{
    Q_OBJECT
public:
    explicit OvalControl(QWidget *parent = nullptr);
    // A width of 0 draws no outline.
    void setBorder(const QColor &colour, int width);
    // An invalid colour draws no fill.
    void setFill(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_borderColour = Qt::black;
    int m_borderWidth = 1;
    QColor m_fillColour;
};
