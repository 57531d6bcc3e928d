/*
 * Writes values, texts and object records into one growing byte buffer and reads them back in the
 * same order. After a fixed header, each item opens with a tag byte for its kind, and asking for
 * another kind fails the archive. ZYLMarshal objects share a ZYLMarshalState through counted
 * holds, while the free functions work on the bare handle to it. Objects are numbered from 1 as
 * their records begin, so a repeated object goes out as a reference to its number. A failure
 * recorded in the state sticks, so callers can chain operations and check GetStatus once, before
 * closing.
 */
#include "ZYLMarshal.h"

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLMarshallableCorba.h"
#include "ZYLString.h"
#include "ZYLUnicodeString.h"

struct ZYLMarshalState {
  // Counts the ZYLMarshal objects holding this state. Handles given to callers are not counted, so
  // one is valid only while some ZYLMarshal still holds the state.
  int _holders = 0;
  bool _writing = false;
  bool _open = true;
  // Once set, it is not cleared: Writable and Readable both refuse from then on.
  bool _failed = false;
  std::vector<uint8_t> _bytes;
  // Reading.
  size_t _pos = 0;
  // The header is checked on the first read rather than at opening, which leaves InitHeader a
  // chance to skip it.
  bool _headerTaken = false;
  char _machine = 'L';
  std::vector<int32_t> _openRecords;
  // Writing: number of each object written. Both directions: the objects by
  // number (index number - 1), each with a reference held until the close;
  // a reader's slot is null until its object is registered.
  std::unordered_map<const ZYLBaseUnknown*, int32_t> _numbers;
  std::vector<ZYLBaseUnknown*> _objects;
};

