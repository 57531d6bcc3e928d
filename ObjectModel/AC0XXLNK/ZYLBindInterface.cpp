/*
 * Turns a name into the object it designates, and compares two names. A name is split into its
 * fields, and the locator manager binds the identifier, locator type and hint: straight to the
 * requested interface when the relative name is empty, otherwise to a naming context from which
 * the relative name is then resolved. The binary form walks the relative name segment by segment
 * and can report failures as text plus a raised error, while the text form makes one request to
 * the context. Comparison asks the first name's locator, then checks the relative names itself.
 */
#include "ZYLBindInterface.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLILinkableObject.h"
#include "ZYLLinkTraces.h"
#include "ZYLLocatorManager.h"
#include "ZYLNameServices.h"
#include "ZYLOMErrors.h"
#include "ZYLTrace.h"

#include <cstring>

namespace {
// Gives null for an inactive trace too, so callers test one pointer before formatting anything.
ZYLTrace* OnTrace() {
  ZYLTrace* trace = ZYLLinkDebugTrace();
  return trace && trace->IsActive() ? trace : nullptr;
}

// The bytes of an escaped text field (a copy: AsSequence's buffer is reused).
_SEQUENCE_octet Decode(const char* iText) {
  if (!iText) return {};
  return _SEQUENCE_octet(AsSequence(iText, nullptr));
}

}  // namespace

// Descends one context per segment: a segment with more bytes after it is asked for as a
// ZYLINamingContext, the last one as the requested interface. For the bytes 03 00 a b c 02 00 d e
// (length 9), abc ends at 5 and gives the next context; the length read at 5 is 2, so de ends at 9
// and gives the result. A zero length met on the way gives null.
ZYLBaseUnknown* ZYLGetObjectFromRelativeName(ZYLINamingContext* iContext, const _SEQUENCE_octet& iRelativeName,
                                             const char* iInterfaceName, ZYLIBindParameters* iParameters) {
  const uint32_t length = iRelativeName.length();
  if (!iContext || length < 2) return nullptr;
  const uint8_t* bytes = iRelativeName.buffer();
  auto readLength = [&](uint32_t iAt) { return static_cast<uint32_t>(bytes[iAt] | (bytes[iAt + 1] << 8)); };
  // Holds its own reference, so the loop can replace the context without touching the caller's.
  ZYLINamingContext_var context(iContext);
  uint32_t segmentLength = readLength(0);
  uint32_t position = 2;
  while (segmentLength != 0) {
    if (position + segmentLength > length) return nullptr;  // a segment past the end
    const _SHAREDSEQUENCE_octet segment(bytes + position, segmentLength);
    // Tested before descending, so the last object need not be a naming context itself.
    if (position + segmentLength == length) return context->GetObject_B(segment, iInterfaceName, iParameters);
    // The next context is obtained before the assignment lets go of the one it came from; its
    // reference is adopted, not added to.
    context = ZYLINamingContext_var(context->GetObject_B(segment, "ZYLINamingContext", iParameters), ZYLAdopt);
    // Two more bytes must follow for the next length, so a single trailing byte gives null.
    if (!context || position + segmentLength + 2 > length) return nullptr;
    const uint32_t at = position + segmentLength;
    segmentLength = readLength(at);
    position = at + 2;
  }
  return nullptr;
}

HRESULT ZYLCompareName_B(const _SEQUENCE_octet& iFirst, const _SEQUENCE_octet& iSecond, unsigned char& oEqual,
                         ZYLIBindParameters* iParameters) {
  oEqual = 0;
  const ZYLIBindParameters_var parameters = ZYLParametersOrDefaults(iParameters);
  _SHAREDSEQUENCE_octet identifier1, relative1, type1, hint1;
  _SHAREDSEQUENCE_octet identifier2, relative2, type2, hint2;
  if (!ZYLSplitName_B(iFirst, identifier1, relative1, type1, hint1) ||
      !ZYLSplitName_B(iSecond, identifier2, relative2, type2, hint2))
    return E_FAIL;
  // The first name's type alone picks the locator, so swapping names of different types can bring
  // in another one.
  const ZYLILocate_var locator(ZYLLocatorManager::Create(SequenceToUnicode(type1)), ZYLAdopt);
  if (!locator) return E_FAIL;
  const HRESULT result =
      locator->Compare(identifier1, type1, hint1, identifier2, type2, hint2, parameters.Get(), oEqual);
  // The locator is not given the relative names, so without this test two objects inside one
  // document could compare equal. A difference clears oEqual only: the status stays the locator's,
  // and S_OK does not by itself mean equal.
  if (oEqual && !(relative1 == relative2)) oEqual = 0;
  return result;
}

ZYLBaseUnknown* (ZYLBindInterface)(char* iName, const char* iInterfaceName, ZYLIBindParameters* iParameters) {
  ZYLLinkDebugTrace();
  if (!iName) return nullptr;
  char* identifierText = nullptr;
  char* relativeText = nullptr;
  char* typeText = nullptr;
  char* hintText = nullptr;
  if (!ZYLSplitName(iName, identifierText, relativeText, typeText, hintText)) return nullptr;
  // Copies of the fields first: the split's buffer is reused by later calls.
  const std::string relative = relativeText ? relativeText : "";
  const std::string identifierCopy = identifierText ? identifierText : "";
  const std::string typeCopy = typeText ? typeText : "";
  const std::string hintCopy = hintText ? hintText : "";
  const _SEQUENCE_octet identifier = Decode(identifierCopy.c_str());
  const _SEQUENCE_octet type = Decode(typeCopy.c_str());
  const _SEQUENCE_octet hint = Decode(hintCopy.c_str());
  // With no relative name the bound object is itself the target, so the requested interface is
  // asked for directly.
  if (relative.empty()) return ZYLLocatorManager::Bind(identifier, type, hint, iParameters, iInterfaceName);
  // The naming context's object for the relative name text.
  const ZYLINamingContext_var namingContext(
      ZYLLocatorManager::Bind(identifier, type, hint, iParameters, "ZYLINamingContext"), ZYLAdopt);
  if (!namingContext) return nullptr;
  const _SEQUENCE_octet relativeBytes(static_cast<uint32_t>(relative.size()),
                                      reinterpret_cast<const uint8_t*>(relative.data()));
  // The whole relative text goes in as one segment, without the walk by 16-bit lengths used for
  // binary names.
  return namingContext->GetObject_B(relativeBytes, iInterfaceName, iParameters);
}

