/*
 * Gives the content panel an accessibility interface whose children are only the panel's direct
 * child widgets that pass showsInTree, so a screen reader counts, walks and hit-tests just those.
 * childrenInTree builds that list afresh on each call, in creation order, and every child query
 * indexes into it. isHighlightOf recognises a caption's highlight copy by its label text and
 * position.
 */
#include "controls/ContentPanel.h"

#include "controls/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include <cstdlib>

namespace {

// A highlight lies at most this far from the caption it lights.
constexpr int HighlightOffset = 2;

class ContentPanelAccessible : public QAccessibleWidget
{
public:
    explicit ContentPanelAccessible(ContentPanel *panel) : QAccessibleWidget(panel, QAccessible::Client) {}

    ContentPanel *panel() const { return static_cast<ContentPanel *>(widget()); }

    // Counts and indices come from a fresh list on each call, so they follow children shown,
    // hidden or moved since the last query.
    int childCount() const override { return int(panel()->childrenInTree().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = panel()->childrenInTree();
        if (index < 0 || index >= children.size())
            return nullptr;
        // Indices are positions in childrenInTree, not in children(); a widget with no accessible
        // interface yields null.
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // A child outside the tree, or whose object is not a widget, gives -1.
        return int(panel()->childrenInTree().indexOf(qobject_cast<QWidget *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QWidget *> children = panel()->childrenInTree();
        // The one created last lies on top.
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(*it))
                if (iface->rect().contains(x, y))
                    return iface;
        return nullptr;
    }
};

// copy is caption's highlight when both are labels with the same non-empty text, caption is shown,
// and they lie at most HighlightOffset apart on each axis; e.g. copy at (11,21) and caption at
// (10,20) give offset (1,1), so it matches.
bool isHighlightOf(const QWidget *copy, const QWidget *caption)
{
    const auto *a = qobject_cast<const QLabel *>(copy);
    const auto *b = qobject_cast<const QLabel *>(caption);
    if (!a || !b || a->text().isEmpty() || a->text() != b->text() || b->isHidden())
        return false;
    const QPoint offset = a->pos() - b->pos();
    return std::abs(offset.x()) <= HighlightOffset && std::abs(offset.y()) <= HighlightOffset;
}

} // namespace

ContentPanel::ContentPanel(QWidget *parent) : QWidget(parent)
{
    installAccessibleInterface<ContentPanel, ContentPanelAccessible>();
}

bool ContentPanel::showsInTree(const QWidget *child) const
{
    if (!child || child->parentWidget() != this || child->isWindow() || child->isHidden())
        return false;
    // A child with no overlap with the panel, such as one placed wholly below a shorter window, is
    // dropped; a partly visible one stays.
    if (!rect().intersects(child->geometry()))
        return false;
    // A caption's highlight is created before it, so that it lies under it.
    const QObjectList &siblings = children();
    // Only later siblings are checked, because the caption follows its copy. If the caption is
    // hidden, the copy is kept and its words are still spoken.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(child)) + 1; i < siblings.size(); ++i)
        if (isHighlightOf(child, qobject_cast<const QWidget *>(siblings.at(i))))
            return false;
    return true;
}

QList<QWidget *> ContentPanel::childrenInTree() const
{
    QList<QWidget *> shown;
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o); w && showsInTree(w))
            shown << w;
    return shown;
}
