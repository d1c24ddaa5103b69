// Undo, redo and browsing the match record: the controller steps through the
// record; this file asks the player's questions of continuing from an
// earlier position.
#include "MainWindow.h"

namespace reversi {

void TReversiForm::ListMenuUndoMoveClick() { game_.Undo(); }

void TReversiForm::ListMenuRedoMoveClick() { game_.Redo(); }

void TReversiForm::SpeedButtonFromEndClick() { game_.ReturnToLast(); }

void TReversiForm::SpeedButtonFromThisClick() {
    // The later moves are gone; the computer replies when it is to move.
    // Taking moves back in a game that still counts makes it practice: the
    // player is asked first.
    if (game_.ContinueFromShown() != CommandAnswer::AsksPractice) return;
    if (GameMessages().Confirm(this, UndoPracticeQuestion())) {
        game_.ContinueFromShown(Practice::Agreed);
        return;
    }
    GameMessages().Inform(this, ContinuesFromLastPositionMessage());
    game_.ReturnToLast();
}

void TReversiForm::AnswerHistoryChoice() {
    switch (GameMessages().AskHistoryChoice(this)) {
        case TChoiceAnswer::ContinueFromLastPosition:
            SpeedButtonFromEndClick();
            break;
        case TChoiceAnswer::ContinueFromThisPosition:
            SpeedButtonFromThisClick();
            break;
        case TChoiceAnswer::ReturnToHistory:
            break;
    }
}

}  // namespace reversi
