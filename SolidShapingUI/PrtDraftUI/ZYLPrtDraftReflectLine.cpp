/*
 * Computes and draws the lines a draft works from: in modes 1 and 2 the reflect curves of the
 * faces to draft, in mode 0 the section of those faces by the neutral element. Build3DRep reads
 * the draft, makes working geometry in the part's factory and records it in _made, while AddLine
 * turns each resulting curve into graphic segments. RemoveMade deletes the recorded geometry at
 * the next build and on destruction, so _made may hold only objects made by the current _factory.
 */
#include "ZYLPrtDraftReflectLine.h"

#include <cmath>
#include <unordered_set>

#include "ZYLApplicationFrame.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDynSectionOperator.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLPlane.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReflectCurve.h"
#include "ZYLSpecObject.h"
#include "ZYLSurface.h"

ZYLImplementClassNoCreate(ZYLPrtDraftReflectLine, ZYLExtIVisu, ZYLImplementation, "DraftReflectLine",
                          "SolidShapingUI");
ZYLBindInterface(ZYLI3DGeoVisu, ZYLPrtDraftReflectLine);

namespace {

constexpr int kRed = 255, kGreen = 0, kBlue = 255, kAlpha = 255;
constexpr int kThickness = 4;
constexpr int kInheritColor = 4, kInheritThickness = 16;
constexpr double kDegree = M_PI / 180.0;
// Segments drawn along a curved line; a straight one is one segment.
constexpr int kCurveSegments = 32;
constexpr int kLineMode = 1;

// The segments, as pairs of points, that draw a curve between two of its
// parameters.
void AddSegments(const ZYLCurve& iCurve, const ZYLCrvParam& iStart, const ZYLCrvParam& iEnd,
                 std::vector<ZYLMathPointf>& ioSegments) {
  // A line takes one segment, thus two points; another curve takes 32 segments and 64 points,
  // because each inner point ends one pair and starts the next.
  const int count = dynamic_cast<const ZYLLine*>(&iCurve) ? 1 : kCurveSegments;
  ZYLCrvParam at;
  ZYLMathPoint previous = iCurve.Eval(iStart);
  for (int i = 1; i <= count; ++i) {
    // The ratio runs between the two given parameters, not over the curve's whole range. With 32
    // segments, i = 8 lies a quarter of the way and i = 32 falls on iEnd.
    at.SetParam(double(i) / count, iStart, iEnd);
    const ZYLMathPoint next = iCurve.Eval(at);
    ioSegments.push_back(ZYLPrtFloats(previous));
    ioSegments.push_back(ZYLPrtFloats(next));
    previous = next;
  }
}

// The faces of an element's first implementation value of that kind.
std::vector<ZYLCell*> FacesOf(const ZYLISpecObject_var& iElement, const char* iKind) {
  std::vector<ZYLCell*> faces;
  if (!iElement) return faces;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iElement->GetImplementationValue(iKind));
  if (!values || values->Size() == 0) return faces;
  // The first value decides how the list is read: a face means that the faces of the whole list
  // are gathered, a body means that its own faces are taken and later values ignored.
  if (dynamic_cast<ZYLFace*>((*values)[1].Get())) {
    for (int i = 1; i <= values->Size(); ++i)
      if (auto* other = dynamic_cast<ZYLFace*>((*values)[i].Get())) faces.push_back(other);
  } else if (auto* body = dynamic_cast<ZYLBody*>((*values)[1].Get())) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, 2);
    for (ZYLCell* cell : cells) faces.push_back(cell);
  }
  return faces;
}

// The part's feature container from the editor's active path, else the
// draft's own.
ZYLIPrtContainer_var PartContainer(const ZYLIDraft_var& iDraft) {
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) {
    ZYLPathElement active(editor->GetUIActiveObject());
    for (int pos = active.GetSize(); pos >= 1; --pos)
      if (ZYLIPrtPart_var(active.GetElement(pos))) {
        ZYLISpecObject_var part(active.GetElement(pos));
        // A part whose container does not answer ZYLIPrtContainer is passed over, and the walk
        // goes on towards the root.
        if (ZYLIPrtContainer_var container{part ? part->GetFeatContainer() : nullptr}) return container;
      }
  }
  ZYLISpecObject_var draft(iDraft.Get());
  return ZYLIPrtContainer_var(draft ? draft->GetFeatContainer() : nullptr);
}

}  // namespace

