#include "controls/Announcer.h"

#include "controls/AccessibleFactory.h"

#include "controls/MouseTransparent.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(widget())->lastAnnouncement();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    installAccessibleInterface<Announcer, AnnouncerAccessible>();
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    makeMouseTransparent(this);
    // It must show to be spoken; one transparent pixel shows nothing.
    setGeometry(0, 0, 1, 1);
}

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // The notification's new sentence, then the notification showing:
    // screen readers speak a notification when it shows. The widget itself
    // stays shown, so no "hidden" event says the old sentence again.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
    Q_EMIT announced(text);
}
