/*
 * Registers an accessibility factory that presents the alert window as an alert message, described
 * by the text its labels show. The factory answers only for an AlertWindow and leaves every other
 * object to Qt's defaults by returning null.
 */
#include "info/AlertAccessible.h"

#include "controls/ContentPanel.h"
#include "info/AlertWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

class AlertAccessible : public QAccessibleWidget
{
public:
    explicit AlertAccessible(QWidget *alert) : QAccessibleWidget(alert, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        // The name and other texts come from the widget as usual; only the description is built
        // from the content.
        if (t != QAccessible::Description)
            return QAccessibleWidget::text(t);
        // Gathers every non-empty label under each content panel in the order found, joined by
        // single spaces; with no labels the description is empty.
        QStringList shown;
        for (const ContentPanel *panel : widget()->findChildren<ContentPanel *>())
            for (const QWidget *child : panel->childrenInTree())
                if (const auto *label = qobject_cast<const QLabel *>(child); label && !label->text().isEmpty())
                    shown << label->text();
        return shown.join(QLatin1Char(' '));
    }
};

QAccessibleInterface *alertFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("AlertWindow"))
        if (auto *alert = qobject_cast<AlertWindow *>(object))
            return new AlertAccessible(alert);
    return nullptr;
}

} // namespace

void installAlertAccessible()
{
    // A function-local static runs its initializer once, so repeated calls install the factory
    // only once.
    static const bool installed = [] {
        QAccessible::installFactory(alertFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
