// Errors of the topology library.
//
//   ZYLSubdInternalError      internal error of the subdivision engine, the
//                             concrete topology classes and the typed arrays
//   43 kinds of it            one per step or object family of the engine
//   ZYLTopObIntError/InError  internal/input errors whose messages come from
//                             the catalog "BrepTopology" (empty tables)
//   ZYLTopObjInternalError    argument and state faults of the topology
//                             (ids past its table described by the input
//                             table's entries)
//   ZYLTopObjInputError       objects (own tables)
//
// Raising: new the class with its identifier (and, for the catalog errors,
// key and catalog), then Throw(file, line) - or ZYLTopRaise below, which
// records the position in the form the library gives its sources
// ("VorIrezuverovoZivuvar\\CXMODEL.m\\src\\Face") and the line.
#ifndef ZYLTopologyErrors_h
#define ZYLTopologyErrors_h

#include <cstdint>

#include "ZYLError.h"

#define ZYLTopDeclareErrorClass(Cls, Base) \
  class Cls : public Base {               \
    ZYLDeclareError(Cls, Base);           \
  }

ZYLTopDeclareErrorClass(ZYLSubdInternalError, ZYLInternalError);
ZYLTopDeclareErrorClass(ZYLTopObIntError, ZYLInternalError);
ZYLTopDeclareErrorClass(ZYLTopObInError, ZYLInputError);
// Its table has 13 entries; the raise sites also use 0x2000e to 0x20014,
// which read the input table's entry of the same id for their key and text.
class ZYLTopObjInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLTopObjInternalError, ZYLInternalError);

 public:
  const char* GetMsgId() const override;
  ZYLUnicodeString GetNLSMessage() const override;
};
ZYLTopDeclareErrorClass(ZYLTopObjInputError, ZYLInputError);

// The kinds of subdivision internal errors, in the order of their tables.
#define ZYLSUBD_ERROR_KINDS(X) \
  X(ZYLSubdIntersectTopologyIntError) \
  X(ZYLSubdCompatibleIntError) \
  X(ZYLSubdSubdivideIntError) \
  X(ZYLSubdSelectIntError) \
  X(ZYLSubdRelimitIntError) \
  X(ZYLSubdSeparateIntError) \
  X(ZYLSubdPositionIntError) \
  X(ZYLSubdIntersectGeometryIntError) \
  X(ZYLSubdDisconnectIntError) \
  X(ZYLSubdCuttingIntError) \
  X(ZYLSubdReportIntError) \
  X(ZYLSubdProjectXYZIntError) \
  X(ZYLSubdRedondancy2x1IntError) \
  X(ZYLSubdIntersectionRed2x1IntError) \
  X(ZYLSubdConfusionRed2x1IntError) \
  X(ZYLSubdRedondancy2x2IntError) \
  X(ZYLSubdPropagateIntError) \
  X(ZYLCXLoopInterTopoIntError) \
  X(ZYLSubdRedondancyIntError) \
  X(ZYLSubdCalculatePositionIntError) \
  X(ZYLSubdCalculateOrientationIntError) \
  X(ZYLSubdImportGraphIntError) \
  X(ZYLSubdGraphIntError) \
  X(ZYLSubdPathIntError) \
  X(ZYLSubdBarIntError) \
  X(ZYLSubdConnectorIntError) \
  X(ZYLSubdCBSIntError) \
  X(ZYLSubdContourIntError) \
  X(ZYLSubdGraphFaceIntError) \
  X(ZYLSubdPropagatePositionIntError) \
  X(ZYLSubdFSSeparatedByECIntError) \
  X(ZYLSubdVolumeSeparatedBySkinIntError) \
  X(ZYLSubdCheckIntError) \
  X(ZYLCXShellInterTopoIntError) \
  X(ZYLSubdReportMissingIntError) \
  X(ZYLSubd3DGraphIntError) \
  X(ZYLSubd3DBarIntError) \
  X(ZYLSubd3DConnectorIntError) \
  X(ZYLSubd3DGraphVolumeIntError) \
  X(ZYLSubd3DContourIntError) \
  X(ZYLSubdC3BSIntError) \
  X(ZYLSubdImport3DGraphIntError) \
  X(ZYLSubd3DPathIntError)

#define ZYLSUBD_DECLARE_KIND(Cls) ZYLTopDeclareErrorClass(Cls, ZYLSubdInternalError);
ZYLSUBD_ERROR_KINDS(ZYLSUBD_DECLARE_KIND)
#undef ZYLSUBD_DECLARE_KIND

// The identifiers of ZYLSubdInternalError most raised.
enum : uint32_t {
  ZYLSubdErrCopyOrEqualOpIllegal = 0x20001,
  ZYLSubdErrVirtualMethodCallIllegal = 0x20002,
  ZYLSubdErrInvalidPosition = 0x20003,
  ZYLSubdErrInvalidStatus = 0x20004,
  ZYLSubdErrInvalidLocationOnSupport = 0x20005,
  ZYLSubdErrInvalidBoolean = 0x20006,
  ZYLSubdErrInvalidLocation = 0x20007,
  ZYLSubdErrOccurenceNotInClass = 0x20009,
  ZYLSubdErrLinkBroken = 0x2000c,
  ZYLSubdErrAbort = 0x2000d,
  ZYLSubdErrEmptyLoop = 0x2000e,
  ZYLSubdErrToDo = 0x20011  // a branch whose work is not written yet
};

// The identifiers of ZYLTopObjInternalError raised by the topology objects
// (those above 0x2000d have no entry in its table).
enum : uint32_t {
  ZYLTopErrUnavailable = 0x20001,    // an operation that the object does not offer
  ZYLTopErrWrongCellKind = 0x20002,  // a cell or domain of the wrong kind
  ZYLTopErrNoEdgeCurveYet = 0x20005, // an edge asked for geometry on a support before its own curve
  ZYLTopErrNonManifold = 0x20006,    // a border used by no cell or by too many
  ZYLTopErrNotActive = 0x20007,      // a cell not active in the body given
  ZYLTopErrMissingObject = 0x20008,  // a missing object
  ZYLTopErrInvalid = 0x20009,        // invalid input or invalid upward modelisation
  ZYLTopErrNullCell = 0x2000a,       // a null cell where one is compared
  ZYLTopErrBadOrientation = 0x2000b, // an orientation other than 1, -1, 2
  ZYLTopErrUnknownOrientation = 0x2000c,  // an orientation still unknown (2) where one is needed
  ZYLTopErrImpossible = 0x2000d,     // a request the object's state forbids
  ZYLTopErrOutOfRange = 0x2000f,     // a position out of range
  ZYLTopErrWrongCell = 0x20010,      // a wrong or missing (deleted) cell
  ZYLTopErrNoGeometry = 0x20013,     // a geometry needed and missing or inconsistent
  ZYLTopErrIteratorNotSet = 0x20012  // an iterator used before it was set
};

// Raises error with the source position (source, line).
[[noreturn]] void ZYLTopRaise(ZYLError* error, const char* source, int line);
// Raises ZYLTopObjInternalError id at (source, line).
[[noreturn]] void ZYLTopObjInternalRaise(uint32_t id, const char* source, int line);

// Raises ZYLSubdInternalError id at (source, line).
[[noreturn]] void ZYLSubdInternalRaise(uint32_t id, const char* source, int line);

// Converts an error of the geometric objects, the geometric operators, the
// mathematics or the topology objects into a ZYLTopObIntError and raises it
// (deleting error); returns, leaving error untouched, for any other error.
void ZYLTopObErrorConverter(ZYLError* error);

#endif
