/*
 * Draws a bar of toggle items, lays them out across its width and turns clicks and keys into value
 * changes. Items live in parallel lists that insertEntry and RemoveItem keep the same length.
 * Render fills the geometry lists, Draw and paintEvent read them, and MouseIn maps pointer pixels
 * back to an item. m_updating decides whether an item change is laid out at once: runOpen keeps it
 * false while the owner adds items through opening, then lays out once and turns it on. A press
 * records the item under the pointer, moves keep that record current, and the release toggles that
 * item.
 */
#include "controls/cSquareMultiButton.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor OnColour(0x6B, 0xB0, 0xF6);
const QColor OffColour(0xFA, 0xFA, 0xFA);
const QColor TopLineColour(0x90, 0x90, 0x90);
const QColor FrameColour(0xA0, 0xA0, 0xA0);

// Truncates toward zero and then clamps to a channel, so -3.7 becomes 0 and 255.9 becomes 255; the
// bevel's running sums can leave 0..255 in either direction.
int pixelOf(qreal channel)
{
    return std::clamp(static_cast<int>(std::trunc(channel)), 0, 255);
}

// Floors rather than rounds, so a pointer at -0.5 gives -1 and fails MouseIn's row test instead of
// counting as pixel 0.
QPoint pointerPixel(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

} // namespace

cSquareMultiButton::cSquareMultiButton(QWidget *parent) : QWidget(parent)
{
    // Tracking delivers moves with no button held, which is what lets pointerMoved fire.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
}

cSquareMultiButton::~cSquareMultiButton() = default;

void cSquareMultiButton::runOpen()
{
    // Cleared first, so a press left over from before opening finds no item at its release.
    m_itemUnderPress = -1;
    if (height() != BarHeight)
        setFixedHeight(BarHeight);
    // With updates off, each item the opening handler adds only extends the lists; layout waits
    // for the single Render below.
    m_updating = false;
    Q_EMIT opening();

    // A 1 x 1 white image with a mid-grey mask; Draw stretches it over each item that is inactive
    // or disabled to pale it.
    QImage veil(1, 1, QImage::Format_ARGB32);
    veil.fill(Qt::white);
    QImage veilMask(1, 1, QImage::Format_Grayscale8);
    veilMask.fill(QColor(0x7F, 0x7F, 0x7F));
    m_veil = Picture(veil);
    m_veil.setMask(veilMask);

    Render();
    m_updating = true;
}

// ---- items ---------------------------------------------------------------

void cSquareMultiButton::insertEntry(int index, const QString &text, Picture *picture)
{
    // All seven lists take the entry at the same index; its geometry stays 0 until Render runs.
    m_captions.insert(index, text);
    m_lefts.insert(index, 0);
    m_widths.insert(index, 0);
    m_captionX.insert(index, 0);
    m_enabled.insert(index, true);
    m_icons.insert(index, picture);
    m_values.insert(index, false);
    changed();
}

void cSquareMultiButton::Additem(const QString &text)
{
    insertEntry(static_cast<int>(m_captions.size()), text, nullptr);
}

void cSquareMultiButton::AddItem(Picture *picture)
{
    insertEntry(static_cast<int>(m_captions.size()), QString(), picture);
}

void cSquareMultiButton::InsertItem(const QString &text, int index)
{
    // An index equal to the count appends; anything outside 0..count is dropped silently.
    if (index >= 0 && index <= m_captions.size())
        insertEntry(index, text, nullptr);
}

void cSquareMultiButton::InsertItem(Picture *picture, int index)
{
    if (index >= 0 && index <= m_captions.size())
        insertEntry(index, QString(), picture);
}

void cSquareMultiButton::RemoveItem(int index)
{
    if (index < 0 || index >= m_captions.size())
        return;
    m_captions.removeAt(index);
    m_lefts.removeAt(index);
    m_widths.removeAt(index);
    m_captionX.removeAt(index);
    m_enabled.removeAt(index);
    m_icons.removeAt(index);
    m_values.removeAt(index);
    changed();
}

void cSquareMultiButton::setItemIcon(int index, Picture *picture)
{
    // Giving an item the picture it already has is a no-op and skips the layout.
    if (index < 0 || index >= m_icons.size() || m_icons[index] == picture)
        return;
    m_icons[index] = picture;
    changed();
}

