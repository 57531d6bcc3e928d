/*
 * Gathers the section work the profile features share: collecting bodies, wires and contours,
 * measuring them, building a face and testing contours for each kind of feature. A caller collects
 * first and then passes the isolated point count and the contours to a test, which returns 1, or 0
 * with the reason in oError. Nothing is kept between calls. Bodies and wires are handed out with a
 * reference the caller must release, while contours come in handlers that release themselves.
 */
#include "ZYLPrtSection.h"

#include <memory>

#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMathLine.h"
#include "ZYLPrtContour.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtTrace.h"
#include "ZYLShellFromWireOperator.h"
#include "ZYLSpecObject.h"
#include "ZYLTopologicalOperator.h"

namespace ZYLPrtSection {

namespace {

// The file and line are those of the caller, so the error points at the step of MakeFace that
// failed.
[[noreturn]] void RaiseNoFace(const char* iFile, int iLine) {
  ZYLRaise(new ZYLPrtSketchInputError(NoContour, "PrtSketchInp1", ZYLPrtErrorCatalog), iFile, iLine);
}

// The contour must not be null, as it is used unchecked.
bool HasEdges(const ZYLIPrtContour_var& iContour) {
  ZYLPrtCountedList<ZYLEdge> edges;
  ZYLList<int> orientations;
  iContour->GetListEdge(edges.items, orientations);
  return edges.items.Size() > 0;
}

// Lets a test store its error and fail in one return statement.
int Invalid(int iError, int& oError) {
  oError = iError;
  return 0;
}

}  // namespace

// Null when there is no feature, no value, or a first value that is not a body. The reference is
// added because the value list dies on return.
ZYLBody* FirstBodyOf(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iFeature->GetImplementationValue("ZYLBody"));
  auto* body = values && values->Size() > 0 ? dynamic_cast<ZYLBody*>((*values)[1].Get()) : nullptr;
  if (body) body->AddRef();
  return body;
}

void WiresOf(const ZYLListPtrZYLBody& iBodies, ZYLListPtrZYLDomain& oWires) {
  for (int b = 1; b <= iBodies.Size(); ++b)
    for (int d = 1; d <= iBodies[b]->GetNbDomains(); ++d)
      if (auto* wire = dynamic_cast<ZYLWire*>(iBodies[b]->GetDomain(d))) {
        wire->AddRef();
        oWires.Append(wire);
      }
}

ZYLMathBox BoxOf(const ZYLListPtrZYLBody& iBodies) {
  ZYLMathBox answer;
  for (int i = 1; i <= iBodies.Size(); ++i) {
    ZYLMathBox box;
    iBodies[i]->GetBoundingBox(box);
    // The edges are measured only for a body whose own box is empty.
    if (box.IsEmpty()) {
      ZYLListPtrZYLCell edges;
      iBodies[i]->GetAllCells(edges, 1);
      for (int e = 1; e <= edges.Size(); ++e) {
        ZYLMathBox edgeBox;
        edges[e]->GetBoundingBox(edgeBox);
        box.SetToUnion(edgeBox);
      }
    }
    answer.SetToUnion(box);
  }
  return answer;
}

// A box from (-10, 0, 0) to (30, 20, 0) gives (10, 10, 0), and an empty one the origin.
ZYLMathPoint MiddleOf(const ZYLMathBox& iBox) {
  if (iBox.IsEmpty()) return ZYLMathPoint(0.0, 0.0, 0.0);
  const ZYLMathPoint low = iBox.GetLow(), high = iBox.GetHigh();
  return ZYLMathPoint((low.GetX() + high.GetX()) * 0.5, (low.GetY() + high.GetY()) * 0.5,
                      (low.GetZ() + high.GetZ()) * 0.5);
}

int IsolatedPointsOf(const ZYLListPtrZYLBody& iBodies) {
  int isolated = 0;
  for (int b = 1; b <= iBodies.Size(); ++b)
    for (int d = 1; d <= iBodies[b]->GetNbDomains(); ++d)
      if (dynamic_cast<ZYLVertexInVolume*>(iBodies[b]->GetDomain(d))) ++isolated;
  return isolated;
}

std::vector<ZYLIPrtContour_var> ContoursOf(const ZYLIPrtProfile_var& iSection, const ZYLListPtrZYLDomain& iWires) {
  std::vector<ZYLIPrtContour_var> contours;
  for (int i = 1; i <= iWires.Size(); ++i) {
    auto* contour = new ZYLPrtContour(iSection, dynamic_cast<ZYLWire*>(iWires[i]));
    contours.emplace_back(contour);
    // Released only after the vector's handler has taken its own reference, else the contour would
    // be destroyed at once.
    contour->Release();
  }
  return contours;
}

// Null if the feature, its container or the part interface is lacking.
ZYLGeoFactory* PartFactoryOf(ZYLSpecObject* iFeature) {
  ZYLFeatContainer* container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part =
      container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container)) : ZYLIPrtContainer_var();
  return part ? part->GetGeometricContainer() : nullptr;
}

