// The byte buffer of the feature stream and its primitive encodings: golden
// bytes, round trips, the other byte order, and damaged data.
#include "ZYLSpecNewStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the buffer, so the bytes can be taken in the middle of writing and compared while the
// stream goes on.
Bytes StreamPrimitivesWritten(ZYLSpecNewStream& ioStream) {
  const ZYLSpecStream& buffer = ioStream.GetBuffer();
  return Bytes(buffer.GetBytes(), buffer.GetBytes() + buffer.GetLength());
}

// Each call uses a new stream. Its tables of strings and identifiers start empty, so the bytes
// depend on iWrite alone.
Bytes Write(const std::function<void(ZYLSpecNewStream&)>& iWrite) {
  ZYLSpecNewStream stream;
  stream.StartWrite();
  iWrite(stream);
  return StreamPrimitivesWritten(stream);
}

// Builds a marker followed by the four bytes of a long in the machine's own order, as the stream
// writes it. The expected bytes therefore hold on either kind of machine. With marker 128, 5120
// gives 128, 0, 20, 0, 0 on a little-endian one.
Bytes LongBytes(uint8_t iMarker, int32_t iValue) {
  uint8_t raw[4];
  std::memcpy(raw, &iValue, 4);
  return Bytes{iMarker, raw[0], raw[1], raw[2], raw[3]};
}

// Lays the four words out with the high byte first, whatever the machine's order: 0xA0000001
// becomes A0 00 00 01.
ZYLSpecUuidBytes Uuid(uint32_t iW0, uint32_t iW1, uint32_t iW2, uint32_t iW3) {
  ZYLSpecUuidBytes uuid{};
  const uint32_t words[4] = {iW0, iW1, iW2, iW3};
  for (int w = 0; w < 4; ++w)
    for (int b = 0; b < 4; ++b) uuid[4 * w + b] = static_cast<uint8_t>(words[w] >> (24 - 8 * b));
  return uuid;
}

TEST(StreamBuffer, ReadsPastTheEndCopyNothingAndKeepThePosition) {
  const uint8_t bytes[] = {1, 2, 3};
  ZYLSpecStream stream(bytes, sizeof bytes);
  // 77 is there to be overwritten: a long needs 4 bytes, 3 are left, and the read must neither
  // copy a part nor move.
  int32_t value = 77;
  EXPECT_EQ(stream.ReadLong(value), 0);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(stream.GetPosition(), 0u);
  uint8_t out[3] = {};
  EXPECT_EQ(stream.ReadUChar(out, 3), 1);
  EXPECT_EQ(stream.peek(), -1);
  uint8_t one = 9;
  EXPECT_EQ(stream.ReadUChar(one), 0);
  EXPECT_EQ(one, 9);
  stream.Advance(10);
  // Advance stops at the end: 10 more from position 3 stays at 3.
  EXPECT_EQ(stream.GetPosition(), 3u);
}

TEST(StreamBuffer, GrowsInStepsAndHandsItsBytesOut) {
  ZYLSpecStream stream;
  // Seven bytes more than one step, so a single write has to grow the buffer beyond its first
  // step.
  const Bytes big(ZYLSpecStreamStep + 7, 0xAB);
  stream.WriteUChar(big.data(), static_cast<uint32_t>(big.size()));
  stream.WriteLong(-2);
  // A long in the raw buffer takes four bytes and no marker; the compact form belongs to
  // ZYLSpecNewStream.
  EXPECT_EQ(stream.GetLength(), big.size() + 4);
  std::unique_ptr<uint8_t[]> out = stream.GiveBuffer();
  ASSERT_NE(out, nullptr);
  // The last byte of the block, which lies beyond the first step; it shows that growing kept the
  // contents.
  EXPECT_EQ(out[ZYLSpecStreamStep + 6], 0xAB);
  // GiveBuffer passes ownership to the caller, and the stream keeps no pointer to the bytes.
  EXPECT_EQ(stream.GetBytes(), nullptr);
}