ZYLPrtDraftReflectLine::ZYLPrtDraftReflectLine(const ZYLIDraft_var& iDraft) : _draft(iDraft) {
  ZYLPrtUITraceEntry("ZYLPrtDraftReflectLine::ZYLPrtDraftReflectLine");
}

ZYLPrtDraftReflectLine::~ZYLPrtDraftReflectLine() {
  ZYLPrtUITraceEntry("ZYLPrtDraftReflectLine::~ZYLPrtDraftReflectLine");
  // The working geometry lives in the factory, not in this object, so it would stay in the part's
  // container if it were not removed here.
  RemoveMade();
}

void ZYLPrtDraftReflectLine::RemoveMade() {
  // Newest first: the section before the skins it stands on.
  if (_factory)
    for (auto it = _made.rbegin(); it != _made.rend(); ++it) _factory->Remove(static_cast<ZYLBaseUnknown*>(*it));
  // Emptied so that a second call, such as the destructor's after a build that stopped early, does
  // not remove the same objects twice.
  _made.clear();
}

ZYLRep* ZYLPrtDraftReflectLine::BuildRep() { return Build3DRep(); }

void ZYLPrtDraftReflectLine::AddLine(ZYL3DBagRep& ioBag, ZYLBaseUnknown* iLine) {
  // The rep draws its own copy of the line: what it shows is removed from
  // the factory at the next build, while a viewer may still hold the rep.
  std::vector<ZYLMathPointf> segments;
  if (auto* curve = dynamic_cast<ZYLCurve*>(iLine)) {
    const ZYLCrvLimits& limits = curve->GetLimits();
    AddSegments(*curve, ZYLCrvParam(limits.GetLow()), ZYLCrvParam(limits.GetHigh()), segments);
  } else if (auto* body = dynamic_cast<ZYLBody*>(iLine)) {
    ZYLListPtrZYLCell edges;
    body->GetAllCells(edges, 1);
    for (ZYLCell* cell : edges) {
      auto* edge = dynamic_cast<ZYLEdge*>(cell);
      ZYLEdgeCurve* curve = edge ? edge->GetCurve(nullptr) : nullptr;
      if (!curve) continue;
      ZYLCrvParam start, end;
      // An edge may use only a stretch of its curve, so the drawing is bounded by its vertices and
      // not by the curve's limits.
      edge->GetVerticesParamsOnEdgeCurve(&start, &end);
      AddSegments(*curve, start, end, segments);
    }
  }
  auto rep = ZYLMake<ZYL3DCustomRep>();
  // Without segments no primitive is made, and the bag receives an empty rep.
  if (!segments.empty())
    rep->AddGP(ZYLHandler<ZYLGraphicPrimitive>(
                   new ZYL3DLineGP(segments, static_cast<int>(segments.size()), kLineMode, 0), ZYLAdopt)
                   .Get());
  rep->SetInheritanceMode(kInheritColor);
  rep->SetInheritanceMode(kInheritThickness);
  rep->SetColorRGBA(kRed, kGreen, kBlue, kAlpha);
  rep->SetThickness(kThickness);
  ioBag.AddChild(rep.Get());
}

