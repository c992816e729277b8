/*
 * Checks that values survive being written and read back, that damaged messages end in WireError,
 * and that conversions give VB's results. The wire tests write into a QByteArray and read from the
 * same memory, so the buffer has to outlive the reader.
 */
#include "platform/cad/socketwire.h"
#include "platform/cad/variant.h"

#include "common/vbnum.h"

#include <gtest/gtest.h>

using cad::Variant;

namespace {
// The AtEnd check catches a reader that returns the right value but leaves bytes behind, which
// would shift every value after it.
Variant RoundTrip(const Variant& v) {
    QByteArray buf;
    cad::WireWriter(buf).Value(v);
    cad::WireReader r(buf.constData(), buf.size());
    Variant back = r.Value();
    EXPECT_TRUE(r.AtEnd());
    return back;
}
} // namespace

TEST(CadVariant, ValuesCrossTheWireUnchanged) {
    const std::vector<Variant> cases = {
        Variant(),
        Variant::Null(),
        Variant(true),
        Variant(false),
        Variant(0),
        Variant(qint64(-1) << 40),
        Variant(-0.0),
        Variant(1e-300),
        Variant(QString()),
        Variant(QStringLiteral("Città \"àèì\" ✓")),
        Variant(cad::ObjectRef{0x8000010000000001ull, "Application"}),
        Variant(cad::Point3(1.5, -2, 3)),
        Variant(std::vector<Variant>{}),
        Variant(QByteArray("\x00\xff\x01", 3)),
        Variant(std::vector<Variant>{Variant(1), Variant(std::vector<Variant>{Variant("a"), Variant()})}),
    };
    for (const Variant& v : cases) EXPECT_EQ(RoundTrip(v), v) << v.Debug().toStdString();
    // Equality compares objects by id alone, so the class name needs a check of its own.
    EXPECT_EQ(RoundTrip(Variant(cad::ObjectRef{7, "AcDbLine"})).ToObject().type, "AcDbLine");
}

TEST(CadVariant, BrokenMessagesAreRefusedNotRead) {
    QByteArray buf;
    cad::WireWriter(buf).Value(Variant(QStringLiteral("abcdef")));
    // Every cut of a good message is short.
    for (qsizetype n = 0; n < buf.size(); ++n) {
        // The whole value is 11 bytes: type, four of length, six of text. The cuts therefore end
        // before the type, inside the length and inside the text.
        cad::WireReader r(buf.constData(), n);
        EXPECT_THROW(r.Value(), cad::WireError) << n;
    }
    // An array that claims more items than the message holds.
    QByteArray lie;
    cad::WireWriter w(lie);
    w.U8(quint8(Variant::Type::Array));
    w.U32(0xFFFFFFFF);
    // No item follows the count, so the reader has to refuse it before it reserves room for
    // 4294967295 values.
    cad::WireReader r(lie.constData(), lie.size());
    EXPECT_THROW(r.Value(), cad::WireError);
    // Nesting without end.
    QByteArray deep;
    for (int i = 0; i < 100; ++i) {
        cad::WireWriter(deep).U8(quint8(Variant::Type::Array));
        cad::WireWriter(deep).U32(1);
    }
    // The reader stops at the first value that lies inside more than 32 arrays, well before the
    // 100 written here.
    cad::WireReader rd(deep.constData(), deep.size());
    EXPECT_THROW(rd.Value(), cad::WireError);
    // A message length beyond the limit.
    QByteArray frame(5, '\xff');
    // Five bytes are the least that gets the length looked at; a shorter buffer would return 0
    // instead of throwing.
    EXPECT_THROW(cad::wire::CompleteMessage(frame), cad::WireError);
}

TEST(CadVariant, ConversionsFollowVb) {
    EXPECT_EQ(Variant(QStringLiteral("4,5")).ToDouble(), 4.5);
    EXPECT_EQ(Variant(2.5).ToInt(), 2); // halves to even
    EXPECT_EQ(Variant(3.5).ToInt(), 4);
    EXPECT_EQ(Variant(true).ToInt(), -1);
    EXPECT_EQ(Variant().ToString(), "");
    EXPECT_EQ(Variant().UBound(), -1);
    EXPECT_EQ(Variant::Doubles({}).UBound(), -1);
    try {
        Variant(QStringLiteral("abc")).ToDouble();
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::kErrTypeMismatch);
    }
    EXPECT_THROW(Variant(1.0).ToPoint(), vb::Error);
    EXPECT_THROW(Variant::Doubles({1}).ToPoint(), vb::Error);
    EXPECT_EQ(Variant::Doubles({1, 2}).ToPoint(), cad::Point3(1, 2, 0));
}
