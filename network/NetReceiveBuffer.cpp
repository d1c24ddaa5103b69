// Cutting the received bytes of a network link into messages.
#include "NetReceiveBuffer.h"

#include <algorithm>

namespace reversi {

NetReceiveBuffer::NetReceiveBuffer(qsizetype capacity) : capacity_(capacity) {}

void NetReceiveBuffer::SetFieldSize(int n) { fieldSize_ = n == 10 ? 10 : 8; }

bool NetReceiveBuffer::Append(QByteArrayView bytes, ReadEnd end) {
    if (skipping_) {
        // The rest of a read that began with garbage.
        dropped_ += bytes.size();
        skipping_ = end == ReadEnd::Cut;
        return true;
    }
    if (bytes.size() > Room()) {
        DropAll();
        dropped_ += bytes.size();
        return false;
    }
    data_.append(bytes);
    if (end == ReadEnd::Whole && !bytes.isEmpty()) readEnds_.push_back(front_ + Size());
    return true;
}

void NetReceiveBuffer::Clear() {
    data_.clear();
    head_ = 0;
    readEnds_.clear();
    skipping_ = false;
}

void NetReceiveBuffer::DropAll() {
    dropped_ += Size();
    front_ += Size();
    Clear();
}

void NetReceiveBuffer::Drop(qsizetype length) {
    dropped_ += length;
    Consume(length);
}

void NetReceiveBuffer::Consume(qsizetype length) {
    head_ += length;
    front_ += length;
    while (!readEnds_.empty() && readEnds_.front() <= front_) readEnds_.pop_front();
    if (head_ >= data_.size()) {
        // Nothing left: the storage is kept for the next read.
        data_.resize(0);
        head_ = 0;
    } else if (head_ >= Size()) {
        // The read part outweighs the rest: moving the rest down costs no
        // more than the bytes taken since the last move.
        data_.remove(0, head_);
        head_ = 0;
    }
}

std::optional<qsizetype> NetReceiveBuffer::RestOfRead(bool streamEnded) const {
    if (!readEnds_.empty()) return readEnds_.front() - front_;
    if (streamEnded) return Size();
    return std::nullopt;
}

std::optional<NetMessage> NetReceiveBuffer::Next(bool streamEnded) {
    // What is dropped on the way leaves the messages of later reads in place.
    while (!IsEmpty()) {
        if (const auto length = FrontLength(streamEnded)) {
            if (*length == 0) return std::nullopt;  // the rest comes in a later read
            const NetMessageKind kind = *NetMessageKindOf(At(0));
            NetMessage message{kind, data_.mid(head_ + 1, *length - 1)};
            Consume(*length);
            return message;
        }
    }
    return std::nullopt;
}

std::optional<qsizetype> NetReceiveBuffer::FrontLength(bool streamEnded) {
    const std::optional<NetMessageKind> kind = NetMessageKindOf(At(0));
    if (!kind) {
        if (const auto rest = RestOfRead(streamEnded)) {
            Drop(*rest);
        } else {
            DropAll();
            skipping_ = true;
        }
        return std::nullopt;
    }
    switch (*kind) {
        case NetMessageKind::Move:
            // A read with less than a move could not have been all of it.
            if (Size() >= 3) return 3;
            if (!streamEnded) return 0;
            DropAll();
            return std::nullopt;
        case NetMessageKind::BoardReply: {
            // The board's length depends on the field the peer plays on: a
            // board that its read leaves short is taken as it stands.
            const qsizetype whole = 1 + qsizetype(fieldSize_) * fieldSize_;
            const auto rest = RestOfRead(streamEnded);
            if (!rest) return Size() >= whole ? whole : 0;  // a cut read: the rest follows
            return std::min(whole, *rest);
        }
        case NetMessageKind::CallRequest:
        case NetMessageKind::Chat: {
            const auto rest = RestOfRead(streamEnded);
            if (!rest) return 0;  // a cut read: the text goes on in the next
            if (*kind == NetMessageKind::CallRequest && *rest < 3) {
                // Too short to say colour and size: not a call request.
                Drop(*rest);
                return std::nullopt;
            }
            return *rest;
        }
        default:
            return 1;
    }
}

}  // namespace reversi
