#include "ZYLSubdConfusedFace.h"

#include "ZYLMathTransformation2D.h"
#include "ZYLSubdArray.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedFaceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedFace";

[[noreturn]] void ZYLSubdConfusedFaceRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedFaceSource, line);
}

}  // namespace

ZYLCGAMEM_DEFINE_POOL(ZYLSubdConfusedFace, 100)

ZYLSubdConfusedFace::ZYLSubdConfusedFace() = default;

ZYLSubdConfusedFace::ZYLSubdConfusedFace(ZYLSurface* surface) : ZYLSubdFace(surface) {}

ZYLSubdConfusedFace::~ZYLSubdConfusedFace() { _container = nullptr; }

ZYLSubdConfusedFace::ZYLSubdConfusedFace(const ZYLSubdConfusedFace&) : ZYLSubdFace() {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}

ZYLSubdConfusedFace& ZYLSubdConfusedFace::operator=(const ZYLSubdConfusedFace&) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}

// --- data

void ZYLSubdConfusedFace::SetTransfo2D(const ZYLMathTransformation2D& transformation) {
  if (_transfo2D) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
  _transfo2D = std::make_unique<ZYLMathTransformation2D>(transformation);
}

ZYLMathTransformation2D* ZYLSubdConfusedFace::RetrieveTransfo2D() { return _transfo2D.get(); }

void ZYLSubdConfusedFace::SetClass(ZYLCXCell*) { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::SetContainer(ZYLSubdOccurence* container) { _container = container; }

ZYLSubdOccurence* ZYLSubdConfusedFace::GetContainer() { return _container; }

void ZYLSubdConfusedFace::SetContainerDimension(int32_t dimension) {
  if (dimension != 0 && dimension != -1) ZYLSubdConfusedFaceRaise(ZYLSubdErrAbort, __LINE__);
}

void ZYLSubdConfusedFace::SetLyingOn(ZYLSubdBoolean) { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCXTopology* ZYLSubdConfusedFace::RetrieveCXLyingOn() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdOccurence* ZYLSubdConfusedFace::RetrieveIntersector() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdBoolean ZYLSubdConfusedFace::RetrieveOriVsMaterial() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::SubdDump() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

ZYLSubdOccurence* ZYLSubdConfusedFace::CloneSelf() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

ZYLCXLoop* ZYLSubdConfusedFace::CloneBoundary() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

// --- life

void ZYLSubdConfusedFace::Isolate() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::UnsetCutting() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::Destroy(ZYLSubdArrayOccurenceP*) { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::CleanTouched() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::UnlinkFlattened() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

// --- relimitation, positioning and cutting

ZYLSubdStatus ZYLSubdConfusedFace::IsSeparatedByFaceSurface(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedFace::RelimitConfusedLoop(ZYLSubdConfusedLoop*) { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::SelectConfusedLoop(ZYLSubdConfusedLoop*) { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::Position(ZYLSubdOccurence*, ZYLSubdPosition&) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdPosition ZYLSubdConfusedFace::IsPositionnedByFaceSurface(ZYLSubdOccurence*) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedFace::LinkBoundaryContainers(ZYLSubdFaceSurface*) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedFace::HomogenizeCuttings() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::AddConnectorsAndBars(ZYLSubdArrayConnectorP*, ZYLSubdArrayBarP*,
                                               ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdStatus ZYLSubdConfusedFace::DisconnectInterior(ZYLSubdArrayOccurenceP*) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdStatus ZYLSubdConfusedFace::RedressGeomVsTopo(ZYLSubdOccurence*, ZYLSubdOccurence*) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedFace::ReportConfusedFace(ZYLSubdConfusedFace*) { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::BuildCutEdges(ZYLSubdIntersectionEdge*, ZYLSubdBoundingEdge**, ZYLSubdBoundingEdge**) {
  ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedFace::CloseBoundary() { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedFace::VisuFace(const char*, int, int, int, int) { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }

// --- export

ZYLSubdFaceSurface* ZYLSubdConfusedFace::ExportFaceSurface(ZYLBody*) { ZYLSubdConfusedFaceRaise(ZYLSubdErrToDo, __LINE__); }
