/*
 * Holds the texts of the general topology errors, raises them, and turns topology, geometry and
 * math errors into ZYLTopObIntError. The raise helpers create the error on the heap and hand it
 * through ZYLTopRaise to ZYLRaise. ZYLTopObjInternalError borrows part of its descriptions from
 * ZYLTopObjInputError, so the two tables depend on each other. The converter takes the first
 * matching family, releases the error it was given and raises a new one; an error of no listed
 * family comes back to the caller untouched.
 */
#include "ZYLTopologyErrors.h"

#include <vector>
#include "ZYLMetaClass.h"

#define ZYLTOP_FRAMEWORK "VorIrezuverovoZivuvar"

ZYLImplementError(ZYLSubdInternalError, ZYLInternalError, ZYLTOP_FRAMEWORK);
// These ids overlap with those of the kinds that name this class as parent: 0x20001 is
// CopyOrEqualOpIllegal here and InterGeomError in ZYLSubdIntersectTopologyIntError. A handler that
// catches the parent must look at the actual class before reading the id.
ZYLDefineErrorTable(ZYLSubdInternalError, {
  {0x20001, "CopyOrEqualOpIllegal", "Abnormal use of copy constructor or operator =", "A copy constructor or operator = is unexpectedly called at runtime."},
  {0x20002, "VirtualMethodCallIllegal", "Abnormal call of virtual method", "A virtual method is unexpectedly called at runtime."},
  {0x20003, "InvalidPosition", "Abnormal value for a Position attribute", "A Position Attribute evaluates to an unexpected value."},
  {0x20004, "InvalidStatus", "Abnormal value for a Status attribute", "A Status Attribute evaluates to an unexpected value."},
  {0x20005, "InvalidLocationOnSupport", "Abnormal value for a LocationOnSupport attribute", "A LocationOnSupport attribute evaluates to an unexpected value."},
  {0x20006, "InvalidBoolean", "Abnormal value for a Boolean attribute", "A Boolean Attribute evaluates to an unexpected value."},
  {0x20007, "InvalidLocation", "Abnormal value for a Location attribute", "A Location Attribute evaluates to an unexpected value."},
  {0x20008, "InvalidSign", "Abnormal value for a Sign attribute", "A Sign Attribute evaluates to an unexpected value."},
  {0x20009, "OccurenceNotInClass", "Occurence is not in class", "Trying to remove an occurence from a class it does not belong to."},
  {0x2000a, "OccurenceWithoutClass", "Occurence has no class", "Occurence does not belong to any class."},
  {0x2000b, "OccurenceNotInContainer", "Occurence is not in container", "Occurence is not found in contents list of its container."},
  {0x2000c, "LinkBroken", "Bidirectionnal link broken", "Occurence points to but is not pointed by in a bidirectionnal link."},
  {0x2000d, "Abort", "Impossible situation", "Maximum Severity Error occurs : requests exit."},
  {0x2000e, "EmptyLoop", "Empty Loop", "Empty loop cannot be used by operators."},
  {0x2000f, "EmptyIS", "Empty IntersectionSkin", "Empty IntersectionSkin cannot be used by operators."},
  {0x20010, "UndetectedConfusion", "Undetected confusion", "Disconnecting edge is confused with the boundary."},
  {0x20011, "ToDo", "To Do", "Not Yet Implemented : To Do."}
});

ZYLImplementError(ZYLTopObIntError, ZYLInternalError, ZYLTOP_FRAMEWORK);
// No rows are needed for the converted errors, because RaiseConverted passes the message key to
// the constructor together with the id.
ZYLDefineEmptyErrorTable(ZYLTopObIntError);
ZYLImplementError(ZYLTopObInError, ZYLInputError, ZYLTOP_FRAMEWORK);
ZYLDefineEmptyErrorTable(ZYLTopObInError);

