/*
 * Turns integers, reals, strings, byte blocks and 16-byte identifiers into compact byte records
 * and back, on top of one byte buffer. A pass begins with StartWrite or StartRead, which replace
 * the buffer and clear the string table, the word tables and the error code. Strings and
 * identifier words get their table numbers from the order in which they pass, so values must be
 * read in exactly the order they were written. Lead bytes tell the reader which form follows.
 * Readers set an error code on short or inconsistent data, and later reads then return without
 * consuming anything.
 */
#include "ZYLSpecNewStream.h"

#include "ZYLTrace.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr int kByteRange = 256;
// Identifier words: seconds per hour, microseconds per second, and the
// table positions the code byte can name.
constexpr int32_t kSecondsPerHour = 3600;
constexpr uint32_t kMicroseconds = 1000000;
// The code byte stores each position minus one: two bits hold 1 to 4, three bits hold 1 to 8. The
// writer stops at 7 for second words, one below what the bits could hold, while ReadUuid accepts
// all eight.
constexpr int32_t kMostFirstWords = 4;
constexpr int32_t kMostSecondWords = 7;
constexpr int32_t kMostHours = 8;
constexpr uint32_t kSpecNewStreamUuidBytes = 16;
// The binary read buffer's first size.
constexpr size_t kBinaryRoom = 300;
// Bytes of a block shown by the trace.
constexpr uint32_t kTracedBytes = 200;

}  // namespace

// Built on the first call and shared by all stream objects.
ZYLTrace& ZYLSpecNewStream::Tracer() {
  static ZYLTrace trace("SPECSTREAM", "Trace for feature Stream", 0, "STDOUT");
  return trace;
}

int ZYLSpecNewStream::HostIsLittleEndian() { return std::endian::native == std::endian::little ? 1 : 0; }

// Begins with an empty buffer so that _buffer is never null, even before a pass is started.
ZYLSpecNewStream::ZYLSpecNewStream() : _buffer(std::make_unique<ZYLSpecStream>(nullptr, 0)) {
  _binary.reserve(kBinaryRoom);
}

ZYLSpecNewStream::~ZYLSpecNewStream() = default;

// Table numbers have meaning only inside one pass: an entry left from an earlier one would make
// the writer emit a number the reader cannot resolve.
void ZYLSpecNewStream::ResetTables() {
  _writtenStrings.clear();
  _readStrings.clear();
  for (WordTable& table : _words) {
    table._values.clear();
    table._positions.clear();
  }
  _error = 0;
}

void ZYLSpecNewStream::StartWrite() {
  _buffer = std::make_unique<ZYLSpecStream>();
  ResetTables();
}

void ZYLSpecNewStream::StartRead(const uint8_t* iBytes, uint32_t iLength) {
  _buffer = std::make_unique<ZYLSpecStream>(iBytes, iLength);
  ResetTables();
}

// A pass fills only one of the two string tables, the written or the read one, so the non-empty
// one gives the count.
size_t ZYLSpecNewStream::GetStringCount() const {
  return _writtenStrings.empty() ? _readStrings.size() : _writtenStrings.size();
}

// ---------------------------------------------------------------------------
// Bytes and markers.
// ---------------------------------------------------------------------------

uint8_t ZYLSpecNewStream::ReadByte() {
  uint8_t byte = 0;
  if (Failed()) return 0;
  if (!_buffer->ReadUChar(byte)) SetErrorCode(ZYLSpecStreamShortRead);
  return byte;
}

bool ZYLSpecNewStream::TakeMarker(uint8_t iMarker) {
  // Leaves the byte in place when it differs, so the caller can go on to decode it as the start of
  // another form.
  if (Failed() || _buffer->peek() != iMarker) return false;
  _buffer->Advance(1);
  return true;
}

// ---------------------------------------------------------------------------
// Compact integers.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteInt(int32_t iValue, const ZYLSpecIntForm& iForm) {
  // One byte, offset by one because the base byte itself announces a raw long. In the integer form
  // (128, 81, 20) values 0 to 79 become bytes 129 to 208.
  if (iValue >= 0 && iValue <= iForm._span - 2) {
    _buffer->WriteUChar(static_cast<uint8_t>((iForm._base + 1 + iValue) % kByteRange));
  } else if (iValue >= 0 && iValue < iForm._high * kByteRange) {
    // The lead byte carries the high part and the next one the low eight bits: 300 in the integer
    // form gives 128 + 81 + 1 = 210, then 44. This reaches 20 * 256 - 1 = 5119; forms with a high
    // count of 0 never come here.
    _buffer->WriteUChar(static_cast<uint8_t>((iForm._base + iForm._span + (iValue >> 8)) % kByteRange));
    _buffer->WriteUChar(static_cast<uint8_t>(iValue & 0xFF));
  } else {
    // Negative values and those too large for the short forms take five bytes.
    _buffer->WriteUChar(static_cast<uint8_t>(iForm._base));
    _buffer->WriteLong(iValue);
  }
}

