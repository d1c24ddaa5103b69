// The Info menu: the statistics window on the current game's level, the tip
// of the day (from the menu and once at start-up) and the rules page, each
// opened without waiting for it.
#include <QAction>
#include <QMenuBar>
#include <QStatusBar>

#include "DialogPlacement.h"
#include "EngineUnit.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "StatisticsTable.h"

namespace reversi {

void TReversiForm::BindInfoItems() {
    connect(RulersItem, &QAction::triggered, this, &TReversiForm::RulersItemClick);
    connect(DayTipMenuItem, &QAction::triggered, this, &TReversiForm::DayTipMenuItemClick);
    connect(Statistics1, &QAction::triggered, this, &TReversiForm::Statistics1Click);
}

void TReversiForm::Statistics1Click() {
    // Nothing of the computer's is played behind a dialog the player opened:
    // the game holds until the window has closed.
    const StatisticsEntry entry = game_.CurrentStatisticsEntry();
    GameMessages().ShowStatistics(this, statistics_, entry.boardSize, entry.advancedEngine,
                                  entry.level,
                                  [hold = HoldForPlayer()]() mutable { hold.reset(); });
}

void TReversiForm::DayTipMenuItemClick() {
    // Opened by the player: the game holds until the tip has closed.
    ShowDayTip(HoldForPlayer());
}

void TReversiForm::ShowDayTip(std::shared_ptr<void> hold) {
    // Opened without waiting; its values come when it closes.
    GameMessages().ShowDayTip(this, settings_.ShowTips, settings_.CurrentTip,
                              [this, hold = std::move(hold)](const TipValues& values) mutable {
                                  KeepTipValues(values);
                                  hold.reset();
                              });
}

void TReversiForm::KeepTipValues(const TipValues& values) {
    // Kept for this run and stored each time the window closes, so the next
    // opening, in this run or the next, goes on with the following tip.
    settings_.ShowTips = values.showTips;
    settings_.CurrentTip = values.currentTip;
    try {
        store_.SaveTipValues(values.showTips, values.currentTip);
    } catch (const SettingsWriteError& failure) {
        ShowErrorMessage(QString::fromLocal8Bit(failure.what()), this);
    }
}

void TReversiForm::RulersItemClick() {
    // Laid over the board: the client area without the move list and the
    // status bar.
    const int menuHeight = menuBar()->isVisible() ? menuBar()->height() : 0;
    const QPoint clientOrigin = mapToGlobal(QPoint(0, menuHeight));
    const QSize client(width(), height() - menuHeight);
    // The game holds until the page has closed.
    GameMessages().ShowRules(
        this, RulesWindowRect(clientOrigin, client, movesListWidth_, ReversiStatusBar->height()),
        [hold = HoldForPlayer()]() mutable { hold.reset(); });
}

}  // namespace reversi
