/*
 * Hollows a solid, moves single faces, thickens a skin and measures a body with Open CASCADE. The
 * three operators store their parameters and do the geometry in Run, which clears the old result,
 * checks the numbers and works inside a function given to ZYLOccRun. That function returns the new
 * shape and leaves in the history an object that answers what became of each input cell; when
 * several steps were needed, it is a chain in the order they ran. The mass properties are computed
 * once, in the constructor.
 */
#include "ZYLDynOffsetOperators.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <BRepBndLib.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <ShapeFix_Face.hxx>
#include <TColStd_IndexedMapOfTransient.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <BRepTools_History.hxx>
#include <BRepGProp.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <GProp_GProps.hxx>
#include <Message_ProgressRange.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>

#include <memory>
#include <utility>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLOccRun.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* ShellName = "ZYLDynShell";
constexpr const char* ThicknessName = "ZYLDynThickness";
constexpr const char* ThickenName = "ZYLThickenOp";
// Open CASCADE's offset tolerance.
constexpr double OffsetTolerance = 1e-7;

// The solid with each planar face whose loop runs along an edge both ways
// (the cut Open CASCADE's thickening leaves across the ends of a tube
// from a seamed face) made again from its other edges, outer loop and
// holes; the edges cut away go. Null when no face holds such an edge.
std::shared_ptr<BRepTools_ReShape> WithoutCutEdges(const TopoDS_Shape& iSolid) {
  // Made only when the first face is rebuilt, so a null answer tells the caller that the solid
  // stands as it was.
  std::shared_ptr<BRepTools_ReShape> reshape;
  for (TopExp_Explorer f(iSolid, TopAbs_FACE); f.More(); f.Next()) {
    const TopoDS_Face face = TopoDS::Face(f.Current());
    if (BRep_Tool::IsClosed(face) || BRepAdaptor_Surface(face).GetType() != GeomAbs_Plane) continue;
    // The edges met both ways in one of its wires.
    TopTools_IndexedMapOfShape cuts;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
      TopTools_IndexedMapOfShape forward, reversed;
      // Edges are sorted by the direction the wire runs them, then stored forward so that both
      // maps hold them alike. A ring cut open is one wire of outer circle, cut, inner circle, cut
      // back: the cut lands in both maps, the circles in one each.
      for (TopExp_Explorer e(w.Current(), TopAbs_EDGE); e.More(); e.Next())
        (e.Current().Orientation() == TopAbs_REVERSED ? reversed : forward).Add(e.Current().Oriented(TopAbs_FORWARD));
      for (int i = 1; i <= forward.Extent(); ++i)
        if (reversed.Contains(forward(i))) cuts.Add(forward(i));
    }
    if (cuts.IsEmpty()) continue;
    Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
      if (!cuts.Contains(e.Current().Oriented(TopAbs_FORWARD))) edges->Append(e.Current());
    Handle(TopTools_HSequenceOfShape) wires;
    // With the shared flag set, edges are joined only where they have a vertex in common. Without
    // its cut, the ring falls apart into two closed wires.
    ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, OffsetTolerance, Standard_True, wires);
    // The face is left as it was, and its cut edges stay too, because they are removed only after
    // a successful replacement.
    if (wires.IsNull() || wires->IsEmpty()) continue;
    // The outer loop the wire of the largest box.
    int outer = 1;
    // Starting below 0 lets the first wire win even when its box is empty. Squared diagonals are
    // compared, which gives the same order as the diagonals.
    double largest = -1;
    for (int i = 1; i <= wires->Length(); ++i) {
      Bnd_Box box;
      BRepBndLib::Add(wires->Value(i), box);
      const double size = box.IsVoid() ? 0 : box.SquareExtent();
      if (size > largest) largest = size, outer = i;
    }
    BRepBuilderAPI_MakeFace maker(BRep_Tool::Surface(face), TopoDS::Wire(wires->Value(outer)), Standard_True);
    // Each remaining wire becomes a hole; the loop stops as soon as the maker fails.
    for (int i = 1; maker.IsDone() && i <= wires->Length(); ++i)
      if (i != outer) maker.Add(TopoDS::Wire(wires->Value(i)));
    if (!maker.IsDone()) continue;
    // The joined wires may run either way round, so their directions are put right for an outer
    // loop with holes.
    ShapeFix_Face fix(maker.Face());
    fix.FixOrientation();
    TopoDS_Face made = fix.Face();
    // Its matter on the side the face had.
    if (face.Orientation() != made.Orientation()) made.Orientation(face.Orientation());
    if (!reshape) reshape = std::make_shared<BRepTools_ReShape>();
    reshape->Replace(face, made);
    for (int i = 1; i <= cuts.Extent(); ++i) reshape->Remove(cuts(i));
  }
  return reshape;
}

