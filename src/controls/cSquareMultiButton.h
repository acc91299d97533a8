#pragma once

#include "app/Picture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QColor;
class QPainter;

// A bar of equal toggle items, 21 pixels high, each with a caption or a small
// picture, an on/off value and an enabled state. A click toggles the item
// under the pointer when the button is released and reports it with
// itemToggled; a disabled item toggles silently.
class cSquareMultiButton : public QWidget
{
    Q_OBJECT
public:
    explicit cSquareMultiButton(QWidget *parent = nullptr);
    ~cSquareMultiButton() override;

    static constexpr int BarHeight = 21;
    static constexpr int MinItemWidth = 21;

    // ---- Items ----
    void Additem(const QString &text);
    void AddItem(Picture *picture);
    void InsertItem(const QString &text, int index);
    void InsertItem(Picture *picture, int index);
    void RemoveItem(int index);
    int itemCount() const { return int(m_captions.size()); }
    QStringList captions() const { return m_captions; }
    // The picture of an item (a "+" or "-" caption gets one made at layout);
    // not owned unless the bar made it.
    Picture *itemIcon(int index) const { return m_icons.value(index); }
    void setItemIcon(int index, Picture *picture);

    // ---- Values ----
    bool value(int index) const { return m_values.value(index, false); }
    QList<bool> values() const { return m_values; }
    // Writes an item's value as the program does: nothing is raised and
    // nothing redrawn (the owner repaints when it wants the change seen).
    void setValue(int index, bool on);

    // ---- Enabled items ----
    void EnableButton(int index, bool enabled);
    void EnableButtons(const QList<int> &indices);
    void DisableButtons(const QList<int> &indices);
    bool isItemEnabled(int index) const { return m_enabled.value(index, false); }
    QList<bool> enabledItems() const { return m_enabled; }

    // ---- Layout ----
    // While paused, changes to the items are not laid out; resuming lays out
    // once (or redraws when updates were on).
    void PauseUpdates();
    void ResumeUpdates();
    bool isUpdating() const { return m_updating; }
    QList<int> itemLefts() const { return m_lefts; }
    QList<int> itemWidths() const { return m_widths; }
    QList<int> captionXs() const { return m_captionX; }
    int captionY() const { return m_captionY; }

    // ---- The press ----
    // Whether a press is followed to its release, and the item under it.
    bool isPressTracked() const { return m_pressTracked; }
    int itemUnderPress() const { return m_itemUnderPress; }
    // A receiver of pressed() can take the press: its release then does nothing.
    void cancelPress();

    static void FillBevelRect(QPainter &g, int x, int y, int w, int h, const QColor &colour);
    // A 16 x 16 black picture whose mask shows only a plus or a minus bar.
    static std::unique_ptr<Picture> MakeSymbol(bool plus);

    // The opening step: pauses updates, raises opening (where the window
    // adds its items), makes the veil, lays out and resumes updates.
    void runOpen();

Q_SIGNALS:
    void opening();
    void itemToggled(int item);
    // A press begins, on the item under the pointer (-1: none).
    void pressed(int x, int y, int item);
    // The pointer moved with no button held.
    void pointerMoved(int x, int y, int item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // With the focus: Left and Right choose an item, Return or Enter toggles
    // it as a click does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Render();
    void Draw(QPainter &g);
    void MouseIn(int x, int y);
    void insertEntry(int index, const QString &text, Picture *picture);
    void changed(); // re-lays out if updates are on
    void redraw();
    bool setEnabledItems(const QList<int> &indices, bool enabled);
    QFont captionFont() const;
    bool isLive() const;

    // Parallel per-item lists, one entry per item.
    QStringList m_captions;   // empty for a picture item
    QList<int> m_lefts;       // laid out by Render
    QList<int> m_widths;      // laid out by Render
    QList<int> m_captionX;    // laid out by Render
    QList<bool> m_enabled;
    QList<Picture *> m_icons; // nullptr for a text item
    QList<bool> m_values;
    int m_captionY = 0;       // common caption baseline
    bool m_pressTracked = false;
    int m_itemUnderPress = -1; // item under a tracked press; -1 = none
    bool m_updating = false;   // false while updates are paused (and before opening)
    Picture m_veil;            // 1 x 1 white veil at half strength, made at opening
    std::vector<std::unique_ptr<Picture>> m_symbols; // pictures made for "+" and "-" items
    int m_keyItem = 0; // the item the keyboard works on
};
