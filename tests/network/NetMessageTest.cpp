// The messages on the wire byte for byte, and the splitting of a received
// byte stream into them: merged, split at every byte, oversized, unknown.
#include <algorithm>
#include <vector>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "NetMessage.h"
#include "NetReceiveBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace reversi {
namespace {

const QByteArray Board8 =
    QByteArray(27, '+') + "wb" + QByteArray(5, '+') + "bw" + QByteArray(28, '+');

TEST(NetMessageTest, EveryMessageIsWrittenByteForByte) {
    struct Case {
        QByteArray encoded;
        QByteArray expected;
    };
    const Case cases[] = {
        {EncodeCallRequest({true, false, QStringLiteral("BOB")}), "BW8BOB"},
        {EncodeCallRequest({false, true, QString()}), "BB0"},
        // The name is cut to 16 letters; letters outside the code page
        // become "?".
        {EncodeCallRequest({true, true, QStringLiteral("ABCDEFGHIJKLMNOPQRS")}),
         "BW0ABCDEFGHIJKLMNOP"},
        {EncodeNetSignal(NetMessageKind::BusyReply), "A"},
        {EncodeNetSignal(NetMessageKind::RefusalReply), "N"},
        {EncodeNetSignal(NetMessageKind::AcceptReply), "Y"},
        {EncodeNetSignal(NetMessageKind::StartConfirm), "G"},
        {EncodeNetSignal(NetMessageKind::Restart), "R"},
        {EncodeNetSignal(NetMessageKind::BoardRequest), "F"},
        {EncodeMove(3, 5), "M35"},
        {EncodeMove(0, 9), "M09"},
        {EncodeChat(QStringLiteral("Hi!")), "THi!"},
        {EncodeChat(QString()), "T"},
        {EncodeChat(QString::fromUtf8("caf\u00e9 \u263a")), "Tcaf\xe9 ?"},
        {EncodeChat(QStringLiteral("\u201cOK\u201d \u20ac5")),
         "T\x93OK\x94 \x80"
         "5"},
        {EncodeCallRequest({true, false, QStringLiteral("\u0160TEFAN")}), "BW8\x8aTEFAN"},
        {EncodeBoardReply(Board8), "D" + Board8},
    };
    for (const Case& c : cases) EXPECT_EQ(c.encoded, c.expected) << c.expected.constData();
}

TEST(NetMessageTest, CallRequestsAndMovesAreReadAsEveryPeerWritesThem) {
    auto call = [](const char* bytes) {
        return DecodeCallRequest({NetMessageKind::CallRequest, QByteArray(bytes)});
    };
    EXPECT_EQ(call("W8TOM"), (NetCallRequest{true, false, QStringLiteral("TOM")}));
    EXPECT_EQ(call("B0"), (NetCallRequest{false, true, QString()}));
    // Any colour but "W" is black, any size but "8" is 10 x 10.
    EXPECT_EQ(call("x?N"), (NetCallRequest{false, true, QStringLiteral("N")}));
    EXPECT_FALSE(call("W"));
    // A peer's name is kept whole, however long.
    EXPECT_EQ(call("W8<b>12345678901234567890")->callerName,
              QStringLiteral("<b>12345678901234567890"));
    // The name is read in the Western Windows code page.
    EXPECT_EQ(call("W8\x8aT\x80")->callerName, QStringLiteral("\u0160T\u20ac"));

    auto move = [](const char* bytes) {
        return DecodeMove({NetMessageKind::Move, QByteArray(bytes)});
    };
    EXPECT_EQ(move("35"), (NetSquare{3, 5}));
    EXPECT_EQ(move("90"), (NetSquare{9, 0}));
    EXPECT_FALSE(move("3"));
    EXPECT_FALSE(move("A5"));
    EXPECT_FALSE(move("3:"));
    EXPECT_FALSE(move("351"));
}

TEST(NetMessageTest, OneLineTextTurnsLineBreaksAndControlsIntoBlanks) {
    struct Case {
        QString text;
        QString oneLine;
    };
    const Case cases[] = {
        {QStringLiteral("PLAIN NAME"), QStringLiteral("PLAIN NAME")},
        {QStringLiteral("TWO\r\nLINES"), QStringLiteral("TWO  LINES")},
        {QStringLiteral("A\nB\rC\tD"), QStringLiteral("A B C D")},
        {QString(QChar(0)) + QStringLiteral("X") + QChar(0x1B), QStringLiteral(" X ")},
        // A C1 control, as an undefined byte of the code page reads.
        {QStringLiteral("A") + QChar(0x8D) + QStringLiteral("B"), QStringLiteral("A B")},
        {QStringLiteral("A\u2028B\u2029C"), QStringLiteral("A B C")},
        {QStringLiteral("caf\u00e9 \u20ac"), QStringLiteral("caf\u00e9 \u20ac")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneLineText(c.text), c.oneLine) << c.oneLine.toStdString();
}

// One read of the socket: its bytes, and whether it filled the read buffer.
struct Read {
    QByteArray bytes;
    ReadEnd end = ReadEnd::Whole;
};

// Takes every message out after each read, and what is left once the peer
// has hung up after the last.
std::vector<NetMessage> Split(NetReceiveBuffer& buffer, const std::vector<Read>& reads) {
    std::vector<NetMessage> out;
    for (const Read& read : reads) {
        EXPECT_TRUE(buffer.Append(read.bytes, read.end));
        while (auto m = buffer.Next()) out.push_back(*m);
    }
    while (auto m = buffer.Next(true)) out.push_back(*m);
    return out;
}

struct Sample {
    QByteArray bytes;
    NetMessage message;
};

std::vector<Sample> Samples(int n) {
    const QByteArray board = n == 8 ? Board8 : QByteArray(100, 'b');
    return {
        {"A", {NetMessageKind::BusyReply, {}}},
        {"N", {NetMessageKind::RefusalReply, {}}},
        {"Y", {NetMessageKind::AcceptReply, {}}},
        {"G", {NetMessageKind::StartConfirm, {}}},
        {"R", {NetMessageKind::Restart, {}}},
        {"F", {NetMessageKind::BoardRequest, {}}},
        {"M35", {NetMessageKind::Move, "35"}},
        {"D" + board, {NetMessageKind::BoardReply, board}},
        {"BW8HOST", {NetMessageKind::CallRequest, "W8HOST"}},
        {"THello there", {NetMessageKind::Chat, "Hello there"}},
    };
}

bool IsText(const NetMessage& m) {
    return m.kind == NetMessageKind::Chat || m.kind == NetMessageKind::CallRequest;
}

TEST(NetReceiveBufferTest, MessageSplitAfterAReadThatFilledItsBufferComesOutWhole) {
    for (int n : {8, 10}) {
        for (const Sample& s : Samples(n)) {
            for (qsizetype cut = 1; cut < s.bytes.size(); ++cut) {
                NetReceiveBuffer buffer;
                buffer.SetFieldSize(n);
                const auto out =
                    Split(buffer, {{s.bytes.left(cut), ReadEnd::Cut}, {s.bytes.mid(cut)}});
                ASSERT_EQ(out.size(), 1u) << s.bytes.constData() << " cut at " << cut;
                EXPECT_EQ(out[0], s.message) << s.bytes.constData() << " cut at " << cut;
                EXPECT_TRUE(buffer.IsEmpty());
            }
        }
    }
}

TEST(NetReceiveBufferTest, MessageCutShortByTheEndOfItsReadEndsThere) {
    // A read that took all there was is one message (or several, by their
    // lengths): a board left short is taken as it stands, a call request
    // left short is dropped, and the next read starts afresh. A move, whose
    // length does not depend on the peer, is completed by the next read.
    struct Case {
        std::vector<Read> reads;
        std::vector<NetMessage> out;
    };
    const Case cases[] = {
        {{{"M3"}, {"5"}}, {{NetMessageKind::Move, "35"}}},
        {{{"M"}, {"3"}, {"5F"}},
         {{NetMessageKind::Move, "35"}, {NetMessageKind::BoardRequest, {}}}},
        {{{"D" + Board8.left(30)}, {Board8.mid(30)}},
         {{NetMessageKind::BoardReply, Board8.left(30)}}},
        {{{"D+w"}, {"F"}},
         {{NetMessageKind::BoardReply, "+w"}, {NetMessageKind::BoardRequest, {}}}},
        {{{"BW"}, {"M35"}}, {{NetMessageKind::Move, "35"}}},
        {{{"Thi"}, {"M53"}}, {{NetMessageKind::Chat, "hi"}, {NetMessageKind::Move, "53"}}},
    };
    for (const Case& c : cases) {
        NetReceiveBuffer buffer;
        EXPECT_TRUE(Split(buffer, c.reads) == c.out) << c.reads[0].bytes.constData();
        EXPECT_TRUE(buffer.IsEmpty());
    }
}

TEST(NetReceiveBufferTest, TextGoesOnInTheNextReadOnlyWhenItsReadWasCut) {
    // A text split over a read that filled its buffer is one text; split
    // over a read that took all there was, the text ends with that read and
    // the next read is dispatched on its own first letter.
    for (const Sample& s : Samples(8)) {
        if (!IsText(s.message)) continue;
        for (qsizetype cut = 3; cut < s.bytes.size(); ++cut) {
            NetReceiveBuffer joined;
            auto out = Split(joined, {{s.bytes.left(cut), ReadEnd::Cut}, {s.bytes.mid(cut)}});
            ASSERT_EQ(out.size(), 1u) << s.bytes.constData() << " cut at " << cut;
            EXPECT_EQ(out[0], s.message);

            NetReceiveBuffer apart;
            out = Split(apart, {{s.bytes.left(cut)}, {s.bytes.mid(cut)}});
            ASSERT_FALSE(out.empty()) << s.bytes.constData() << " cut at " << cut;
            EXPECT_EQ(out[0], (NetMessage{s.message.kind, s.bytes.mid(1, cut - 1)}));
            EXPECT_TRUE(apart.IsEmpty());
        }
    }
}

TEST(NetReceiveBufferTest, MessageInAReadOfItsOwnIsNeverTakenIntoTheTextBeforeIt) {
    // Every message read on its own after a text read on its own: the text
    // ends with its read; in one read, the text takes the rest.
    for (int n : {8, 10}) {
        for (const Sample& text : Samples(n)) {
            if (!IsText(text.message)) continue;
            for (const Sample& next : Samples(n)) {
                NetReceiveBuffer buffer;
                buffer.SetFieldSize(n);
                auto out = Split(buffer, {{text.bytes}, {next.bytes}});
                ASSERT_EQ(out.size(), 2u)
                    << text.bytes.constData() << " | " << next.bytes.constData();
                EXPECT_EQ(out[0], text.message);
                EXPECT_EQ(out[1], next.message);

                out = Split(buffer, {{text.bytes + next.bytes}});
                ASSERT_EQ(out.size(), 1u);
                EXPECT_EQ(out[0],
                          (NetMessage{text.message.kind, text.message.payload + next.bytes}));
            }
        }
    }
    // Reads already waiting in the buffer keep their bounds.
    NetReceiveBuffer buffer;
    ASSERT_TRUE(buffer.Append("THi!"));
    ASSERT_TRUE(buffer.Append("M53"));
    ASSERT_TRUE(buffer.Append("T"));
    EXPECT_EQ(buffer.Next(), (NetMessage{NetMessageKind::Chat, "Hi!"}));
    EXPECT_EQ(buffer.Next(), (NetMessage{NetMessageKind::Move, "53"}));
    EXPECT_EQ(buffer.Next(), (NetMessage{NetMessageKind::Chat, {}}));
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(NetReceiveBufferTest, MessagesInOneReadComeOutOneByOne) {
    // Every message of fixed length followed by every other message, in one
    // read and cut at every byte of the pair by a read that filled its buffer.
    for (int n : {8, 10}) {
        const auto samples = Samples(n);
        for (const Sample& first : samples) {
            if (IsText(first.message)) continue;  // a text takes all that follows
            for (const Sample& second : samples) {
                const QByteArray both = first.bytes + second.bytes;
                for (qsizetype cut = 0; cut < both.size(); ++cut) {
                    NetReceiveBuffer buffer;
                    buffer.SetFieldSize(n);
                    const auto out =
                        Split(buffer, {{both.left(cut), ReadEnd::Cut}, {both.mid(cut)}});
                    ASSERT_EQ(out.size(), 2u) << both.constData() << " cut at " << cut;
                    EXPECT_EQ(out[0], first.message);
                    EXPECT_EQ(out[1], second.message);
                }
            }
        }
    }
}

TEST(NetReceiveBufferTest, TextWaitsForTheRestOfACutReadAndEndsWithTheStream) {
    NetReceiveBuffer buffer;
    ASSERT_TRUE(buffer.Append("THello", ReadEnd::Cut));
    EXPECT_FALSE(buffer.Next());
    ASSERT_TRUE(buffer.Append(" M35", ReadEnd::Cut));
    EXPECT_FALSE(buffer.Next());
    // The peer hangs up: what came is the whole text.
    EXPECT_EQ(buffer.Next(true), (NetMessage{NetMessageKind::Chat, "Hello M35"}));
    // "T" alone is an empty chat line.
    ASSERT_TRUE(buffer.Append("T"));
    EXPECT_EQ(buffer.Next(), (NetMessage{NetMessageKind::Chat, {}}));
    // A call request too short to carry colour and size is dropped, and the
    // read after it is read.
    ASSERT_TRUE(buffer.Append("BW"));
    ASSERT_TRUE(buffer.Append("M35"));
    EXPECT_EQ(buffer.Next(), (NetMessage{NetMessageKind::Move, "35"}));
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(NetReceiveBufferTest, BoardReplyTakesItsWholeLengthWhateverTheBytes) {
    // Cells of any byte, message letters among them: none starts a message.
    struct Case {
        int n;
        QByteArray cells;
    };
    const Case cases[] = {
        {8, Board8},
        {8, QByteArray(64, 'M')},
        {8, QByteArray(64, 'R')},
        {8, "D" + QByteArray(62, 'x') + "T"},
        {10, QByteArray(100, '\0')},
        {10, QByteArray(50, 'w') + QByteArray(50, 'F')},
    };
    for (const Case& c : cases) {
        NetReceiveBuffer buffer;
        buffer.SetFieldSize(c.n);
        const auto out =
            Split(buffer, {{"D" + c.cells.left(7), ReadEnd::Cut}, {c.cells.mid(7) + "M35"}});
        ASSERT_EQ(out.size(), 2u) << c.cells.toStdString();
        EXPECT_EQ(out[0], (NetMessage{NetMessageKind::BoardReply, c.cells}));
        EXPECT_EQ(out[1], (NetMessage{NetMessageKind::Move, "35"}));
    }
}

TEST(NetReceiveBufferTest, BoardCutShortIsTakenAsItStands) {
    // A peer on the small field answers while we expect the large one: its
    // read is its board, the bytes after it included; a read that filled its
    // buffer waits for the rest, or for the hang-up.
    NetReceiveBuffer buffer;
    buffer.SetFieldSize(10);
    ASSERT_TRUE(buffer.Append("D" + Board8 + "M35"));
    EXPECT_EQ(buffer.Next(), (NetMessage{NetMessageKind::BoardReply, Board8 + "M35"}));
    EXPECT_TRUE(buffer.IsEmpty());
    ASSERT_TRUE(buffer.Append("Dwwb", ReadEnd::Cut));
    EXPECT_FALSE(buffer.Next());
    EXPECT_EQ(buffer.Next(true), (NetMessage{NetMessageKind::BoardReply, "wwb"}));
    // A move cut short by the hang-up is none.
    ASSERT_TRUE(buffer.Append("M3", ReadEnd::Cut));
    EXPECT_FALSE(buffer.Next(true));
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(NetReceiveBufferTest, ManyMessagesComeOutInOrderThroughReadsOfAnySize) {
    // A long stream taken in reads of uneven size, each as large as there is
    // room for: every message comes out once, in order, and the buffer never
    // holds more than its capacity.
    QByteArray stream;
    std::vector<NetMessage> expected;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray move = QByteArray("M") + char('0' + i % 10) + char('0' + i / 10 % 10);
        stream += move + "R" + "D" + Board8;
        expected.push_back({NetMessageKind::Move, move.mid(1)});
        expected.push_back({NetMessageKind::Restart, {}});
        expected.push_back({NetMessageKind::BoardReply, Board8});
    }
    NetReceiveBuffer buffer(1000);
    std::vector<NetMessage> out;
    qsizetype at = 0;
    int read = 0;
    while (at < stream.size() || !buffer.IsEmpty()) {
        const qsizetype size =
            std::min({buffer.Room(), qsizetype(1 + (read++ * 37) % 700), stream.size() - at});
        at += size;
        ASSERT_TRUE(buffer.Append(QByteArrayView(stream).sliced(at - size, size),
                                  at < stream.size() ? ReadEnd::Cut : ReadEnd::Whole));
        ASSERT_LE(buffer.Size(), 1000);
        const std::size_t before = out.size();
        while (auto m = buffer.Next()) out.push_back(*m);
        ASSERT_TRUE(out.size() > before || at < stream.size() || buffer.IsEmpty())
            << "the stream stalls at " << at;
    }
    ASSERT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out == expected);
}

TEST(NetReceiveBufferTest, UnknownFirstByteDropsTheRestOfItsRead) {
    NetReceiveBuffer buffer;
    const QByteArray junks[] = {"x", "m35", QByteArray("\0M35", 4), "ello world", "+wbF"};
    for (const QByteArray& junk : junks) {
        ASSERT_TRUE(buffer.Append(junk));
        EXPECT_FALSE(buffer.Next()) << junk.toStdString();
        EXPECT_TRUE(buffer.IsEmpty()) << junk.toStdString();
    }
    EXPECT_GT(buffer.DroppedBytes(), 0);
    // Reads after the garbage stand: the stream starts afresh with each.
    ASSERT_TRUE(buffer.Append("xyz"));
    ASSERT_TRUE(buffer.Append("M35"));
    EXPECT_EQ(buffer.Next(), (NetMessage{NetMessageKind::Move, "35"}));
    // Garbage that filled its read: the rest of that read goes too.
    ASSERT_TRUE(buffer.Append("zzzM35", ReadEnd::Cut));
    EXPECT_FALSE(buffer.Next());
    ASSERT_TRUE(buffer.Append("M35zz"));
    ASSERT_TRUE(buffer.Append("F"));
    EXPECT_EQ(buffer.Next(), (NetMessage{NetMessageKind::BoardRequest, {}}));
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(NetReceiveBufferTest, MoreThanTheCapacityIsRefusedAndEmptiesTheBuffer) {
    NetReceiveBuffer buffer(100);
    ASSERT_TRUE(buffer.Append("T" + QByteArray(98, 'a')));
    EXPECT_TRUE(buffer.Append("b"));
    EXPECT_EQ(buffer.Size(), 100);
    EXPECT_FALSE(buffer.Append("c"));
    EXPECT_TRUE(buffer.IsEmpty());
    // Whole messages taken as they come never fill it.
    NetReceiveBuffer steady(10);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(steady.Append("M35F"));
        while (steady.Next()) {
        }
    }
    EXPECT_TRUE(steady.IsEmpty());
}

TEST(NetFuzzCorpusTest, EverySeedRunsThroughTheSplitterAndTheLink) {
    const QDir dir(QStringLiteral(NET_FUZZ_CORPUS));
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << NET_FUZZ_CORPUS;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = file.readAll();
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                         static_cast<std::size_t>(data.size())),
                  0)
            << name.toStdString();
    }
}

}  // namespace
}  // namespace reversi