ZYLImplementError(ZYLTopObjInternalError, ZYLInternalError, ZYLTOP_FRAMEWORK);
// The rows must end at 0x2000d. From 0x2000e to 0x20014 GetMsgId and GetNLSMessage go straight to
// the input table, so a row added here with such an id would not be shown.
ZYLDefineErrorTable(ZYLTopObjInternalError, {
  {0x20001, "UnavailableMethod", "Method not yet available", "The method /p1 for the /p2 object is not yet available."},
  {0x20002, "ObjectCreationFailed", "Object creation failed", "/p1 class object could not be created."},
  {0x20003, "InterfaceBindingFailed", "Interface Binding failed", "Binding of /p1 implementation to /p2 interface failed. Check Dictionary."},
  {0x20004, "ImplBindingFailed", "Implementation binding failed", "Binding of /p1 interface to /p2 implementation failed. Check Dictionary."},
  {0x20005, "InvalidOrderMethodCall", "Method is not available at this point", "The method /p1 should be called after a call to /p2."},
  {0x20006, "InvalidObjectType", "Invalid Value for object type", "No class can me matched to the object type value /p1 ."},
  {0x20007, "BadTopology", "Bad Topology", "Bad Topology detected."},
  {0x20008, "AllocationProblem", "AllocationProblem", "Could not allocate memory."},
  {0x20009, "ImpossibleWriting", "Object cannot be written.", "/p1."},
  {0x2000a, "InvalidElementNoSubdVolume", "Invalid element", "No SubdVolume"},
  {0x2000b, "InvalidElementNoSubdFace", "Invalid element", "No SubdFace"},
  {0x2000c, "InvalidElementNoSubdEdge", "Invalid element", "No SubdEdge"},
  {0x2000d, "InvalidElementNoSubdVertex", "Invalid element", "No SubdVertex"}
});

namespace {

// The ids of the internal table's raise sites that only the input table
// describes.
bool DescribedAsInput(uint32_t id) { return id >= 0x2000e && id <= 0x20014; }

// An input error of the same id and parameters, to read its description.
struct InputTwin {
  // The twin is created with new because its lifetime ends through Release in the destructor.
  explicit InputTwin(const ZYLError& error) : twin(new ZYLTopObjInputError(error.GetId())) {
    std::vector<ZYLUnicodeString> params;
    // Parameters are counted from 1, matching the /p1 and /p2 markers, hence the inclusive upper
    // bound.
    for (int i = 1; i <= error.GetParameterCount(); ++i)
      if (const ZYLUnicodeString* p = error.GetParameter(i)) params.push_back(*p);
    if (!params.empty()) twin->SetNLSParameters(static_cast<int>(params.size()), params.data());
  }
  ~InputTwin() { twin->Release(); }
  // A copy would release the same twin a second time, so copying is ruled out.
  InputTwin(const InputTwin&) = delete;
  InputTwin& operator=(const InputTwin&) = delete;
  ZYLTopObjInputError* twin;
};

}  // namespace

// For example, id 0x2000f gives "IndexOutOfRange" from the input table, while 0x20008 takes the
// inherited path and gives the key of this class's own row.
const char* ZYLTopObjInternalError::GetMsgId() const {
  if (!DescribedAsInput(GetId())) return ZYLInternalError::GetMsgId();
  // The key is the input table's own text, which outlives the twin.
  unsigned int count = 0;
  const ZYLErrDsc* table = nullptr;
  // A local object is enough to reach the table, since the key does not depend on the parameters;
  // GetNLSMessage needs the full twin.
  ZYLTopObjInputError probe(GetId());
  probe.GetErrorTable(&count, &table);
  // The null test and the zero count make the loop do nothing if no table is delivered, and the
  // inherited answer below is used.
  for (unsigned int i = 0; table && i < count; ++i)
    if (table[i]._Id == GetId()) return table[i]._Key;
  return ZYLInternalError::GetMsgId();
}

ZYLUnicodeString ZYLTopObjInternalError::GetNLSMessage() const {
  if (!DescribedAsInput(GetId())) return ZYLInternalError::GetNLSMessage();
  // The twin carries the parameters across so that /p1 is filled in the borrowed text; it is
  // released after the returned string has been built.
  InputTwin input(*this);
  return input.twin->GetNLSMessage();
}