void cSquareMultiButton::setValue(int index, bool on)
{
    if (index < 0 || index >= m_values.size())
        return;
    m_values[index] = on;
}

void cSquareMultiButton::EnableButton(int index, bool enabled)
{
    if (index < 0 || index >= m_enabled.size() || m_enabled[index] == enabled)
        return;
    m_enabled[index] = enabled;
    // Only a repaint: the enabled state changes colours and the veil, not the geometry.
    if (m_updating)
        redraw();
}

bool cSquareMultiButton::setEnabledItems(const QList<int> &indices, bool enabled)
{
    bool any = false;
    for (int index : indices) {
        // A repeated index finds the value it already set and counts no change; out-of-range
        // indices are skipped.
        if (index >= 0 && index < m_enabled.size() && m_enabled[index] != enabled) {
            m_enabled[index] = enabled;
            any = true;
        }
    }
    return any;
}

void cSquareMultiButton::EnableButtons(const QList<int> &indices)
{
    if (setEnabledItems(indices, true) && m_updating)
        redraw();
}

void cSquareMultiButton::DisableButtons(const QList<int> &indices)
{
    if (setEnabledItems(indices, false) && m_updating)
        redraw();
}

void cSquareMultiButton::PauseUpdates()
{
    m_updating = false;
}

void cSquareMultiButton::ResumeUpdates()
{
    // When updates were already on, nothing was held back, so a repaint is enough; otherwise
    // changes made while paused are laid out now.
    if (m_updating) {
        redraw();
        return;
    }
    m_updating = true;
    Render();
}

void cSquareMultiButton::changed()
{
    if (m_updating)
        Render();
}

void cSquareMultiButton::redraw()
{
    // Schedules a paint rather than painting now, so several changes in one pass give one paint.
    update();
}

// ---- layout and drawing --------------------------------------------------

QFont cSquareMultiButton::captionFont() const
{
    QFont f = font();
    f.setPixelSize(11);
    return f;
}

void cSquareMultiButton::Render()
{
    for (int i = 0; i < m_captions.size(); ++i) {
        // A bare "+" or "-" caption with no picture gets a made symbol owned by m_symbols; once
        // set, the icon is non-null, so later layouts make no other.
        const bool symbol = m_captions[i] == QLatin1String("+") || m_captions[i] == QLatin1String("-");
        if (symbol && m_icons.value(i) == nullptr) {
            m_symbols.push_back(MakeSymbol(m_captions[i] == QLatin1String("+")));
            m_icons[i] = m_symbols.back().get();
        }
    }

    const QFontMetrics metrics(captionFont());
    const int h = height();
    // Baseline at half the height plus half the text height, less 2: with height 21 and a font
    // height of 13, 10.5 + 6.5 - 2 gives 15.
    m_captionY = static_cast<int>(std::trunc(h / 2.0 + metrics.height() / 2.0 - 2));

    const auto n = m_captions.size();
    int x = 0;
    for (int i = 0; i < n; ++i) {
        // Equal shares, truncated and never below MinItemWidth: width 300 with 4 items gives 75
        // each and lefts 0, 76, 152, 228, the extra pixel being the separator; with many items the
        // minimum can carry items past the right edge.
        int w = static_cast<int>(std::trunc(static_cast<double>(width()) / static_cast<double>(n)));
        w = std::max(w, MinItemWidth);
        m_widths[i] = w;
        m_lefts[i] = x;
        const int captionWidth = metrics.horizontalAdvance(m_captions[i]);
        // Centres the caption in its item, one pixel to the right: a 20-pixel caption in item 0 of
        // width 75 starts at trunc(37.5 - 10 + 0 + 1) = 28.
        m_captionX[i] = static_cast<int>(std::trunc(w / 2.0 - captionWidth / 2.0 + x + 1));
        x += w + 1; // one pixel for the separator
    }
}

bool cSquareMultiButton::isLive() const
{
    return isActiveWindow() && isEnabled();
}