// A null face, one the converter does not know and a shape that is no face raise the same error.
TopoDS_Face FaceOf(ZYLOccShapeConverter& converter, ZYLFace* face, const char* op) {
  const TopoDS_Shape shape = face ? converter.ShapeOf(face) : TopoDS_Shape();
  if (shape.IsNull() || shape.ShapeType() != TopAbs_FACE) ZYLTopOpBadInput(op, "a face that is not of the body");
  return TopoDS::Face(shape);
}

// The history of a per-face offset read as a shape maker's.
class OffsetHistory : public BRepBuilderAPI_MakeShape {
 public:
  // BRepOffset_MakeOffset is not a shape maker by type, so this adapter lets the history put its
  // usual questions to it.
  explicit OffsetHistory(std::shared_ptr<BRepOffset_MakeOffset> iOffset) : _offset(std::move(iOffset)) {}
  // Nothing to do: Run has already made the offset before it is wrapped.
  void Build(const Message_ProgressRange& = Message_ProgressRange()) override {}
  const TopTools_ListOfShape& Modified(const TopoDS_Shape& iShape) override { return _offset->Modified(iShape); }
  const TopTools_ListOfShape& Generated(const TopoDS_Shape& iShape) override { return _offset->Generated(iShape); }
  Standard_Boolean IsDeleted(const TopoDS_Shape& iShape) override { return _offset->IsDeleted(iShape); }

 private:
  // Shared, because the lists handed out above are the offset's own and must stay valid after
  // Run's function has returned.
  std::shared_ptr<BRepOffset_MakeOffset> _offset;
};

}  // namespace

ZYLDynShell::ZYLDynShell(ZYLGeoFactory* iFactory, ZYLBody* iBody, double iInner, double iOuter,
                         ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody), _inner(iInner), _outer(iOuter) {
  if (!iBody) ZYLTopOpBadInput(ShellName, "no body");
}

void ZYLDynShell::AddFacesToRemove(const ZYLListPtrZYLFace& iFaces) {
  Record("AddFacesToRemove");
  // Faces add up over several calls; whether they belong to the body is checked in Run.
  for (int i = 1; i <= iFaces.Size(); ++i) _removed.push_back(iFaces[i]);
}

int ZYLDynShell::Run() {
  SetResult(nullptr);
  // Offsets -2 and 3 pass and make a wall of 5, and -2 and 0 make one inward. Offsets 1 and 3 are
  // refused, because the wall would not touch the solid's skin.
  if (!(_inner <= 0 && _outer >= 0) || (_inner == 0 && _outer == 0))
    ZYLTopOpBadInput(ShellName, "offsets that make no wall (inner <= 0 <= outer, not both 0)");
  SetResult(ZYLOccRun(GetFactory(), GetJournal(), ShellName, _body,
                      [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    TopTools_ListOfShape removed;
    // Null entries are passed over here, whereas a face that is not of the body raises.
    for (ZYLFace* face : _removed)
      if (face) removed.Append(FaceOf(converter, face, ShellName));
    const auto thickSolid = [&](double iOffset, const char* iWhat) {
      auto thick = std::make_shared<BRepOffsetAPI_MakeThickSolid>();
      // The intersection join extends neighbouring offset faces until they meet, so corners stay
      // sharp instead of being rounded.
      thick->MakeThickSolidByJoin(input, removed, iOffset, OffsetTolerance, BRepOffset_Skin, false, false,
                                  GeomAbs_Intersection);
      if (!thick->IsDone()) ZYLOccFail(ShellName, iWhat);
      return thick;
    };
    // With one offset at 0 the solid's own skin is one side of the wall, so a single thickening
    // will do.
    if (_inner == 0 || _outer == 0) {
      auto thick = thickSolid(_inner == 0 ? _outer : _inner, "the walls cannot be made");
      history.algorithm = thick;
      return thick->Shape();
    }
    // Both walls: the inner and the outer wall, each open at the same faces,
    // joined on the solid's former skin, their common faces merged.
    auto inner = thickSolid(_inner, "the inner wall cannot be made");
    auto outer = thickSolid(_outer, "the outer wall cannot be made");
    auto fuse = std::make_shared<BRepAlgoAPI_Fuse>(inner->Shape(), outer->Shape());
    if (!fuse->IsDone()) ZYLOccFail(ShellName, "the walls cannot be joined");
    auto unify = std::make_shared<ShapeUpgrade_UnifySameDomain>(fuse->Shape(), true, true, true);
    unify->Build();
    // The journal follows the input's cells through both walls, their join
    // and the merging of their common faces.
    auto chain = std::make_shared<ZYLOccHistoryChain>();
    // Both walls start from the same input, so they form one step side by side; the fuse then
    // takes the results of both.
    chain->AddStep({inner, outer});
    chain->AddStep({fuse});
    // The merger is captured by shared pointer, which keeps its history alive for as long as the
    // chain may ask for it.
    chain->AddStep([unify](const TopoDS_Shape& iShape, TopTools_ListOfShape& oCarried, TopTools_ListOfShape& oGenerated) {
      const Handle(BRepTools_History)& merged = unify->History();
      if (merged.IsNull()) {
        oCarried.Append(iShape);
        return;
      }
      oCarried = merged->Modified(iShape);
      // A shape the merging left alone is neither modified nor removed, so it is carried on as
      // itself. A removed one leaves the list empty.
      if (oCarried.IsEmpty() && !merged->IsRemoved(iShape)) oCarried.Append(iShape);
      oGenerated = merged->Generated(iShape);
    });
    history.algorithm = chain;
    return unify->Shape();
  }));
  return 0;
}

