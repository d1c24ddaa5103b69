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
    // player is asked first. The question and the message open and answer
    // later; what they answer counts for the game they were asked in.
    if (game_.ContinueFromShown() != CommandAnswer::AsksPractice) return;
    const unsigned asked = game_.GameSerial();
    GameMessages().AskPractice(this, UndoPracticeQuestion(), [this, asked](bool yes) {
        if (closed_ || game_.GameSerial() != asked) return;
        if (yes) {
            game_.ContinueFromShown(Practice::Agreed);
            return;
        }
        GameMessages().Inform(this, ContinuesFromLastPositionMessage(), [this, asked] {
            if (!closed_ && game_.GameSerial() == asked) game_.ReturnToLast();
        });
    });
}

void TReversiForm::AnswerHistoryChoice() {
    const unsigned asked = game_.GameSerial();
    GameMessages().AskHistoryChoice(this, [this, asked](TChoiceAnswer answer) {
        if (closed_ || game_.GameSerial() != asked) return;
        switch (answer) {
            case TChoiceAnswer::ContinueFromLastPosition:
                SpeedButtonFromEndClick();
                break;
            case TChoiceAnswer::ContinueFromThisPosition:
                SpeedButtonFromThisClick();
                break;
            case TChoiceAnswer::ReturnToHistory:
                break;
        }
    });
}

}  // namespace reversi