void cSquareMultiButton::Draw(QPainter &g)
{
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::TextAntialiasing, false);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    g.setFont(captionFont());

    const int w = width();
    const int h = height();
    // Live only in the active window and on an enabled widget; otherwise every item shows the off
    // colour and the veil, whatever its value.
    const bool live = isLive();
    for (int i = 0; i < m_captions.size(); ++i) {
        const bool enabled = m_enabled.value(i, true);
        const int left = m_lefts.value(i);
        const int itemWidth = m_widths.value(i);
        const QColor colour = live && enabled && m_values.value(i) ? OnColour : OffColour;
        FillBevelRect(g, left, 1, itemWidth, h - 2, colour);
        if (Picture *icon = m_icons.value(i)) {
            icon->draw(g, left + 4, 4);
        } else {
            // Text antialiasing is on only for the caption and is off again before the next item's
            // bevel.
            g.setRenderHint(QPainter::TextAntialiasing, true);
            g.setPen(Qt::black);
            g.drawText(m_captionX.value(i), m_captionY, m_captions[i]);
            g.setRenderHint(QPainter::TextAntialiasing, false);
        }
        if (!(live && enabled) && !m_veil.image().isNull())
            m_veil.draw(g, QRect(left, 1, itemWidth, h - 2));
    }

    g.setPen(TopLineColour);
    g.drawLine(0, 0, w, 0);
    g.setPen(FrameColour);
    g.setBrush(Qt::NoBrush);
    // The outline's bottom edge falls one pixel below the bar, as designed.
    g.drawRect(0, 1, w - 1, h - 1);
    // Each separator sits in the pixel that Render leaves before every item but the first.
    for (int i = 1; i < m_lefts.size(); ++i)
        g.drawLine(m_lefts[i] - 1, 1, m_lefts[i] - 1, h - 2);
}

void cSquareMultiButton::FillBevelRect(QPainter &g, int x, int y, int w, int h,
                                       const QColor &colour)
{
    // Nothing is drawn for an empty or negative size.
    if (w <= 0 || h <= 0)
        return;
    // A single column of the gradient, stretched across w by drawImage, since every column of the
    // bevel is the same.
    QImage column(1, h, QImage::Format_RGB32);
    // The upper band holds rows 0..k: with h 19, k is 6, so rows 0 to 6 darken by 15 / 6 = 2.5 per
    // row and row 6 ends 15 below the colour.
    const int k = static_cast<int>(std::trunc(h / 2.8));

    // Upper band: from the colour itself, a little darker every row.
    qreal r = colour.red(), gr = colour.green(), b = colour.blue();
    // k is 0 only when h is below 3; the single upper row then keeps the colour and no division by
    // zero happens.
    const qreal darken = k > 0 ? 15.0 / k : 0.0;
    for (int row = 0; row <= k && row < h; ++row) {
        column.setPixel(0, row, qRgb(pixelOf(r), pixelOf(gr), pixelOf(b)));
        r -= darken;
        gr -= darken;
        b -= darken;
    }

    // Lower band: from 30 below the colour up toward a pale tint of it.
    float hue = 0, saturation = 0, value = 0;
    colour.getHsvF(&hue, &saturation, &value);
    // A tint of the same hue, 0.2 less saturated, at full brightness.
    const QColor light = QColor::fromHsvF(hue, std::max(0.0f, saturation - 0.2f), 1.0f);
    r = colour.red() - 30;
    gr = colour.green() - 30;
    b = colour.blue() - 30;
    // The steps divide by h - k, while rows k+1..h-1 number h - k - 1, so with h 19 the 12 lower
    // rows cover 12 of 13 steps toward the tint.
    const qreal steps = h - k;
    const qreal stepR = (light.redF() * 255 - r) / steps;
    const qreal stepG = (light.greenF() * 255 - gr) / steps;
    const qreal stepB = (light.blueF() * 255 - b) / steps;
    for (int row = k + 1; row < h; ++row) {
        column.setPixel(0, row, qRgb(pixelOf(r), pixelOf(gr), pixelOf(b)));
        r += stepR;
        gr += stepG;
        b += stepB;
    }

    // The two calls below set the saved hints back on and every other hint off, restoring exactly
    // what the caller had.
    const auto hints = g.renderHints();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    g.drawImage(QRect(x, y, w, h), column);
    g.setRenderHints(hints, true);
    g.setRenderHints(~hints, false);
}

