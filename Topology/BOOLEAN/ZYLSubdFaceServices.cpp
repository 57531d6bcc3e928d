// The subdivision face's services: its complexity, its touched state, its
// debug output, the operations that only some kinds of face have, and the
// work that the face hands to each of its loops. A loop operation that is
// not written yet raises ZYLSubdInternalError 0x20011 (ToDo) before the
// face changes anything.
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdFaceServicesSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";

// The platform's surfaces are single patches: the low and the high
// parameters of a surface's limits lie in the same patch in U and in V.
constexpr long ZYLSubdFaceServicesPatchesCovered = 1;

[[noreturn]] void ZYLSubdFaceServicesRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdFaceServicesSource, line);
}

// The loops of the face in domains order (other domains skipped).
template <class Visit>
void ZYLSubdFaceServicesForEachLoop(const ZYLCXLocatedDomains& domains, Visit visit) {
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domains[i]); loop && loop->IsLoop()) visit(loop);
}

// The face's loop operations that need domains refuse a face without any
// (0x2000d).
void ZYLSubdFaceServicesRequireDomains(const ZYLCXLocatedDomains& domains, int line) {
  if (domains.Size() == 0) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, line);
}

// A face hands work to its loops: a face without domains raises 0x2000d
// when required is set; a face with a loop whose operation is not written
// yet raises 0x20011.
void ZYLSubdFaceServicesToLoops(const ZYLCXLocatedDomains& domains, bool required, int line) {
  if (required && domains.Size() == 0) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, line);
  ZYLSubdFaceServicesForEachLoop(domains, [line](ZYLCXEdgeDomain*) { ZYLSubdFaceServicesRaise(ZYLSubdErrToDo, line); });
}

// Implicit debug events on for the scope's life.
class ZYLSubdFaceServicesImplicitEvents {
 public:
  ZYLSubdFaceServicesImplicitEvents() { ZYLKRNDebug::ActivateImplicitEvents(); }
  ~ZYLSubdFaceServicesImplicitEvents() { ZYLKRNDebug::DesactivateImplicitEvents(); }
  ZYLSubdFaceServicesImplicitEvents(const ZYLSubdFaceServicesImplicitEvents&) = delete;
  ZYLSubdFaceServicesImplicitEvents& operator=(const ZYLSubdFaceServicesImplicitEvents&) = delete;
};

}  // namespace

// --- complexity and touched state

long ZYLSubdFace::EvaluateComplexity() {
  RetrieveSurface();
  // Each loop adds the spans its edges cover.
  long complexity = ZYLSubdFaceServicesPatchesCovered;
  ZYLSubdFaceServicesForEachLoop(_domains, [&](ZYLCXEdgeDomain* loop) {
    complexity += static_cast<long>(loop->EvaluateComplexity());
  });
  return complexity;
}

void ZYLSubdFace::CalculateTouched() {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  bool touched = false;
  ZYLSubdFaceServicesForEachLoop(_domains, [&](ZYLCXEdgeDomain* loop) {
    loop->CalculateTouched();
    if (loop->ZYLKRNObject::IsTouched()) touched = true;
  });
  if (_class) _class->SetTouched(touched ? 1 : 0);
}

void ZYLSubdFace::Untouch() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) {
    if (loop->ZYLKRNObject::IsTouched()) loop->SetTouched(0);
  });
}

// --- debug output

void ZYLSubdFace::Highlight() {
  if (!_class) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
  _class->NoPick();
}

void ZYLSubdFace::Unhighlight() {
  if (!_class) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
  _class->Pick();
}

void ZYLSubdFace::Visu(int red, int green, int blue) {
  ZYLSubdFaceServicesImplicitEvents events;
  ZYLSubdFaceServicesForEachLoop(_domains, [&](ZYLCXEdgeDomain* loop) { loop->VisuLoop(red, green, blue); });
}

void ZYLSubdFace::VisuFace(const char* name, int colour, int red, int green, int blue) {
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(static_cast<short>(colour));
  // The box and its parameter part exist, else CalculateBoxOnSupport
  // raises.
  CalculateBoxOnSupport()->GetUV()->VisuBox(colour, ZYLSubdFalse, red, green, blue);
  ZYLKRNActivateDebug debug(name);
  debug.CheckPoint(name);
  garbage->Flush();
}

void ZYLSubdFace::DumpSubd() {
  ZYLKRNOutput::GetStandardOutput() << "Face=" << static_cast<const void*>(this) << "\n";
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->SubdDump(); });
}

// --- operations of other kinds of face

ZYLMathTransformation2D* ZYLSubdFace::RetrieveTransfo2D() { ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }
void ZYLSubdFace::ReportConfusedFace(ZYLSubdConfusedFace*) { ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }
void ZYLSubdFace::BuildCutEdges(ZYLSubdIntersectionEdge*, ZYLSubdBoundingEdge**, ZYLSubdBoundingEdge**) {
  ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}
ZYLCXLoop* ZYLSubdFace::CloneBoundary() { ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }
void ZYLSubdFace::CloseBoundary() { ZYLSubdFaceServicesRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__); }
void ZYLSubdFace::UnsetCutting() { ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }

// --- the loops' work

void ZYLSubdFace::Flatten() { ZYLSubdFaceServicesToLoops(_domains, true, __LINE__); }
void ZYLSubdFace::AdjacentDisconnectBoundary() {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->AdjacentDisconnect(); });
}
void ZYLSubdFace::AdjacentReport(ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayOccurenceP* occurrences) {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains,
                                 [&](ZYLCXEdgeDomain* loop) { loop->VerticesCoupling(vertices, occurrences); });
}
void ZYLSubdFace::CleanBoundaryTwin(ZYLSubdBoolean flag) {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains, [flag](ZYLCXEdgeDomain* loop) { loop->CleanTwin(flag); });
}
void ZYLSubdFace::CleanBoundaryOfBoundaryTwin() {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->CleanBoundaryTwin(ZYLSubdFalse); });
}
void ZYLSubdFace::DisconnectBoundary() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->Disconnect(); });
}
void ZYLSubdFace::Dishermetise() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->Dishermetise(); });
}
void ZYLSubdFace::UpdateRefToVertices() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->UpdateRefToVertices(); });
}
void ZYLSubdFace::UpdateMacroPoints() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->UpdateMacroPoints(); });
}
void ZYLSubdFace::CreateGraphObjects(ZYLSubdGraph*) { ZYLSubdFaceServicesToLoops(_domains, false, __LINE__); }
