#pragma once

#include <QWidget>

// A window's content area, whose controls are its children. A screen reader
// finds among its children only what the student can see: controls that are
// hidden (the cheat read-out while "Cheat" is off) or lie outside the area
// (the lower panel while a smaller window cuts it off) are left out of the
// accessibility tree, and so is the white copy of a caption drawn one pixel
// beside it as a highlight (the same words would be read twice).
class ContentPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ContentPanel(QWidget *parent = nullptr);

    // Whether child (one of this panel's direct children) is in the tree.
    bool showsInTree(const QWidget *child) const;
    // The children in the tree, in their order of creation.
    QList<QWidget *> childrenInTree() const;
};
