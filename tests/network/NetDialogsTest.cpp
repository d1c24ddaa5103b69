// The network dialogs as a player meets them: the call dialog's choices, the
// request's countdown, the chat log, the own-address window, the peer's board,
// and the hidden key sequences.
#include <QApplication>
#include <QClipboard>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "NetMessage.h"

#include "CallDialog.h"
#include "CallRequestDialog.h"
#include "ChatDialog.h"
#include "KeySequenceMatcher.h"
#include "OwnAddressDialog.h"
#include "RemoteBoardView.h"
#include "../app/WaitUntil.h"

namespace reversi {
namespace {

// Upper bound in milliseconds for each qWaitFor below, so a dialog that never finishes fails the
// test instead of hanging it.
constexpr int Wait = 5000;

TEST(CallDialogTest, OffersTheStoredChoicesAndUpperCasesTheAddress) {
    // The stored choices are set before opening and read back unchanged. Typed lower-case text
    // comes back upper-cased from Address(). Choices changed while the dialog is open survive the
    // click on Call, which accepts.
    TCallDlg dialog;
    dialog.SetChoices(false, false);
    dialog.SetAddress(QStringLiteral("OLDHOST"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Call opponent"));
    EXPECT_EQ(dialog.CallButton()->text(), QStringLiteral("Call"));
    EXPECT_FALSE(dialog.CallAsWhite());
    EXPECT_FALSE(dialog.CallSize8());
    dialog.AddressLine()->clear();
    QTest::keyClicks(dialog.AddressLine(), QStringLiteral("pc-42.lan"));
    EXPECT_EQ(dialog.Address(), QStringLiteral("PC-42.LAN"));
    dialog.SetChoices(true, true);
    QTest::mouseClick(dialog.CallButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, Wait));
    EXPECT_EQ(finished[0][0].toInt(), QDialog::Accepted);
    EXPECT_TRUE(dialog.CallAsWhite());
    EXPECT_TRUE(dialog.CallSize8());
}

TEST(CallDialogTest, IsABorderedDialogOfOneSize) {
    TCallDlg dialog;
    dialog.open();
    // The size is fixed at 300 by 232: minimum and maximum both equal it, there is no maximise
    // button or size grip, and a resize to 500 by 400 leaves it unchanged.
    EXPECT_EQ(dialog.size(), QSize(300, 232));
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 232)) << "it can be made smaller";
    EXPECT_EQ(dialog.maximumSize(), QSize(300, 232)) << "it can be made larger or maximised";
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(dialog.isSizeGripEnabled());
    dialog.resize(500, 400);
    EXPECT_EQ(dialog.size(), QSize(300, 232));
    // Everything in it still fits.
    for (QWidget* w :
         {static_cast<QWidget*>(dialog.CallButton()), static_cast<QWidget*>(dialog.CancelButton()),
          static_cast<QWidget*>(dialog.AddressLine())}) {
        // The widget's origin is mapped into dialog coordinates so its whole rectangle can be
        // checked against the dialog's own.
        const QRect inDialog(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        EXPECT_TRUE(dialog.rect().contains(inDialog)) << w->metaObject()->className();
    }
    dialog.reject();
}

TEST(CallRequestTest, CallersNameIsShownOnOneLineAndShortenedOnlyWhereItDoesNotFit) {
    TCallReq dialog;
    // A minute per tick keeps the real countdown from firing while the cases run.
    dialog.SetTickInterval(60 * 1000);
    struct Case {
        QString name;
        bool fits;
    };
    // The first two names fit once made one line; a CR LF pair becomes two blanks. The last two
    // are too wide and must be shortened.
    const Case cases[] = {
        {QStringLiteral("BO"), true},
        {QStringLiteral("DESK\r\nTOP-1"), true},
        {QStringLiteral("W") + QString(40, QLatin1Char('W')) + QStringLiteral("\nEND"), false},
        {QString(300, QLatin1Char('n')), false},
    };
    for (const Case& c : cases) {
        dialog.SetRequest(c.name, QStringLiteral("Green"), QStringLiteral("10 x 10"));
        dialog.open();
        const QString oneLine = OneLineText(c.name);
        QLabel* caller = nullptr;
        // The caller's label is found by matching its text to CallerText().
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text() == dialog.CallerText()) caller = l;
        ASSERT_NE(caller, nullptr);
        const QFontMetrics metrics(caller->font());
        const QString text = dialog.CallerText();
        if (c.fits) {
            EXPECT_EQ(text, QLatin1Char('"') + oneLine + QLatin1Char('"'));
        } else {
            EXPECT_TRUE(text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')));
            EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString() << ": not shortened";
            EXPECT_TRUE(oneLine.startsWith(text.mid(1, text.size() - 3)));
        }
        EXPECT_EQ(caller->toolTip(), oneLine) << "the whole name is at hand";
        EXPECT_GE(caller->width(), metrics.horizontalAdvance(text)) << "the name is clipped";
        const QRect inDialog(caller->mapTo(&dialog, QPoint(0, 0)), caller->size());
        EXPECT_TRUE(dialog.rect().contains(inDialog)) << text.toStdString() << ": past the edge";
        // One line of the label's font, with two pixels of slack.
        EXPECT_LE(caller->height(), metrics.height() + 2) << "more than one line";
        dialog.reject();
    }
}

TEST(CallRequestTest, ShowsTheCallQuotedAndCountsDownToARefusal) {
    TCallReq dialog;
    dialog.SetTickInterval(60 * 1000);  // steps only by hand below
    dialog.SetRequest(QStringLiteral("<i>EVE</i>"), QStringLiteral("Green"),
                      QStringLiteral("8 x 8"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    EXPECT_TRUE(dialog.IsProcessing());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Call"));
    // The caller's text comes back quoted with its tags left as they are.
    EXPECT_EQ(dialog.CallerText(), QStringLiteral("\"<i>EVE</i>\""));
    EXPECT_EQ(dialog.ColourText(), QStringLiteral("\"Green\""));
    EXPECT_EQ(dialog.SizeText(), QStringLiteral("\"8 x 8\""));
    EXPECT_EQ(dialog.NoButton()->text(), QStringLiteral("No=30"));
    EXPECT_EQ(dialog.YesButton()->text(), QStringLiteral("Yes"));
    // Each tick is a tenth of a second: the No button shows 30 - tick / 10. Tick 15 shows No=29
    // and tick 299 shows No=1. The 300th tick reaches No=0 and rejects.
    for (int tick = 1; tick <= 299; ++tick) {
        dialog.Tick();
        ASSERT_EQ(dialog.NoButton()->text(), QStringLiteral("No=%1").arg(30 - tick / 10)) << tick;
    }
    EXPECT_EQ(finished.count(), 0) << "still open after 29.9 seconds";
    dialog.Tick();
    EXPECT_EQ(dialog.NoButton()->text(), QStringLiteral("No=0"));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toInt(), QDialog::Rejected);
    EXPECT_FALSE(dialog.IsProcessing());

    // A new showing starts afresh; Yes accepts; a hang-up refuses.
    dialog.open();
    // Opening again resets the count to 0 and the button to No=30.
    EXPECT_EQ(dialog.Position(), 0);
    EXPECT_EQ(dialog.NoButton()->text(), QStringLiteral("No=30"));
    QTest::mouseClick(dialog.YesButton(), Qt::LeftButton);
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(finished[1][0].toInt(), QDialog::Accepted);
    dialog.open();
    // A hang-up finishes the dialog as rejected, like the countdown does.
    dialog.CloseForHangUp();
    ASSERT_EQ(finished.count(), 3);
    EXPECT_EQ(finished[2][0].toInt(), QDialog::Rejected);
}

TEST(CallRequestTest, TermsOfTheCallAreShownFromTheLocalSide) {
    TCallReq dialog;
    dialog.SetTickInterval(60 * 1000);
    // With no names passed, the first flag true shows "Green". The second flag false shows 8 x 8
    // and true shows 10 x 10.
    dialog.SetRequest(QStringLiteral("BOB"), true, false);
    dialog.open();
    EXPECT_EQ(dialog.ColourText(), QStringLiteral("\"Green\""));
    EXPECT_EQ(dialog.SizeText(), QStringLiteral("\"8 x 8\""));
    dialog.reject();
    // The colour goes by the names the window hands over.
    dialog.SetRequest(QString(), false, true,
                      {.white = QStringLiteral("White"), .black = QStringLiteral("Black")});
    dialog.open();
    // An empty caller still shows its two quotes.
    EXPECT_EQ(dialog.CallerText(), QStringLiteral("\"\""));
    EXPECT_EQ(dialog.ColourText(), QStringLiteral("\"White\""));
    EXPECT_EQ(dialog.SizeText(), QStringLiteral("\"10 x 10\""));
    dialog.reject();
}

TEST(CallRequestTest, RealTimerRefusesByItself) {
    TCallReq dialog;
    // A one-millisecond tick lets the real timer run the whole countdown within Wait.
    dialog.SetTickInterval(1);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, Wait))
        << "the countdown never ended";
    EXPECT_EQ(finished[0][0].toInt(), QDialog::Rejected);
}

TEST(ChatDialogTest, LogsBothDirectionsAsPlainTextAndKeepsTheHistory) {
    TSendDlg dialog;
    // The edit line starts with "Hi!".
    EXPECT_EQ(dialog.EditText(), QStringLiteral("Hi!"));
    dialog.AddReceived(QStringLiteral("<b>bold</b>"));
    dialog.AddReceived(QString());
    // Received lines are logged with a ">>" prefix, even when empty, and sent ones with "<<".
    // CommitSent returns the edit text and leaves it in place, so committing twice sends and logs
    // "Hi!" twice. The history keeps the duplicate.
    EXPECT_EQ(dialog.CommitSent(), QStringLiteral("Hi!"));
    EXPECT_EQ(dialog.CommitSent(), QStringLiteral("Hi!"));
    EXPECT_EQ(dialog.LogLines(), (QStringList{QStringLiteral(">><b>bold</b>"), QStringLiteral(">>"),
                                              QStringLiteral("<<Hi!"), QStringLiteral("<<Hi!")}));
    EXPECT_EQ(dialog.History(), (QStringList{QStringLiteral("Hi!"), QStringLiteral("Hi!")}));
    dialog.SetEditText(QStringLiteral("gg"));
    dialog.CommitSent();
    EXPECT_EQ(dialog.History().first(), QStringLiteral("gg")) << "newest first";

    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Send message"));
    // Escape rejects the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toInt(), QDialog::Rejected);
}

TEST(ChatDialogTest, ResizingKeepsTheButtonsCentredAtTheBottom) {
    TSendDlg dialog;
    dialog.show();
    // The sizes include one smaller than the first, so the layout is checked when the dialog
    // shrinks as well as when it grows.
    for (const QSize size : {QSize(352, 314), QSize(600, 500), QSize(240, 220)}) {
        dialog.resize(size);
        // The layout follows the resize as a posted event.
        ASSERT_TRUE(test::PostedEventsHandled());
        const QRect send = dialog.SendButton()->geometry();
        const QRect cancel = dialog.CancelButton()->geometry();
        // QRect::bottom() is top + height - 1, so this leaves a 10-pixel gap under the Send
        // button.
        EXPECT_EQ(send.bottom(), dialog.height() - 11) << size.width();
        // A 10-pixel gap between the buttons, since right() is the last pixel column.
        EXPECT_EQ(cancel.left() - send.right() - 1, 10);
        // The space left of Send equals the space right of Cancel, within a pixel, so the pair is
        // centred.
        EXPECT_LE(std::abs(send.left() - (dialog.width() - cancel.right() - 1)), 1);
        EXPECT_LT(dialog.Log()->geometry().bottom(), send.top());
        EXPECT_GT(dialog.Log()->height(), 20);
    }
}

TEST(OwnAddressTest, ListsAddressesAndCopiesThem) {
    // The local list may be empty. Every line in it must parse as an address and must not be the
    // loopback.
    for (const QString& line : ListLocalAddresses()) {
        EXPECT_FALSE(QHostAddress(line).isNull()) << line.toStdString();
        EXPECT_FALSE(QHostAddress(line).isLoopback()) << line.toStdString();
    }
    TShowIPDlg dialog;
    dialog.SetAddresses({QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.7")});
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    EXPECT_EQ(dialog.Addresses().size(), 2);
    // Copy puts the addresses on the clipboard one per line, in the order given, and closes the
    // dialog.
    QTest::mouseClick(dialog.CopyButton(), Qt::LeftButton);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("192.168.1.20\n10.0.0.7"));
}

TEST(RemoteBoardTest, PaintsBlackAndWhiteCellsAndLeavesEmptyOnesBlank) {
    TRemoteField view;
    QByteArray board(64, '+');
    board[0] = 'b';      // A8
    board[8 + 1] = 'w';  // B7
    board[63] = 'x';     // H1: anything else is grey
    view.SetBoard(board, 8);
    const QImage image = view.grab().toImage();
    // 128 pixels for 8 cells makes each cell 16 pixels. The samples are cell centres at 16 * index
    // + 8, and the background is taken from the empty cell at column 3, row 3.
    ASSERT_EQ(image.size(), QSize(128, 128));
    const QColor background = image.pixelColor(16 * 3 + 8, 16 * 3 + 8);
    EXPECT_EQ(image.pixelColor(8, 8), QColor(0, 0, 0));
    // Pixel 14 still lies inside the first cell; pixel 15 is the line between cells.
    EXPECT_EQ(image.pixelColor(14, 14), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 15), background) << "one background line between cells";
    EXPECT_EQ(image.pixelColor(16 + 8, 16 + 8), QColor(255, 255, 255));
    // Cell 63, the last, holds 'x' and paints grey.
    EXPECT_EQ(image.pixelColor(7 * 16 + 8, 7 * 16 + 8), QColor(127, 127, 127));

    // A short text (a peer on the small field) on the large field paints
    // what it has and nothing past it.
    view.SetBoard(QByteArray(30, 'b'), 10);
    const QImage small = view.grab().toImage();
    // With 12-pixel cells sampled, the first cell is black while the fourth cell of the top row
    // stays background. The 30 bytes therefore fill the first three columns of ten and nothing
    // beyond them.
    EXPECT_EQ(small.pixelColor(6, 6), QColor(0, 0, 0));
    EXPECT_EQ(small.pixelColor(3 * 12 + 6, 6), background);

    // The view is a QDialog, so its finished signal tells that the click closed it.
    QSignalSpy finished(&view, &QDialog::finished);
    view.open();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(finished.count(), 1) << "a click closes it";
}

TEST(RemoteBoardTest, EveryByteButEmptyWhiteAndBlackPaintsGrey) {
    TRemoteField view;
    // Every byte value but the empty, white and black letters must paint grey. It is checked at
    // the first cell's centre and near the corner of the last cell, at 7 * 16 + 14 = 126.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (c == '+' || c == 'w' || c == 'b') continue;
        view.SetBoard(QByteArray(64, c), 8);
        const QImage image = view.grab().toImage();
        ASSERT_EQ(image.pixelColor(8, 8), QColor(127, 127, 127)) << "byte " << byte;
        ASSERT_EQ(image.pixelColor(7 * 16 + 14, 7 * 16 + 14), QColor(127, 127, 127))
            << "byte " << byte;
    }
}

