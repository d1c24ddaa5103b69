// The settings dialog over the main window and what confirming it does, and
// the style items of the Media menu. What a change means is decided by the
// settings plan; this file carries it out on the window and the game.
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <QAction>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>

#include "BusyPanel.h"
#include "EngineUnit.h"
#include "FramePlacement.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "PictureLoading.h"
#include "SettingsChange.h"
#include "SettingsGameValues.h"
#include "SideUnit.h"

namespace reversi {

void TReversiForm::BindSettingsItems() {
    connect(OptionsItem, &QAction::triggered, this, &TReversiForm::OptionsItemClick);
    // Each style item sets one style and applies the look, even when it is
    // already the style in force.
    const auto bindStyle = [this](QAction* item, int Settings::*style, int value) {
        connect(item, &QAction::triggered, this, [this, style, value] {
            // After any load under way: the style counts from the look it
            // leaves in force.
            pictureLoading_->WhenIdle([this, style, value] {
                Settings chosen = settings_;
                chosen.*style = value;
                ApplyLookStyles(chosen);
            });
        });
    };
    bindStyle(SelFig1, &Settings::FiguresStyle, 0);
    bindStyle(SelCur1, &Settings::CursorStyle, 0);
    bindStyle(SelCur2, &Settings::CursorStyle, 1);
    bindStyle(SelHlp1, &Settings::HelpStyle, 0);
    bindStyle(SelBrdr1, &Settings::BoardBorderStyle, 0);
    bindStyle(SelBrdr2, &Settings::BoardBorderStyle, 1);
}

Settings TReversiForm::SettingsInForce() const {
    if (game_.NetworkGame()) return settings_;
    // A loaded match may have changed the field; the game values of the game
    // on the board are the ones the dialog shows and compares against.
    return WithGameValues(settings_, game_.Values());
}

void TReversiForm::OptionsItemClick() {
    // A game whose end still waits for its box ends first: the settings may
    // replace it.
    game_.WhenNoMessage([this] { EditSettings(); });
}

void TReversiForm::EditSettings() {
    // The computer's moves wait behind the dialog; what it returns is
    // decided as things stand then.
    const PlayerDialogScope hold(game_);
    const Settings current = SettingsInForce();
    SideDlg->SetValues(current);
    SideDlg->adjustSize();
    PlaceCentredOver(*SideDlg, *this);
    if (!GameMessages().EditSettings(*SideDlg)) {
        SideDlg->SetValues(current);
        return;
    }
    // After any load under way (a network game's field): the plan is made
    // on the pictures and the field it leaves in force. The computer's moves
    // keep waiting until what the dialog returned has been carried out.
    pictureLoading_->WhenIdle([this, current, chosen = SideDlg->Values(current),
                               hold = HoldForPlayer()] { ApplySettings(current, chosen, hold); });
}

void TReversiForm::ApplySettings(const Settings& current, const Settings& chosen,
                                 const std::shared_ptr<void>& hold) {
    repaint();
    // The pictures come first: a look or field whose pictures cannot be
    // loaded is not taken (the message names the file), the rest still is.
    const SettingsPlan preview =
        PlanSettingsChange(current, chosen, SituationOf(game_), [] { return true; });
    if (preview.Refused || !preview.Reload()) {
        PendingSettings pending;
        pending.current = current;
        pending.chosen = chosen;
        pending.hold = hold;
        AskAndApplySettings(std::move(pending));
        return;
    }
    const int field = preview.FieldSizeChanged ? preview.Result.BoardSize : game_.BoardSize();
    LoadPicturesBehindPanel(
        preview.Result, field, [this, current, chosen, field, hold](LoadedPictures&& loaded) {
            PendingSettings pending;
            pending.current = current;
            pending.chosen = chosen;
            pending.hold = hold;
            if (loaded.Ok()) {
                pending.pictures =
                    std::make_shared<graphics::PictureSets>(std::move(loaded.pictures));
                pending.pictureField = field;
            }
            AskAndApplySettings(std::move(pending));
        });
}

void TReversiForm::AskAndApplySettings(PendingSettings pending) {
    // Decided on the game as it stands now: the load or a question may have
    // taken a while. Pictures loaded for another field than the plan's now
    // are not taken.
    const GameSituation situation = SituationOf(game_);
    const auto plan = [&](const Settings& chosen, std::size_t& asked, bool& unanswered) {
        // The practice questions are asked one at a time, each in a box of
        // its own that answers later: the plan is made again with the
        // answers given so far until it asks no question that has none.
        return PlanSettingsChange(pending.current, chosen, situation, [&] {
            if (asked < pending.answers.size()) return static_cast<bool>(pending.answers[asked++]);
            unanswered = true;
            return false;
        });
    };
    std::size_t asked = 0;
    bool unanswered = false;
    SettingsPlan planned = plan(pending.chosen, asked, unanswered);
    const int field = planned.FieldSizeChanged ? planned.Result.BoardSize : game_.BoardSize();
    if (planned.Reload() && (!pending.pictures || field != pending.pictureField)) {
        pending.chosen = WithoutPictureChange(pending.chosen, pending.current);
        pending.pictures.reset();
        asked = 0;
        unanswered = false;
        planned = plan(pending.chosen, asked, unanswered);
    }
    if (unanswered) {
        GameMessages().AskPractice(this, LevelPracticeQuestion(),
                                   [this, pending](bool yes) mutable {
                                       if (closed_) return;
                                       pending.answers.push_back(yes);
                                       AskAndApplySettings(std::move(pending));
                                   });
        return;
    }
    graphics::PictureSets pictures;
    if (pending.pictures) pictures = std::move(*pending.pictures);
    CarryOutSettings(pending.current, planned, std::move(pictures));
}

void TReversiForm::CarryOutSettings(const Settings& current, const SettingsPlan& plan,
                                    graphics::PictureSets&& pictures) {
    if (plan.Refused) {
        OpenPlainMessage(SettingsRefusedMessage(), this);
        SideDlg->SetValues(current);
        return;
    }

    const Settings& result = plan.Result;
    const int pictureField = plan.FieldSizeChanged ? result.BoardSize : game_.BoardSize();
    // The switches with their check marks, the animations' options, the rest
    // frame of the figures and the dialog's controls follow the new value.
    ChangeSettings(result);
    painter_.TheCursor().SetCursorStyle(result.CursorStyle);
    // The new pictures (and with a new field the new window size) come
    // before the new game, so its texts use the colour names they bring.
    if (plan.Reload()) TakePictures(std::move(pictures), pictureField);
    if (plan.Restart) {
        painter_.PlaceCursorAt(0, 0);
    } else {
        DrawBoard();
        repaint();
    }
    // The game takes its values; after a restart where the computer now
    // plays white it opens at once.
    game_.ApplySettings(GameValuesOf(result), {.becomesPractice = plan.BecomesPractice,
                                               .restart = plan.Restart,
                                               .fieldSizeChanged = plan.FieldSizeChanged,
                                               .runTurnLoop = plan.RunTurnLoop});
    ShowStatus();
}

std::shared_ptr<void> TReversiForm::HoldForPlayer() {
    game_.PlayerDialogOpened();
    // Released with the last copy, also when the window has gone by then.
    return {nullptr, [game = QPointer<GameController>(&game_)](void*) {
                if (game) game->PlayerDialogClosed();
            }};
}

void TReversiForm::ApplyLookStyles(const Settings& chosen) {
    repaint();
    const Settings current = settings_;
    const SettingsPlan plan = PlanLookStyles(current, chosen);
    if (!plan.Reload()) {
        TakeLookStyles(plan, {});
        return;
    }
    LoadPicturesBehindPanel(
        plan.Result, game_.BoardSize(), [this, current, chosen, plan](LoadedPictures&& loaded) {
            if (loaded.Ok()) {
                TakeLookStyles(plan, std::move(loaded.pictures));
                return;
            }
            TakeLookStyles(PlanLookStyles(current, WithoutPictureChange(chosen, current)), {});
        });
}

void TReversiForm::TakeLookStyles(const SettingsPlan& plan, graphics::PictureSets&& pictures) {
    ChangeSettings(plan.Result);
    painter_.TheCursor().SetCursorStyle(plan.Result.CursorStyle);
    if (plan.Reload()) TakePictures(std::move(pictures), game_.BoardSize());
    DrawBoard();
    repaint();
    ShowStatus();
}

void TReversiForm::LoadPicturesBehindPanel(const Settings& look, int boardSize,
                                           TPictureLoading::Completion done) {
    // The panel sits in the middle of the board area (the client area above
    // the status bar).
    const int bar = ReversiStatusBar->height();
    LoadPicturesBehind(
        *LoadingPanel,
        BusyPanel::PlaceIn(QSize(ClientArea->width(), ClientArea->height() + bar), bar), look,
        boardSize, [this, done = std::move(done)](LoadedPictures&& loaded) {
            if (loaded.Ok()) {
                done(std::move(loaded));
                return;
            }
            // The caller goes on once the player has read which file failed.
            QMessageBox* box = OpenErrorMessage(loaded.failure, this);
            ++pictureFailuresOpen_;
            connect(box, &QDialog::finished, this, [this, done, failure = loaded.failure] {
                --pictureFailuresOpen_;
                done(LoadedPictures{.pictures = {}, .failure = failure});
            });
        });
}

void TReversiForm::LoadPicturesBehind(BusyPanel& panel, QPoint topLeft, const Settings& look,
                                      int boardSize, TPictureLoading::Completion done) {
    // The load runs as a job: the window goes on with its event loop while
    // the game holds its input (the controller's loading phase).
    pictureLoading_->Start({.request = {.borderStyle = look.BoardBorderStyle,
                                        .figuresStyle = look.FiguresStyle,
                                        .helpStyle = look.HelpStyle,
                                        .boardSize = boardSize,
                                        .programFolder = programFolder_},
                            .panel = &panel,
                            .topLeft = topLeft,
                            .done = std::move(done)});
}

bool TReversiForm::PicturesLoading() const {
    return pictureLoading_->Busy() || pictureFailuresOpen_ > 0;
}

void TReversiForm::SetPictureLoadHook(std::function<void()> hook) {
    pictureLoading_->SetWorkerHook(std::move(hook));
}

void TReversiForm::TakePictures(graphics::PictureSets&& pictures, int boardSize) {
    painter_.Pictures() = std::move(pictures);
    TakeSideNames(settings_.FiguresStyle);
    SizeWindowToField(boardSize);
    painter_.CreateBackBuffer(boardSize);
}

}  // namespace reversi