TEST(StreamBuffer, ConversionReversesLongsAndDoublesOnly) {
  ZYLSpecStream writer;
  writer.WriteLong(0x01020304);
  writer.WriteDouble(2.5);
  writer.WriteUChar(0x11);
  Bytes bytes(writer.GetBytes(), writer.GetBytes() + writer.GetLength());
  // The values lie without padding: the long in bytes 0 to 3, the double in 4 to 11, the single
  // byte at 12. The last one is not reversed, as conversion must leave it alone.
  std::reverse(bytes.begin(), bytes.begin() + 4);
  std::reverse(bytes.begin() + 4, bytes.begin() + 12);
  ZYLSpecStream reader(bytes.data(), static_cast<uint32_t>(bytes.size()));
  reader.SetConversion(1);
  int32_t l = 0;
  double d = 0;
  uint8_t b = 0;
  ASSERT_TRUE(reader.ReadLong(l) && reader.ReadDouble(d) && reader.ReadUChar(b));
  EXPECT_EQ(l, 0x01020304);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(b, 0x11);
}

struct IntCase {
  int32_t _value;
  Bytes _bytes;
};

TEST(StreamPrimitives, IntegerFormGoldenBytesAndRoundTrip) {
  // Values 0 to 79 take one byte, 129 plus the value, so 79 gives 208. Up to 5119 the first byte
  // is 209 plus the value divided by 256, the second the remainder: 5119 is 19 * 256 + 255 and
  // gives 228, 255. 5120 would need 229, which is outside the form, so it goes as marker 128 and
  // four bytes. Negative values do so too.
  const IntCase cases[] = {{0, {129}},       {79, {208}},
                           {80, {209, 80}},  {5119, {228, 255}},
                           {5120, LongBytes(128, 5120)}, {-1, LongBytes(128, -1)},
                           {INT32_MIN, LongBytes(128, INT32_MIN)}};
  for (const IntCase& c : cases) {
    const Bytes bytes = Write([&](ZYLSpecNewStream& s) { s.WriteInt(c._value); });
    EXPECT_EQ(bytes, c._bytes) << c._value;
    ZYLSpecNewStream reader;
    reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(reader.ReadInt(), c._value);
    // ReadInt also answers -1 on failure, so for the case -1 just the error code tells a value
    // from an error.
    EXPECT_EQ(reader.GetErrorCode(), 0);
    EXPECT_EQ(reader.GetBuffer().GetRemaining(), 0u);
  }
}

TEST(StreamPrimitives, IntegerBytesOutOfTheFormGiveCode25) {
  // The form uses the bytes 128 to 228. 127 and 229 are its neighbours on either side.
  for (int x : {0, 64, 127, 229, 254, 255}) {
    const uint8_t byte = static_cast<uint8_t>(x);
    ZYLSpecNewStream reader;
    reader.StartRead(&byte, 1);
    EXPECT_EQ(reader.ReadInt(), -1) << x;
    EXPECT_EQ(reader.GetErrorCode(), ZYLSpecStreamIntRange) << x;
    EXPECT_EQ(reader.GetBuffer().GetRemaining(), 0u) << "the byte stays consumed";
  }
}

