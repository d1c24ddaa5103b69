// Splits the byte stream of a network link into messages. TCP keeps no
// message boundaries, so the buffer cuts by the known length of each kind.
#pragma once

#include <deque>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>

#include "NetMessage.h"

namespace reversi {

// How a read of the socket ended: it took everything that was waiting
// (Whole), or it filled the read buffer, so more of the same data may wait
// behind it (Cut).
enum class ReadEnd { Whole, Cut };

// Each read is taken as the peer's message, and as several where their
// lengths say so: "A", "N", "Y", "G", "R", "F" are one byte, "M" three, "D"
// one plus N x N board characters, whatever those bytes are (none of them is
// read as a message of its own). "B" and "T" carry no length: a text takes
// the rest of its read. A text or a board does not run on past the end of
// its read, so a message the peer sent in a read of its own is never taken
// into the one before it; only a read that was cut (it filled the read
// buffer) goes on in the next. A board that its read leaves short is taken
// as it stands (a peer on the other field size); a read with less than a
// move could not have been all of it, and the next read completes it. A
// byte that names no message at the front is garbage: the rest of its read
// is dropped, and the next read starts afresh.
//
// Taking a message from the front costs nothing but the message: the bytes
// before a read position are given back only once they outweigh the rest.
class NetReceiveBuffer {
public:
    static constexpr qsizetype DefaultCapacity = 64 * 1024;

    explicit NetReceiveBuffer(qsizetype capacity = DefaultCapacity);

    // The field size that sets the length of a board reply: 8 or 10.
    void SetFieldSize(int n);
    int FieldSize() const { return fieldSize_; }

    // Adds the bytes of one read. False, and the buffer emptied, when they
    // would take it over its capacity: the peer floods the link.
    bool Append(QByteArrayView bytes, ReadEnd end = ReadEnd::Whole);

    // The next complete message, or nothing while the front one is still
    // incomplete. streamEnded: the peer has hung up and everything it sent
    // is here, so what stands at the front is all there will be of it.
    std::optional<NetMessage> Next(bool streamEnded = false);

    qsizetype Size() const { return data_.size() - head_; }
    bool IsEmpty() const { return Size() == 0; }
    // How many more bytes Append takes; none once the buffer is full.
    qsizetype Room() const { return capacity_ - Size(); }
    bool IsFull() const { return Room() <= 0; }
    // Bytes dropped so far because they named no message or were malformed.
    qsizetype DroppedBytes() const { return dropped_; }
    void Clear();

private:
    char At(qsizetype i) const { return data_[head_ + i]; }
    // How many bytes are left of the read the front byte came in; nothing
    // while that read was cut and its rest has not come.
    std::optional<qsizetype> RestOfRead(bool streamEnded) const;
    // The length of the complete message at the front; 0 while it waits for
    // a later read; nothing when the front bytes were dropped (garbage, a
    // malformed message).
    std::optional<qsizetype> FrontLength(bool streamEnded);
    // Takes `length` bytes from the front.
    void Consume(qsizetype length);
    void Drop(qsizetype length);
    void DropAll();

    QByteArray data_;
    qsizetype head_ = 0;   // where the unread bytes of data_ begin
    qsizetype front_ = 0;  // the stream position of the first unread byte
    // Stream positions where a whole read ended, in order.
    std::deque<qsizetype> readEnds_;
    // Garbage filled a read: the rest of that read is dropped as it comes.
    bool skipping_ = false;
    qsizetype capacity_;
    int fieldSize_ = 8;
    qsizetype dropped_ = 0;
};

}  // namespace reversi