// Undoes WriteInt with the same form; another form would take the lead byte for a different value.
// A stored -1 is returned just like a failure, so callers must test Failed() to tell them apart.
int32_t ZYLSpecNewStream::ReadInt(const ZYLSpecIntForm& iForm) {
  if (Failed()) return -1;
  uint8_t first = 0;
  if (!_buffer->ReadUChar(first)) {
    SetErrorCode(ZYLSpecStreamShortRead);
    return -1;
  }
  // The distance from the base picks the branch: byte 210 in the integer form gives k = 82, high
  // part 82 - 81 = 1, and with low byte 44 the value 300.
  const int k = static_cast<int>(first) - iForm._base;
  if (k == 0) {
    int32_t value = -1;
    if (!_buffer->ReadLong(value)) {
      SetErrorCode(ZYLSpecStreamShortRead);
      return -1;
    }
    return value;
  }
  if (k >= 1 && k <= iForm._span - 1) return k - 1;
  if (k >= iForm._span && k < iForm._span + iForm._high) {
    uint8_t low = 0;
    if (!_buffer->ReadUChar(low)) {
      SetErrorCode(ZYLSpecStreamShortRead);
      return -1;
    }
    return ((k - iForm._span) << 8) | low;
  }
  // The lead byte belongs to no branch of this form; the integer form, for instance, accepts only
  // 128 to 228.
  SetErrorCode(ZYLSpecStreamIntRange);
  if (Tracer().IsActive()) {
    Tracer().TraPrint(1, "ZYLSpecNewStream::ReadInt : error : value out of range = %d", first);
    Tracer().TraPrint(1, " not in [%d,%d]\n", iForm._base, iForm._base + iForm._span + iForm._high);
  }
  return -1;
}

int32_t ZYLSpecNewStream::ReadCount(uint32_t iMinBytes) {
  const int32_t count = ReadInt();
  if (Failed()) return -1;
  // The product is taken in 64 bits so that a huge count cannot wrap to a small size and pass the
  // test. A minimum of 0 counts as 1, so 1000 elements need at least 1000 bytes left.
  const uint64_t least = static_cast<uint64_t>(iMinBytes ? iMinBytes : 1) * static_cast<uint64_t>(count < 0 ? 0 : count);
  if (count < 0 || least > _buffer->GetRemaining()) {
    SetErrorCode(ZYLSpecStreamBeyondData);
    return -1;
  }
  return count;
}

// ---------------------------------------------------------------------------
// Reals.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteDouble(double iValue) {
  // A NaN compares equal to nothing: it keeps its 8 bytes.
  if (!std::isnan(iValue)) {
    // Equality also matches -0.0, so its sign is not kept. Any value other than these three, such
    // as 0.5, takes nine bytes.
    if (iValue == 0.0) return _buffer->WriteUChar(ZYLSpecRealZero);
    if (iValue == 1.0) return _buffer->WriteUChar(ZYLSpecRealOne);
    if (iValue == -1.0) return _buffer->WriteUChar(ZYLSpecRealMinusOne);
  }
  _buffer->WriteUChar(ZYLSpecRealFull);
  _buffer->WriteDouble(iValue);
}

double ZYLSpecNewStream::ReadDouble() {
  const uint8_t marker = ReadByte();
  if (Failed()) return 0.0;
  switch (marker) {
    case ZYLSpecRealFull: {
      double value = 0.0;
      if (!_buffer->ReadDouble(value)) SetErrorCode(ZYLSpecStreamShortRead);
      return value;
    }
    case ZYLSpecRealMinusOne:
      return -1.0;
    case ZYLSpecRealOne:
      return 1.0;
    case ZYLSpecRealZero:
      return 0.0;
    default:
      if (Tracer().IsActive()) Tracer().TraPrint(1, "   ReadDouble = unknown checker : %d\n", marker);
      return 0.0;
  }
}

// ---------------------------------------------------------------------------
// Strings.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteString(const ZYLUnicodeString& iValue) {
  const std::string& text = iValue.Std();
  if (!text.empty()) {
    auto found = _writtenStrings.find(text);
    if (found != _writtenStrings.end()) return WriteInt(found->second, ZYLSpecStringIndexForm);
  }
  if (text.size() > INT32_MAX) {
    SetErrorCode(ZYLSpecStreamBeyondData);
    return;
  }
  WriteInt(static_cast<int32_t>(text.size()), ZYLSpecStringLengthForm);
  // Empty strings take no number; ReadString skips them too, which keeps both numberings equal.
  if (text.empty()) return;
  _buffer->WriteUChar(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
  // The size is taken before the insertion, so the first string gets number 1.
  _writtenStrings.emplace(text, static_cast<int32_t>(_writtenStrings.size() + 1));
}

