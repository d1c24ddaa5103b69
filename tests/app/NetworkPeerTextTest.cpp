// What the peer writes, as the window's player reads it: the caller's name
// and chat lines in the Western Windows code page, the name on one line in
// the request and the caption, the peer's host name on the listening side,
// and the network message boxes centred on the screen.
#include <QHostInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "CallDialog.h"
#include "CallRequestDialog.h"
#include "ChatDialog.h"
#include "DialogPlacement.h"
#include "ModalAnswer.h"
#include "NetTexts.h"
#include "NetworkPlayFixture.h"
#include "RemoteBoardView.h"
#include "WaitUntil.h"
#include "WindowChildren.h"

namespace reversi::nettest {
namespace {

constexpr int LongWait = 30000;

// Whether the outer frame of window stands centred on its screen.
bool FrameCentredOnScreen(const QWidget& window) {
    const QRect screen = window.screen()->geometry();
    const QRect frame = window.frameGeometry();
    return frame.topLeft() == CentredOver(screen, frame.size());
}

// Puts the main window in a corner, so that centred over it and centred on
// the screen differ.
void MoveToCorner(QWidget& form) {
    form.move(0, 0);
    ASSERT_TRUE(WaitUntil([&] { return form.frameGeometry().topLeft() == QPoint(0, 0); }))
        << "the main window did not move";
    const QRect screen = form.screen()->geometry();
    ASSERT_NE(CentredOver(form.frameGeometry(), QSize(200, 100)),
              CentredOver(screen, QSize(200, 100)))
        << "the main window is centred on the screen already";
}

TEST_F(NetworkPlayTest, ACallersNameInTheWindowsCodePageIsShownOnOneLine) {
    // "TWO", a line break, "LINES" and the euro sign as a Windows peer writes it.
    CallAndAccept("BW8TWO\r\nLINES\x80");
    auto* req = Child<TCallReq>(*form_, "CallReq");
    const QString oneLine = QStringLiteral("TWO  LINES\u20AC");
    EXPECT_EQ(req->CallerText(), QLatin1Char('"') + oneLine + QLatin1Char('"'));
    EXPECT_EQ(form_->windowTitle(), Title + QStringLiteral(" + ") + oneLine);
}

TEST_F(NetworkPlayTest, ChatTravelsInTheWindowsCodePageBothWays) {
    CallAndAccept("BW8PEER");
    auto* chat = Child<TSendDlg>(*form_, "SendDlg");
    peer_.Send(
        "T\x93"
        "caf\xe9\x94 5\x80");
    const QString received = QStringLiteral(">>\u201Ccaf\u00E9\u201D 5\u20AC");
    ASSERT_TRUE(WaitUntil([&] { return chat->LogLines().contains(received); }, LongWait))
        << chat->LogLines().join(QLatin1Char('|')).toStdString();
    chat->SetEditText(QStringLiteral("\u0160ach \u2013 \u263A"));
    chat->SendButton()->click();
    EXPECT_EQ(peer_.Read(9), QByteArray("T\x8a"
                                        "ach \x96 ?"));
}

// The window's end of the link to the peer.
QTcpSocket* WindowEnd(TReversiForm& form, const QTcpSocket& peer) {
    for (QTcpSocket* socket : form.NetSession().findChildren<QTcpSocket*>()) {
        if (socket->state() == QAbstractSocket::ConnectedState &&
            socket->peerPort() == peer.localPort())
            return socket;
    }
    return nullptr;
}

TEST_F(NetworkPlayTest, AMoveSentAfterAChatLineInASendOfItsOwnIsPlayed) {
    // The peer (white) says something and plays, as a player who sends a
    // chat line with Enter and clicks at once: the move comes in a send of
    // its own once the line has been read, at once or 5 ms later.
    CallAndAccept("BW8PEER");
    auto* chat = Child<TSendDlg>(*form_, "SendDlg");
    QTcpSocket* windowEnd = WindowEnd(*form_, peer_.socket);
    ASSERT_NE(windowEnd, nullptr);
    for (const int gapMs : {0, 5}) {
        const QString line = QStringLiteral("Hi %1!").arg(gapMs);
        QSignalSpy reads(windowEnd, &QTcpSocket::readyRead);
        peer_.Send("T" + line.toLatin1());
        ASSERT_TRUE(WaitUntil([&] { return reads.count() > 0; })) << "the chat line was not read";
        if (gapMs > 0) QTest::qWait(gapMs);
        const auto [x, y] = peer_.FirstLegal();
        const int before = Game().Status().movesStored;
        peer_.Send(MoveBytes(x, y));
        peer_.Play(x, y);
        ASSERT_TRUE(WaitUntil([&] { return Game().Status().movesStored == before + 1; }, LongWait))
            << "the move " << gapMs << " ms after the chat line was not played; the log: "
            << chat->LogLines().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Game().Position(), peer_.board);
        EXPECT_EQ(chat->LogLines().last(), QStringLiteral(">>") + line);
        chat->reject();
        ASSERT_TRUE(WaitUntil([&] { return !chat->isVisible(); }));
        ASSERT_NO_FATAL_FAILURE(LocalMoves());
    }
}

TEST_F(NetworkPlayTest, AFloodEndsTheLinkAndTheCallRequestWithIt) {
    peer_.socket.connectToHost(QHostAddress(QHostAddress::LocalHost),
                               form_->NetSession().ListeningPort());
    ASSERT_TRUE(peer_.socket.waitForConnected(Wait)) << "the peer did not connect";
    peer_.Send("BW8PEER");
    auto* req = Child<TCallReq>(*form_, "CallReq");
    ASSERT_TRUE(WaitUntil([&] { return req->isVisible(); })) << "no call request dialog";
    // 70 KiB of chat, all waiting in the system before the window reads.
    peer_.socket.write("T" + QByteArray(70 * 1024, 'a'));
    while (peer_.socket.bytesToWrite() > 0) ASSERT_TRUE(peer_.socket.waitForBytesWritten(Wait));
    ASSERT_TRUE(WaitUntil([&] { return !form_->NetSession().IsConnected(); }, LongWait))
        << "the flood did not end the link";
    EXPECT_TRUE(WaitUntil([&] { return !req->isVisible(); }))
        << "the call request outlives its link";
    QMessageBox* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (auto* b : form_->findChildren<QMessageBox*>())
            if (b->isVisible()) box = b;
        return box != nullptr;
    })) << "no message";
    EXPECT_EQ(box->text(), QString::fromLatin1(nettext::PeerFlooded));
    box->close();
}

