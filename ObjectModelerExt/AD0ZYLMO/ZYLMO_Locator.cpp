/*
 * Turns a binary name and its hint into an interface on a loaded entity, and decides whether two
 * names designate the same element. Seek searches the loaded entities first, has the hint's
 * document sought only when that gives nothing, then repeats the same search. Compare needs equal
 * name bytes before it looks at the hints, and then weighs paths or file names by the length of
 * the name. In identifier-only mode Seek ignores the file name, and Compare does so for names of
 * four bytes or more. The searches share one candidate table, which is refilled each time.
 */
#include "ZYLMO_Locator.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLILinkableObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLMOEntity.h"
#include "ZYLMOPlug.h"
#include "ZYLNameServices.h"

#include <cstring>
#include <string>
#include <vector>

ZYLImplementClass(ZYLMO_Locator, ZYLExtensionAdapter, ZYLDataExtension, ZYLMOLocatorType, ZYLMOFramework);
ZYLBindInterface(ZYLILocate, ZYLMO_Locator);

namespace {

// The candidates of the seeks, shared by all of them.
std::vector<ZYLMOEntity*>& CandidateTable() {
  // Entries past the count of the latest search may be left from an earlier one, so a caller reads
  // only the first count of them.
  static std::vector<ZYLMOEntity*> table(ZYLMOLocatorTableRoom, nullptr);
  return table;
}

bool SameBytes(const _SEQUENCE_octet& iFirst, const uint8_t* iBytes, uint32_t iLength) {
  // The length test lets two empty sequences compare equal without handing their buffers to
  // memcmp.
  return iFirst.length() == iLength && (iLength == 0 || std::memcmp(iFirst.buffer(), iBytes, iLength) == 0);
}
bool SameBytes(const _SEQUENCE_octet& iFirst, const _SEQUENCE_octet& iSecond) {
  return SameBytes(iFirst, iSecond.buffer(), iSecond.length());
}
bool IsZYLMOType(const _SEQUENCE_octet& iType) {
  return SameBytes(iType, reinterpret_cast<const uint8_t*>(ZYLMOLocatorType), ZYLMOLocatorTypeLength);
}

// The file name at the end of a path ('/' or '\' between directories).
std::string BaseName(const std::string& iPath) {
  // Both separators count, whichever comes last: "/data/a.model" and "\data\a.model" both give
  // "a.model", and a path that ends in a separator gives an empty name.
  const size_t cut = iPath.find_last_of("/\\");
  return cut == std::string::npos ? iPath : iPath.substr(cut + 1);
}

// The file name of the document's storage.
std::string DocumentFileName(ZYLDocument* iDocument) {
  return BaseName(GetFileName(iDocument->StorageName()).Std());
}

// Step of the seek: the candidate entities carrying the identifier, the
// first that fits the hint's file name (any, when iFileName is empty or in
// identifier-only mode), queried by the interface name.
ZYLBaseUnknown* FindAmongLoaded(const uint8_t* iUuid, bool iUuidOnly, const std::string& iFileName,
                                const char* iInterfaceName) {
  std::vector<ZYLMOEntity*>& table = CandidateTable();
  int count = ZYLMOEntity::UUID_locate(iUuid, table.data(), static_cast<int>(table.size()));
  // The count can be larger than the room offered. With 130 entities and room for 100, the table
  // grows to 130 and the search is run again to fill it. It never shrinks afterwards.
  if (count > static_cast<int>(table.size())) {
    table.resize(static_cast<size_t>(count), nullptr);
    count = ZYLMOEntity::UUID_locate(iUuid, table.data(), static_cast<int>(table.size()));
  }
  for (int i = 0; i < count && i < static_cast<int>(table.size()); ++i) {
    ZYLMOPlug* plug = table[static_cast<size_t>(i)]->GetPlug();
    ZYLILinkableObject_var linkable(plug);
    if (!linkable) continue;
    // An entity without a document cannot prove its file name, so it is passed over here, while an
    // empty wanted name accepts it.
    if (!iUuidOnly && !iFileName.empty()) {
      ZYLDocument* document = linkable->GetDocument();
      if (!document || DocumentFileName(document) != iFileName) continue;
    }
    void* out = nullptr;
    // The first candidate that fits settles the search: when it lacks the interface the answer is
    // null, and later candidates are not tried.
    if (!iInterfaceName || FAILED(plug->QueryInterface(iInterfaceName, &out))) return nullptr;
    return static_cast<ZYLBaseUnknown*>(out);
  }
  return nullptr;
}

}  // namespace