ZYLBody* MakeFace(ZYLGeoFactory* iFactory, ZYLBody* iWireBody, ZYLSurface* iSupport, const char* iOperation) {
  // Declared outside the try so that the handler below can still ask the operator for a face it
  // had begun.
  std::unique_ptr<ZYLShellFromWireOperator> shell;
  ZYLBody* face = nullptr;
  int crossing = 0;
  try {
    shell.reset(CreateShellFromClosedWire(iFactory, iWireBody, iSupport, nullptr));
    ZYLTopologicalOperator current(iFactory, nullptr, nullptr);
    shell->Run();
    face = shell->GetResult();
    crossing = shell->CheckAutoCrossing();
  } catch (ZYLErrorException& e) {
    ZYLPrtTrace().TraPrint(1, "ERROR in %s CreateShellFromClosedWire\n", iOperation);
    // The face is fetched before the operator is destroyed, then removed from the factory so that
    // a failed run leaves none behind. If the operator was never created there is no face to
    // remove.
    face = shell ? shell->GetResult() : nullptr;
    shell.reset();
    if (face && iFactory) iFactory->Remove(static_cast<ZYLBaseUnknown*>(face));
    // The caught error is replaced by the section's own.
    e.Take()->Flush();
    RaiseNoFace(__FILE__, __LINE__);
  }
  shell.reset();
  // A run can succeed and still give a face that crosses itself. That face is removed too, and the
  // same error raised.
  if (crossing != 0) {
    if (face && iFactory) iFactory->Remove(static_cast<ZYLBaseUnknown*>(face));
    RaiseNoFace(__FILE__, __LINE__);
  }
  return face;
}

// An open contour is accepted only when alone, and each contour needs at least one edge.
int TestGeneric(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int& oError) {
  oError = 0;
  if (iIsolated != 0) return Invalid(IsolatedPoint, oError);
  if (iContours.empty()) return Invalid(NoContour, oError);
  for (const ZYLIPrtContour_var& contour : iContours)
    if ((iContours.size() > 1 && !contour->IsClosed()) || !HasEdges(contour)) return Invalid(NoContour, oError);
  return 1;
}

int TestPrism(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int iFirst, int& oError) {
  oError = 0;
  if (iIsolated != 0) return Invalid(IsolatedPoint, oError);
  if (iContours.empty()) return Invalid(NoContour, oError);
  for (const ZYLIPrtContour_var& contour : iContours) {
    if (!contour->IsClosed()) {
      // The count is looked at before iFirst, so two contours with one open report SeveralContours
      // even for a first feature.
      if (iContours.size() > 1) return Invalid(SeveralContours, oError);
      if (iFirst) return Invalid(OpenContour, oError);
    }
    if (!HasEdges(contour)) return Invalid(NoContour, oError);
  }
  return 1;
}

int TestRevolContour(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int iFirst, bool& oOpen,
                     int& oError) {
  oError = 0;
  oOpen = false;
  if (iIsolated != 0) return Invalid(IsolatedPoint, oError);
  if (iContours.empty()) return Invalid(NoContour, oError);
  if (iContours.size() > 1) return Invalid(NotOneContour, oError);
  if (!HasEdges(iContours.front())) return Invalid(NoContour, oError);
  // Openness matters only to a first feature. The caller then checks the ends with TestEndsOnAxis,
  // as no axis is known here.
  oOpen = iFirst && !iContours.front()->IsClosed();
  return 1;
}

int TestEndsOnAxis(const ZYLIPrtContour_var& iContour, const ZYLMathLine& iAxis, double iTolerance, int& oError) {
  ZYLMathPoint start, end;
  iContour->GetExtremities(start, end);
  // Both ends must lie within the tolerance, limit included: with 0.001, ends at 0.001 and 0 pass,
  // while 0.002 at either end fails.
  if (iAxis.Distance(start) > iTolerance || iAxis.Distance(end) > iTolerance)
    return Invalid(ClosedOrOffAxis, oError);
  return 1;
}

int TestStiffener(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int& oError) {
  oError = 0;
  if (iIsolated != 0) return Invalid(IsolatedPoint, oError);
  if (iContours.empty()) return Invalid(NoContour, oError);
  if (iContours.size() > 1) return Invalid(SeveralContours, oError);
  // Tested before the edges, so a closed contour without edges reports ClosedOrOffAxis.
  if (iContours.front()->IsClosed()) return Invalid(ClosedOrOffAxis, oError);
  if (!HasEdges(iContours.front())) return Invalid(NoContour, oError);
  return 1;
}

int TestSweep(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int iFirst, int iCountError,
              int& oError) {
  oError = 0;
  if (iIsolated != 0) return Invalid(IsolatedPoint, oError);
  // The caller chooses the code for a wrong count, which covers none as well as several. The check
  // also makes the front calls below valid.
  if (iContours.size() != 1) return Invalid(iCountError, oError);
  if (iFirst && !iContours.front()->IsClosed()) return Invalid(OpenContour, oError);
  if (!HasEdges(iContours.front())) return Invalid(NoContour, oError);
  return 1;
}

int TestCenterCurve(ZYLBody* iBody, int iWireCountError, int& oError) {
  oError = 0;
  int wires = 0, isolated = 0;
  ZYLDomain* wire = nullptr;
  // A null body skips the loop and so fails with iWireCountError, as a body without wires does.
  // Domains of other kinds are not counted.
  for (int d = 1; iBody && d <= iBody->GetNbDomains(); ++d) {
    ZYLDomain* domain = iBody->GetDomain(d);
    if (dynamic_cast<ZYLWire*>(domain)) {
      ++wires;
      wire = domain;
    } else if (dynamic_cast<ZYLVertexInVolume*>(domain)) {
      ++isolated;
    }
  }
  if (isolated != 0) return Invalid(IsolatedPoint, oError);
  if (wires != 1) return Invalid(iWireCountError, oError);
  // Exactly one wire was found by now, so the pointer is set and is that wire.
  if (wire->GetNbCellUses() == 0) return Invalid(NoContour, oError);
  return 1;
}

}  // namespace ZYLPrtSection