ZYLDynThickness::ZYLDynThickness(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody) {
  if (!iBody) ZYLTopOpBadInput(ThicknessName, "no body");
}

void ZYLDynThickness::AddFaces(const ZYLListPtrZYLFace& iFaces, double iThickness) {
  Record("AddFaces");
  // The thickness is kept with each face, so calls with different values can be mixed in one Run.
  for (int i = 1; i <= iFaces.Size(); ++i) _faces.emplace_back(iFaces[i], iThickness);
}

int ZYLDynThickness::Run() {
  SetResult(nullptr);
  if (_faces.empty()) ZYLTopOpBadInput(ThicknessName, "no face");
  SetResult(ZYLOccRun(GetFactory(), GetJournal(), ThicknessName, _body,
                      [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    auto offset = std::make_shared<BRepOffset_MakeOffset>();
    // The general offset is 0, so faces that get no value of their own below stay in place.
    offset->Initialize(input, 0, OffsetTolerance, BRepOffset_Skin, false, false, GeomAbs_Intersection);
    for (const auto& [face, thickness] : _faces)
      offset->SetOffsetOnFace(FaceOf(converter, face, ThicknessName), thickness);
    offset->MakeOffsetShape();
    if (!offset->IsDone()) ZYLOccFail(ThicknessName, "the faces cannot be moved");
    // Wrapped only after the offset is done, since the wrapper cannot build it.
    history.algorithm = std::make_shared<OffsetHistory>(offset);
    return offset->Shape();
  }));
  return 0;
}

