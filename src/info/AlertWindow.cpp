#include "info/AlertWindow.h"

#include "app/Pictures.h"
#include "controls/MouseTransparent.h"
#include "info/BackdropPanel.h"
#include "info/EscapeKey.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {
QPointer<AlertWindow> s_alert;

const QString Message = QStringLiteral("At least one interval must be selected!");

QFont systemFont(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

// Draws the platform's standard stop icon at its top-left corner.
class StopIconCanvas : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this);
        const int side = std::min(width(), height()) - 4;
        p.drawPixmap(0, 0, icon.pixmap(QSize(side, side), devicePixelRatioF()));
    }
};
} // namespace

AlertWindow::AlertWindow(const QString &message)
{
    setObjectName(QStringLiteral("AlertWindow"));
    setWindowTitle(QStringLiteral("Alert!"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont font = systemFont(12);
    // New's refusal is one line, as designed. Another message wraps within
    // the same right margin, and the window grows down to hold it, the OK
    // button keeping its place at the bottom right.
    const bool designed = message == Message;
    // The message was measured for a narrower system font; where the font
    // here is wider the texts grow to the right rather than lose their end.
    const int textWidth = designed ? std::max(222, QFontMetrics(font).horizontalAdvance(message) + 4) : 286;
    const int textHeight = designed
        ? 20
        : QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, message).height() + 4;
    const int height = std::max(108, 36 + textHeight + 52);
    QWidget *c = BackdropPanel::install(this, Menu::instance().createMenuBar(this, this),
                                        QSize(382, height), QColor(0xCB, 0xCC, 0xD2), Pics::Instructions());
    c->setObjectName(QStringLiteral("content"));

    PushButton1 = new QPushButton(QStringLiteral("OK"), c);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(298, height - 36, 69, 20);
    PushButton1->setFont(font);
    PushButton1->setDefault(true);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &AlertWindow::PushButton1_Action);
    closeOnEscape(this, PushButton1);

    Canvas3 = new StopIconCanvas(c);
    Canvas3->setObjectName(QStringLiteral("Canvas3"));
    Canvas3->setGeometry(15, 30, 36, 36);
    makeMouseTransparent(Canvas3);

    // A white copy one pixel down and right, under the message, reads as a
    // highlight.
    auto text = [&](const char *name, int left, int top, QColor colour) {
        auto *label = new QLabel(message, c);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(left, top, textWidth, textHeight);
        label->setFont(font);
        if (!designed) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        makeMouseTransparent(label);
        return label;
    };
    StaticText1 = text("StaticText1", 81, 37, Qt::white);
    StaticText2 = text("StaticText2", 80, 36, Qt::black);
}

void AlertWindow::showAlert()
{
    s_alert = new AlertWindow(Message);
    s_alert->setModal(true);
    // The dialog deletes itself on closing, after exec() has returned.
    s_alert->exec();
}

void AlertWindow::showNotice(const QString &message, bool activate)
{
    s_alert = new AlertWindow(message);
    s_alert->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    s_alert->show();
    if (activate) {
        s_alert->raise();
        s_alert->activateWindow();
    }
}

AlertWindow *AlertWindow::existing()
{
    return s_alert.data();
}

void AlertWindow::PushButton1_Action()
{
    close();
}