TEST(StreamPrimitives, RealsWithMarkers) {
  struct RealCase {
    double _value;
    size_t _size;
  };
  // 0.0, 1.0 and -1.0 have a marker of their own and take one byte. Other values take a marker and
  // the 8 bytes of the double, 9 in all.
  const RealCase cases[] = {{0.0, 1}, {1.0, 1}, {-1.0, 1}, {-0.0, 1}, {2.5, 9}, {NAN, 9}, {-1e300, 9}};
  for (const RealCase& c : cases) {
    const Bytes bytes = Write([&](ZYLSpecNewStream& s) { s.WriteDouble(c._value); });
    EXPECT_EQ(bytes.size(), c._size) << c._value;
    ZYLSpecNewStream reader;
    reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
    const double back = reader.ReadDouble();
    if (std::isnan(c._value)) {
      // NaN equals nothing, so no short marker can match it and it is written in full. The value
      // read is tested with isnan for the same reason.
      EXPECT_EQ(bytes[0], ZYLSpecRealFull);
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(back, c._value);
      // -0.0 compares equal to 0.0 and so takes the marker of zero, which loses the sign.
      // EXPECT_EQ cannot see that difference; signbit can. The second condition lets -1.0 and
      // -1e300 keep their sign.
      EXPECT_FALSE(std::signbit(back) && c._value == 0.0) << "-0.0 reads back as +0.0";
    }
  }
  EXPECT_EQ(Write([](ZYLSpecNewStream& s) { s.WriteDouble(0.0); }), Bytes{232});
  EXPECT_EQ(Write([](ZYLSpecNewStream& s) { s.WriteDouble(1.0); }), Bytes{231});
  EXPECT_EQ(Write([](ZYLSpecNewStream& s) { s.WriteDouble(-1.0); }), Bytes{233});
  // Any other marker reads as 0.0 without an error.
  const uint8_t other = 240;
  ZYLSpecNewStream reader;
  reader.StartRead(&other, 1);
  EXPECT_EQ(reader.ReadDouble(), 0.0);
  EXPECT_EQ(reader.GetErrorCode(), 0);
}

TEST(StreamPrimitives, StringsAreWrittenOnceThenByNumber) {
  ZYLSpecNewStream writer;
  writer.StartWrite();
  writer.WriteString(ZYLUnicodeString(""));
  EXPECT_EQ(StreamPrimitivesWritten(writer), Bytes{1}) << "an empty string is its length";
  // An empty string gets no number, so it does not shift the numbers of the strings after it.
  EXPECT_EQ(writer.GetStringCount(), 0u);
  writer.WriteString(ZYLUnicodeString("Pad"));
  writer.WriteString(ZYLUnicodeString("Pad"));
  writer.WriteString(ZYLUnicodeString("\xC3\xA9t\xC3\xA9"));  // 5 UTF-8 bytes
  // A new string is its length plus one and then its bytes: "Pad" gives 4. The second "Pad" is 51
  // plus its number 1, hence 52. The length counts bytes, not characters: the last string has
  // three characters but gives 6 for its 5 bytes.
  const Bytes expected{1, 4, 'P', 'a', 'd', 52, 6, 0xC3, 0xA9, 't', 0xC3, 0xA9};
  EXPECT_EQ(StreamPrimitivesWritten(writer), expected);

  const Bytes bytes = StreamPrimitivesWritten(writer);
  ZYLSpecNewStream reader;
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  ZYLUnicodeString s[4];
  for (ZYLUnicodeString& one : s) reader.ReadString(one);
  EXPECT_EQ(reader.GetErrorCode(), 0);
  EXPECT_EQ(s[0].Std(), "");
  EXPECT_EQ(s[1].Std(), "Pad");
  EXPECT_EQ(s[2].Std(), "Pad");
  EXPECT_EQ(s[3].Std(), "\xC3\xA9t\xC3\xA9");
}

TEST(StreamPrimitives, The203rdStringIndexTakesFiveBytes) {
  ZYLSpecNewStream writer;
  writer.StartWrite();
  // The strings all differ, so the i-th one gets the number i.
  for (int i = 1; i <= 203; ++i) writer.WriteString(ZYLUnicodeString(std::to_string(i).c_str()));
  const uint32_t before = writer.GetBuffer().GetLength();
  writer.WriteString(ZYLUnicodeString("202"));
  // Number 202 still fits in one byte, 51 + 202 = 253. The next would be 254, which is not a valid
  // string marker.
  EXPECT_EQ(writer.GetBuffer().GetLength() - before, 1u);
  writer.WriteString(ZYLUnicodeString("203"));
  const Bytes all = StreamPrimitivesWritten(writer);
  // From 203 on a number is written as marker 50 and a long.
  EXPECT_EQ(Bytes(all.end() - 5, all.end()), LongBytes(50, 203));
  ZYLSpecNewStream reader;
  reader.StartRead(all.data(), static_cast<uint32_t>(all.size()));
  ZYLUnicodeString s;
  // 203 new strings and two repeats make 205 reads. The last one leaves "203" in s.
  for (int i = 0; i < 205; ++i) reader.ReadString(s);
  EXPECT_EQ(reader.GetErrorCode(), 0);
  EXPECT_EQ(s.Std(), "203");
}

