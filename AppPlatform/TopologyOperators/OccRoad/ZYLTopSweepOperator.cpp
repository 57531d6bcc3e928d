#include "ZYLTopSweepOperator.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Wire.hxx>

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccRun.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopExtrudeNumbers.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* SweepName = "ZYLTopSweep";
// The information number of a side face in the journal.
constexpr int32_t SideNumber = 1;

// One pipe of a profile wire, made into a solid.
struct Pipe {
  std::shared_ptr<BRepOffsetAPI_MakePipeShell> maker;
  TopoDS_Shape solid;
};

}  // namespace

ZYLTopSweep::ZYLTopSweep(ZYLGeoFactory* iFactory, ZYLBody* iCenterCurve, ZYLBody* iReference, ZYLBody*,
                         ZYLBody* iProfile, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _centerCurve(iCenterCurve), _reference(iReference), _profile(iProfile) {}

ZYLTopSweep::~ZYLTopSweep() = default;

void ZYLTopSweep::SetOldShapeRequested(int) { Record("SetOldShapeRequested"); }

void ZYLTopSweep::SetPullingDirection(const ZYLMathVector& iDirection) {
  Record("SetPullingDirection");
  _hasDirection = true, _direction = iDirection;
}

void ZYLTopSweep::SetLimitingBody(ZYLBody* iBody) {
  Record("SetLimitingBody");
  _limitingBody = iBody;
}

void ZYLTopSweep::SetWireProfile() {
  Record("SetWireProfile");
  _wireProfile = true;
}

int ZYLTopSweep::CheckInput(ZYLError**& oErrors) {
  Record("CheckInput");
  _errors.clear();
  const char* what = !_profile ? "no profile"
                     : !_centerCurve ? "no center curve"
                     : (_hasDirection && _direction.Norm() < GetFactory()->GetResolution()) ? "a null pulling direction"
                                                                                          : nullptr;
  if (what) {
    auto* error = new ZYLTopOpInError(ZYLTopOpInError::InvalidInput);
    const char* params[2] = {SweepName, what};
    error->SetNLSParameters(2, params);
    _errors.push_back(error);
  }
  oErrors = _errors.data();
  return static_cast<int>(_errors.size());
}

void ZYLTopSweep::SetBothMode(int iMode) {
  Record("SetBothMode");
  _bothMode = iMode;
}

void ZYLTopSweep::SetBooleanType(int iType) {
  Record("SetBooleanType");
  _booleanType = iType;
}

void ZYLTopSweep::SetLimit(int iIndex, int iCode, int iFlag, double iOffset, ZYLGeometry* iGeometry, ZYLBody* iBody,
                           int iPropagation, int iHasOffset) {
  Record("SetLimit");
  _limits[iIndex ? 1 : 0] = Limit{iCode, iFlag, iOffset, iGeometry, iBody, iPropagation, iHasOffset};
}

ZYLKRNJournalList* ZYLTopSweep::GetBooleanJournal() { return _booleanJournal.release(); }

int ZYLTopSweep::Run() {
  SetResult(nullptr);
  _booleanResult = nullptr;
  _booleanJournal.reset();
  if (!_profile) ZYLTopOpBadInput(SweepName, "no profile");
  if (!_centerCurve) ZYLTopOpBadInput(SweepName, "no center curve");
  if (_wireProfile) ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, SweepName, "a wire profile", __FILE__, __LINE__);
  if (_hasDirection && _direction.Norm() < GetFactory()->GetResolution())
    ZYLTopOpBadInput(SweepName, "a null pulling direction");
  if (_booleanType < 1 || _booleanType > 3) ZYLTopOpBadInput(SweepName, "boolean type");
  ZYLBody* tool = ZYLOccRun(GetFactory(), GetJournal(), SweepName, _profile,
                            [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    const TopoDS_Shape curve = converter.ToShape(_centerCurve);
    TopExp_Explorer wires(curve, TopAbs_WIRE);
    if (!wires.More()) ZYLTopOpBadInput(SweepName, "a center curve without wire");
    const TopoDS_Wire spine = TopoDS::Wire(wires.Current());
    const TopoDS_Shape support = _reference && !_hasDirection ? converter.ToShape(_reference) : TopoDS_Shape();
    const auto pipe = [&](const TopoDS_Wire& wire) {
      Pipe made{std::make_shared<BRepOffsetAPI_MakePipeShell>(spine), {}};
      if (_hasDirection) {
        made.maker->SetMode(gp_Dir(_direction.GetX(), _direction.GetY(), _direction.GetZ()));
      } else if (!support.IsNull()) {
        made.maker->SetMode(support);
      } else {
        made.maker->SetMode(false);
      }
      made.maker->Add(wire, false, false);
      made.maker->Build();
      if (!made.maker->IsDone() || !made.maker->MakeSolid()) ZYLOccFail(SweepName, "the profile cannot be swept");
      made.solid = made.maker->Shape();
      return made;
    };
    std::vector<Pipe> pipes;
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    std::vector<TopoDS_Shape> faces;
    for (TopExp_Explorer f(input, TopAbs_FACE); f.More(); f.Next()) faces.push_back(f.Current());
    if (faces.empty()) ZYLTopOpBadInput(SweepName, "a profile without face");
    std::vector<std::shared_ptr<BRepAlgoAPI_Cut>> cuts;
    for (const TopoDS_Shape& shape : faces) {
      const TopoDS_Face face = TopoDS::Face(shape);
      const TopoDS_Wire outer = BRepTools::OuterWire(face);
      Pipe main = pipe(outer);
      pipes.push_back(main);
      TopoDS_Shape solid = main.solid;
      for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
        if (w.Current().IsSame(outer)) continue;
        Pipe hole = pipe(TopoDS::Wire(w.Current()));
        pipes.push_back(hole);
        auto cut = std::make_shared<BRepAlgoAPI_Cut>(solid, hole.solid);
        if (!cut->IsDone()) ZYLOccFail(SweepName, "a hole of the profile cannot be swept");
        cuts.push_back(cut);
        solid = cut->Shape();
      }
      builder.Add(all, solid);
    }
    const TopoDS_Shape result = faces.size() == 1 ? TopoDS_Shape(TopExp_Explorer(all, TopAbs_SOLID).Current()) : all;
    // The ends of the center curve tell the start face from the end face.
    TopoDS_Vertex first, last;
    TopExp::Vertices(spine, first, last);
    const gp_Pnt start = BRep_Tool::Pnt(first), end = BRep_Tool::Pnt(last);
    history.report = [&, pipes, cuts, result, start, end, input](ZYLKRNJournalList* journal,
                                                                ZYLOccShapeConverter& conv) {
      // A shape of a pipe as it is in the result (after the holes' cuts).
      const auto images = [&](const TopoDS_Shape& s) {
        std::vector<TopoDS_Shape> out{s};
        for (const auto& cut : cuts) {
          std::vector<TopoDS_Shape> next;
          for (const TopoDS_Shape& x : out) {
            const TopTools_ListOfShape& modified = cut->Modified(x);
            if (!modified.IsEmpty()) {
              for (TopTools_ListIteratorOfListOfShape it(modified); it.More(); it.Next()) next.push_back(it.Value());
            } else if (!cut->IsDeleted(x)) {
              next.push_back(x);
            }
          }
          out = next;
        }
        return out;
      };
      TopTools_IndexedMapOfShape sides;
      for (const TopAbs_ShapeEnum kind : {TopAbs_EDGE, TopAbs_VERTEX}) {
        TopTools_IndexedMapOfShape cells;
        TopExp::MapShapes(input, kind, cells);
        for (int i = 1; i <= cells.Extent(); ++i) {
          ZYLCell* source = conv.SourceCellOf(cells(i));
          if (!source) continue;
          ZYLListPtrZYLGeometry from;
          from.Append(source);
          for (const Pipe& p : pipes)
            for (TopTools_ListIteratorOfListOfShape it(p.maker->Generated(cells(i))); it.More(); it.Next())
              for (const TopoDS_Shape& image : images(it.Value()))
                if (ZYLCell* made = conv.BuiltCellOf(image)) {
                  if (kind == TopAbs_EDGE) sides.Add(image);
                  journal->ReportCreation(from, made, kind == TopAbs_EDGE ? new ZYLKRNJournalInfo(SideNumber) : nullptr);
                }
        }
      }
      // The remaining faces are the ends, from the profile face.
      TopTools_IndexedMapOfShape profileFaces;
      TopExp::MapShapes(input, TopAbs_FACE, profileFaces);
      ZYLCell* profileFace = profileFaces.Extent() > 0 ? conv.SourceCellOf(profileFaces(1)) : nullptr;
      if (!profileFace) return;
      for (TopExp_Explorer f(result, TopAbs_FACE); f.More(); f.Next()) {
        if (sides.Contains(f.Current())) continue;
        ZYLCell* made = conv.BuiltCellOf(f.Current());
        if (!made) continue;
        GProp_GProps props;
        BRepGProp::SurfaceProperties(f.Current(), props);
        const gp_Pnt centre = props.CentreOfMass();
        const int32_t number = centre.Distance(start) <= centre.Distance(end) ? ZYLTopExtrudeStartNumber : ZYLTopExtrudeEndNumber;
        ZYLListPtrZYLGeometry from;
        from.Append(profileFace);
        journal->ReportCreation(from, made, new ZYLKRNJournalInfo(number));
      }
    };
    return result;
  });
  SetResult(tool);
  if (_limitingBody) {
    _booleanJournal = std::make_unique<ZYLKRNJournalList>();
    ZYLTopOpConverting([&] {
      ZYLTopologicalOperator op(GetFactory(), _booleanJournal.get(), nullptr);
      switch (_booleanType) {
        case 1:
          _booleanResult = op.Union(_limitingBody, tool);
          break;
        case 2:
          _booleanResult = op.Inter(_limitingBody, tool);
          break;
        default:
          _booleanResult = op.Diff(_limitingBody, tool);
          break;
      }
    });
  }
  return 0;
}

ZYLTopSweep* ZYLTopCreateSweep(ZYLGeoFactory* iFactory, ZYLBody* iCenterCurve, ZYLBody* iReference, ZYLBody* iOther,
                               ZYLBody* iProfile, ZYLKRNJournalList* iJournal) {
  return new ZYLTopSweep(iFactory, iCenterCurve, iReference, iOther, iProfile, iJournal);
}
