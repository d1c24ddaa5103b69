// Writing and reading the one-letter network messages.
#include "NetMessage.h"

#include "Windows1252.h"

namespace reversi {

// The enumerators' values are these letters, so the cast is valid only for the listed bytes. Any
// other byte yields nothing, and the receive buffer drops it as garbage.
std::optional<NetMessageKind> NetMessageKindOf(char first) {
    switch (first) {
        case 'B':
        case 'A':
        case 'N':
        case 'Y':
        case 'G':
        case 'R':
        case 'M':
        case 'T':
        case 'F':
        case 'D':
            return static_cast<NetMessageKind>(first);
        default:
            return std::nullopt;
    }
}

QByteArray EncodeNetText(const QString& text) { return EncodeWindows1252(text); }

QString DecodeNetText(const QByteArray& bytes) { return DecodeWindows1252(bytes); }

QString OneLineText(const QString& text) {
    QString out = text;
    // This loop goes over UTF-16 code units. The two halves of a surrogate pair are not controls
    // or separators, so they stay as they are.
    for (QChar& c : out) {
        const QChar::Category category = c.category();
        // Controls (tab, CR, LF, the C1 range) and the Unicode line and
        // paragraph separators all break or shift a label's line.
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return out;
}

QByteArray EncodeNetSignal(NetMessageKind kind) { return QByteArray(1, static_cast<char>(kind)); }

// For example, a caller playing black on 10 x 10 named "PC" is written as "BB0PC".
QByteArray EncodeCallRequest(const NetCallRequest& request) {
    QByteArray out;
    out += static_cast<char>(NetMessageKind::CallRequest);
    out += request.callerWhite ? 'W' : 'B';
    out += request.field10 ? '0' : '8';
    out += EncodeNetText(request.callerName.left(MaxComputerName));
    return out;
}

QByteArray EncodeMove(int x, int y) {
    QByteArray out;
    out += static_cast<char>(NetMessageKind::Move);
    // '0' + x gives a digit only for 0 to 9. SendMove checks that range before calling this.
    out += static_cast<char>('0' + x);
    out += static_cast<char>('0' + y);
    return out;
}

QByteArray EncodeChat(const QString& text) {
    return static_cast<char>(NetMessageKind::Chat) + EncodeNetText(text);
}

QByteArray EncodeBoardReply(const QByteArray& boardText) {
    return static_cast<char>(NetMessageKind::BoardReply) + boardText;
}

std::optional<NetCallRequest> DecodeCallRequest(const NetMessage& message) {
    // Only the colour and size bytes are required. A request with exactly two payload bytes
    // decodes with an empty name.
    if (message.kind != NetMessageKind::CallRequest || message.payload.size() < 2) {
        return std::nullopt;
    }
    NetCallRequest request;
    request.callerWhite = message.payload[0] == 'W';
    // Any byte other than '8' means 10 x 10, not only '0'.
    request.field10 = message.payload[1] != '8';
    request.callerName = DecodeNetText(message.payload.mid(2));
    return request;
}

std::optional<NetSquare> DecodeMove(const NetMessage& message) {
    // The payload must be exactly two bytes, both digits. For example, "37" gives x 3 and y 7,
    // while "3a" and "375" give nothing.
    if (message.kind != NetMessageKind::Move || message.payload.size() != 2) return std::nullopt;
    const char cx = message.payload[0], cy = message.payload[1];
    if (cx < '0' || cx > '9' || cy < '0' || cy > '9') return std::nullopt;
    return NetSquare{cx - '0', cy - '0'};
}

}  // namespace reversi
