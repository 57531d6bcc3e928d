/*
 * Checks the binary stream by writing one fixed sequence of values and reading it back. WriteAll
 * supplies that sequence to the first two tests, so their reads must follow its order and types
 * exactly: the bytes are consumed one after another. The first test covers the intact data, the
 * second cuts it at each possible length, and the third puts a read limit inside a longer record.
 * A change to WriteAll therefore means changing the expected size, the reads of the first test and
 * the numbered steps of the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ZYLMathStream.h"
#include "ZYLMathTransformation.h"

namespace {

// One value of each kind, in a fixed order.
void WriteAll(ZYLMathStream& s) {
  s.WriteUChar(0xAB);
  s.WriteShort(-2);
  s.WriteLong(-123456789);
  s.WriteULong(0xFEDCBA98u);
  s.WriteLongLong(-(int64_t(1) << 40));
  s.WriteDouble(-0.1);
  s.WritePoint(ZYLMathPoint(1, 2, 3));
  s.WriteVector(ZYLMathVector(-4, 5, -6));
  s.WriteBox(ZYLMathBox(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 2, 3)));
  // An empty box takes the same 48 bytes as a filled one, and it must still be empty when read
  // back.
  s.WriteBox(ZYLMathBox());
  s.WriteTransformation(ZYLMathTransformation(2.0, ZYLMathPoint(1, 1, 1)));
  // The array goes out as bare elements, 3 * 2 = 6 bytes with no count in front, so the reader has
  // to know the length. 300 does not fit in one byte, which makes both bytes of an element matter.
  const int16_t shorts[3] = {1, -1, 300};
  s.WriteShort(shorts, 3);
}

}  // namespace

TEST(ZYLMathStream, RoundTripIsExactAndLittleEndian) {
  ZYLMathStream w;
  WriteAll(w);
  // One term for each write in WriteAll, 273 bytes in total. The sum leaves no room for padding or
  // type tags between values.
  EXPECT_EQ(w.GetSize(), 1u + 2 + 4 + 4 + 8 + 8 + 24 + 24 + 48 + 48 + 96 + 6);
  // Offset 3 is where the long begins, after 1 byte for the unsigned char and 2 for the short.
  EXPECT_EQ(w.GetData()[3], 0xEB);  // -123456789 = 0xF8A432EB, low byte first

  ZYLMathStream r(w.GetData(), w.GetSize());
  uint8_t c;
  int16_t s;
  int32_t l;
  uint32_t ul;
  int64_t ll;
  double d;
  ZYLMathPoint p;
  ZYLMathVector v;
  ZYLMathBox b1, b2;
  ZYLMathTransformation t;
  int16_t shorts[3];
  EXPECT_EQ(r.ReadUChar(c), S_OK);
  EXPECT_EQ(r.ReadShort(s), S_OK);
  EXPECT_EQ(r.ReadLong(l), S_OK);
  EXPECT_EQ(r.ReadULong(ul), S_OK);
  EXPECT_EQ(r.ReadLongLong(ll), S_OK);
  EXPECT_EQ(r.ReadDouble(d), S_OK);
  EXPECT_EQ(r.ReadPoint(p), S_OK);
  EXPECT_EQ(r.ReadVector(v), S_OK);
  EXPECT_EQ(r.ReadBox(b1), S_OK);
  EXPECT_EQ(r.ReadBox(b2), S_OK);
  EXPECT_EQ(r.ReadTransformation(t), S_OK);
  EXPECT_EQ(r.ReadShort(shorts, 3), S_OK);
  EXPECT_EQ(c, 0xAB);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(l, -123456789);
  EXPECT_EQ(ul, 0xFEDCBA98u);
  EXPECT_EQ(ll, -(int64_t(1) << 40));
  EXPECT_EQ(d, -0.1);
  EXPECT_EQ(p, ZYLMathPoint(1, 2, 3));
  EXPECT_EQ(v, ZYLMathVector(-4, 5, -6));
  EXPECT_EQ(b1, ZYLMathBox(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 2, 3)));
  EXPECT_TRUE(b2.IsEmpty());
  EXPECT_EQ(t, ZYLMathTransformation(2.0, ZYLMathPoint(1, 1, 1)));
  EXPECT_EQ(shorts[2], 300);
  // Nothing left over shows that the reads consumed exactly what the writes produced.
  EXPECT_EQ(r.GetRemainingSize(), 0u);
  EXPECT_FALSE(r.HasFailed());
}

TEST(ZYLMathStream, TruncatedDataFailsWithoutReadingPastTheEnd) {
  ZYLMathStream w;
  WriteAll(w);
  // Every cut of the data: reads fail at the cut, never past it, and the
  // stream says so.
  for (size_t cut = 0; cut < w.GetSize(); ++cut) {
    // The copy holds exactly cut bytes, so the stream gets a buffer that really ends there rather
    // than a shorter view of the full data.
    std::vector<uint8_t> part(w.GetData(), w.GetData() + cut);
    ZYLMathStream r(part.data(), part.size());
    ZYLMathPoint p(9, 9, 9);
    ZYLMathBox b(ZYLMathPoint(), ZYLMathPoint(1, 1, 1));
    ZYLMathTransformation t(ZYLMathVector(1, 1, 1));
    int64_t ll = 5;
    int16_t shorts[3] = {7, 7, 7};
    uint8_t c;
    int16_t s;
    int32_t l;
    uint32_t ul;
    double d;
    ZYLMathVector v;
    ZYLMathBox b2;
    HRESULT hr = S_OK;
    // The steps mirror the order of WriteAll. With cut 5, steps 0 and 1 use 3 bytes, then step 2
    // needs 4 where 2 are left, so it fails and the position stays at 3.
    for (auto step : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
      const size_t before = r.GetCurrentPosition();
      switch (step) {
        case 0: hr = r.ReadUChar(c); break;
        case 1: hr = r.ReadShort(s); break;
        case 2: hr = r.ReadLong(l); break;
        case 3: hr = r.ReadULong(ul); break;
        case 4: hr = r.ReadLongLong(ll); break;
        case 5: hr = r.ReadDouble(d); break;
        case 6: hr = r.ReadPoint(p); break;
        case 7: hr = r.ReadVector(v); break;
        case 8: hr = r.ReadBox(b); break;
        case 9: hr = r.ReadBox(b2); break;
        case 10: hr = r.ReadTransformation(t); break;
        case 11: hr = r.ReadShort(shorts, 3); break;
      }
      if (FAILED(hr)) {
        // A failed read consumes nothing, not even for a value made of several doubles such as a
        // box.
        EXPECT_EQ(r.GetCurrentPosition(), before);
        break;
      }
    }
    // The last read ends at byte 273 and the longest cut is 272, so each cut has to make some step
    // fail.
    EXPECT_EQ(hr, E_FAIL) << "cut " << cut;
    EXPECT_TRUE(r.HasFailed());
    EXPECT_LE(r.GetCurrentPosition(), cut);
  }
  // Outputs of a failed read are defined.
  ZYLMathStream empty;
  ZYLMathBox b(ZYLMathPoint(), ZYLMathPoint(1, 1, 1));
  ZYLMathTransformation t(ZYLMathVector(1, 1, 1));
  int32_t l = 5;
  int16_t shorts[2] = {7, 7};
  EXPECT_EQ(empty.ReadBox(b), E_FAIL);
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(empty.ReadTransformation(t), E_FAIL);
  EXPECT_TRUE(t.IsIdentity());
  EXPECT_EQ(empty.ReadLong(l), E_FAIL);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(empty.ReadShort(shorts, 2), E_FAIL);
  EXPECT_EQ(shorts[1], 0);
  // An empty array read needs no memory.
  EXPECT_EQ(empty.ReadShort(nullptr, 0), S_OK);
}

TEST(ZYLMathStream, ReadLimitBoundsARecord) {
  ZYLMathStream w;
  w.WriteLong(1);
  w.WriteLong(2);
  ZYLMathStream r(w.GetData(), w.GetSize());
  // The limit falls exactly at the end of the first long: that read may reach it, while the next
  // would need bytes 4 to 7.
  r.SetReadLimit(4);
  int32_t a = 0, b = 0;
  EXPECT_EQ(r.ReadLong(a), S_OK);
  EXPECT_EQ(r.ReadLong(b), E_FAIL);
  EXPECT_EQ(r.SetCurrentPosition(8), E_FAIL);
  r.SetReadLimit(100);  // clamped to the data
  EXPECT_EQ(r.GetReadLimit(), 8u);
  // The failed read left the position at 4, so raising the limit is enough to get the second
  // value; the earlier failure does not block later reads.
  EXPECT_EQ(r.ReadLong(b), S_OK);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(r.SetCurrentPosition(0), S_OK);
  EXPECT_EQ(r.ReadLong(a), S_OK);
  EXPECT_EQ(a, 1);
}
