// The connected 3D bar sets: bars, boundary path, separation along the
// internal bars into contours, the contour tree of a set and the dump.
#include "ZYLSubdConnected3DBarSet.h"

#include "ZYLSubd3DBar.h"
#include "ZYLSubd3DContourMax.h"
#include "ZYLSubd3DContourMin.h"
#include "ZYLSubd3DPath.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConnected3DBarSetSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConnected3DBarSet";

[[noreturn]] void ZYLSubdConnected3DBarSetRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConnected3DBarSetSource, line);
}

constexpr int32_t ZYLSubdConnected3DBarSetExpected = 30;
constexpr int32_t ZYLSubdConnected3DBarSetOnPathExpected = 4;

}  // namespace

ZYLSubdConnected3DBarSet::ZYLSubdConnected3DBarSet() : _bars(ZYLSubdConnected3DBarSetExpected) {}

ZYLSubdConnected3DBarSet::ZYLSubdConnected3DBarSet(ZYLSubd3DPath* path)
    : _bars(ZYLSubdConnected3DBarSetOnPathExpected) {
  SetBoundary3DPath(path);
}

ZYLSubdConnected3DBarSet::~ZYLSubdConnected3DBarSet() {
  delete _boundaryPath;
  _boundaryPath = nullptr;
}

ZYLSubd3DBar* ZYLSubdConnected3DBarSet::GetAt(int32_t index) const {
  return index >= 0 && index < _bars.GetCount() ? _bars[index] : nullptr;
}

void ZYLSubdConnected3DBarSet::SetBoundary3DPath(ZYLSubd3DPath*) {
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdConnected3DBarSet::Add3DBar(ZYLSubd3DBar*) { ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdConnected3DBarSet::Remove3DBar(ZYLSubd3DBar*) { ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubd3DPath* ZYLSubdConnected3DBarSet::GetBoundary3DPath() { ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdConnected3DBarSet::Create3DContours(ZYLSubdArray3DConnectorP*) {
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubd3DContourMax* ZYLSubdConnected3DBarSet::CreateBoundaryContours() {
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubd3DContourMax* ZYLSubdConnected3DBarSet::Build3DContoursTree() {
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdConnected3DBarSet::Dump() { ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__); }
ZYLSubd3DBar* ZYLSubdConnected3DBarSet::SeparateConnector(ZYLSubdArray3DConnectorP*, ZYLSubd3DBar*,
                                                          ZYLSubdArray3DConnectorP&) {
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdConnected3DBarSet::SeparateBars(ZYLSubdArray3DConnectorP*, ZYLSubdArray3DBarP&) {
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdConnected3DBarSet* ZYLSubdConnected3DBarSet::SplitOff(ZYLSubd3DBar*) {
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdConnected3DBarSet::SplitAt(ZYLSubd3DBar*, ZYLSubdConnected3DBarSet*& first,
                                       ZYLSubdConnected3DBarSet*& second) {
  first = second = nullptr;
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdConnected3DBarSet::DistributeConnectors(ZYLSubd3DBar*, ZYLSubdArray3DConnectorP&, ZYLSubdConnected3DBarSet*,
                                                    ZYLSubdConnected3DBarSet*) {
  ZYLSubdConnected3DBarSetRaise(ZYLSubdErrToDo, __LINE__);
}