namespace {

constexpr uint8_t kInt = 'i';
constexpr uint8_t kLong = 'l';
constexpr uint8_t kShort = 'h';
constexpr uint8_t kByte = 'b';
constexpr uint8_t kDouble = 'd';
constexpr uint8_t kText = 'c';
constexpr uint8_t kIdent = 'I';
constexpr uint8_t kBackRef = 'R';
constexpr uint8_t kEnd = 'E';
constexpr uint8_t kAggregate = 'A';

constexpr char kMagic[4] = {'Z', 'Y', 'L', 'M'};
constexpr uint8_t kFormat = 1;
constexpr char kOwnMachine = 'L';
constexpr size_t kMaxDepth = 256;
// Keeps the buffer's size within int32_t, the type in which FlushBufferLength reports it.
constexpr size_t kMaxBytes = static_cast<size_t>(std::numeric_limits<int32_t>::max());

const char* const kStringClass = "ZYLString";
const char* const kUnicodeClass = "ZYLUnicodeString";

// Returns false so that a caller can record the failure and leave in one statement; in functions
// returning int this becomes 0.
bool Fail(ZYLMarshalState* s) {
  if (s) s->_failed = true;
  return false;
}

// ---- states ----

void ReleaseObjects(ZYLMarshalState* s) {
  std::vector<ZYLBaseUnknown*> objects;
  // The lists are emptied before any Release, since a release may run an object's destructor, and
  // code reached from there must not find half-released entries.
  objects.swap(s->_objects);
  s->_numbers.clear();
  s->_openRecords.clear();
  for (ZYLBaseUnknown* o : objects)
    if (o) o->Release();
}

void CloseState(ZYLMarshalState* s) {
  s->_open = false;
  // Swapping with an empty vector gives the memory back; clear would keep the capacity for as long
  // as the closed state is held.
  std::vector<uint8_t>().swap(s->_bytes);
  ReleaseObjects(s);
}

void Unhold(ZYLMarshalState* s) {
  if (!s || --s->_holders > 0) return;
  CloseState(s);
  delete s;
}

// ---- writing ----

bool Writable(ZYLMarshalState* s) { return s && s->_writing && s->_open && !s->_failed; }

bool Put(ZYLMarshalState* s, const void* iData, size_t iSize) {
  if (!Writable(s)) return false;
  // The buffer stays within kMaxBytes, so this subtraction cannot wrap, whereas adding iSize to
  // the size could.
  if (iSize > kMaxBytes - s->_bytes.size()) return Fail(s);
  const uint8_t* p = static_cast<const uint8_t*>(iData);
  s->_bytes.insert(s->_bytes.end(), p, p + iSize);
  return true;
}

bool PutTagged(ZYLMarshalState* s, uint8_t iTag, uint64_t iValue, int iBytes) {
  // Room for the tag and at most 8 value bytes. The low byte goes first on any host: the 2-byte
  // value 0x0102 becomes the tag, 02, 01.
  uint8_t b[9];
  b[0] = iTag;
  for (int i = 0; i < iBytes; ++i) b[1 + i] = static_cast<uint8_t>(iValue >> (8 * i));
  return Put(s, b, 1 + static_cast<size_t>(iBytes));
}

bool PutText(ZYLMarshalState* s, const char* iText, size_t iLength) {
  if (!Writable(s)) return false;
  // Checked before the tag goes out, so the length fits the 4-byte field and the cast in it loses
  // nothing.
  if (iLength > kMaxBytes) return Fail(s);
  return PutTagged(s, kText, iLength, 4) && Put(s, iText, iLength);
}

bool PutText(ZYLMarshalState* s, const std::string& iText) { return PutText(s, iText.data(), iText.size()); }

// ---- reading ----

bool Readable(ZYLMarshalState* s) { return s && !s->_writing && s->_open && !s->_failed; }

size_t Left(const ZYLMarshalState* s) { return s->_bytes.size() - s->_pos; }

bool TakeHeader(ZYLMarshalState* s) {
  if (s->_headerTaken) return true;
  // Set before the check, so the header is examined once; a bad one is remembered through _failed
  // instead.
  s->_headerTaken = true;
  const uint8_t* b = s->_bytes.data();
  if (s->_bytes.size() < static_cast<size_t>(ZYLMarshalHeaderLength) || std::memcmp(b, kMagic, 4) != 0 ||
      b[4] != kFormat ||
      std::memcmp(b + ZYLMarshalMarkerOffset, ZYLMarshalMarker, ZYLMarshalMarkerLength) != 0 ||
      b[22] != static_cast<uint8_t>(kOwnMachine) || b[23] != 0)
    return Fail(s);
  s->_machine = kOwnMachine;
  s->_pos = ZYLMarshalHeaderLength;
  return true;
}

// The reader positioned on the next item, header taken.
bool Ready(ZYLMarshalState* s) { return Readable(s) && TakeHeader(s); }

// Reads a tagged little-endian value of iBytes bytes.
bool GetTagged(ZYLMarshalState* s, uint8_t iTag, int iBytes, uint64_t& oValue) {
  oValue = 0;
  if (!Ready(s)) return false;
  // The size is tested before the tag is looked at, so an exhausted buffer is not indexed. A
  // mismatch fails the whole archive: a caller cannot try one type and then another.
  if (Left(s) < 1 + static_cast<size_t>(iBytes) || s->_bytes[s->_pos] != iTag) return Fail(s);
  for (int i = 0; i < iBytes; ++i) oValue |= static_cast<uint64_t>(s->_bytes[s->_pos + 1 + i]) << (8 * i);
  s->_pos += 1 + static_cast<size_t>(iBytes);
  return true;
}

bool GetInt32(ZYLMarshalState* s, uint8_t iTag, int32_t& oValue) {
  uint64_t v = 0;
  bool ok = GetTagged(s, iTag, 4, v);
  oValue = static_cast<int32_t>(static_cast<uint32_t>(v));
  return ok;
}

// Length of the character item at the reading position (checked against the
// bytes left), without taking it.
bool PeekText(ZYLMarshalState* s, size_t& oLength) {
  oLength = 0;
  if (!Ready(s)) return false;
  if (Left(s) < 5 || s->_bytes[s->_pos] != kText) return Fail(s);
  size_t len = 0;
  for (int i = 0; i < 4; ++i) len |= static_cast<size_t>(s->_bytes[s->_pos + 1 + i]) << (8 * i);
  // At least 5 bytes are left here, so the subtraction cannot wrap. With 12 bytes left, a length
  // of 7 fits and 8 fails.
  if (len > Left(s) - 5) return Fail(s);
  oLength = len;
  return true;
}

bool GetText(ZYLMarshalState* s, std::string& oText) {
  oText.clear();
  size_t len = 0;
  if (!PeekText(s, len)) return false;
  const char* p = reinterpret_cast<const char*>(s->_bytes.data() + s->_pos + 5);
  oText.assign(p, len);
  s->_pos += 5 + len;
  return true;
}

// Starts at the aggregate tag, not at the class name PutAggregate writes before it; the caller
// must have taken that name already, as ZYLUnmarshalGetClassName does.
bool GetAggregateText(ZYLMarshalState* s, std::string& oText) {
  uint64_t none = 0;
  oText.clear();
  return GetTagged(s, kAggregate, 0, none) && GetText(s, oText);
}

bool PutAggregate(ZYLMarshalState* s, const char* iClass, const std::string& iText) {
  return PutText(s, iClass, std::strlen(iClass)) && PutTagged(s, kAggregate, 0, 0) && PutText(s, iText);
}

}  // namespace

