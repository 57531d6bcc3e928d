/*
 * Resolves names of one locator type to a document or its root container, and tells whether two
 * such names designate the same thing. Seek checks the type, turns the bind parameters into a mode
 * and a load flag, then has SeekDocument find the document from the hint. Compare goes from
 * identifier to hint kind to hint value and stops at the first difference.
 */
#include "ZYLGenericLocate.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLFileServices.h"
#include "ZYLLinkServices.h"
#include "ZYLNameServices.h"

#include <cstring>

ZYLImplementClass(ZYLGenericLocate, ZYLExtensionAdapter, ZYLDataExtension, "GenericLocate", "ObjectModelerBase");
ZYLBindInterface(ZYLILocate, ZYLGenericLocate);

namespace {
const uint8_t kGenericLocate[13] = {'G', 'e', 'n', 'e', 'r', 'i', 'c', 'L', 'o', 'c', 'a', 't', 'e'};

bool SameBytes(const _SEQUENCE_octet& iFirst, const uint8_t* iBytes, uint32_t iLength) {
  return iFirst.length() == iLength && (iLength == 0 || std::memcmp(iFirst.buffer(), iBytes, iLength) == 0);
}
bool SameBytes(const _SEQUENCE_octet& iFirst, const _SEQUENCE_octet& iSecond) {
  return SameBytes(iFirst, iSecond.buffer(), iSecond.length());
}
bool IsGenericLocate(const _SEQUENCE_octet& iType) { return SameBytes(iType, kGenericLocate, 13); }

ZYLUnicodeString FileNameOf(const ZYLUnicodeString& iPath) {
  char folder[ZYLMaxPath];
  char file[ZYLMaxPath];
  // A path that cannot be split stands for itself, so Compare still has a text to work with.
  if (ZYLSplitPath(iPath.ConvertToChar(), folder, file) != 0) return iPath;
  return ZYLUnicodeString(file);
}
}  // namespace

ZYLGenericLocate::ZYLGenericLocate() = default;
ZYLGenericLocate::~ZYLGenericLocate() = default;

ZYLUnicodeString ZYLGenericLocate::Description() { return "GenericLocate"; }

ZYLBaseUnknown* ZYLGenericLocate::Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                                       const _SEQUENCE_octet& iHint, ZYLDocument*, ZYLIBindParameters* iParameters,
                                       const char* iInterfaceName) {
  if (!IsGenericLocate(iLocatorType) || !iInterfaceName) return nullptr;
  const ZYLIBindParameters_var parameters = ZYLParametersOrDefaults(iParameters);
  const bool noLoad = parameters && parameters->Get(NoLoad) == 1;
  // NoLoad at 1 forces both the load flag and the mode to 0; otherwise loading is allowed and the
  // mode comes from the caller's own parameters.
  const unsigned char load = noLoad ? 0 : 1;
  const int32_t mode = noLoad ? 0 : ZYLSeekModeFromParameters(iParameters, false);
  ZYLDocument* document = SeekDocument(iHint, mode, load);
  if (!document) return nullptr;
  // Only the single byte 'r' selects the root container; an empty or longer identifier asks the
  // document itself for the interface.
  if (iIdentifier.length() == 1 && iIdentifier.buffer()[0] == 'r') return document->GetRootContainer(iInterfaceName);
  ZYLBaseUnknown* out = nullptr;
  if (FAILED(document->QueryInterface(iInterfaceName, reinterpret_cast<void**>(&out)))) return nullptr;
  return out;
}

HRESULT ZYLGenericLocate::Compare(const _SEQUENCE_octet& iIdentifier1, const _SEQUENCE_octet& iLocatorType1,
                                  const _SEQUENCE_octet& iHint1, const _SEQUENCE_octet& iIdentifier2,
                                  const _SEQUENCE_octet& iLocatorType2, const _SEQUENCE_octet& iHint2,
                                  ZYLIBindParameters* iParameters, unsigned char& oSame) {
  oSame = 0;
  // A foreign locator type or an unreadable hint is a failure, whereas names that merely differ
  // answer S_OK with oSame at 0.
  if (!IsGenericLocate(iLocatorType1) || !IsGenericLocate(iLocatorType2)) return E_FAIL;
  if (!SameBytes(iIdentifier1, iIdentifier2)) return S_OK;
  _SHAREDSEQUENCE_octet kind1, value1, infos1, last1, kind2, value2, infos2, last2;
  if (!ZYLSplitHint_B(iHint1, kind1, value1, infos1, last1) || !ZYLSplitHint_B(iHint2, kind2, value2, infos2, last2))
    return E_FAIL;
  if (!SameBytes(kind1, kind2)) return S_OK;
  const ZYLUnicodeString text1 = SequenceToUnicode(value1);
  const ZYLUnicodeString text2 = SequenceToUnicode(value2);
  // Short identifiers such as "r" compare the paths found for both hints, or the raw hint values
  // when either path is not found. From 4 bytes up only the file names count, so the same file
  // name in two folders compares as equal.
  if (iIdentifier1.length() < 4) {
    ZYLUnicodeString path1, path2;
    if (FindDocumentPath(text1, path1, iParameters) && FindDocumentPath(text2, path2, iParameters))
      oSame = path1 == path2 ? 1 : 0;
    else
      oSame = SameBytes(value1, value2) ? 1 : 0;
  } else {
    oSame = FileNameOf(text1) == FileNameOf(text2) ? 1 : 0;
  }
  return S_OK;
}
