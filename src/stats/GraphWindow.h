#pragma once

#include "app/Menu.h"
#include "stats/GraphPainter.h"
#include "stats/GraphWindowUi.h"

#include <QMainWindow>
#include <QPointer>

#include <string>

class GraphWindowContent;
class ScoreHistoryModel;

// The "Stats" window: four graphs of a score history above a dark option
// bar, with a read-out of the entry under the pointer. It draws the history
// it is given and redraws whenever that history changes.
class GraphWindow : public QMainWindow, public MenuTarget
{
    Q_OBJECT
public:
    // The one live window, created (and opened) on first use, drawing the
    // given history.
    static GraphWindow *instance(const ScoreHistoryModel &history);
    static GraphWindow *existing();
    ~GraphWindow() override;

    const GraphWindowUi &ui() const { return m_ui; }

    // Redraws the four graphs with the options the controls show now.
    void redrawGraphs();
    // Sets (on) or clears (off) the help tags of this window's controls.
    void setHelpTags(bool on);

    static std::string FormatSec(int seconds);

    // The options as the controls show them now.
    GraphOptions options() const;

    // ---- Properties ----
    // Shown position and graph last handled by the read-out; -1 makes the
    // first move over a graph always show it.
    int LastX() const { return m_lastX; }
    int LastY() const { return m_lastY; }

    // ---- Handlers ----
    void GraphCanvas_MouseMove(int index, int x, int y);
    void GraphCanvas_MouseExit(int index);

    // Menu commands.
    bool aboutZARN_Action() override;
    bool ZARNLic_Action() override;
    bool instructionsmenu_Action() override;
    bool MouseTipsMenu_Action() override;
    void EnableMenuItems() override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    GraphWindow();
    void connectHandlers();
    void Open();
    void applyHelpTags(bool on, bool withAutoButton);
    void hideReadout();
    void setHistory(const ScoreHistoryModel &history);
    const ScoreHistory &history() const;

    GraphWindowUi m_ui;
    GraphWindowContent *m_content = nullptr;
    QPointer<const ScoreHistoryModel> m_history;
    int m_lastX = -1;
    int m_lastY = -1;
};
