/*
 * Presents the game's boxes and windows. TModalGameMessages creates each window on the heap, has
 * it delete itself when it closes, places it over owner when there is one, and opens it with
 * open(), so no nested event loop runs. Each callback is tied to the window's finished or answered
 * signal with the window as context, so it runs once, when the player closes the window. The
 * TGameMessages defaults answer at once without a window, or else wait in exec(). The three free
 * functions return the practice questions and the text shown when one is declined.
 */
#include "GameMessages.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "DayTipUnit.h"
#include "FinalUnit.h"
#include "FramePlacement.h"
#include "MessageBoxes.h"
#include "RulersUnit.h"
#include "SideUnit.h"
#include "Statistics.h"

namespace reversi {

void TModalGameMessages::ShowFinal(QWidget* owner, const QString& text,
                                   std::function<void()> closed) {
    auto* dialog = new TFinalDlg(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetText(text);
    // A null owner skips placement and leaves the dialog wherever Qt puts it.
    if (owner != nullptr) PlaceCentredOver(*dialog, *owner);
    // The callback is moved into the lambda, and an empty function is skipped rather than called.
    QObject::connect(dialog, &QDialog::finished, dialog, [closed = std::move(closed)](int) {
        if (closed) closed();
    });
    dialog->open();
}

void TModalGameMessages::ShowStatistics(QWidget* owner, TStatisticsTable& table, int boardSize,
                                        bool advancedEngine, int level,
                                        std::function<void()> closed) {
    auto* form = new TStatisticsForm(table, boardSize, advancedEngine, level, owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (owner != nullptr) PlaceCentredOver(*form, *owner);
    QObject::connect(form, &QDialog::finished, form, [closed = std::move(closed)](int) {
        if (closed) closed();
    });
    form->open();
}

void TModalGameMessages::ShowDayTip(QWidget* owner, bool showTips, int currentTip,
                                    std::function<void(TipValues)> closed) {
    auto* form = new TDayTipForm(showTips, currentTip, owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (owner != nullptr) PlaceCentredOver(*form, *owner);
    // The form is captured so that its check box and last tip index are read in the finished
    // handler, while the form still exists; the delete that WA_DeleteOnClose asks for comes later.
    QObject::connect(form, &QDialog::finished, form, [form, closed = std::move(closed)](int) {
        if (closed) closed({.showTips = form->ShowTips(), .currentTip = form->CurrentTip()});
    });
    form->open();
}

void TModalGameMessages::ShowRules(QWidget* owner, const QRect& frame,
                                   std::function<void()> closed) {
    auto* form = new TRulersForm(TRulersForm::DefaultPagePath(), owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The rectangle is the outer frame; the client area gives up what the
    // window manager's decoration takes.
    if (owner != nullptr) PlaceFrameAt(*form, frame, *owner);
    QObject::connect(form, &QDialog::finished, form, [closed = std::move(closed)](int) {
        if (closed) closed();
    });
    form->open();
}

// Unlike the Show methods, this waits in exec(), and any result other than Accepted counts as no.
bool TGameMessages::EditSettings(TSideDlg& dialog) { return dialog.exec() == QDialog::Accepted; }

bool TModalGameMessages::Confirm(QWidget* owner, const QString& text) {
    return AskConfirmation(owner, text);
}

void TGameMessages::AskPractice(QWidget* owner, const QString& text,
                                std::function<void(bool)> answered) {
    // The default answers synchronously: answered runs with Confirm's result before AskPractice
    // returns.
    const bool yes = Confirm(owner, text);
    if (answered) answered(yes);
}

void TModalGameMessages::AskPractice(QWidget* owner, const QString& text,
                                     std::function<void(bool)> answered) {
    QMessageBox* box = OpenConfirmation(owner, text);
    QObject::connect(box, &QDialog::finished, box, [box, answered = std::move(answered)](int) {
        // The result is Yes only when the Yes button itself was clicked, so Escape or closing the
        // box counts as No.
        const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
        if (answered) answered(yes);
    });
}

void TGameMessages::Inform(QWidget*, const QString&, std::function<void()> closed) {
    // There is no window here: closed runs immediately, before Inform returns.
    if (closed) closed();
}

void TGameMessages::AskHistoryChoice(QWidget*, std::function<void(TChoiceAnswer)> answered) {
    // The default answers ReturnToHistory at once, before returning, without asking the player.
    if (answered) answered(TChoiceAnswer::ReturnToHistory);
}

void TModalGameMessages::Inform(QWidget* owner, const QString& text, std::function<void()> closed) {
    QMessageBox* box = OpenPlainMessage(text, owner);
    QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)](int) {
        if (closed) closed();
    });
}

void TModalGameMessages::AskHistoryChoice(QWidget* owner,
                                          std::function<void(TChoiceAnswer)> answered) {
    auto* dialog = new TChoiceDlg(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (owner != nullptr) PlaceCentredOver(*dialog, *owner);
    // This dialog reports through its own answered signal rather than finished, and the callback
    // passes on the TChoiceAnswer it carries.
    QObject::connect(dialog, &TChoiceDlg::answered, dialog,
                     [answered = std::move(answered)](TChoiceAnswer answer) {
                         if (answered) answered(answer);
                     });
    dialog->open();
}

QString UndoPracticeQuestion() {
    return QStringLiteral(
        "Looks like you would like to Undo some moves.\n"
        "The game becomes practice (no statistics recording)!\n"
        "Do you really want Undo?");
}

QString ContinuesFromLastPositionMessage() {
    return QStringLiteral("Ok. The game now continues from last position.");
}

bool TGameMessages::AskPlain(QWidget* owner, const QString& text) {
    // The box lives on the stack and is waited in with exec(). exec() returns the pressed standard
    // button, so any close other than Yes gives false.
    TScreenCentredBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                          QMessageBox::Yes | QMessageBox::No, owner);
    return box.exec() == QMessageBox::Yes;
}

QString TGameMessages::ChooseMatchFile(QWidget* owner, const TFileDialogSetup& setup) {
    return ExecuteFileDialog(setup, owner);
}

QString HintPracticeQuestion() {
    return QStringLiteral(
        "Looks like you would like to use Hint.\n"
        "The game becomes practice (no statistics recording)!\n"
        "Do you really want Hint?");
}

}  // namespace reversi