TEST(StreamPrimitives, BinaryBlocks) {
  Bytes sixteen(16), twentyThree(23);
  for (size_t i = 0; i < twentyThree.size(); ++i) twentyThree[i] = static_cast<uint8_t>(i);
  // A small block is marked by 230 plus its size, so 16 gives 246. The block of 23 below takes
  // marker 229 and its size as a long.
  Bytes expected{246};
  expected.insert(expected.end(), sixteen.begin(), sixteen.end());
  EXPECT_EQ(Write([&](ZYLSpecNewStream& s) { s.WriteBinary(sixteen.data(), 16); }), expected);
  expected = LongBytes(229, 23);
  expected.insert(expected.end(), twentyThree.begin(), twentyThree.end());
  const Bytes bytes = Write([&](ZYLSpecNewStream& s) { s.WriteBinary(twentyThree.data(), 23); });
  EXPECT_EQ(bytes, expected);
  ZYLSpecNewStream reader;
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  uint32_t size = 0;
  // ReadBinary hands back a pointer and sets the size. The pointer is not freed here, and the
  // bytes are copied out for the comparison.
  const uint8_t* back = reader.ReadBinary(size);
  ASSERT_EQ(size, 23u);
  EXPECT_EQ(Bytes(back, back + size), twentyThree);
}

TEST(StreamPrimitives, IdentifiersShrinkOnceTheirWordsAreKnown) {
  ZYLSpecNewStream writer;
  writer.StartWrite();
  std::vector<ZYLSpecUuidBytes> written;
  // Writes an identifier, remembers it for reading back, and returns how many bytes it took.
  auto put = [&](const ZYLSpecUuidBytes& iUuid) {
    const uint32_t before = writer.GetBuffer().GetLength();
    writer.WriteUuid(iUuid);
    written.push_back(iUuid);
    return writer.GetBuffer().GetLength() - before;
  };
  EXPECT_EQ(put(Uuid(0xA0000001, 0xB0000001, 7200 + 5, 123)), 18u) << "254, 246 and the 16 bytes";
  // The short form is one code byte and an integer of at most five bytes, hence the limit of 6.
  EXPECT_LE(put(Uuid(0xA0000001, 0xB0000001, 7200 + 9, 999999)), 6u) << "only the fourth word differs";
  // Three more first words beside 0xA0000001 bring the number of known ones to four. The second
  // word stays the same throughout.
  for (uint32_t w0 = 2; w0 <= 4; ++w0) put(Uuid(0xA0000000 + w0, 0xB0000001, 7200, 1));
  EXPECT_LE(put(Uuid(0xA0000004, 0xB0000001, 7201, 2)), 6u) << "the fourth first word";
  EXPECT_EQ(put(Uuid(0xA0000005, 0xB0000001, 7200, 1)), 18u) << "the fifth first word";
  // The word is known by now, but the code byte has room for four positions. Repeating the
  // identifier does not make it shorter.
  EXPECT_EQ(put(Uuid(0xA0000005, 0xB0000001, 7200, 1)), 18u) << "position 5 stays out of the code byte";
  // Words the short form would change go in full, and come back unchanged.
  put(Uuid(0xA0000001, 0xB0000001, 0x80000000u, 5));
  // The same third word was written just before, so full size here comes from its value and not
  // from a word seen for the first time.
  EXPECT_EQ(put(Uuid(0xA0000001, 0xB0000001, 0x80000000u, 6)), 18u) << "third word 2^31";
  EXPECT_EQ(put(Uuid(0xA0000001, 0xB0000001, 7200, 1000000)), 18u) << "fourth word 10^6";
  // 999999 is the largest fourth word the short form takes. A v this large is negative as a signed
  // long, and negative integers need marker 128 and four bytes; with the code byte that makes 6.
  EXPECT_EQ(put(Uuid(0xA0000001, 0xB0000001, 7200 + 3599, 999999)), 6u) << "v >= 2^31 takes five bytes";

  const Bytes bytes = StreamPrimitivesWritten(writer);
  ZYLSpecNewStream reader;
  reader.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The identifiers must be read in the order of writing, because the reader builds its tables
  // from what it has already read.
  for (const ZYLSpecUuidBytes& expected : written) {
    ZYLSpecUuidBytes back{};
    ASSERT_EQ(reader.ReadUuid(back), 1) << reader.GetErrorCode();
    EXPECT_EQ(back, expected);
  }
  EXPECT_EQ(reader.GetBuffer().GetRemaining(), 0u);
  // The tables of both sides must grow alike. If they did not, a later position would point to
  // another word.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(reader.GetUuidTableSize(t), writer.GetUuidTableSize(t));
}

