/*
 * Reads the tagged records in an entity's header block and derives the model's file path from
 * them. HeaderSection picks one section and fixes its bounds once; GetAttributes and
 * GetSpecialAttribute then walk its records with a visitor, so the bounds checks live in one
 * place. GetAttributes fills the kept fields, and GetPath calls it first when that has not been
 * done, then tries to resolve the name to an existing document. GetPosition does not use the
 * header: it walks the entity's element chain in the current model.
 */
#include "ZYLMda.h"

#include "ZYLLGXNamingFilter.h"
#include "ZYLLinkServices.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORoutines.h"

#include <cstddef>
#include <cstring>
#include <string>

ZYLImplementClass(ZYLMda, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", ZYLMOFramework);

namespace {

constexpr size_t kWordBytes = 8;
constexpr size_t kCountBytes = 8;
constexpr size_t kEntryBytes = 16;
constexpr size_t kSectionHeaderBytes = 16;
constexpr size_t kRecordHeaderBytes = 8;
constexpr size_t kTagBytes = 4;
constexpr size_t kKindAt = 5;
constexpr size_t kSizeAt = 6;
constexpr uint8_t kKindOne = '1';
// Record lengths in words: kind '1' and the others.
constexpr int64_t kKindOneExtraWords = 2;
constexpr int64_t kOtherKindExtraWords = 3;
// The width given to the tags of GetSpecialAttribute that are not below.
constexpr int kOtherTagWidth = 8;
constexpr char kBlank = ' ';

// Position elements of the element chain.
constexpr int kPositionType = 40;
constexpr int kPositionSubtype = 1;

const char* const kTypeFile = "FILE";
const char* const kTypeSpool = "SPOL";
const char* const kSessionIden = "MODSESMO";
const char* const kModelSuffix = ".model";
const char* const kSessionSuffix = ".session";

uint32_t Big32(const uint8_t* iBytes) {
  // Each byte is widened to unsigned before the shift, since a top byte of 128 or more shifted by
  // 24 would not fit a signed int.
  return (uint32_t{iBytes[0]} << 24) | (uint32_t{iBytes[1]} << 16) | (uint32_t{iBytes[2]} << 8) | iBytes[3];
}
uint16_t Big16(const uint8_t* iBytes) { return static_cast<uint16_t>((iBytes[0] << 8) | iBytes[1]); }

// One of the ten tags: its width and its field in MDA.
struct TagField {
  const char* _tag;
  int _width;
  size_t _offset;
};
// Each width is one less than the size of its MDA array, which leaves room for the closing zero. A
// change to either must be made in both. Tags are compared as four bytes, so the blank in "ENV "
// and "TAB " is part of the tag.
const TagField kTags[] = {
    {"TYPE", 4, offsetof(MDA, type)},        {"TITL", 80, offsetof(MDA, title)},
    {"DSNA", 44, offsetof(MDA, dsname)},     {"FILE", 8, offsetof(MDA, file)},
    {"IDEN", 8, offsetof(MDA, iden)},        {"COID", 8, offsetof(MDA, coid)},
    {"COMP", 8, offsetof(MDA, comp)},        {"ENV ", 8, offsetof(MDA, env)},
    {"TAB ", 18, offsetof(MDA, table)},      {"CONX", 8, offsetof(MDA, connection)},
};

char* FieldOf(MDA& ioFields, const TagField& iTag) { return reinterpret_cast<char*>(&ioFields) + iTag._offset; }

const TagField* FindTag(const uint8_t* iTag) {
  for (const TagField& t : kTags)
    if (std::memcmp(t._tag, iTag, kTagBytes) == 0) return &t;
  return nullptr;
}

// Every field: blanks up to its width, then a zero character.
void Blank(MDA& oFields) {
  for (const TagField& t : kTags) {
    char* field = FieldOf(oFields, t);
    std::memset(field, kBlank, static_cast<size_t>(t._width));
    field[t._width] = '\0';
  }
}

// A record of the described section: its tag and the bytes of its value
// that lie within the record (at most m of them).
struct Record {
  const uint8_t* _tag;
  const uint8_t* _value;
  size_t _valueBytes;
};

// The described section of a header block, walked record by record without
// reading outside the block.
class HeaderSection {
 public:
  explicit HeaderSection(const ZYLMOEntity* iEntity) {
    int words = 0;
    const ZYLMOWord* block = iEntity ? iEntity->DataAccess(ZYLMdaHeaderBlock, words) : nullptr;
    // Leaves the begin and end at 0, so a missing block is walked as a section without records.
    if (!block || words <= 0) return;
    _bytes = reinterpret_cast<const uint8_t*>(block);
    _size = static_cast<size_t>(words) * kWordBytes;
    Choose();
  }

  // Calls iVisit(record) for each record in order, up to the section's end;
  // a record passing that end is the last one visited, a length below one
  // word ends the walk before its record.
  template <class Visit>
  void ForEachRecord(Visit&& iVisit) const {
    size_t at = _begin;
    // A record is read only when its 8 header bytes fit, which also keeps the subtraction for the
    // value size below from going under zero.
    while (at + kRecordHeaderBytes <= _end) {
      const uint8_t* record = _bytes + at;
      const int64_t m = Big16(record + kSizeAt);
      int64_t words = 0;
      if (record[kKindAt] == kKindOne) {
        // The division rounds the value up to whole words and the header adds one: m = 44 gives 43
        // / 8 + 2 = 7 words, or 56 bytes for 8 + 44. An m of 0 still gives 2 words, as the
        // division truncates towards zero.
        words = (m - 1) / static_cast<int64_t>(kWordBytes) + kKindOneExtraWords;
      } else {
        // The factor t lies in the value, so its four bytes must be inside the section before they
        // are read.
        if (at + kRecordHeaderBytes + sizeof(uint32_t) > _end) return;
        const int64_t t = static_cast<int32_t>(Big32(record + kRecordHeaderBytes));
        // With m = 8 and t = 3 this is 23 / 8 + 3 = 5 words, or 40 bytes. Since t is signed, a
        // negative one can give a length below one word, which the next test catches.
        words = (m * t - 1) / static_cast<int64_t>(kWordBytes) + kOtherKindExtraWords;
      }
      // Without this test a zero length would repeat the same record for ever, and a negative one
      // would become a huge unsigned length.
      if (words < 1) return;
      const uint64_t length = static_cast<uint64_t>(words) * kWordBytes;
      const size_t room = _end - at;
      const size_t recordBytes = length < room ? static_cast<size_t>(length) : room;
      size_t valueBytes = recordBytes - kRecordHeaderBytes;
      if (static_cast<size_t>(m) < valueBytes) valueBytes = static_cast<size_t>(m);
      iVisit(Record{record, record + kRecordHeaderBytes, valueBytes});
      if (length > room) return;
      at += static_cast<size_t>(length);
    }
  }

 private:
  void Choose() {
    if (_size < kCountBytes) return;
    const uint64_t count = Big32(_bytes);
    // The count is checked by dividing the block's size, so the check cannot overflow: a block of
    // 4096 bytes holds at most 4088 / 16 = 255 entries.
    if (count == 0 || count > (_size - kCountBytes) / kEntryBytes) return;
    const size_t dataAt = kCountBytes + static_cast<size_t>(count) * kEntryBytes;
    const uint8_t* chosen = nullptr;
    // Runs through the whole table without stopping, so that a later entry of the preferred type
    // replaces an earlier one.
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* entry = _bytes + kCountBytes + i * kEntryBytes;
      const uint32_t type = Big32(entry);
      if (type == ZYLMdaSectionPreferred) chosen = entry;
    }
    for (size_t i = 0; i < count && !chosen; ++i) {
      const uint8_t* entry = _bytes + kCountBytes + i * kEntryBytes;
      if (Big32(entry) == ZYLMdaSectionFallback) chosen = entry;
    }
    if (!chosen) return;
    const uint64_t lengthWords = Big32(chosen + 4);
    const uint64_t startWords = Big32(chosen + 8);
    // Computed in 64 bits, as a 32-bit word count times 8 could wrap. With 2 entries the data
    // begins at byte 40; a start of 4 words and a length of 10 give bytes 72 to 152, and records
    // from byte 88.
    const uint64_t start = dataAt + startWords * kWordBytes;
    uint64_t end = start + lengthWords * kWordBytes;
    if (end > _size) end = _size;
    const uint64_t first = start + kSectionHeaderBytes;
    // A section with nothing after its own header, or one starting beyond the block, is left
    // empty.
    if (first >= end) return;
    _begin = static_cast<size_t>(first);
    _end = static_cast<size_t>(end);
  }

  const uint8_t* _bytes = nullptr;
  size_t _size = 0;
  size_t _begin = 0;
  size_t _end = 0;
};

// Copies a field up to its first zero character (the target has room for
// the whole field).
void CopyUpToZero(char* oTarget, const char* iSource, int iWidth) {
  size_t n = strnlen(iSource, static_cast<size_t>(iWidth));
  std::memcpy(oTarget, iSource, n);
  oTarget[n] = '\0';
}

int SpecialWidth(const char* iTag) {
  const TagField* t = FindTag(reinterpret_cast<const uint8_t*>(iTag));
  return t ? t->_width : kOtherTagWidth;
}

// A text without its trailing blanks.
std::string TrimRight(const char* iText) {
  std::string text(iText);
  size_t n = text.find_last_not_of(kBlank);
  // A text of blanks only becomes empty.
  text.resize(n == std::string::npos ? 0 : n + 1);
  return text;
}

}  // namespace

