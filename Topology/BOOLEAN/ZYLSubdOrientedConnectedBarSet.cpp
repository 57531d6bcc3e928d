// The oriented connected bar sets of a face's planar graph.
#include "ZYLSubdOrientedConnectedBarSet.h"

#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdOrientedConnectedBarSetSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdOrientedConnectedBarSet";

[[noreturn]] void ZYLSubdOrientedConnectedBarSetRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdOrientedConnectedBarSetSource, line);
}

}  // namespace

// Marking the path as boundary belongs to the construction: until the path
// operations exist the set takes the path as it is.
ZYLSubdOrientedConnectedBarSet::ZYLSubdOrientedConnectedBarSet(ZYLSubdPath* path, int32_t barCapacity)
    : ZYLSubdConnectedBarSet(barCapacity), _orientedPath(path) {}

ZYLSubdOrientedConnectedBarSet::~ZYLSubdOrientedConnectedBarSet() { delete _orientedPath; }

void ZYLSubdOrientedConnectedBarSet::BuildClosedPaths() { ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdOrientedConnectedBarSet::StoreClosedPath(ZYLSubdPath*, ZYLSubdArrayConnectorP*, ZYLSubdArrayPathP*) { ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdOrientedConnectedBarSet::InitializePositions(ZYLSubdOrientedConnectedBarSet*) { ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdOrientedConnectedBarSet::PropagatePositions(ZYLSubdOrientedConnectedBarSet*, ZYLSubdBoolean) { ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdContourMax* ZYLSubdOrientedConnectedBarSet::BuildContoursTree(ZYLSubdBoolean) { ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBar* ZYLSubdOrientedConnectedBarSet::FindNextBar(ZYLSubdBar*, ZYLSubdPath*, ZYLSubdArrayConnectorP*) { ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

int32_t ZYLSubdOrientedConnectedBarSet::GetNbExternal() { ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdPath* ZYLSubdOrientedConnectedBarSet::FindInvertedBoundary() { ZYLSubdOrientedConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