// ---------------------------------------------------------------------------
// ZYLMarshal
// ---------------------------------------------------------------------------

ZYLMarshal::ZYLMarshal(int iMode) : _mode(iMode) {}

ZYLMarshal::~ZYLMarshal() { Unhold(_state); }

// Taking the state already held changes nothing, which keeps the count at one per ZYLMarshal.
// Moving to another state drops the old one, and closes and deletes it if this was its last
// holder.
void ZYLMarshal::Hold(ZYLMarshalState* iState) {
  if (iState == _state) return;
  ++iState->_holders;
  Unhold(_state);
  _state = iState;
}

ZYLMarshalHandle ZYLMarshal::OpenArchiving() {
  if (!Writes()) return nullptr;
  auto* s = new ZYLMarshalState;
  s->_writing = true;
  Hold(s);
  Put(s, kMagic, 4);
  Put(s, &kFormat, 1);
  Put(s, ZYLMarshalMarker, ZYLMarshalMarkerLength);
  const uint8_t tail[2] = {static_cast<uint8_t>(kOwnMachine), 0};
  Put(s, tail, 2);
  return s;
}

// The length includes the header. It is 0 for a reader and for a closed or failed archive.
int32_t ZYLMarshal::FlushBufferLength() const {
  if (!Writable(_state)) return 0;
  return static_cast<int32_t>(_state->_bytes.size());
}

HRESULT ZYLMarshal::FlushMarshalBuffer(char* oBuffer, int32_t iLength) const {
  // The length must match exactly, so take it from FlushBufferLength with no write in between. The
  // buffer is not emptied, and the copy can be repeated.
  if (!oBuffer || !Writable(_state) || iLength < 0 || static_cast<size_t>(iLength) != _state->_bytes.size())
    return E_FAIL;
  std::memcpy(oBuffer, _state->_bytes.data(), _state->_bytes.size());
  return S_OK;
}

HRESULT ZYLMarshal::CloseArchiving() {
  if (!_state || !_state->_open) return E_FAIL;
  // An earlier failure is reported here, but the archive closes either way. Closing discards the
  // bytes, so FlushMarshalBuffer has to come first.
  HRESULT hr = _state->_failed ? E_FAIL : S_OK;
  CloseState(_state);
  return hr;
}

ZYLMarshalHandle ZYLMarshal::OpenMemoryBuffer(const char* iBuffer, int32_t iLength) {
  if (!Reads() || iLength < 0 || (iLength > 0 && !iBuffer)) return nullptr;
  auto* s = new ZYLMarshalState;
  // The bytes are copied, so the caller's buffer need not outlive this call. Content is not
  // examined yet: a bad header shows up at the first read.
  s->_bytes.assign(reinterpret_cast<const uint8_t*>(iBuffer), reinterpret_cast<const uint8_t*>(iBuffer) + iLength);
  Hold(s);
  return s;
}

void ZYLMarshal::InitHeader() {
  // Works only before the first read. Marking the header as taken makes reading start at byte 0
  // with no header check, for buffers that hold items alone.
  if (!Readable(_state) || _state->_headerTaken) return;
  _state->_headerTaken = true;
  _state->_machine = 'N';
  _state->_pos = 0;
}

void ZYLMarshal::SetMachineType(char iType) {
  if (!Readable(_state)) return;
  if (iType != 'N' && iType != kOwnMachine) {
    Fail(_state);
    return;
  }
  _state->_machine = iType;
}

HRESULT ZYLMarshal::GetMarshalArchive(ZYLMarshalHandle iHandle) {
  if (!iHandle || !iHandle->_open) return E_FAIL;
  // A handle can be shared only in its own direction: a writing archive needs a mode that writes,
  // a reading one a mode that reads.
  if (iHandle->_writing ? !Writes() : !Reads()) return E_FAIL;
  Hold(iHandle);
  return S_OK;
}

HRESULT ZYLMarshal::GetStatus() const {
  return _state && _state->_open && !_state->_failed ? S_OK : E_FAIL;
}