ZYL3DBagRep* ZYLPrtDraftReflectLine::Build3DRep() {
  ZYLPrtUITraceEntry("ZYLPrtDraftReflectLine::Build3DRep");
  auto* bag = new ZYL3DBagRep;
  // Must come before _factory is replaced below, since the recorded geometry has to be removed
  // from the factory that made it. Being ahead of the early returns, it also clears the previous
  // build when nothing can be drawn any more.
  RemoveMade();
  if (!_draft) return bag;
  ZYLIPrtContainer_var container = PartContainer(_draft);
  if (!container) return bag;
  // Kept in the member because RemoveMade needs this factory later, possibly from the destructor.
  _factory = container->ShareGeometricContainer();
  ZYLGeoFactory* factory = _factory.get();
  if (!factory) return bag;
  try {
    const ZYLMathVector pull = _draft->GetPullingDirection();
    ZYLListPtrZYLFace faces = _draft->GetFacesToDraft();
    const int mode = _draft->GetMode();
    if (mode == 1 || mode == 2) {
      // The draft angle is in degrees and the reflect curve takes its complement in radians: 5
      // degrees gives 85 degrees, about 1.4835.
      const double angle = M_PI / 2 - _draft->GetAngle() * kDegree;
      for (ZYLFace* face : faces) {
        ZYLSurface* surface = face ? face->GetSurface(nullptr) : nullptr;
        const ZYLSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
        if (!surface || !box) continue;
        std::vector<ZYLCurve*> curves;
        CreateReflectCurve(factory, surface, *box, pull, angle, curves);
        for (ZYLCurve* curve : curves) {
          // Recorded before it is drawn, so that an error in AddLine still leaves the curve to be
          // removed later.
          _made.push_back(curve);
          AddLine(*bag, curve);
        }
      }
      return bag;
    }
    if (mode != 0) return bag;
    ZYLISpecObject_var neutral = _draft->GetNeutral();
    std::vector<ZYLCell*> neutralFaces;
    // The draft's propagated faces are used only when the neutral has faces of its own. Otherwise
    // the neutral is read directly, its faces first and then those of its body; an empty neutral
    // gives no faces and nothing is drawn.
    if (_draft->GetNeutralPropagation() == 1 && !FacesOf(neutral, "ZYLFace").empty()) {
      for (ZYLFace* face : _draft->GetNeutralFaces()) neutralFaces.push_back(face);
    } else {
      neutralFaces = FacesOf(neutral, "ZYLFace");
      if (neutralFaces.empty()) neutralFaces = FacesOf(neutral, "ZYLBody");
    }
    std::vector<ZYLCell*> drafted;
    std::unordered_set<ZYLCell*> seen;
    // insert answers false for a face already seen, so a face listed twice enters the skin once,
    // and the order of the list is kept.
    for (ZYLFace* face : faces)
      if (face && seen.insert(face).second) drafted.push_back(face);
    if (drafted.empty() || neutralFaces.empty()) return bag;
    // The skin of the faces to draft, cut by the neutral's plane or skin.
    std::unique_ptr<ZYLDynShellBodyOperator> skin(ZYLDynCreateShellBody(factory, drafted));
    skin->Run();
    ZYLBody* b1 = skin->GetResult();
    if (b1) _made.push_back(b1);
    ZYLBody* b2 = nullptr;
    std::unique_ptr<ZYLDynSectionOperator> section;
    // A single neutral face on a plane is cut by the plane itself, so the line is not bounded by
    // the face's outline. Several faces, even coplanar ones, or a curved face go through a skin
    // instead.
    auto* single = neutralFaces.size() == 1 ? dynamic_cast<ZYLFace*>(neutralFaces[0]) : nullptr;
    auto* plane = single ? dynamic_cast<ZYLPlane*>(single->GetSurface(nullptr)) : nullptr;
    if (b1 && plane) {
      section.reset(ZYLDynCreateIntersectionSurBody(factory, plane, b1));
    } else if (b1) {
      std::unique_ptr<ZYLDynShellBodyOperator> neutralSkin(ZYLDynCreateShellBody(factory, neutralFaces));
      neutralSkin->Run();
      b2 = neutralSkin->GetResult();
      // Recorded after the drafted skin and before the section, so that going backwards through
      // _made removes the section, then this skin, then the other.
      if (b2) _made.push_back(b2);
      if (b2) section.reset(CreateHybIntersect(factory, b2, b1));
    }
    if (section) {
      section->Run();
      if (ZYLBody* line = section->GetResult()) {
        _made.push_back(line);
        AddLine(*bag, line);
        bag->SetMatrix(ZYL4x4Matrix());
      }
    }
  } catch (ZYLErrorException& e) {
    // A modeler error ends the drawing but not the call: the error object is taken over and
    // released, and the bag is returned with the lines added so far.
    ZYLPrtUITraceError("ZYLPrtDraftReflectLine::Build3DRep");
    e.Take()->Release();
  } catch (...) {
    // The caller gets no bag when the exception passes on, so the reference created here is
    // dropped first.
    bag->Release();
    throw;
  }
  return bag;
}
