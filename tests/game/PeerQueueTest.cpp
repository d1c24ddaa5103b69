// The peer's moves through the network session's message parser into the
// game, without a window: quick moves wait in order for the running
// animation and the local pass, each checked on the position it is played
// on, and both sides' boards stay equal.
#include <QByteArray>

#include "GameTestSupport.h"
#include "NetLink.h"
#include "NetReceiveBuffer.h"

namespace reversi {
namespace {

// One side of a link: bytes from the peer go through the receive buffer and
// the link's conversation into the game, as the session hands them over.
class LinkedSide : public NetLinkOutput {
public:
    explicit LinkedSide(GameController& game) : game_(game) {
        link_.StartAsCaller(
            {.callerWhite = true, .field10 = false, .callerName = QStringLiteral("T")});
        link_.Receive({NetMessageKind::AcceptReply, {}});
    }
    // One read of the socket.
    void Read(const QByteArray& bytes) {
        ASSERT_TRUE(buffer_.Append(bytes));
        while (const auto message = buffer_.Next(false)) link_.Receive(*message);
    }
    bool InGame() const { return link_.InGame(); }

    void SendToPeer(const QByteArray&) override {}
    void EndLink(NetLinkEnd) override {}
    void CallRequested(const NetCallRequest&) override {}
    void GameStarted() override {}
    void GameRestarted() override {}
    void MoveReceived(int x, int y) override { game_.PeerMove(x, y); }
    void ChatReceived(const QString&) override {}
    void RemoteBoardReceived(const QByteArray&) override {}

private:
    GameController& game_;
    NetLink link_{*this};
    NetReceiveBuffer buffer_;
};

QByteArray MoveMessage(int square) {
    return QByteArray("M") + char('0' + SquareColumn(square, 8)) + char('0' + SquareRow(square, 8));
}

// A game of two people where white moves A, black B, white must pass and
// black plays C: the moves before A, then A, B and C.
struct PassLine {
    std::vector<std::pair<int, Side>> before;
    int a = 0, b = 0, c = 0;
};

std::optional<PassLine> FindPassLine() {
    for (unsigned seed = 1; seed < 400; ++seed) {
        GameController game;
        View view(game);
        game.SetValues(TwoPlayers());
        game.NewGame();
        std::mt19937 rng(seed);
        std::vector<std::pair<int, Side>> line;
        while (!game.GameOver()) {
            const std::vector<int> legal = LegalSquares(game);
            const Side mover = game.SideToMove();
            const int square = legal[rng() % legal.size()];
            const std::size_t boxes = view.messages.size();
            game.PlayerMove(square);
            line.emplace_back(square, mover);
            const bool whitePassed = view.messages.size() > boxes &&
                                     view.messages.back().event == TurnEvent::Pass &&
                                     mover == Side::Black;
            const std::size_t n = line.size();
            if (whitePassed && n >= 2 && line[n - 2].second == Side::White && !game.GameOver()) {
                PassLine found;
                found.before.assign(line.begin(), line.end() - 2);
                found.a = line[n - 2].first;
                found.b = line[n - 1].first;
                found.c = LegalSquares(game).front();
                game.Stop();
                return found;
            }
        }
        game.Stop();
    }
    return std::nullopt;
}

enum class Arrival { OneRead, TwoReads, SecondDuringTheFirstsAnimation };

class PeerQueueTest : public testing::TestWithParam<Arrival> {
protected:
    void TearDown() override {
        local.Stop();
        peer.Stop();
    }