ZYLMarshal& ZYLMarshal::operator<<(int32_t iValue) {
  PutTagged(_state, kInt, static_cast<uint32_t>(iValue), 4);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator<<(long iValue) {
  // Where long has 64 bits, a value such as 2147483648 fails the archive instead of being cut. The
  // tag differs from that of int32_t, so the reader must ask for a long too.
  if (iValue >= std::numeric_limits<int32_t>::min() && iValue <= std::numeric_limits<int32_t>::max())
    PutTagged(_state, kLong, static_cast<uint32_t>(static_cast<int32_t>(iValue)), 4);
  else if (Writable(_state))
    Fail(_state);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator<<(int16_t iValue) {
  PutTagged(_state, kShort, static_cast<uint16_t>(iValue), 2);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator<<(unsigned char iValue) {
  PutTagged(_state, kByte, iValue, 1);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator<<(double iValue) {
  uint64_t bits = 0;
  // Copies the bit pattern, so every double, NaN included, goes through without conversion.
  std::memcpy(&bits, &iValue, sizeof bits);
  PutTagged(_state, kDouble, bits, 8);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator<<(const char* iText) {
  // A null pointer is written as an empty text; the reader cannot tell the two apart.
  PutText(_state, iText ? iText : "", iText ? std::strlen(iText) : 0);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator<<(const ZYLString& iText) {
  PutText(_state, iText.Std());
  return *this;
}

ZYLMarshal& ZYLMarshal::operator<<(const ZYLUnicodeString& iText) {
  PutText(_state, iText.Std());
  return *this;
}

ZYLMarshal& ZYLMarshal::operator>>(int32_t& oValue) {
  // A failed read stores 0, because GetTagged clears the value first. As 0 is also a valid value,
  // only GetStatus tells them apart.
  GetInt32(_state, kInt, oValue);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator>>(long& oValue) {
  int32_t v = 0;
  GetInt32(_state, kLong, v);
  oValue = v;
  return *this;
}

ZYLMarshal& ZYLMarshal::operator>>(int16_t& oValue) {
  uint64_t v = 0;
  GetTagged(_state, kShort, 2, v);
  oValue = static_cast<int16_t>(static_cast<uint16_t>(v));
  return *this;
}

ZYLMarshal& ZYLMarshal::operator>>(unsigned char& oValue) {
  uint64_t v = 0;
  GetTagged(_state, kByte, 1, v);
  oValue = static_cast<unsigned char>(v);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator>>(double& oValue) {
  uint64_t bits = 0;
  GetTagged(_state, kDouble, 8, bits);
  std::memcpy(&oValue, &bits, sizeof bits);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator>>(ZYLString& oText) {
  std::string text;
  GetText(_state, text);
  oText = ZYLString(text);
  return *this;
}

ZYLMarshal& ZYLMarshal::operator>>(ZYLUnicodeString& oText) {
  std::string text;
  GetText(_state, text);
  oText = ZYLUnicodeString(text.data(), static_cast<int>(text.size()));
  return *this;
}

int32_t ZYLMarshal::ReadCount(int32_t iItemBytes) {
  int32_t count = 0;
  if (!GetInt32(_state, kInt, count)) return 0;
  // Bounds the count by the bytes left, so a corrupt one cannot make the caller reserve huge
  // storage. With 100 bytes left and 8 per item, at most 12 passes. iItemBytes must not exceed
  // what an item takes in the archive, tag included, or valid counts are refused.
  if (count < 0 || iItemBytes <= 0 || static_cast<size_t>(count) > Left(_state) / static_cast<size_t>(iItemBytes)) {
    Fail(_state);
    return 0;
  }
  return count;
}

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

int ZYLMakeMarshalIdent(ZYLMarshalHandle iHandle, int, const char* iClassName, ZYLBaseUnknown* iObject) {
  // A result of 1 asks the caller to write the object's content and then call ZYLMakeMarshalEnd. A
  // result of 0 means there is nothing to add: either a back reference was written or the call
  // failed, which the status shows.
  if (!Writable(iHandle)) return 0;
  if (!iClassName || !iObject) return Fail(iHandle);
  // ZYLMakeMarshalEnd looks the object up through the same GetImpl(0) call; the two must keep
  // using one key.
  ZYLBaseUnknown* object = iObject->GetImpl(0);
  auto found = iHandle->_numbers.find(object);
  if (found != iHandle->_numbers.end()) {
    PutText(iHandle, iClassName, std::strlen(iClassName));
    PutTagged(iHandle, kBackRef, static_cast<uint32_t>(found->second), 4);
    return 0;
  }
  if (iHandle->_objects.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) return Fail(iHandle);
  if (!PutText(iHandle, iClassName, std::strlen(iClassName))) return 0;
  const int32_t number = static_cast<int32_t>(iHandle->_objects.size()) + 1;
  if (!PutTagged(iHandle, kIdent, static_cast<uint32_t>(number), 4)) return 0;
  // The reference keeps the object alive until the close, so its address cannot be reused by
  // another object and mistaken for this one. Registering before the content is written lets a
  // cycle back to this object end in a back reference.
  object->AddRef();
  iHandle->_objects.push_back(object);
  iHandle->_numbers.emplace(object, number);
  return 1;
}

int ZYLMarshalReference(ZYLBaseUnknown* iObject, ZYLMarshalHandle iHandle) {
  if (!Writable(iHandle)) return 0;
  // A null reference is a class name item alone, with no record after it.
  if (!iObject) return PutText(iHandle, ZYLMarshalNullClass, std::strlen(ZYLMarshalNullClass)) ? 1 : 0;
  ZYLMarshallableCorba_var marshallable(iObject);
  if (!!marshallable) {
    marshallable->Marshalling(iHandle, 0);
    // The outcome is read from the archive's state, not from the Marshalling call.
    return Writable(iHandle) ? 1 : 0;
  }
  ZYLSerialize_var serialize(iObject);
  // An object with neither interface is refused before anything is written, so the archive stays
  // usable.
  if (!serialize) return 0;
  const char* name = iObject->IsA();
  if (!PutText(iHandle, name, std::strlen(name))) return 0;
  // A half-written content would leave the archive unreadable from here on.
  if (FAILED(serialize->Serialize(iHandle))) return Fail(iHandle);
  return Writable(iHandle) ? 1 : 0;
}

HRESULT ZYLMakeMarshalEnd(const char*, ZYLBaseUnknown* iObject, ZYLMarshalHandle iHandle) {
  if (!Writable(iHandle)) return E_FAIL;
  // Ending an object whose record was not begun fails the archive. Nesting order is not checked
  // here, but ZYLMakeUnmarshalEnd insists on it when reading.
  auto found = iObject ? iHandle->_numbers.find(iObject->GetImpl(0)) : iHandle->_numbers.end();
  if (found == iHandle->_numbers.end()) {
    Fail(iHandle);
    return E_FAIL;
  }
  return PutTagged(iHandle, kEnd, static_cast<uint32_t>(found->second), 4) ? S_OK : E_FAIL;
}

HRESULT ZYLMarshalAggregate(ZYLMarshalHandle iHandle, const ZYLUnicodeString* iText, void* iReserved) {
  if (!iText || iReserved) return E_FAIL;
  return PutAggregate(iHandle, kUnicodeClass, iText->Std()) ? S_OK : E_FAIL;
}

HRESULT ZYLMarshalAggregate(ZYLMarshalHandle iHandle, const ZYLString* iText, void* iReserved) {
  if (!iText || iReserved) return E_FAIL;
  return PutAggregate(iHandle, kStringClass, iText->Std()) ? S_OK : E_FAIL;
}

int32_t ImportMarshalBuffer(ZYLMarshalHandle iHandle, int32_t iPos, char* oBuffer, int32_t iLength) {
  size_t len = 0;
  if (!PeekText(iHandle, len)) return -1;
  // Without a buffer the item stays in place and only its length is returned, so a caller can ask
  // for the size first and fetch next. iLength bounds the text alone: the buffer must hold iPos
  // plus the text. No terminating zero is added.
  if (oBuffer) {
    if (iPos < 0 || iLength < 0 || len > static_cast<size_t>(iLength)) return -1;
    if (len) std::memcpy(oBuffer + iPos, iHandle->_bytes.data() + iHandle->_pos + 5, len);
    iHandle->_pos += 5 + len;
  }
  return static_cast<int32_t>(len);
}

HRESULT ZYLUnmarshalGetClassName(ZYLMarshalHandle iHandle, char** oName, int32_t* oLength) {
  if (oName) *oName = nullptr;
  if (oLength) *oLength = 0;
  std::string name;
  // With no oName the name is left unread. On success the caller owns the array and frees it with
  // delete[].
  if (!oName || !GetText(iHandle, name)) return E_FAIL;
  *oName = new char[name.size() + 1];
  std::memcpy(*oName, name.c_str(), name.size() + 1);
  if (oLength) *oLength = static_cast<int32_t>(name.size());
  return S_OK;
}

ZYLBaseUnknown* ZYLCreateBegin(ZYLMarshalHandle iHandle, int, ZYLBaseUnknown* iObject, void*,
                               ZYLMarshalIdent* oIdent) {
  if (oIdent) *oIdent = ZYLMarshalIdent{};
  if (!Ready(iHandle)) return nullptr;
  ZYLMarshalState* s = iHandle;
  // At the end of the bytes the tag is 0, which falls through to the kIdent read below and fails
  // there.
  const uint8_t tag = Left(s) ? s->_bytes[s->_pos] : 0;
  int32_t number = 0;
  if (tag == kBackRef) {
    if (!GetInt32(s, kBackRef, number)) return nullptr;
    // An empty slot is a record whose object is not registered yet. A reader must therefore
    // register an object before reading content that may refer back to it.
    if (number < 1 || static_cast<size_t>(number) > s->_objects.size() || !s->_objects[number - 1]) {
      Fail(s);
      return nullptr;
    }
    ZYLBaseUnknown* known = s->_objects[number - 1];
    // The caller gets its own reference, apart from the one the archive drops at the close.
    known->AddRef();
    return known;
  }
  if (!GetInt32(s, kIdent, number)) return nullptr;
  // Numbers must run without gaps: after two objects only 3 is accepted, and a negative number
  // turns into a huge one and fails. The depth limit stops endlessly nested records.
  if (static_cast<size_t>(number) != s->_objects.size() + 1 || s->_openRecords.size() >= kMaxDepth) {
    Fail(s);
    return nullptr;
  }
  // The slot is taken before the content is read, so nested records get the numbers that follow.
  // Null is returned here as on failure, so the status has to tell them apart.
  s->_objects.push_back(nullptr);
  s->_openRecords.push_back(number);
  const ZYLMarshalIdent ident{s, number};
  if (iObject) CreateUnmarshalIdent(ident, iObject);
  if (oIdent) *oIdent = ident;
  return nullptr;
}

HRESULT CreateUnmarshalIdent(const ZYLMarshalIdent& iIdent, ZYLBaseUnknown* iObject) {
  ZYLMarshalState* s = iIdent._archive;
  if (!iObject || !s || s->_writing || !s->_open || iIdent._number < 1 ||
      static_cast<size_t>(iIdent._number) > s->_objects.size())
    return E_FAIL;
  ZYLBaseUnknown*& slot = s->_objects[iIdent._number - 1];
  // Added before the old entry is released, so registering the same object twice cannot destroy it
  // in between.
  iObject->AddRef();
  if (slot) slot->Release();
  slot = iObject;
  return S_OK;
}

HRESULT ZYLMakeUnmarshalEnd(ZYLMarshalHandle iHandle) {
  if (!Ready(iHandle)) return E_FAIL;
  int32_t number = 0;
  if (iHandle->_openRecords.empty()) {
    Fail(iHandle);
    return E_FAIL;
  }
  if (!GetInt32(iHandle, kEnd, number)) return E_FAIL;
  // Records close innermost first: with 1 and 2 open, the end of 2 must come before the end of 1.
  if (number != iHandle->_openRecords.back()) {
    Fail(iHandle);
    return E_FAIL;
  }
  iHandle->_openRecords.pop_back();
  return S_OK;
}

HRESULT ZYLUnmarshalCallAg(ZYLMarshalHandle iHandle, ZYLUnicodeString* oText, void* iReserved) {
  std::string text;
  // A null target or a reserved argument is refused before any byte is read. On failure the target
  // keeps its old text.
  if (!oText || iReserved || !GetAggregateText(iHandle, text)) return E_FAIL;
  *oText = ZYLUnicodeString(text.data(), static_cast<int>(text.size()));
  return S_OK;
}

HRESULT ZYLUnmarshalCallAg(ZYLMarshalHandle iHandle, ZYLString* oText, void* iReserved) {
  std::string text;
  if (!oText || iReserved || !GetAggregateText(iHandle, text)) return E_FAIL;
  *oText = ZYLString(text);
  return S_OK;
}