ZYLMda::ZYLMda(ZYLMOEntity* iEntity) : _entity(iEntity) { Blank(_fields); }

// Copies share the entity pointer and take over the read flag, so GetPath on a copy of an object
// already read does not read the header again.
ZYLMda::ZYLMda(const ZYLMda& iOther)
    : ZYLBaseUnknown(iOther), _entity(iOther._entity), _fields(iOther._fields), _attributesRead(iOther._attributesRead) {}

ZYLMda& ZYLMda::operator=(const ZYLMda& iOther) {
  if (this == &iOther) return *this;
  ZYLBaseUnknown::operator=(iOther);
  _entity = iOther._entity;
  _fields = iOther._fields;
  _attributesRead = iOther._attributesRead;
  return *this;
}

ZYLMda::~ZYLMda() = default;

MDA ZYLMda::GetAttributes() {
  MDA local;
  Blank(local);
  HeaderSection section(_entity);
  section.ForEachRecord([&](const Record& iRecord) {
    const TagField* tag = FindTag(iRecord._tag);
    if (!tag) return;
    char* field = FieldOf(local, *tag);
    // Blanked again because a tag may occur twice: a shorter second value must not keep the tail
    // of the first.
    std::memset(field, kBlank, static_cast<size_t>(tag->_width));
    const size_t n = iRecord._valueBytes < static_cast<size_t>(tag->_width) ? iRecord._valueBytes
                                                                            : static_cast<size_t>(tag->_width);
    std::memcpy(field, iRecord._value, n);
    // The kept field is cut at the first zero character inside the value. Fields whose tag is not
    // met keep what they held before the call.
    CopyUpToZero(FieldOf(_fields, *tag), field, tag->_width);
  });
  // Set even when no record was found, so GetPath does not walk a missing header again.
  _attributesRead = 1;
  return local;
}

