// The call dialog's layout and captions.
#include "CallDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reversi {

// Builds the widgets and layouts without captions. The captions and the colour names are set in
// showEvent, so each showing picks up the current names_.
TCallDlg::TCallDlg(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    conditions_ = new QGroupBox(this);
    colourBox_ = new QGroupBox(conditions_);
    sizeBox_ = new QGroupBox(conditions_);
    white_ = new QRadioButton(colourBox_);
    black_ = new QRadioButton(colourBox_);
    // The size buttons get their fixed texts here; the colour buttons get theirs in showEvent from
    // names_, each with an "&" mnemonic.
    size8_ = new QRadioButton(QStringLiteral("&8 x 8"), sizeBox_);
    size10_ = new QRadioButton(QStringLiteral("&10 x 10"), sizeBox_);
    addressBox_ = new QGroupBox(this);
    address_ = new QLineEdit(addressBox_);
    okBtn_ = new QPushButton(this);
    cancelBtn_ = new QPushButton(this);

    auto* colours = new QVBoxLayout(colourBox_);
    colours->addWidget(white_);
    colours->addWidget(black_);
    auto* sizes = new QVBoxLayout(sizeBox_);
    sizes->addWidget(size8_);
    sizes->addWidget(size10_);
    auto* choices = new QHBoxLayout(conditions_);
    choices->addWidget(colourBox_);
    choices->addWidget(sizeBox_);
    auto* addressLayout = new QVBoxLayout(addressBox_);
    addressLayout->addWidget(address_);
    // This layout has no parent of its own. addLayout below takes it into the dialog's layout
    // tree.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    buttons->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addWidget(conditions_);
    all->addWidget(addressBox_);
    all->addLayout(buttons);
    // Tight enough for the dialog's 300 x 232 with the platform's font.
    all->setContentsMargins(8, 6, 8, 8);
    all->setSpacing(4);
    // Gives the four nested layouts the same tight margins and spacing. The casts make the
    // initialiser list a single QLayout* type.
    for (QLayout* inner : {static_cast<QLayout*>(colours), static_cast<QLayout*>(sizes),
                           static_cast<QLayout*>(choices), static_cast<QLayout*>(addressLayout)}) {
        inner->setContentsMargins(8, 4, 8, 6);
        inner->setSpacing(2);
    }

    // Every typed letter becomes upper case, as computer names are shown.
    connect(address_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the caret to the end, so the position from before the upper-casing is put
        // back. This keeps the caret where the user was typing.
        const int cursor = address_->cursorPosition();
        address_->setText(text.toUpper());
        address_->setCursorPosition(cursor);
    });
    // As the default button, "Call" answers Enter pressed in the address field.
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

    // Radio buttons that share a group box exclude one another, so black and 8 x 8 start
    // unchecked.
    white_->setChecked(true);
    size10_->setChecked(true);
    // A bordered dialog of one size: no resizing, no maximising.
    setFixedSize(300, 232);
}

// Both buttons of each pair are set because a checked exclusive radio button ignores
// setChecked(false). For example, with asWhite false, the white button's unchecking is refused,
// and checking black then clears white.
void TCallDlg::SetChoices(bool asWhite, bool size8) {
    white_->setChecked(asWhite);
    black_->setChecked(!asWhite);
    size8_->setChecked(size8);
    size10_->setChecked(!size8);
}

bool TCallDlg::CallAsWhite() const { return white_->isChecked(); }
// Read from the 10 x 10 button. Because exactly one of the pair is checked, this gives the same
// answer as asking the 8 x 8 button.
bool TCallDlg::CallSize8() const { return !size10_->isChecked(); }
void TCallDlg::SetAddress(const QString& address) { address_->setText(address); }
QString TCallDlg::Address() const { return address_->text(); }

// Runs on every showing, so the texts always reflect names_ as it stands. The focus goes to the
// address field, so typing starts there.
void TCallDlg::showEvent(QShowEvent* e) {
    setWindowTitle(QStringLiteral("Call opponent"));
    conditions_->setTitle(QStringLiteral("Conditions"));
    colourBox_->setTitle(QStringLiteral("You play"));
    sizeBox_->setTitle(QStringLiteral("Field size"));
    addressBox_->setTitle(QStringLiteral("Computer name or IP address"));
    white_->setText(QStringLiteral("&") + names_.white);
    black_->setText(QStringLiteral("&") + names_.black);
    okBtn_->setText(QStringLiteral("Call"));
    cancelBtn_->setText(QStringLiteral("Cancel"));
    address_->setFocus();
    QDialog::showEvent(e);
}

}  // namespace reversi