TEST(RemoteBoardTest, RemoteSystemNamesThePeerByAReverseLookUp) {
    // What this machine's resolver calls the loopback address (its hosts
    // file normally says "localhost").
    const QString expected = QHostInfo::fromName(QStringLiteral("127.0.0.1")).hostName();
    TIPConfForm form(QString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(form.AddressText(), QStringLiteral("127.0.0.1"));
    // The form looks up the name in the background; up to 30 seconds are allowed for the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.LookedUp(); }, 30000)) << "no answer";
    // A resolver that finds nothing, or gives back the address itself, leaves the host text empty.
    if (expected.isEmpty() || expected == QStringLiteral("127.0.0.1")) {
        EXPECT_EQ(form.HostText(), QString()) << "no name found, none shown";
    } else {
        EXPECT_EQ(form.HostText(), expected);
    }
    // Something that is no address is not looked up.
    TIPConfForm none(QStringLiteral("CALLED"), QString());
    // With an empty address no lookup starts: the form counts as looked up at once and keeps the
    // given name.
    EXPECT_TRUE(none.LookedUp());
    EXPECT_EQ(none.HostText(), QStringLiteral("CALLED"));
}

TEST(RemoteBoardTest, RemoteSystemShowsNameAndAddressAsPlainText) {
    // Name and address come back exactly as given, tags included.
    TIPConfForm form(QStringLiteral("<b>peer</b>"), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Remote system"));
    EXPECT_EQ(form.HostText(), QStringLiteral("<b>peer</b>"));
    EXPECT_EQ(form.AddressText(), QStringLiteral("10.0.0.7"));
}

// Feeds the keys one by one and keeps only the actions they trigger, in order, so a sequence
// matched twice yields two entries.
std::vector<HiddenAction> Type(KeySequenceMatcher& m, const QString& keys) {
    std::vector<HiddenAction> out;
    for (QChar c : keys) {
        const HiddenAction a = m.Feed(c);
        if (a != HiddenAction::None) out.push_back(a);
    }
    return out;
}

TEST(KeySequenceTest, SequencesMatchThroughOtherKeysAndSelectors) {
    using A = std::vector<HiddenAction>;
    const A board{HiddenAction::BoardRequest};
    const A system{HiddenAction::RemoteSystem};
    struct Case {
        const char* keys;
        A expected;
    } const cases[] = {
        {"vmtrqz", board},  // selected from the start
        {"vmtrqzvmtrqz", A{board[0], board[0]}},
        {"vmt12XYrqz", board},  // other keys do not spoil it
        {"VMTRQZ", {}},         // upper case never matches
        {"vmtpvmtrqz", board},  // selector A restarts A
        {"sblqudnkwajx", system},
        {"blqudnkwajx", {}},                // B needs its selector
        {"vmtsblqudnkwajxvmtrqz", system},  // B stays selected after it
        {"sblqupvmtrqz", board},            // back to A
    };
    for (const Case& c : cases) {
        // A fresh matcher for each case, so no progress carries over between them.
        KeySequenceMatcher m;
        EXPECT_EQ(Type(m, QString::fromLatin1(c.keys)), c.expected) << c.keys;
    }
    KeySequenceMatcher m;
    Type(m, QStringLiteral("vmtrqz"));
    // After a full match the matcher's progress is back at 0.
    EXPECT_EQ(m.Matched(), 0);
}

}  // namespace
}  // namespace reversi