ZYLMO_Locator::ZYLMO_Locator() = default;
ZYLMO_Locator::~ZYLMO_Locator() = default;

ZYLUnicodeString ZYLMO_Locator::Description() { return ZYLMOLocatorType; }

ZYLBaseUnknown* ZYLMO_Locator::Seek(const _SEQUENCE_octet& iName, const _SEQUENCE_octet& iLocatorType,
                                    const _SEQUENCE_octet& iHint, ZYLDocument*, ZYLIBindParameters* iParameters,
                                    const char* iInterfaceName) {
  // The identifier is bytes 1 to 16: a shorter name designates nothing.
  if (iName.length() < ZYLMOUuidNameLength || !IsZYLMOType(iLocatorType)) return nullptr;
  const ZYLIBindParameters_var parameters = ZYLParametersOrDefaults(iParameters);
  const bool noLoad = parameters && parameters->Get(NoLoad) == 1;
  const unsigned char load = noLoad ? 0 : 1;
  const int32_t mode = ZYLSeekModeFromParameters(iParameters, true);

  const bool uuidOnly = IsUUIDOnlyMode();
  // Stays empty in identifier-only mode, where the hint is not parsed here and so cannot make the
  // seek fail at this point.
  std::string fileName;
  if (!uuidOnly) {
    ZYLUnicodeString environment, type, identifier;
    if (FAILED(ZYLGetPtdDocInfosFromHint(environment, type, identifier, iHint))) return nullptr;
    fileName = BaseName(GetFileName(identifier).Std());
  }
  const uint8_t* uuid = iName.buffer() + 1;
  ZYLBaseUnknown* found = FindAmongLoaded(uuid, uuidOnly, fileName, iInterfaceName);
  if (!found) {
    // The result is not read: success shows only in the second search, which finds the entity if
    // its model has been loaded meanwhile.
    SeekDocument(iHint, mode, load);
    found = FindAmongLoaded(uuid, uuidOnly, fileName, iInterfaceName);
  }
  // Also runs for an element found at the first search. With NoLoad set to 1 the element is
  // returned as it stands, without this call.
  if (found && load) {
    if (ZYLIPersistStorage_var storage(found); storage) storage->Load(nullptr);
  }
  return found;
}

HRESULT ZYLMO_Locator::Compare(const _SEQUENCE_octet& iName1, const _SEQUENCE_octet& iLocatorType1,
                               const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iName2,
                               const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                               ZYLIBindParameters* iParameters, unsigned char& oSame) {
  // Cleared first, so that each early return, with S_OK or E_FAIL, leaves a definite "not the
  // same".
  oSame = 0;
  if (!IsZYLMOType(iLocatorType1) || !IsZYLMOType(iLocatorType2)) return E_FAIL;
  if (!SameBytes(iName1, iName2)) return S_OK;
  constexpr uint32_t kShortName = 4;
  // With equal names of at least four bytes the identifier alone decides, so the hints are not
  // split and an unreadable one does no harm.
  if (iName1.length() >= kShortName && IsUUIDOnlyMode()) {
    oSame = 1;
    return S_OK;
  }
  _SHAREDSEQUENCE_octet kind1, value1, infos1, last1, kind2, value2, infos2, last2;
  if (!ZYLSplitHint_B(iHint1, kind1, value1, infos1, last1) || !ZYLSplitHint_B(iHint2, kind2, value2, infos2, last2))
    return E_FAIL;
  if (!SameBytes(kind1, kind2)) return S_OK;
  const ZYLUnicodeString path1 = SequenceToUnicode(value1);
  const ZYLUnicodeString path2 = SequenceToUnicode(value2);
  // A name under four bytes leaves the distinction to the document, so whole paths are compared:
  // the resolved ones when both documents are found, else the raw hint values byte for byte.
  if (iName1.length() < kShortName) {
    ZYLUnicodeString found1, found2;
    if (FindDocumentPath(path1, found1, iParameters) && FindDocumentPath(path2, found2, iParameters))
      oSame = found1 == found2 ? 1 : 0;
    else
      oSame = SameBytes(value1, value2) ? 1 : 0;
  } else {
    // Directories are left out, so a document that was moved still matches: "/a/part.model" and
    // "/b/part.model" count as the same for equal names.
    oSame = BaseName(path1.Std()) == BaseName(path2.Std()) ? 1 : 0;
  }
  return S_OK;
}

_SEQUENCE_octet ZYLMO_Locator::GetAdditionalInformations(const _SEQUENCE_octet&, const ZYLBaseUnknown_var&) {
  return {};
}
