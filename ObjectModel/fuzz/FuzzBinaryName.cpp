// libFuzzer target of the binary-name readers: splits the input as a name,
// its hint and the sequences a hint may carry, and runs the services that
// read names (pointed document, naming context, append, complete names).
#include <cstdint>
#include <string>

#include "ZYLBinaryNames.h"
#include "ZYLDocIdSequence.h"
#include "ZYLNameServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // An exact-size copy, so that a read past the end is seen.
  const _SEQUENCE_octet name(static_cast<uint32_t>(size), data);
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  ZYLSplitName_B(name, identifier, relative, locatorType, hint);
  _SHAREDSEQUENCE_octet type, docName, infos, last;
  ZYLSplitHint_B(name, type, docName, infos, last);
  _SHAREDSEQUENCE_octet version, environment, docType, docIdentifier;
  ZYLSplitDocIdSequence(name, version, environment, docType, docIdentifier);
  _SHAREDSEQUENCE_octet pointing, pointed;
  ZYLSplitDocLinkSequence(name, pointing, pointed);

  GetFileFromName_B(name);
  GetDocTypeFromName_B(name);
  _SEQUENCE_octet context, segment;
  GetNamingContextName_B(name, context, segment);
  ZYLAppendName_B(name, segment);
  _SEQUENCE_octet complete, document, object;
  ZYLCreateCompleteName_B(complete, name, name);
  ZYLExtractCompleteName_B(name, document, object);

  // The hint forms, with the input as the document name part.
  for (const _SEQUENCE_octet* marker : {&ZYLGetDocIdId(), &ZYLGetDocLinkId()}) {
    if (size > 0xFFFF) break;
    _SEQUENCE_octet wrapped =
        ZYLAssembleName_B(ZYLGetDocIdId(), _SEQUENCE_octet(), _SEQUENCE_octet(), ZYLAssembleHint_B(*marker, name, {}, {}));
    GetFileFromName_B(wrapped);
    GetDocTypeFromName_B(wrapped);
  }

  // The text readers on a terminated copy.
  std::string text(reinterpret_cast<const char*>(data), size);
  int read = 0;
  AsSequence(text.c_str(), &read);
  char *id, *rel, *loc, *h;
  const char* p = text.c_str();
  ZYLSplitName(p, id, rel, loc, h);
  return 0;
}