ZYLThickenOp::ZYLThickenOp(ZYLGeoFactory* iFactory, ZYLBody* iBody, double iD1, double iD2, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _body(iBody), _d1(iD1), _d2(iD2) {
  if (!iBody) ZYLTopOpRaiseIn(ZYLTopOpInError::InvalidInput, ThickenName, "no body", __FILE__, __LINE__);
}

void ZYLThickenOp::SetBooleanOperation(int iType, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  Record("SetBooleanOperation");
  // Nothing is combined yet. Run does that after thickening, and a null body means no boolean at
  // all.
  _booleanType = iType, _booleanBody = iBody, _booleanJournal = iJournal;
}

int ZYLThickenOp::Run() {
  SetResult(nullptr);
  _booleanResult = nullptr;
  if (!(_d2 > _d1)) ZYLTopOpBadInput(ThickenName, "offsets that make no matter (d1 >= d2)");
  // Checked before any geometry is made, and it leaves 3 as the only value that can reach the
  // default branch of the switch below.
  if (_booleanBody && (_booleanType < 1 || _booleanType > 3)) ZYLTopOpBadInput(ThickenName, "boolean type");
  ZYLBody* thick = ZYLOccRun(GetFactory(), GetJournal(), ThickenName, _body,
                             [&](ZYLOccShapeConverter&, const TopoDS_Shape& input, ZYLOccHistory& history) {
    TopoDS_Shape start = input;
    std::shared_ptr<BRepOffsetAPI_MakeOffsetShape> shifted;
    // The skin is first moved to d1 and then thickened by the difference: -1 and 3 give a shift of
    // -1 and a thickness of 4. With d1 at 0 the input is thickened directly.
    if (_d1 != 0) {
      shifted = std::make_shared<BRepOffsetAPI_MakeOffsetShape>();
      shifted->PerformBySimple(input, _d1);
      if (!shifted->IsDone()) ZYLOccFail(ThickenName, "the skin cannot be offset");
      start = shifted->Shape();
    }
    auto solid = std::make_shared<BRepOffsetAPI_MakeThickSolid>();
    solid->MakeThickSolidBySimple(start, _d2 - _d1);
    if (!solid->IsDone()) ZYLOccFail(ThickenName, "the skin cannot be thickened");
    const std::shared_ptr<BRepTools_ReShape> uncut = WithoutCutEdges(solid->Shape());
    // One step did all the work, so its maker can serve as the history without a chain.
    if (!shifted && !uncut) {
      history.algorithm = solid;
      return solid->Shape();
    }
    // The skin's cells through its offset, the thickening, then the ends
    // made again without their cuts.
    auto chain = std::make_shared<ZYLOccHistoryChain>();
    if (shifted) chain->AddStep({shifted});
    chain->AddStep({solid});
    if (uncut)
      chain->AddStep([uncut](const TopoDS_Shape& iShape, TopTools_ListOfShape& oCarried, TopTools_ListOfShape&) {
        // Value answers the shape itself when it was not replaced, the new face when it was, and
        // null when it was removed; a removed cut edge is therefore carried nowhere.
        const TopoDS_Shape value = uncut->Value(iShape);
        if (!value.IsNull()) oCarried.Append(value);
      });
    history.algorithm = chain;
    return uncut ? uncut->Apply(solid->Shape()) : solid->Shape();
  });
  // The thickened body stays the main result; the boolean's outcome is kept apart from it.
  SetResult(thick);
  if (_booleanBody) {
    ZYLTopOpConverting([&] {
      ZYLTopologicalOperator op(GetFactory(), _booleanJournal, nullptr);
      switch (_booleanType) {
        case 1:
          _booleanResult = op.Union(_booleanBody, thick);
          break;
        case 2:
          _booleanResult = op.Inter(_booleanBody, thick);
          break;
        default:
          _booleanResult = op.Diff(_booleanBody, thick);
          break;
      }
    });
  }
  return 0;
}

ZYLDynMassProperties3D::ZYLDynMassProperties3D(ZYLBody* iBody) {
  if (!iBody) ZYLTopOpBadInput("ZYLDynMassProperties3D", "no body");
  ZYLTopOpConverting([&] {
    // No factory is passed: the body is only read, and no new cells are made.
    ZYLOccShapeConverter converter(nullptr);
    const TopoDS_Shape shape = converter.ToShape(iBody);
    try {
      GProp_GProps volume, area;
      BRepGProp::VolumeProperties(shape, volume);
      BRepGProp::SurfaceProperties(shape, area);
      _volume = volume.Mass();
      _area = area.Mass();
      // A shape that encloses no volume, such as a flat skin, has no centre of volume, so the
      // centre of its area is used.
      const gp_Pnt c = _volume != 0 ? volume.CentreOfMass() : area.CentreOfMass();
      _centre = ZYLMathPoint(c.X(), c.Y(), c.Z());
    } catch (const Standard_Failure& failure) {
      // Open CASCADE's own exception is turned into the failure the operators of this library
      // raise.
      ZYLOccFail("ZYLDynMassProperties3D", failure.GetMessageString());
    }
  });
}

ZYLDynShell* ZYLDynCreateShell(ZYLGeoFactory* iFactory, ZYLBody* iBody, double iInner, double iOuter,
                               ZYLKRNJournalList* iJournal) {
  return new ZYLDynShell(iFactory, iBody, iInner, iOuter, iJournal);
}

ZYLDynThickness* ZYLDynCreateThickness(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  return new ZYLDynThickness(iFactory, iBody, iJournal);
}

ZYLDynMassProperties3D* ZYLDynCreateMassProperties3D(ZYLBody* iBody) { return new ZYLDynMassProperties3D(iBody); }
