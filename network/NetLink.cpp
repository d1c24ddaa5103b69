// The link's conversation: what each received message does in each state.
#include "NetLink.h"

namespace reversi {

NetLink::NetLink(NetLinkOutput& output) : out_(output) {}

// The listening side plays the colour the caller did not take. For example, when a call says
// callerWhite, the caller's LocalBlack is false and the listener's is true.
bool NetLink::LocalBlack() const { return isServer_ ? call_.callerWhite : !call_.callerWhite; }

void NetLink::Send(NetMessageKind kind) { out_.SendToPeer(EncodeNetSignal(kind)); }

void NetLink::StartAsCaller(const NetCallRequest& ownCall) {
    isServer_ = false;
    call_ = ownCall;
    // The name is cut to the same length EncodeCallRequest sends, so Call() matches the bytes on
    // the wire.
    call_.callerName = call_.callerName.left(MaxComputerName);
    // Starting from zero means a board reply left over from an earlier link cannot open a view.
    boardRequests_ = 0;
    state_ = NetLinkState::CallerWaiting;
    out_.SendToPeer(EncodeCallRequest(call_));
}

void NetLink::StartAsListener() {
    isServer_ = true;
    // Holds default terms until the peer's request arrives.
    call_ = NetCallRequest{};
    boardRequests_ = 0;
    state_ = NetLinkState::CalleeWaitingRequest;
}

// isServer_ and call_ are kept, so Call() still reports the last call after the link is gone.
void NetLink::Reset() {
    state_ = NetLinkState::Idle;
    boardRequests_ = 0;
    freshRestart_ = false;
}

void NetLink::Receive(const NetMessage& message) {
    // An idle link ignores every message, chat and board requests included.
    if (state_ == NetLinkState::Idle) return;
    switch (message.kind) {
        case NetMessageKind::CallRequest:
            if (state_ != NetLinkState::CalleeWaitingRequest) return;
            // A request too short to decode leaves the state unchanged, so a later well-formed
            // request is still taken.
            if (const auto request = DecodeCallRequest(message)) {
                call_ = *request;
                state_ = NetLinkState::CalleeDeciding;
                out_.CallRequested(call_);
            }
            return;
        case NetMessageKind::BusyReply:
        case NetMessageKind::RefusalReply:
            // Busy and refusal replies end the link only for a caller still waiting for its
            // answer.
            if (state_ != NetLinkState::CallerWaiting) return;
            state_ = NetLinkState::Idle;
            out_.EndLink(message.kind == NetMessageKind::BusyReply ? NetLinkEnd::PeerBusy
                                                                   : NetLinkEnd::PeerRefused);
            return;
        case NetMessageKind::AcceptReply:
            if (state_ != NetLinkState::CallerWaiting) return;
            // The start confirmation goes out before the owner hears GameStarted. The called side
            // moves from CalleeAccepted into Game only when that confirmation arrives.
            Send(NetMessageKind::StartConfirm);
            state_ = NetLinkState::Game;
            freshRestart_ = false;
            out_.GameStarted();
            return;
        case NetMessageKind::StartConfirm:
            if (state_ != NetLinkState::CalleeAccepted) return;
            state_ = NetLinkState::Game;
            freshRestart_ = false;
            out_.GameStarted();
            return;
        case NetMessageKind::Restart:
            // A run of restarts with no move between is one restart: the
            // ones after the first would put the same new game on the board.
            if (state_ != NetLinkState::Game || freshRestart_) return;
            freshRestart_ = true;
            out_.GameRestarted();
            return;
        case NetMessageKind::Move:
            if (state_ != NetLinkState::Game) return;
            if (const auto square = DecodeMove(message)) {
                freshRestart_ = false;
                out_.MoveReceived(square->x, square->y);
            }
            return;
        // A chat line is taken in any non-idle state, before or during a game.
        case NetMessageKind::Chat:
            out_.ChatReceived(DecodeNetText(message.payload));
            return;
        case NetMessageKind::BoardRequest:
            // A board request is answered in any non-idle state. With no source set, the reply is
            // the bare "D".
            out_.SendToPeer(EncodeBoardReply(boardText_ ? boardText_() : QByteArray()));
            return;
        case NetMessageKind::BoardReply:
            // Only an answer to our own request opens a view.
            if (state_ != NetLinkState::Game || boardRequests_ == 0) return;
            // Each reply uses up one outstanding request. For example, after two requests, a third
            // reply is dropped.
            --boardRequests_;
            out_.RemoteBoardReceived(message.payload);
            return;
    }
}

bool NetLink::LeavesGameAlone(NetMessageKind kind) {
    return kind == NetMessageKind::BoardRequest || kind == NetMessageKind::Chat ||
           kind == NetMessageKind::BoardReply;
}

// A refusal sends "N" and ends the link through the owner. An acceptance sends "Y" and then waits
// in CalleeAccepted for the caller's "G".
bool NetLink::AnswerCall(bool accept) {
    if (state_ != NetLinkState::CalleeDeciding) return false;
    if (accept) {
        Send(NetMessageKind::AcceptReply);
        state_ = NetLinkState::CalleeAccepted;
    } else {
        Send(NetMessageKind::RefusalReply);
        state_ = NetLinkState::Idle;
        out_.EndLink(NetLinkEnd::LocalRefused);
    }
    return true;
}

bool NetLink::SendMove(int x, int y) {
    // The 0 to 9 range keeps each coordinate a single digit for EncodeMove. Whether the square
    // fits the board size is not checked here.
    if (state_ != NetLinkState::Game || x < 0 || x > 9 || y < 0 || y > 9) return false;
    freshRestart_ = false;
    out_.SendToPeer(EncodeMove(x, y));
    return true;
}

bool NetLink::SendRestart() {
    if (state_ != NetLinkState::Game) return false;
    // Once this side has restarted, a restart from the peer that arrives before any move is
    // ignored.
    freshRestart_ = true;
    Send(NetMessageKind::Restart);
    return true;
}

bool NetLink::SendChat(const QString& text) {
    // A chat line may go out in any non-idle state, not only during a game.
    if (!IsUp()) return false;
    out_.SendToPeer(EncodeChat(text));
    return true;
}

bool NetLink::RequestBoard() {
    if (state_ != NetLinkState::Game) return false;
    ++boardRequests_;
    Send(NetMessageKind::BoardRequest);
    return true;
}

}  // namespace reversi