void ZYLSpecNewStream::ReadString(ZYLUnicodeString& ioValue) {
  if (Failed()) return;
  const int next = _buffer->peek();
  if (next < 0 || next >= ZYLSpecNoValue) {
    SetErrorCode(ZYLSpecStreamBadString);
    if (Tracer().IsActive()) Tracer().TraPrint(1, "-> ReadString : ERROR checker = %d\n", next);
    return;
  }
  // The two string forms share the byte range: lead bytes 0 to 49 start a length, 50 to 253 a
  // table number.
  if (next < ZYLSpecStringIndexForm._base) {
    const int32_t length = ReadInt(ZYLSpecStringLengthForm);
    if (Failed()) return;
    // Checked before the string is allocated, so a damaged length cannot ask for more memory than
    // the data could fill.
    if (length < 0 || static_cast<uint32_t>(length) > _buffer->GetRemaining()) {
      SetErrorCode(ZYLSpecStreamBeyondData);
      return;
    }
    if (length == 0) return;
    std::string text(static_cast<size_t>(length), '\0');
    _buffer->ReadUChar(reinterpret_cast<uint8_t*>(text.data()), static_cast<uint32_t>(length));
    ioValue = ZYLUnicodeString(text.c_str(), static_cast<int>(text.size()));
    // Appended in reading order, which gives the string the same number the writer gave it.
    _readStrings.push_back(ioValue);
    return;
  }
  const int32_t number = ReadInt(ZYLSpecStringIndexForm);
  if (Failed()) return;
  if (number <= 0 || static_cast<size_t>(number) > _readStrings.size()) {
    SetErrorCode(ZYLSpecStreamBadPosition);
    return;
  }
  ioValue = _readStrings[static_cast<size_t>(number - 1)];
}

// ---------------------------------------------------------------------------
// Binary blocks.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteBinary(const uint8_t* iBytes, uint32_t iSize) {
  if (iSize > INT32_MAX) {
    SetErrorCode(ZYLSpecStreamBeyondData);
    return;
  }
  // Sizes 0 to 22 fit in one byte, 230 to 252; an identifier's 16 gives 246. Larger sizes take 229
  // and a long.
  WriteInt(static_cast<int32_t>(iSize), ZYLSpecBinarySizeForm);
  if (iSize) _buffer->WriteUChar(iBytes, iSize);
  if (!Tracer().IsActive()) return;
  Tracer().TraPrint(1, " WriteBinary, size = %d\n", static_cast<int>(iSize));
  std::string shown;
  for (uint32_t i = 0; i < iSize && i < kTracedBytes; ++i)
    shown += iBytes[i] < 30 || iBytes[i] > 'z' ? '_' : static_cast<char>(iBytes[i]);
  Tracer().TraPutLN(shown.c_str());
}

// An empty block and a failure both return null with size 0; only Failed() separates them.
const uint8_t* ZYLSpecNewStream::ReadBinary(uint32_t& oSize) {
  oSize = 0;
  const int32_t size = ReadInt(ZYLSpecBinarySizeForm);
  if (Failed()) return nullptr;
  if (size < 0 || static_cast<uint32_t>(size) > _buffer->GetRemaining()) {
    SetErrorCode(ZYLSpecStreamBeyondData);
    return nullptr;
  }
  if (size == 0) return nullptr;
  // May move or overwrite the storage, which ends the life of the pointer returned before.
  _binary.resize(static_cast<size_t>(size));
  _buffer->ReadUChar(_binary.data(), static_cast<uint32_t>(size));
  oSize = static_cast<uint32_t>(size);
  return _binary.data();
}

// ---------------------------------------------------------------------------
// Identifiers.
// ---------------------------------------------------------------------------

int32_t ZYLSpecNewStream::WordTable::Enter(int32_t iWord) {
  // Returning 0 for a new word, though it is now stored, tells WriteUuid that the reader does not
  // know it yet.
  auto found = _positions.find(iWord);
  if (found != _positions.end()) return found->second;
  _values.push_back(iWord);
  _positions.emplace(iWord, static_cast<int32_t>(_values.size()));
  return 0;
}

void ZYLSpecNewStream::SplitWords(const ZYLSpecUuidBytes& iUuid, uint32_t oWords[4]) {
  for (int w = 0; w < 4; ++w) {
    const uint8_t* b = iUuid.data() + 4 * w;
    // Each byte is widened to unsigned before the shift, and the result does not depend on the
    // host's byte order.
    oWords[w] = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
  }
}

