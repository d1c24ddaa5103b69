// The program's message boxes that need no game state: plain, error and confirmation.
#pragma once

#include <QMessageBox>
#include <QString>

class QFontMetrics;
class QShowEvent;
class QWidget;

namespace reversi {

// A message box whose outer frame stands centred on the screen, whoever owns
// it: it places itself as it is shown, once it has its final size.
class TScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override;
};

// The text with places to break a word too wide for a line of `maxWidth`
// pixels (a long file name): a zero-width space after each '/' or '\\' of
// such a word, and where a piece is still too wide, where it fills a line.
// Words that fit are left as they are.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int maxWidth);

// Room a window manager's title bar takes beside the title's text: the
// window's icon, its buttons and the margins.
inline constexpr int TitleBarAllowance = 120;

// The width the box's title needs in a window manager's title bar.
int TitleWidth(const QWidget& box);

// Makes the box at least as wide as its title needs, so that a short message
// does not leave the title cut ("Zore... 4.00"). Call before it is shown.
void MakeWideEnoughForTitle(QMessageBox& box);

// The widest line of text a box on `box`'s screen is given.
int MessageLineWidth(const QWidget& box);

// A plain box: no icon, the program's title as caption, one OK button,
// centred on the screen. Used for information and "NETWORK: " messages.
void ShowPlainMessage(const QString& text, QWidget* parent = nullptr);
// The same box opened without waiting for it (it goes when closed).
QMessageBox* OpenPlainMessage(const QString& text, QWidget* parent = nullptr);

// The standard error box for a failure that reached an event handler.
void ShowErrorMessage(const QString& text, QWidget* parent = nullptr);
// The same box opened without waiting for it (it goes when closed): the
// caller goes on from its finished signal.
QMessageBox* OpenErrorMessage(const QString& text, QWidget* parent = nullptr);

// A confirmation box (question icon, caption "Confirm", Yes and No, No the
// default); true only for Yes. Without an owner it stands centred on the
// screen, by its frame.
bool AskConfirmation(QWidget* owner, const QString& text);
// The same box opened without waiting for it (it goes when closed): the
// caller reads the button clicked from its finished signal.
QMessageBox* OpenConfirmation(QWidget* owner, const QString& text);

}  // namespace reversi
