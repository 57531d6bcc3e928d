/*
 * Defines the operators' three error classes with their message tables, and turns errors of other
 * libraries into two of them. An error raised here finds its text through its class's table, while
 * a converted one carries a finished text that GetNLSMessage answers first. Conversion leaves its
 * source untouched, so the caller still has both errors to dispose of.
 */
#include "ZYLTopOpErrors.h"

#include <vector>

#include "ZYLMetaClass.h"
#include "ZYLTopOpMoreErrors.h"

ZYLImplementError(ZYLTopOpIntError, ZYLInternalError, "TopologyOperators");
// Identifiers are distinct only within a class: 0x20001 is NotYet here but InvalidInput in the
// input classes, so test the class along with the number.
ZYLDefineErrorTable(ZYLTopOpIntError,
                    {{ZYLTopOpIntError::NotYet, "NotYet", "Not available yet",
                      "The operation /p1 is not available yet."},
                     {ZYLTopOpIntError::NotSupported, "NotSupported", "Not supported",
                      "The operator /p1 does not solve this case: /p2."},
                     {ZYLTopOpIntError::Failed, "Failed", "Operation failed",
                      "The operator /p1 failed on this input: /p2."}});

ZYLImplementError(ZYLTopOpInError, ZYLInputError, "TopologyOperators");
ZYLDefineErrorTable(ZYLTopOpInError,
                    {{ZYLTopOpInError::InvalidInput, "InvalidInput", "Invalid input", "Invalid input to /p1: /p2."},
                     {ZYLTopOpInError::OpenWire, "OpenWire", "Open wire", "The operator /p1 needs closed wires."},
                     {ZYLTopOpInError::NotRun, "NotRun", "Operator not run", "The operator /p1 has not been run."}});

ZYLImplementError(ZYLAdvTopoOpeInputError, ZYLInputError, "TopologyOperators");
ZYLDefineErrorTable(ZYLAdvTopoOpeInputError, {{ZYLAdvTopoOpeInputError::InvalidInput, "AdvInvalidInput",
                                               "Invalid input", "Invalid input to the operator /p1."}});

ZYLUnicodeString ZYLTopOpIntError::GetNLSMessage() const {
  // The flag decides, not the text, so a converted error whose message was empty still answers
  // that and not a table lookup.
  return _isConverted ? ZYLUnicodeString(_converted.c_str()) : ZYLInternalError::GetNLSMessage();
}

ZYLUnicodeString ZYLTopOpInError::GetNLSMessage() const {
  return _isConverted ? ZYLUnicodeString(_converted.c_str()) : ZYLInputError::GetNLSMessage();
}

namespace {

template <class E>
ZYLError* Convert(const ZYLError* iError) {
  ZYLError* source = const_cast<ZYLError*>(iError);
  E* error = new E(source->GetId(), source->GetMsgId(), source->GetMsgCatalog());
  std::vector<ZYLUnicodeString> params;
  // Parameters count from 1; they are gathered in a vector because SetNLSParameters takes a
  // contiguous array.
  for (int i = 1; i <= source->GetParameterCount(); ++i) params.push_back(*source->GetParameter(i));
  if (!params.empty()) error->SetNLSParameters(static_cast<int>(params.size()), params.data());
  // The text is rendered now, while the source exists: ZYLTopOpConverting flushes the source
  // before raising the new error.
  error->SetConvertedMessage(source->GetNLSMessage());
  return error;
}

}  // namespace

void ZYLTopOpRaiseInt(uint32_t id, const char* op, const char* what, const char* file, int line) {
  ZYLTopOpRaiseAs<ZYLTopOpIntError>(id, op, what, file, line);
}

void ZYLTopOpRaiseIn(uint32_t id, const char* op, const char* what, const char* file, int line) {
  ZYLTopOpRaiseAs<ZYLTopOpInError>(id, op, what, file, line);
}

ZYLError* ZYLTopOpConvertError(const ZYLError* iError) {
  if (!iError) return new ZYLTopOpIntError(ZYLTopOpIntError::NotSupported);
  // Must precede the ZYLInputError test, which a ZYLTopOpInError would also pass and so be rebuilt
  // instead of cloned.
  if (iError->IsAKindOf(ZYLTopOpIntError::ClassName()) || iError->IsAKindOf(ZYLTopOpInError::ClassName()))
    return iError->CloneSelf();
  // A ZYLAdvTopoOpeInputError comes this way too, leaving as a ZYLTopOpInError with identifier
  // 0x20001.
  if (iError->IsAKindOf(ZYLInputError::ClassName())) return Convert<ZYLTopOpInError>(iError);
  return Convert<ZYLTopOpIntError>(iError);
}