TEST(StreamPrimitives, TheOtherByteOrderReadsTheSameLongsAndReals) {
  // A stream as a writer of the other byte order makes it: longs and
  // doubles reversed, bytes and blocks as they are.
  const Bytes block{1, 2, 3, 4};
  Bytes other = LongBytes(128, 0x12345678);
  // Leaves the marker in front and reverses the four bytes of the long.
  std::reverse(other.begin() + 1, other.end());
  other.push_back(ZYLSpecRealFull);
  double real = -3.25;
  uint8_t raw[8];
  std::memcpy(raw, &real, 8);
  std::reverse(raw, raw + 8);
  other.insert(other.end(), raw, raw + 8);
  other.push_back(234);  // a block of 4
  other.insert(other.end(), block.begin(), block.end());
  ZYLSpecNewStream reader;
  reader.StartRead(other.data(), static_cast<uint32_t>(other.size()));
  // Conversion is switched on before the first read, since it acts on the longs and doubles read
  // after it.
  reader.GetBuffer().SetConversion(1);
  EXPECT_EQ(reader.ReadInt(), 0x12345678);
  EXPECT_EQ(reader.ReadDouble(), -3.25);
  uint32_t size = 0;
  const uint8_t* back = reader.ReadBinary(size);
  ASSERT_EQ(size, 4u);
  EXPECT_EQ(Bytes(back, back + 4), block);
}

// Damaged data: every read fails with a code, never past the end.
struct HostileCase {
  const char* _what;
  Bytes _bytes;
  // Does the read and checks what it returns or leaves in its arguments. The error code is
  // compared afterwards in the loop.
  std::function<void(ZYLSpecNewStream&)> _read;
  int _code;
};