TEST_F(NetworkPlayTest, TheListeningSideNamesThePeerByAReverseLookUp) {
    const QString expected = QHostInfo::fromName(QStringLiteral("127.0.0.1")).hostName();
    if (expected.isEmpty() || expected == QStringLiteral("127.0.0.1"))
        GTEST_SKIP() << "this machine's resolver has no name for 127.0.0.1";
    CallAndAccept("BW8PEER");
    QTest::keyClicks(form_, QStringLiteral("sblqudnkwajx"));
    TIPConfForm* remote = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            remote = form_->findChild<TIPConfForm*>();
            return remote != nullptr && remote->isVisible();
        },
        LongWait))
        << "no remote-system window";
    ASSERT_TRUE(WaitUntil([&] { return remote->LookedUp(); }, LongWait)) << "no look-up answer";
    EXPECT_EQ(remote->HostText(), expected);
    EXPECT_EQ(remote->AddressText(), QStringLiteral("127.0.0.1"));
    remote->close();
}

TEST_F(NetworkPlayTest, NetworkMessagesStandCentredOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(MoveToCorner(*form_));
    // Outside a network game the hidden sequence says so.
    QTest::keyClicks(form_, QStringLiteral("vmtrqz"));
    const QString notInGame = QString::fromLatin1(nettext::NoNetworkGame);
    QMessageBox* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = MessageBoxWith(*form_, notInGame)) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return box->windowHandle()->isExposed(); }, LongWait));
    EXPECT_TRUE(WaitUntil([&] { return FrameCentredOnScreen(*box); }, LongWait))
        << "at " << box->frameGeometry().x() << "," << box->frameGeometry().y();
    box->accept();

    // The peer's hang-up in a game.
    CallAndAccept("BW8PEER");
    ASSERT_NO_FATAL_FAILURE(MoveToCorner(*form_));
    peer_.socket.abort();
    const QString abandoned = QString::fromLatin1(nettext::PeerAbandoned);
    ASSERT_TRUE(
        WaitUntil([&] { return (box = MessageBoxWith(*form_, abandoned)) != nullptr; }, LongWait));
    ASSERT_TRUE(WaitUntil([&] { return box->windowHandle()->isExposed(); }, LongWait));
    EXPECT_TRUE(WaitUntil([&] { return FrameCentredOnScreen(*box); }, LongWait))
        << "at " << box->frameGeometry().x() << "," << box->frameGeometry().y();
    box->accept();
}

TEST_F(NetworkPlayTest, ThePlainQuestionStandsCentredOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(MoveToCorner(*form_));
    bool centred = false;
    const auto answer = test::ModalAnswer::For<QMessageBox>(
        [&](QMessageBox* box) {
            centred = WaitUntil(
                [&] { return box->windowHandle()->isExposed() && FrameCentredOnScreen(*box); },
                LongWait);
            box->button(QMessageBox::No)->click();
        },
        "the plain question", LongWait);
    EXPECT_FALSE(window_->messages->AskPlain(form_, QString::fromLatin1(nettext::AbortQuestion)));
    EXPECT_TRUE(centred) << "not centred on the screen";
}

}  // namespace
}  // namespace reversi::nettest