ZYLBaseUnknown* ZYLBindInterface_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                                   ZYLIBindParameters* iParameters, ZYLUnicodeString* ioErrorText) {
  ZYLTrace* trace = OnTrace();
  if (trace) {
    trace->TraPrint(15, "%s", "\n> -------------------------  <");
    trace->TraPrint(15, "%s", "\n>  ZYLBindInterface_B<");
    trace->TraPrint(15, "%s", "\n> -------------------------  <");
  }
  ZYLUnicodeString documentName;
  // Held until the function ends, so the raw pointer below stays valid when the defaults had to be
  // created.
  const ZYLIBindParameters_var parametersHeld = ZYLParametersOrDefaults(iParameters);
  ZYLIBindParameters* parameters = parametersHeld.Get();
  ZYLBaseUnknown* result = nullptr;
  _SHAREDSEQUENCE_octet identifier, relative, type, hint;
  // A link-solve error of the resolution: described, and the document
  // name kept when the document itself was not found.
  auto caught = [&](ZYLLinkSolveError* iError, const char* iText) {
    if (ioErrorText) *ioErrorText = ZYLUnicodeString(iText) + ZYLUnicodeString(iError->GetMessageText());
    // For other errors documentName stays empty, and the final error then carries "<Unknown>".
    if (iError->GetId() == 0x20001) documentName = iError->GetDocName();
  };
  if (!ZYLSplitName_B(iName, identifier, relative, type, hint)) {
    if (trace) trace->TraPrint(15, "%s", "\n>     ==> ZYLSplitName_B KO <");
    if (ioErrorText) {
      *ioErrorText = "ZYLSplitName_B KO";
      documentName = "<Unknown>";
    }
  } else {
    if (trace) {
      _SHAREDSEQUENCE_octet kind, value, infos, last;
      ZYLSplitHint_B(hint, kind, value, infos, last);
      trace->TraPrint(15, "\n>    ==>  uuid length : %d <", static_cast<int>(identifier.length()));
      trace->TraPrint(15, "\n>    ==>  rn   length : %d <", static_cast<int>(relative.length()));
      trace->TraPrint(15, "\n>    ==>  type        : %s <", SequenceToUnicode(type).ConvertToChar());
      trace->TraPrint(15, "\n>    ==>  doctype     : %s <", SequenceToUnicode(kind).ConvertToChar());
      trace->TraPrint(15, "\n>    ==>  docname     : %s <", SequenceToUnicode(value).ConvertToChar());
    }
    if (relative.length() == 0) {
      if (trace) trace->TraPrint(15, "%s", "\n>       ==>  Passage uuid -> interfaceId  <\n");
      ZYLTry {
        result = ZYLLocatorManager::Bind(identifier, type, hint, parameters, iInterfaceName);
      }
      ZYLCatch(ZYLLinkSolveError, e) {
        caught(e, "  Bind Error with direct UUID :\n");
        // Flushed only after caught has taken the message and the document name out of the error.
        e->Flush();
      }
      ZYLEndTry;
    } else {
      // Declared outside the try block to outlive it. It stays null when the bind raises, and the
      // relative name is then not walked.
      ZYLINamingContext_var namingContext;
      ZYLTry {
        namingContext = ZYLINamingContext_var(
            ZYLLocatorManager::Bind(identifier, type, hint, parameters, "ZYLINamingContext"), ZYLAdopt);
      }
      ZYLCatch(ZYLLinkSolveError, e) {
        caught(e, " Bind error with Relative Name :\n");
        e->Flush();
      }
      ZYLEndTry;
      if (namingContext) {
        if (trace) {
          trace->TraPrint(15, "\n>     ==>  Passage uuid -> NamingContext : %d <\n", 1);
          trace->TraPrint(15, "\n>     ==>  Taille relative name : %d <\n", static_cast<int>(relative.length()));
        }
        result = ZYLGetObjectFromRelativeName(namingContext, relative, iInterfaceName, parameters);
        // Reached only when the bind raised nothing, so no description written by caught is
        // overwritten.
        if (!result && ioErrorText) *ioErrorText = " ZYLGetObjectFromRelativeName KO";
      }
    }
  }
  // Passing an error text is what turns a failure into a raised error; without one the caller just
  // gets null. After a caught direct bind error the text reads " ZYLBindInterface_B : ", then "
  // Bind Error with direct UUID :" and the message of the original error.
  if (result || !ioErrorText) return result;
  *ioErrorText = ZYLUnicodeString(" ZYLBindInterface_B : ") + *ioErrorText;
  if (trace) trace->TraPrint(0, "\n Error : %s\n", ioErrorText->ConvertToChar());
  auto* error = new ZYLLinkSolveError(0x20003);
  error->SetDocName(documentName.IsEmpty() ? ZYLUnicodeString("<Unknown>") : documentName);
  static_cast<ZYLError*>(error)->Throw("ZYLBindInterface", 303);
  return nullptr;  // not reached: Throw raises
}
