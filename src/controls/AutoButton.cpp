/*
 * Draws a button from pictures and turns pointer and key input into pressed, released and clicked
 * signals. runOpen derives the enabled, disabled and pressed faces from the face set first, and
 * input events swap between them through showFace, which repaints only on a change. In toggle
 * mode, entering or pressing flips m_toggledOn. A click counts only when the release falls inside
 * the button.
 */
#include "controls/AutoButton.h"

#include "app/Picture.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Floors the position, so a point at -0.5 falls in column -1, not 0.
QPoint pointerPixel(const QSinglePointEvent *event)
{
    const QPointF p = event->position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// Opaque white, and at least 1 x 1 so that a zero-sized button still gets a valid image.
QImage whiteCanvas(int width, int height)
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

AutoButton::AutoButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

AutoButton::~AutoButton() = default;

std::unique_ptr<Picture> AutoButton::makePressedIcon(Picture *source) const
{
    QImage image = whiteCanvas(width(), height());
    if (source) {
        QPainter p(&image);
        source->draw(p, 0, 0);
    }
    auto face = std::make_unique<Picture>(image);
    face->setTransparent(true);
    return face;
}

std::unique_ptr<Picture> AutoButton::makeDisabledIcon(Picture *source) const
{
    QImage image = whiteCanvas(width(), height());
    if (source) {
        source->setTransparent(true);
        QPainter p(&image);
        source->draw(p, 0, 0);
    }
    // Each pixel's mask value depends only on its colour: 255 where red, green and blue are all
    // 255 (the white canvas showing through), 125 wherever the source drew anything else.
    QImage mask(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *m = mask.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            m[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? 255 : 125;
    }
    auto face = std::make_unique<Picture>(image);
    face->setMask(mask);
    face->setTransparent(true);
    return face;
}

// Slots on opening() run before the faces are derived, so a face they set is the one the others
// are made from.
void AutoButton::runOpen()
{
    Q_EMIT opening();
    if (!m_face)
        return;
    m_enabledFace = m_face;
    m_disabledFace = makeDisabledIcon(m_face);
    // Without a highlight picture the pressed face is a copy of the normal one.
    m_pressedFace = makePressedIcon(m_highlight ? m_highlight : m_enabledFace);
    if (!isEnabled())
        showFace(m_disabledFace.get());
}

// Made on first need from the enabled face when runOpen made none.
Picture *AutoButton::highlightFace()
{
    if (!m_pressedFace)
        m_pressedFace = makePressedIcon(m_enabledFace);
    return m_pressedFace.get();
}

void AutoButton::setFace(Picture *face)
{
    showFace(face);
}

void AutoButton::showFace(Picture *face)
{
    if (m_face == face)
        return;
    m_face = face;
    update();
}

void AutoButton::paintEvent(QPaintEvent *)
{
    if (!m_face)
        return;
    QPainter p(this);
    m_face->draw(p, 0, 0);
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 4, 4);
    }
}

void AutoButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Normal means showing an enabled face that exists; a null enabled face never counts, even
    // when m_face is null too.
    const bool wasNormal = m_face == m_enabledFace && m_enabledFace;
    if (!m_toggle) {
        if (wasNormal)
            showFace(highlightFace());
        return;
    }
    m_toggledOn = !m_toggledOn;
    showFace(wasNormal ? highlightFace() : m_enabledFace);
}

void AutoButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A toggle keeps its face when the pointer leaves.
    if (isEnabled() && !m_toggle && m_enabledFace)
        showFace(m_enabledFace);
}

void AutoButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool wasNormal = m_face == m_enabledFace && m_enabledFace;
    if (!m_toggle) {
        if (wasNormal)
            showFace(highlightFace());
        m_tracking = true;
        Q_EMIT pressed();
        return;
    }
    m_toggledOn = !m_toggledOn;
    if (!wasNormal) {
        // A press on a toggle that is on turns it off at once.
        showFace(m_enabledFace);
        m_tracking = false;
        Q_EMIT pressed();
        Q_EMIT released();
        return;
    }
    showFace(highlightFace());
    m_tracking = true;
    Q_EMIT pressed();
}

void AutoButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking || !m_enabledFace)
        return;
    const QPoint p = pointerPixel(event);
    const int w = width();
    const int h = height();
    // Pixel row and column 0 count neither as inside nor as outside here.
    if (m_face == m_pressedFace.get() && (p.x() < 0 || p.x() > w || p.y() < 0 || p.y() > h)) {
        showFace(m_enabledFace);
        m_toggledOn = false;
    }
    if (m_face == m_enabledFace && p.x() > 0 && p.x() < w && p.y() > 0 && p.y() < h) {
        showFace(highlightFace());
        m_toggledOn = true;
    }
}

void AutoButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!m_tracking)
        return;
    m_tracking = false;
    const QPoint p = pointerPixel(event);
    // A release on row or column 0 or past an edge is no click, and the button keeps whatever face
    // it shows.
    if (p.x() < 1 || p.x() >= width() || p.y() < 1 || p.y() >= height())
        return;
    if (isEnabled() && !m_toggle && m_enabledFace)
        showFace(m_enabledFace);
    Q_EMIT clicked();
}

void AutoButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter
        && event->key() != Qt::Key_Select) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted even when disabled, so the key goes no further; when enabled, it emits the whole
    // press, release and click sequence without changing the face.
    event->accept();
    if (!isEnabled())
        return;
    Q_EMIT pressed();
    Q_EMIT released();
    Q_EMIT clicked();
}