    GameController local;  // plays white here
    GameController peer;   // the other copy: plays black
    View localView{local};
    View peerView{peer};
    LinkedSide localSide{local};
    LinkedSide peerSide{peer};
};

TEST_P(PeerQueueTest, QuickMovesAfterTheLocalMoveAreAllPlayedInOrder) {
    const auto line = FindPassLine();
    ASSERT_TRUE(line.has_value()) << "no game had white pass after black's move";
    local.StartNetworkGame(/*localBlack=*/false, 8);
    peer.StartNetworkGame(/*localBlack=*/true, 8);
    ASSERT_TRUE(localSide.InGame() && peerSide.InGame());
    // The moves before A: each side plays its own and reads the other's.
    for (const auto& [square, mover] : line->before) {
        GameController& own = mover == Side::White ? local : peer;
        LinkedSide& other = mover == Side::White ? peerSide : localSide;
        ASSERT_TRUE(own.PlayerMove(square));
        other.Read(MoveMessage(square));
    }
    ASSERT_EQ(local.Position(), peer.Position());

    // The local move A animates; meanwhile the peer plays B and C.
    localView.holdAnimations = true;
    ASSERT_TRUE(local.PlayerMove(line->a));
    peerSide.Read(MoveMessage(line->a));
    ASSERT_TRUE(peer.PlayerMove(line->b));
    ASSERT_TRUE(peer.PlayerMove(line->c));
    const QByteArray b = MoveMessage(line->b), c = MoveMessage(line->c);
    switch (GetParam()) {
        case Arrival::OneRead:
            localSide.Read(b + c);
            break;
        case Arrival::TwoReads:
            localSide.Read(b);
            localSide.Read(c);
            break;
        case Arrival::SecondDuringTheFirstsAnimation:
            localSide.Read(b);
            break;
    }
    ASSERT_EQ(localView.moves.size(), line->before.size() + 1) << "a move came over A's animation";
    localView.EndAnimation();
    ASSERT_EQ(localView.moves.size(), line->before.size() + 2) << "B was not played after A";
    EXPECT_EQ(localView.moves.back(), (PlayedMove{line->b, Side::Black}));
    if (GetParam() == Arrival::SecondDuringTheFirstsAnimation) localSide.Read(c);
    // B's animation, then the local side's pass box, then C.
    localView.holdAnimations = false;
    localView.EndAnimation();
    if (localView.messageOpen) localView.CloseMessage();
    if (localView.animating) localView.EndAnimation();
    ASSERT_TRUE(Settle(local));
    ASSERT_EQ(localView.moves.size(), line->before.size() + 3) << "C was lost";
    EXPECT_EQ(localView.moves.back(), (PlayedMove{line->c, Side::Black}));
    EXPECT_EQ(local.Position(), peer.Position()) << "the two boards differ";
    EXPECT_EQ(local.SideToMove(), peer.SideToMove());
    EXPECT_EQ(local.Status().movesStored, peer.Status().movesStored);
}

TEST_P(PeerQueueTest, AnIllegalMoveIsDroppedOnItsTurnAndTheGameGoesOn) {
    local.StartNetworkGame(/*localBlack=*/false, 8);
    localView.holdAnimations = true;
    const int a = LegalSquares(local).front();
    ASSERT_TRUE(local.PlayerMove(a));
    // A corner is no first move for black; then a legal one.
    peer.StartNetworkGame(/*localBlack=*/true, 8);
    peerSide.Read(MoveMessage(a));
    const int legal = LegalSquares(peer).front();
    const QByteArray corner = MoveMessage(SquareIndex(0, 0, 8));
    if (GetParam() == Arrival::OneRead) {
        localSide.Read(corner + MoveMessage(legal));
    } else {
        localSide.Read(corner);
        localSide.Read(MoveMessage(legal));
    }
    localView.holdAnimations = false;
    localView.EndAnimation();
    ASSERT_TRUE(Settle(local));
    ASSERT_EQ(localView.moves.size(), 2U);
    EXPECT_EQ(localView.moves.back(), (PlayedMove{legal, Side::Black}));
    ASSERT_TRUE(peer.PlayerMove(legal));
    EXPECT_EQ(local.Position(), peer.Position());
}

INSTANTIATE_TEST_SUITE_P(Reads, PeerQueueTest,
                         testing::Values(Arrival::OneRead, Arrival::TwoReads,
                                         Arrival::SecondDuringTheFirstsAnimation),
                         [](const testing::TestParamInfo<Arrival>& p) {
                             switch (p.param) {
                                 case Arrival::OneRead:
                                     return "OneRead";
                                 case Arrival::TwoReads:
                                     return "TwoReads";
                                 default:
                                     return "SecondDuringTheFirstsAnimation";
                             }
                         });

}  // namespace
}  // namespace reversi