void ZYLSpecNewStream::EnterWords(const uint32_t iWords[4], int32_t oPositions[3]) {
  // The hour is a signed division of the third word, as on every writer.
  const int32_t hour = static_cast<int32_t>(iWords[2]) / kSecondsPerHour;
  // All three words are entered even when one is new, since the tables are numbered independently
  // of each other.
  oPositions[0] = _words[0].Enter(static_cast<int32_t>(iWords[0]));
  oPositions[1] = _words[1].Enter(static_cast<int32_t>(iWords[1]));
  oPositions[2] = _words[2].Enter(hour);
}

void ZYLSpecNewStream::WriteUuid(const ZYLSpecUuidBytes& iUuid) {
  uint32_t words[4];
  SplitWords(iUuid, words);
  int32_t positions[3];
  // Done before the form is chosen, so an identifier written in full also feeds the tables. The
  // short form needs all three words known already, and so adds nothing.
  EnterWords(words, positions);
  // The short form gives the identifier back unchanged only for a third
  // word below 2^31 and a fourth below 10^6: others go in full.
  const bool exact = words[2] <= static_cast<uint32_t>(INT32_MAX) && words[3] < kMicroseconds;
  if (exact && positions[0] && positions[1] && positions[2] && positions[0] <= kMostFirstWords &&
      positions[1] <= kMostSecondWords && positions[2] <= kMostHours) {
    const uint32_t seconds = words[2] % static_cast<uint32_t>(kSecondsPerHour);
    // At most 3599 * 10^6 + 999999, which fits 32 unsigned bits but can exceed the signed range;
    // it then goes out as a negative long, and ReadUuid casts it back.
    const uint32_t value = seconds * kMicroseconds + words[3];
    WriteInt(static_cast<int32_t>(value));
    // Positions 2, 3 and 1 give (1 << 6) | (2 << 3) | 0 = 80.
    _buffer->WriteUChar(
        static_cast<uint8_t>(((positions[0] - 1) << 6) | ((positions[1] - 1) << 3) | (positions[2] - 1)));
    return;
  }
  WriteNoValue();
  WriteBinary(iUuid.data(), kSpecNewStreamUuidBytes);
}

int ZYLSpecNewStream::ReadUuid(ZYLSpecUuidBytes& oUuid) {
  if (Failed()) return 0;
  // The integer form never starts with 254, so this byte alone separates the full form from the
  // short one.
  if (TakeMarker(ZYLSpecNoValue)) {
    uint32_t size = 0;
    const uint8_t* bytes = ReadBinary(size);
    if (Failed()) return 0;
    // Must come before the copy: an empty block has a null pointer.
    if (size != kSpecNewStreamUuidBytes) {
      SetErrorCode(ZYLSpecStreamBeyondData);
      return 0;
    }
    ZYLSpecUuidBytes uuid;
    std::memcpy(uuid.data(), bytes, kSpecNewStreamUuidBytes);
    uint32_t words[4];
    SplitWords(uuid, words);
    int32_t positions[3];
    // Repeats the writer's entries for a full identifier; without it, later code bytes would point
    // at wrong words.
    EnterWords(words, positions);
    oUuid = uuid;
    return 1;
  }
  const uint32_t value = static_cast<uint32_t>(ReadInt());
  const uint8_t code = ReadByte();
  // One test covers both reads, because ReadByte consumes nothing once ReadInt has failed.
  if (Failed()) return 0;
  const size_t first = (code >> 6) & 3, second = (code >> 3) & 7, hour = code & 7;
  if (first >= _words[0]._values.size() || second >= _words[1]._values.size() ||
      hour >= _words[2]._values.size()) {
    SetErrorCode(ZYLSpecStreamBadPosition);
    return 0;
  }
  // Rebuilds the words: with hour 2 and value 5000007, the third is 2 * 3600 + 5 = 7205 and the
  // fourth is 7.
  const uint32_t words[4] = {
      static_cast<uint32_t>(_words[0]._values[first]), static_cast<uint32_t>(_words[1]._values[second]),
      static_cast<uint32_t>(_words[2]._values[hour]) * static_cast<uint32_t>(kSecondsPerHour) + value / kMicroseconds,
      value % kMicroseconds};
  for (int w = 0; w < 4; ++w) {
    oUuid[4 * w] = static_cast<uint8_t>(words[w] >> 24);
    oUuid[4 * w + 1] = static_cast<uint8_t>(words[w] >> 16);
    oUuid[4 * w + 2] = static_cast<uint8_t>(words[w] >> 8);
    oUuid[4 * w + 3] = static_cast<uint8_t>(words[w]);
  }
  return 1;
}
