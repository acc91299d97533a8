#pragma once

class QWidget;

// Marks a control that has no mouse handler of its own: clicks pass through to
// whatever lies below it (Qt would otherwise let a later sibling swallow them).
void makeMouseTransparent(QWidget *w);