char* ZYLMda::GetSpecialAttribute(const char* iTag) {
  auto* text = new char[ZYLMdaSpecialSize];
  std::memset(text, kBlank, ZYLMdaSpecialSize);
  // Reads at most four bytes of the tag. A null or shorter tag skips the walk and gives eight
  // blanks.
  const bool wellFormed = iTag && strnlen(iTag, kTagBytes) == kTagBytes;
  const int width = wellFormed ? SpecialWidth(iTag) : kOtherTagWidth;
  if (wellFormed) {
    HeaderSection section(_entity);
    section.ForEachRecord([&](const Record& iRecord) {
      if (std::memcmp(iRecord._tag, iTag, kTagBytes) != 0) return;
      std::memset(text, kBlank, ZYLMdaSpecialSize);
      // Copies up to the buffer's size, not the tag's width; the zero set below does the cutting.
      // The largest width is 80, so that zero stays within the 81 bytes. For a tag outside the
      // table, "ABCDEFGHIJ" becomes "ABCDEFGH".
      const size_t n = iRecord._valueBytes < ZYLMdaSpecialSize ? iRecord._valueBytes : ZYLMdaSpecialSize;
      std::memcpy(text, iRecord._value, n);
    });
  }
  text[width] = '\0';
  return text;
}

ZYLUnicodeString ZYLMda::GetPath() {
  if (!_attributesRead) GetAttributes();
  // The whole field is compared, blanks included, which works because "FILE" and "SPOL" fill the 4
  // characters of the type and "MODSESMO" the 8 of IDEN.
  const bool file = std::strcmp(_fields.type, kTypeFile) == 0;
  const bool session = std::strcmp(_fields.type, kTypeSpool) == 0 && std::strcmp(_fields.iden, kSessionIden) == 0;
  if (!file && !session) return ZYLUnicodeString();

  std::string path;
  if (_fields.dsname[0] != kBlank && _fields.dsname[0] != '\0') path = TrimRight(_fields.dsname) + "/";
  // Without a title the answer is the directory with its "/", or an empty text when the data set
  // is blank too.
  if (_fields.title[0] == kBlank || _fields.title[0] == '\0') return ZYLUnicodeString(path.c_str());
  const std::string title = TrimRight(_fields.title);
  const size_t n = title.size();

  ZYLUnicodeString found;
  bool foundPath = false;
  char candidates[ZYLLGXCandidateCount * ZYLLGXNameSize];
  if (ZYLLGXNamingFilter(_fields.title, candidates) > 0) {
    for (int i = 0; i < ZYLLGXCandidateCount && !foundPath; ++i) {
      // Candidates lie in slots of ZYLLGXNameSize characters. From each one as many characters are
      // taken as the trimmed title has, and the first name that resolves to a document ends the
      // loop.
      const std::string candidate(candidates + i * ZYLLGXNameSize, n);
      const std::string storageName = path + candidate + kModelSuffix;
      if (FindDocumentPath(ZYLUnicodeString(storageName.c_str()), found, nullptr)) foundPath = true;
    }
  }
  if (foundPath) return found;
  // Nothing was resolved, so the name is built from the title as written, without a check that the
  // file exists: "/models" and "WING" give "/models/WING.model" for type "FILE".
  const std::string result = path + title + (file ? kModelSuffix : kSessionSuffix);
  return ZYLUnicodeString(result.c_str());
}

int ZYLMda::GetPosition(double* oValues, int iCapacity) {
  // A capacity of 0 is accepted with a null array; a positive one needs an array.
  if (!_entity || iCapacity < 0 || (iCapacity > 0 && !oValues)) return 0;
  const auto model = reinterpret_cast<uintptr_t>(ZYLMOModel::GetCurrent());
  const int set = _entity->GetJele();
  int previous = 0;
  int written = 0;
  while (true) {
    int next = 0;
    int end = 0;
    int error = 0;
    gmasel(model, set, previous, next, end, error);
    // The chain ends when the call gives back the element it was started from; without this test
    // the loop would not stop.
    if (error != 0 || next == previous) break;
    int type = 0;
    int subtype = 0;
    girtps(next, type, subtype, error);
    if (error == 0 && type == kPositionType && subtype == kPositionSubtype) {
      const int count = gmdrdv(next, oValues, iCapacity, error);
      // The walk goes on after a match, and each later position element is read into the same
      // array, which is how the last one wins.
      if (error == 0) written = count;
    }
    previous = next;
  }
  return written;
}
