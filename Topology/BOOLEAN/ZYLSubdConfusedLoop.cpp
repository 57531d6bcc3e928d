#include "ZYLSubdConfusedLoop.h"

#include "ZYLMetaClass.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdConfusedLoopSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdConfusedLoop";

[[noreturn]] void ZYLSubdConfusedLoopRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdConfusedLoopSource, line);
}

}  // namespace

ZYLImplementClassNoCreate(ZYLSubdConfusedLoop, ZYLCXLoop, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLCGAMEM_DEFINE_POOL(ZYLSubdConfusedLoop, 100)

ZYLSubdConfusedLoop::ZYLSubdConfusedLoop() = default;

ZYLSubdConfusedLoop::~ZYLSubdConfusedLoop() = default;

ZYLSubdConfusedLoop::ZYLSubdConfusedLoop(const ZYLSubdConfusedLoop&) : ZYLCXLoop() {
  ZYLSubdConfusedLoopRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}

ZYLSubdConfusedLoop& ZYLSubdConfusedLoop::operator=(const ZYLSubdConfusedLoop&) {
  ZYLSubdConfusedLoopRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}

void ZYLSubdConfusedLoop::ReportConfusedLoop(ZYLSubdConfusedLoop*, ZYLSubdBoundingBox*) {
  ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdPosition ZYLSubdConfusedLoop::IsPositionnedByFaceSurface(ZYLSubdFaceSurface*) {
  ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedLoop::LinkBoundaryContainers(ZYLSubdFaceSurface*) { ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedLoop::PropagatePositionVs2DDisconnector() { ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedLoop::AddConnectorsAndBars(ZYLSubdArrayConnectorP*, ZYLSubdArrayBarP*,
                                               ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdConfusedLoop::UnsetCutting() { ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedLoop::SubdCheck() { ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedLoop::Destroy(ZYLSubdArrayOccurenceP*) { ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedLoop::Close() { ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdConfusedLoop::VisuLoop(int32_t, int32_t, int32_t) { ZYLSubdConfusedLoopRaise(ZYLSubdErrToDo, __LINE__); }