std::unique_ptr<Picture> cSquareMultiButton::MakeSymbol(bool plus)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QImage mask(16, 16, QImage::Format_Grayscale8);
    mask.fill(Qt::white);
    {
        // The bars are drawn with a 2 x 2 pen that hangs below and to the right
        // of the line, so a bar from 4 to 10 covers pixels 4 to 11.
        QPainter p(&mask);
        // The plus's upright bar covers x 7..8 over y 4..11 and crosses the flat bar at its
        // middle.
        p.fillRect(QRect(4, 7, 8, 2), Qt::black);
        if (plus)
            p.fillRect(QRect(7, 4, 2, 8), Qt::black);
    }
    auto symbol = std::make_unique<Picture>(image);
    symbol->setMask(mask);
    return symbol;
}

void cSquareMultiButton::paintEvent(QPaintEvent *)
{
    // The height is forced at every paint, so a layout that resized the bar is undone before
    // drawing.
    if (height() != BarHeight)
        setFixedHeight(BarHeight);
    QPainter g(this);
    Draw(g);
    // The bound check covers a keyboard item left past the end after items were removed.
    if (hasFocus() && m_keyItem < m_lefts.size()) {
        // The item the keyboard works on is framed in the highlight colour.
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setPen(QPen(palette().color(QPalette::Highlight), 2));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(m_lefts[m_keyItem] + 1, 2, m_widths.value(m_keyItem) - 2,
                         height() - 4));
    }
}

void cSquareMultiButton::keyPressEvent(QKeyEvent *event)
{
    const int count = static_cast<int>(m_values.size());
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (count > 0) {
            // Steps one item and stops at the ends, so Left on item 0 stays at 0.
            m_keyItem = std::clamp(m_keyItem + (event->key() == Qt::Key_Left ? -1 : 1), 0,
                                   count - 1);
            update();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        // Unlike a click, a disabled item or a disabled widget is not toggled here; value() gives
        // false past the end.
        if (m_keyItem < count && m_enabled.value(m_keyItem) && isEnabled()) {
            m_values[m_keyItem] = !m_values[m_keyItem];
            Q_EMIT itemToggled(m_keyItem);
            redraw();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Only handled keys are accepted; the others went to QWidget so the parent can see them.
    event->accept();
}

void cSquareMultiButton::changeEvent(QEvent *event)
{
    // Both events change what isLive returns, so the colours and the veil need a fresh paint.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

// ---- mouse ---------------------------------------------------------------

void cSquareMultiButton::MouseIn(int x, int y)
{
    int hit = -1;
    // The row test includes the height; the item test is strict at both edges: with lefts 0 and 76
    // and width 75, x 75 and 76 hit nothing and x 77 hits item 1.
    if (y >= 0 && y <= height()) {
        for (int i = 0; i < m_lefts.size(); ++i) {
            if (m_lefts[i] < x && x < m_lefts[i] + m_widths.value(i)) {
                hit = i;
                break;
            }
        }
    }
    // The item changes only while a press is tracked; dragging off every item leaves -1, so the
    // release then does nothing.
    if (m_pressTracked && hit != m_itemUnderPress) {
        m_itemUnderPress = hit;
        redraw();
    }
}

void cSquareMultiButton::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored, so the event passes on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint p = pointerPixel(event);
    m_pressTracked = true;
    // Reset before MouseIn, so a press outside every item reports -1 rather than the previous
    // item.
    m_itemUnderPress = -1;
    MouseIn(p.x(), p.y());
    // Receivers run before the release and can call cancelPress to take the press.
    Q_EMIT pressed(p.x(), p.y(), m_itemUnderPress);
}

void cSquareMultiButton::cancelPress()
{
    m_pressTracked = false;
    m_itemUnderPress = -1;
}

void cSquareMultiButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = pointerPixel(event);
    MouseIn(p.x(), p.y());
    // The item reported is m_itemUnderPress, which changes only while a press is tracked.
    if (event->buttons() == Qt::NoButton)
        Q_EMIT pointerMoved(p.x(), p.y(), m_itemUnderPress);
}

void cSquareMultiButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int item = m_itemUnderPress;
    // Tracking ends before any early return, so later moves no longer change the item.
    m_pressTracked = false;
    // A release over no item (or after the window took the press) does nothing.
    if (item < 0 || item >= m_values.size())
        return;
    // The value flips even for a disabled item; only the signal and the repaint are held back.
    m_values[item] = !m_values[item];
    if (m_enabled.value(item)) {
        Q_EMIT itemToggled(item);
        redraw();
    }
}
