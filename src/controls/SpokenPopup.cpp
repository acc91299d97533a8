/*
 * Gives the popup its own combo-box accessible interface: the value is spokenValue, the single
 * child is the list view, the state reports expanded while the list is shown, and both the
 * show-menu and press actions flip the list. The constructor also keeps the view's current index
 * in step with the combo while the list is closed.
 */
#include "controls/SpokenPopup.h"

#include "controls/AccessibleFactory.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class SpokenPopupAccessible : public QAccessibleWidget
{
public:
    explicit SpokenPopupAccessible(SpokenPopup *popup) : QAccessibleWidget(popup, QAccessible::ComboBox) {}

    SpokenPopup *popup() const { return static_cast<SpokenPopup *>(widget()); }

    // The list is the popup's one child, as with Qt's own popups.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        // Any index other than 0 has no child.
        return index == 0 ? QAccessible::queryAccessibleInterface(popup()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == popup()->view() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return popup()->spokenValue();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Expanded follows only the list's visibility, so the state matches what doAction toggles.
        s.expanded = popup()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    QStringList actionNames() const override
    {
        // The two own actions are listed ahead of the inherited ones.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // Either action flips the list: it closes an open list and opens a closed one.
        if (popup()->view()->isVisible())
            popup()->hidePopup();
        else
            popup()->showPopup();
    }
};

} // namespace

SpokenPopup::SpokenPopup(QWidget *parent) : QComboBox(parent)
{
    installAccessibleInterface<SpokenPopup, SpokenPopupAccessible>();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A screen reader told of the change reads the new choice from the
        // list's selection, which Qt itself moves only when the list opens.
        if (!view()->isVisible())
            view()->setCurrentIndex(model()->index(index, modelColumn(), rootModelIndex()));
    });
}

QString SpokenPopup::spokenValue() const
{
    const QString spoken = currentData(Qt::AccessibleTextRole).toString();
    // An item with no accessible text, or an empty one, falls back to its display text, e.g.
    // "+M3".
    return spoken.isEmpty() ? currentText() : spoken;
}