ZYLImplementError(ZYLTopObjInputError, ZYLInputError, ZYLTOP_FRAMEWORK);
// Rows 0x2000e to 0x20014 also describe ZYLTopObjInternalError, so a change to their keys, texts
// or ids shows in both classes. A row added beyond 0x20014 is not shared unless DescribedAsInput
// is widened.
ZYLDefineErrorTable(ZYLTopObjInputError, {
  {0x20001, "InvalidPointer", "Invalid pointer.", "/p1 is NULL."},
  {0x20002, "BadCellDimension", "Bad cell dimension.", "bad /p1 dimension."},
  {0x20003, "BadDomainDimension", " Bad domain dimension", "bad /p1 dimension."},
  {0x20004, "CellDimensionTooSmall", "Cell dimension is too small.", "/p1 dimension is too small."},
  {0x20005, "CellDimensionTooLarge", "Cell dimension is too large.", "/p1 dimension is too large."},
  {0x20006, "AmbiguousRequest", "Ambiguous Topological Request", "Ambiguous Topological Request."},
  {0x20007, "InvalidInputType", "Invalid type of object", "The /p1 argument is not of an allowed type."},
  {0x20008, "NULLElement", "NullElement", "/p1 object is empty."},
  {0x20009, "InvalidElement", "InvalidElement", "/p1 is NULL."},
  {0x2000a, "EmptyElement", "EmptyElement", "/p1 is empty."},
  {0x2000b, "BadOrientationValue", "Invalid orientation value", "/p1 is invalid."},
  {0x2000c, "BadMatterSideValue", "Invalid matter side value", "/p1 is invalid."},
  {0x2000d, "BadLocationValue", "Invalid location value", "/p1 is invalid."},
  {0x2000e, "BadSideValue", "Invalid side value", "/p1 is invalid."},
  {0x2000f, "IndexOutOfRange", "IndexOutOfRange", "/p1 is out of range."},
  {0x20010, "NonCompatibleElement", "NonCompatibleElement", "/p1 is not compatible with /p2."},
  {0x20011, "InvalidElementNonModifiable", "Invalid element", "Non modifiable"},
  {0x20012, "NotInitializedIterator", "Not Initiliazed Iterator", "/p1 iterator has not been initialized."},
  {0x20013, "NoGeometry", "ElementWithoutGeometry", "/p1 has no geometry."},
  {0x20014, "Incomplete", "ElementIsIncomplete", "/p1 is not complete."}
});

void ZYLTopRaise(ZYLError* error, const char* source, int line) { ZYLRaise(error, source, line); }

// The id is not checked here. Values from 0x2000e to 0x20014 are valid too and get their
// description from the input table.
void ZYLTopObjInternalRaise(uint32_t id, const char* source, int line) {
  ZYLTopRaise(new ZYLTopObjInternalError(id), source, line);
}

void ZYLSubdInternalRaise(uint32_t id, const char* source, int line) {
  ZYLTopRaise(new ZYLSubdInternalError(id), source, line);
}

namespace {

// Classes are compared by name, so the geometry and math error types need not be declared here; a
// misspelt name simply never matches and the compiler cannot tell.
bool IsKindOfAny(const ZYLError* error, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (error->IsAKindOf(name)) return true;
  return false;
}

// Takes over the matched error. Since it does not return, the tests in the converter need no
// return after it, and the released error cannot be reached again.
[[noreturn]] void RaiseConverted(ZYLError* error, uint32_t id, const char* key, bool withName, int line) {
  auto* converted = new ZYLTopObIntError(id, key, "BrepTopology");
  if (withName) {
    // The class name is read and handed over while the old error is still alive; moving the
    // Release up would break this.
    const char* name = error->IsA();
    converted->SetNLSParameters(1, &name);
  }
  error->Release();
  // The source text and the line number are fixed values passed on as they are, so they do not
  // lead to this place in the code.
  ZYLTopRaise(converted, "VorIrezuverovoZivuvar\\BOOERROR.m\\src\\ZYLTopObErrorConverter", line);
}

}  // namespace

// Ownership depends on the outcome: on a match the error is released and control does not come
// back; on a plain return it is unchanged and still the caller's to handle. Null returns at once.
void ZYLTopObErrorConverter(ZYLError* error) {
  if (!error) return;
  if (IsKindOfAny(error, {"ZYLTopObjInternalError", "ZYLTopObjInputError"}))
    RaiseConverted(error, 6, "TopObIntBadTopology", false, 39);
  // The geometry and math cases pass the original class name as the parameter, because one id, 11
  // or 12, stands for several classes; the topology case passes none.
  if (IsKindOfAny(error, {"GeometryInternalError", "GeometricObjectsInputError", "ZYLGeoObIntError", "ZYLGeoObInError",
                          "ZYLGeoOpeInternError", "ZYLGeoOpeInputError", "ZYLGeoOpIntError", "ZYLGeoOpInError"}))
    RaiseConverted(error, 11, "TopObIntBadGeometry", true, 60);
  if (IsKindOfAny(error, {"ZYLMathInternalError", "ZYLMathsInputError", "ZYLMathIntError", "ZYLMathInError"}))
    RaiseConverted(error, 12, "TopObIntMath", true, 77);
}