TEST(StreamPrimitives, DamagedDataGivesAnErrorCode) {
  // A failed ReadString must leave the caller's text as it was.
  auto readString = [](ZYLSpecNewStream& s) {
    ZYLUnicodeString text("kept");
    s.ReadString(text);
    EXPECT_EQ(text.Std(), "kept");
  };
  // A failed ReadBinary gives null and sets the size to 0, so a caller that looks at the size
  // alone finds nothing to read.
  auto readBinary = [](ZYLSpecNewStream& s) {
    uint32_t size = 7;
    EXPECT_EQ(s.ReadBinary(size), nullptr);
    EXPECT_EQ(size, 0u);
  };
  auto readUuid = [](ZYLSpecNewStream& s) {
    ZYLSpecUuidBytes uuid{};
    EXPECT_EQ(s.ReadUuid(uuid), 0);
  };
  // Marker 0 starts a string whose length is a long, and 229 a block whose size is one. 52 asks
  // for string 1 of an empty table. In 254, 245 the block has its 15 bytes (230 + 15), but an
  // identifier needs 16. The count of 1000000 is a valid integer, refused because no data follows
  // it.
  const HostileCase cases[] = {
      {"string length beyond the data", LongBytes(0, INT32_MAX), readString, ZYLSpecStreamBeyondData},
      {"negative string length", LongBytes(0, -5), readString, ZYLSpecStreamBeyondData},
      {"string index beyond the table", {52}, readString, ZYLSpecStreamBadPosition},
      {"string marker 254", {254}, readString, ZYLSpecStreamBadString},
      {"string from nothing", {}, readString, ZYLSpecStreamBadString},
      {"block size beyond the data", LongBytes(229, 1 << 30), readBinary, ZYLSpecStreamBeyondData},
      {"negative block size", LongBytes(229, -1), readBinary, ZYLSpecStreamBeyondData},
      {"identifier of 15 bytes", Bytes{254, 245, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, readUuid,
       ZYLSpecStreamBeyondData},
      {"short identifier with empty tables", {129, 0}, readUuid, ZYLSpecStreamBadPosition},
      {"count beyond the data", LongBytes(128, 1000000), [](ZYLSpecNewStream& s) { EXPECT_EQ(s.ReadCount(), -1); },
       ZYLSpecStreamBeyondData},
  };
  for (const HostileCase& c : cases) {
    ZYLSpecNewStream reader;
    // For the empty case data() may be null, which goes together with size 0.
    reader.StartRead(c._bytes.data(), static_cast<uint32_t>(c._bytes.size()));
    c._read(reader);
    EXPECT_EQ(reader.GetErrorCode(), c._code) << c._what;
    // Once failed, reads do nothing more.
    EXPECT_EQ(reader.ReadInt(), -1) << c._what;
    // The first error stays. ReadInt failing on a broken stream must not replace the code with its
    // own.
    EXPECT_EQ(reader.GetErrorCode(), c._code) << c._what;
  }
}

TEST(StreamPrimitives, EveryTruncatedPrefixIsRefused) {
  ZYLSpecNewStream writer;
  writer.StartWrite();
  // The values are chosen to meet different forms: 5000 in two bytes (228, 136), -7 in five, a
  // full real, a string in full and by number, a block of 30 with a long size, an identifier in
  // full and then with just its fourth word changed. The prefixes thus end inside each of them.
  writer.WriteInt(5000);
  writer.WriteInt(-7);
  writer.WriteDouble(0.125);
  writer.WriteString(ZYLUnicodeString("Sketch"));
  writer.WriteString(ZYLUnicodeString("Sketch"));
  const Bytes block(30, 7);
  writer.WriteBinary(block.data(), 30);
  writer.WriteUuid(Uuid(1, 2, 3, 4));
  writer.WriteUuid(Uuid(1, 2, 3, 5));
  const Bytes bytes = StreamPrimitivesWritten(writer);
  // Reads on without checking in between. This works because a failed stream ignores further reads
  // and keeps its first code, so one look at the end is enough.
  auto readAll = [](ZYLSpecNewStream& s) {
    s.ReadInt();
    s.ReadInt();
    s.ReadDouble();
    ZYLUnicodeString text;
    s.ReadString(text);
    s.ReadString(text);
    uint32_t size = 0;
    s.ReadBinary(size);
    ZYLSpecUuidBytes uuid{};
    s.ReadUuid(uuid);
    s.ReadUuid(uuid);
  };
  {
    // The whole stream must read without error first. Otherwise the failures below would prove
    // nothing about the missing bytes.
    ZYLSpecNewStream whole;
    whole.StartRead(bytes.data(), static_cast<uint32_t>(bytes.size()));
    readAll(whole);
    EXPECT_EQ(whole.GetErrorCode(), 0);
  }
  for (size_t n = 0; n < bytes.size(); ++n) {
    // An exact-size heap copy: ASan reports any read past its end.
    std::unique_ptr<uint8_t[]> prefix(new uint8_t[n ? n : 1]);
    std::memcpy(prefix.get(), bytes.data(), n);
    ZYLSpecNewStream reader;
    // The reader is told n, not the allocated size. For n = 0 one byte is allocated, but it does
    // not count as data.
    reader.StartRead(prefix.get(), static_cast<uint32_t>(n));
    readAll(reader);
    EXPECT_NE(reader.GetErrorCode(), 0) << "prefix of " << n << " bytes";
  }
}

}  // namespace
