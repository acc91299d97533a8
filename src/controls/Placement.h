#pragma once

#include <QLatin1String>
#include <QString>
#include <QWidget>

// How a window's layout step places a control of its design: under its
// design name, at its design rectangle (window pixels).

// The name of control-array member i: "Name[i]".
inline QString member(const char *name, int i)
{
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i);
}

template <class W>
W *place(W *w, const QString &name, int left, int top, int width, int height)
{
    w->setObjectName(name);
    w->setGeometry(left, top, width, height);
    return w;
}
