// The connected bar sets of a face's planar graph.
#include "ZYLSubdConnectedBarSet.h"

#include "ZYLSubdPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConnectedBarSetSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConnectedBarSet";

[[noreturn]] void ZYLSubdConnectedBarSetRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConnectedBarSetSource, line);
}

}  // namespace

ZYLSubdConnectedBarSet::ZYLSubdConnectedBarSet(int32_t barCapacity) : _bars(barCapacity) {}

// The kept boundary pieces are the set's own.
ZYLSubdConnectedBarSet::~ZYLSubdConnectedBarSet() {
  for (int32_t i = 0; i < _paths.GetCount(); ++i) delete _paths[i];
}

void ZYLSubdConnectedBarSet::BuildClosedPaths() { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::StoreClosedPath(ZYLSubdPath*, ZYLSubdArrayConnectorP*, ZYLSubdArrayPathP*) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::InitializePositions(ZYLSubdOrientedConnectedBarSet*) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::PropagatePositions(ZYLSubdOrientedConnectedBarSet*, ZYLSubdBoolean) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdContourMax* ZYLSubdConnectedBarSet::BuildContoursTree(ZYLSubdBoolean) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBar* ZYLSubdConnectedBarSet::FindNextBar(ZYLSubdBar*, ZYLSubdPath*, ZYLSubdArrayConnectorP*) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::AddBar(ZYLSubdBar*) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::RemoveBar(ZYLSubdBar*) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::UpdateInternalCount(ZYLSubdBoolean, ZYLSubdBoolean) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdConnectedBarSet::ContainsBar(ZYLSubdBar*) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBar* ZYLSubdConnectedBarSet::GetStartBar() { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::SplitChild(ZYLSubdOrientedConnectedBarSet*, ZYLSubdBoolean) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::RemoveEnclosedContours(ZYLSubdOrientedConnectedBarSet*) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::MergeOuterContours() { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdContourMax* ZYLSubdConnectedBarSet::ExtractOuterContour(int32_t) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::AddPath(ZYLSubdPath*) { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConnectedBarSet::Dump() { ZYLSubdConnectedBarSetRaise(ZYLSubdErrToDo, __LINE__); }

