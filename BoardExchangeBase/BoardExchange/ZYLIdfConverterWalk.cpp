// The writer's walk over a product structure: the root product, the board,
// its outline, cut-outs and holes, the zones and the components.
#include "ZYLIdfConverter.h"
#include "ZYLPcbActionSupport.h"
#include "ZYLPcbBoardShapes.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLCell.h"
#include "ZYLIConvert.h"
#include "ZYLIDescendants.h"
#include "ZYLIMovable.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPathElement.h"
#include "ZYLPcbObjectImpl.h"
#include "ZYLPcbImportTrace.h"
#include "ZYLPcbShapeAccess.h"
#include "ZYLPcbTrace.h"
#include "ZYLPlane.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// Turns one document into an IDF file by a single ordered walk. Transcript opens the file, finds
// the root product and runs the board, zone and component passes, each of which writes its records
// straight to the open output. The passes share state in the members, so order matters: the board
// pass leaves the frame, the side planes and the side words that the later passes use. The helpers
// in the unnamed namespace reach from a product instance to its reference object, parameters,
// sketches, faces and pad limits, and report a lack by an empty or false answer.
ZYLImplementClass(ZYLIdfConverter, ZYLBaseUnknown, ZYLImplementation, "ZYLIdfConverter", "BoardExchangeBase");
ZYLBindInterface(ZYLIConvert, ZYLIdfConverter);

namespace {

// The converter of the late type "idf".
ZYLBaseUnknown* CreateIdfConverter() { return new ZYLIdfConverter(); }
// Constructing this constant at library load is what registers the converter, so nothing else in
// the file needs to refer to it.
const ZYLFillDictionary zylIdfConverter("idf", &CreateIdfConverter);

// The library's channels, made when it loads (shared with the import's lines).
[[maybe_unused]] ZYLTrace* const zylBoardExchangeChannels = &ZYLPcbTraceChannelOf("BOARDEXCHANGE", 0);

void TraceLine(int iChannel, const char* iText) { ZYLPcbImportTrace(iChannel, iText); }

// These words are compared with the answer of GetClassType; a child whose type matches none of the
// three is passed over by the walk.
constexpr const char* ZYLIdfBoardType = "ElecBoard";
constexpr const char* ZYLIdfZoneType = "ElecZone";
constexpr const char* ZYLIdfComponentType = "ElecComponent";

std::string Text(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

// The board object a product instance stands for, and its type ("" when
// it is none).
struct ZYLIdfObject {
  ZYLIProduct_var instance;
  ZYLIPcbObject_var object;
  std::string type;
};

// Goes from the instance to its reference, because the type belongs to the reference while the
// position belongs to the instance. When any step fails the type stays empty, so the entry matches
// no pass and drops out without an error.
ZYLIdfObject ObjectOf(const ZYLBaseUnknown_var& iEntry) {
  ZYLIdfObject result;
  result.instance = ZYLIProduct_var(iEntry);
  result.object = ZYLIPcbObject_var(ZYLPcbReferenceOf(result.instance));
  ZYLUnicodeString type;
  if (result.object && SUCCEEDED(result.object->GetClassType(type))) result.type = Text(type);
  return result;
}

// A parameter of a board object, and its display text ("" without value).
ZYLCkeParm* Parameter(const ZYLIPcbObject_var& iObject, const char* iName) {
  ZYLICkeParm_var parameter;
  if (iObject) iObject->GetAttribute(ZYLUnicodeString(iName), parameter);
  return parameter ? parameter->GetParm() : nullptr;
}

// A missing object, a missing parameter and an empty display text all come back as "", so callers
// need only test empty().
std::string Shown(const ZYLIPcbObject_var& iObject, const char* iName) {
  const ZYLCkeParm* parm = Parameter(iObject, iName);
  return parm ? parm->Show() : std::string();
}

// An instance that is not movable keeps the default-constructed transformation.
ZYLMathTransformation AbsolutePosition(const ZYLIProduct_var& iInstance) {
  ZYLMathTransformation position;
  if (ZYLIMovable_var movable(iInstance); movable) movable->GetAbsPosition(position);
  return position;
}

// The features below a part that answer the interface, in order: its
// descendants and, for a body, the features it holds.
bool Answers(const ZYLISpecObject_var& iFeature, const char* iInterface) {
  void* answer = nullptr;
  if (FAILED(iFeature->QueryInterface(iInterface, &answer)) || !answer) return false;
  // Only the existence of the interface matters here, so the reference that QueryInterface handed
  // out is given back at once.
  static_cast<ZYLBaseUnknown*>(answer)->Release();
  return true;
}

void Descendants(const ZYLISpecObject_var& iFeature, const char* iInterface, std::vector<ZYLISpecObject_var>& oFound,
                 std::unordered_set<const ZYLBaseUnknown*>& ioSeen) {
  // The set holds implementation pointers, so a feature reached by two paths or through two
  // interfaces is walked once, and a cycle among the features ends the recursion.
  if (!iFeature || !ioSeen.insert(iFeature->GetImpl(0)).second) return;
  ZYLListVal<ZYLISpecObject_var> children;
  // A body is asked for its features alone; ListChildren is the way down for everything else.
  if (ZYLIMechanicalTool_var body(iFeature); body) {
    for (ZYLSpecObject* feature : body->GetFeatures())
      if (feature) children.Append(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(feature)));
  } else if (ZYLIDescendants_var holder(iFeature); holder) {
    holder->ListChildren(nullptr, children);
  }
  for (int i = 1; i <= children.Size(); ++i) {
    const ZYLISpecObject_var& child = children[i];
    if (!child) continue;
    // A child that answers is collected and not searched further, so a match nested below another
    // match is not reported. A child that does not answer is marked as seen inside the recursive
    // call, which is why only the other branch inserts it here.
    if (!Answers(child, iInterface)) {
      Descendants(child, iInterface, oFound, ioSeen);
    } else if (ioSeen.insert(child->GetImpl(0)).second) {
      oFound.push_back(child);
    }
  }
}

// The starting feature itself is never tested, only what lies below it. Each call starts with a
// fresh set, so one search does not hide features from the next.
std::vector<ZYLISpecObject_var> Descendants(const ZYLISpecObject_var& iPart, const char* iInterface) {
  std::vector<ZYLISpecObject_var> found;
  std::unordered_set<const ZYLBaseUnknown*> seen;
  Descendants(iPart, iInterface, found, seen);
  return found;
}

// The profile sketch of a pad or pocket.
ZYLIPrtSketch_var ProfileOf(ZYLBaseUnknown* iFeature) {
  ZYLIPrism_var prism(iFeature);
  return prism ? ZYLIPrtSketch_var(prism->GetSketch().Get()) : ZYLIPrtSketch_var();
}

// The plane of a face feature's surface; false when it is none.
bool FacePlane(const ZYLISpecObject_var& iFace, ZYLMathPlane& oPlane) {
  ZYLIMfBRep_var brep(iFace);
  std::vector<ZYLCell*> cells;
  if (!brep || FAILED(brep->GetCells(cells))) return false;
  // The first planar face in cell order decides; cells that are no face, or whose surface is no
  // plane, are skipped. The output plane is left as it was when none is found.
  for (ZYLCell* cell : cells) {
    auto* face = dynamic_cast<ZYLFace*>(cell);
    auto* plane = face ? dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr)) : nullptr;
    if (!plane) continue;
    oPlane = ZYLMathPlane(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection());
    return true;
  }
  return false;
}

// The value of a limit's dimension; false without limit or dimension.
bool LimitLength(ZYLMOLimit* iLimit, double& oValue) {
  ZYLMOLength_var length;
  if (!iLimit || FAILED(iLimit->get_Dimension(length.Out())) || !length) return false;
  return SUCCEEDED(length->get_Value(&oValue));
}

// Both limit lengths of a pad; false when either is missing.
bool PadLimits(ZYLMOPad* iPad, double& oFirst, double& oSecond) {
  if (!iPad) return false;
  ZYLMOLimit_var first, second;
  // The results of these two calls need no test: a limit that was not delivered stays null and
  // LimitLength refuses it.
  iPad->get_FirstLimit(first.Out());
  iPad->get_SecondLimit(second.Out());
  // The first value may already be stored when the second limit fails, so callers must ignore both
  // outputs on false.
  return LimitLength(first, oFirst) && LimitLength(second, oSecond);
}

}  // namespace

// These wrappers give other sources access to the helpers above, which have internal linkage and
// cannot be called from outside by themselves.
std::vector<ZYLISpecObject_var> ZYLPcbDescendants(const ZYLISpecObject_var& iPart, const char* iInterface) {
  return Descendants(iPart, iInterface);
}
bool ZYLPcbPadLimits(ZYLMOPad* iPad, double& oFirst, double& oSecond) { return PadLimits(iPad, oFirst, oSecond); }
bool ZYLPcbLimitLength(ZYLMOLimit* iLimit, double& oValue) { return LimitLength(iLimit, oValue); }
bool ZYLPcbFacePlane(const ZYLISpecObject_var& iFace, ZYLMathPlane& oPlane) { return FacePlane(iFace, oPlane); }

ZYLIdfConverter::ZYLIdfConverter() { TraceLine(0, "-> ZYLIdfConverter::ZYLIdfConverter"); }

ZYLIProduct_var ZYLIdfConverter::RootProduct(ZYLDocument* iDocument) const {
  // When an editor exists it decides alone: without an active product, or without a father for it,
  // the answer is null and the document's roots are not tried.
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor(); editor) {
    ZYLIProduct_var active(ZYLBaseUnknown_var(editor->GetUIActiveObject().FindElement(IID_ZYLIProduct), ZYLAdopt));
    return active ? ZYLIProduct_var(active->GetFatherProduct(), ZYLAdopt) : ZYLIProduct_var();
  }
  if (!iDocument) return ZYLIProduct_var();
  ZYLIDocRoots_var roots(iDocument);
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots ? roots->GiveDocRoots() : nullptr);
  ZYLIProduct_var root;
  // Each product overwrites the one before, which is how the last one wins; roots that are no
  // product are skipped. The list counts from 1.
  for (int i = 1; list && i <= list->Size(); ++i)
    if (ZYLIProduct_var product((*list)[i]); product) root = product;
  return root;
}

void ZYLIdfConverter::Transcript(ZYLDocument* iDocument, ZYLStreamArea* iArea) {
  // Set before anything can fail, so an early return for a missing path or a file that does not
  // open leaves a failure behind and not the status of an earlier run.
  _status = E_FAIL;
  // The area's data must be a ZYLUnicodeString; it arrives untyped, so the cast cannot check this.
  const auto* path = iArea ? static_cast<const ZYLUnicodeString*>(iArea->Get()) : nullptr;
  if (!path || FAILED(OpenOutput(path->ConvertToChar()))) return;
  // Written before the root is looked up, so a document without a root product still gives a file
  // with its first records.
  WriteFileHeader();
  const ZYLIProduct_var root = RootProduct(iDocument);
  if (!root) TraceLine(2, "ZYLIdfConverter::Transcript: no root product");
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(root ? root->GetChildren("ZYLIProduct") : nullptr);
  _componentCount = 0;
  _boardCount = 0;
  if (children) {
    // The children's board objects, read once for the three passes.
    std::vector<ZYLIdfObject> objects;
    objects.reserve(children->Size());
    for (int i = 1; i <= children->Size(); ++i) objects.push_back(ObjectOf((*children)[i]));
    for (const ZYLIdfObject& entry : objects) {
      if (entry.type != ZYLIdfBoardType) continue;
      // Must come before the board pass, which rebuilds its position from the rotation and
      // translation stored here.
      SetCoordinateTransfoPS(AbsolutePosition(entry.instance));
      if (_boardCount == 0) BoardTranscript(entry.object);
      ++_boardCount;
      break;
    }
    // Runs after the board pass because the side of a zone is judged by the planes and written
    // with the words which that pass sets.
    ZoneTranscript(children.get());
    for (const ZYLIdfObject& entry : objects) {
      if (entry.type != ZYLIdfComponentType) continue;
      // Raised before the call, since ComponentTranscript opens the placement section when it sees
      // the count at 1.
      ++_componentCount;
      ComponentTranscript(entry.instance);
    }
    // The same count guards the end record, so it appears exactly when a first component has
    // opened the section.
    if (_componentCount != 0) WriteRecord(" .END_PLACEMENT");
  }
  // Has to precede CloseOutput, so that the missing board counts in the final status.
  if (_boardCount == 0) MarkIncomplete();
  CloseOutput();
}

void ZYLIdfConverter::BoardTranscript(const ZYLIPcbObject_var& iBoard) {
  ZYLIAlias_var alias(iBoard);
  WriteBoardRecord(alias ? Text(alias->GetAlias()) : std::string());
  WriteRecord(".BOARD_OUTLINE");
  // Set ahead of the pad test, so that zones still get their side words when the board has no pad.
  _topWord = "TOP";
  _bottomWord = "BOTTOM";
  ZYLIPcbRepresentation_var shape(iBoard);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  if (shape) shape->GetPad(part, pad);
  if (!pad) {
    // The outline section stays open: the file says no more of the board.
    MarkIncomplete();
    return;
  }
  ZYLISpecObject_var top, bottom;
  // The shape cannot be null here, as the pad was obtained through it. The side planes are set
  // only when both faces are found and planar.
  shape->GetFsur(ZYLUnicodeString("Top"), top);
  shape->GetFsur(ZYLUnicodeString("Bottom"), bottom);
  ZYLMathPlane topPlane, bottomPlane;
  if (top && bottom && FacePlane(top, topPlane) && FacePlane(bottom, bottomPlane))
    SetSidePlanes(topPlane, bottomPlane);

  double first = 0, second = 0;
  // The two limits together are the thickness. With limits 1.0 and 0.6 and the unit THOU, 1.6 *
  // 1000 / 25.4 is written as 62.992126. When a limit cannot be read, 1.0 is written in whatever
  // unit is set, without the factor.
  const double thickness = PadLimits(pad, first, second) ? (first + second) * _unitFactor : 1.0;
  WriteRecord(Real(thickness));

  const ZYLIPrtSketch_var sketch = ProfileOf(static_cast<ZYLBaseUnknown*>(pad.Get()));
  // The frame has to be in place before any loop or hole is converted, because both are expressed
  // relative to it.
  if (double o[3], u[3], w[3]; ZYLPcbSketchAxes(sketch, o, u, w)) SetCoordinateTransfo(o, u, w);
  ZYLMathTransformation position;
  position.SetMatrix(_boardRotation);
  position.SetVector(_boardTranslation);

  std::vector<std::unique_ptr<ZYLRawColldouble>> loops;
  if (sketch) {
    // Passed by reference: it asks for loop 1 and comes back as the number of loops, which bounds
    // the next lines. The later calls get a copy, so the bound stays untouched.
    int n = 1;
    if (ZYLRawColldouble* list = ConvertSketchToListOfPoint(sketch, position, n); list) loops.emplace_back(list);
    for (int k = 2; k <= n; ++k) {
      int loop = k;
      if (ZYLRawColldouble* list = ConvertSketchToListOfPoint(sketch, position, loop); list) loops.emplace_back(list);
    }
  }
  // Holds bare pointers only; the lists remain owned by the vector, which must outlive the
  // analysis and the writing.
  ZYLListPtrZYLListOfDouble candidates;
  for (const auto& list : loops) candidates.Append(list.get());
  // The position counts from 1 and is also 1 for an empty argument, hence the range test before
  // the vector is indexed.
  const int outer = AnalyseListofDomain(candidates);
  int c = 0;
  if (outer >= 1 && outer <= static_cast<int>(loops.size())) WriteLoop(*loops[outer - 1], 0, 0);
  // The outer loop carries label 0 and the rest are numbered in their own order. With three loops
  // and the second as outer, loop 1 gets label 1 and loop 3 gets label 2.
  for (int i = 1; i <= static_cast<int>(loops.size()); ++i)
    if (i != outer) WriteLoop(*loops[i - 1], ++c, 0);
  loops.clear();

  const ZYLISpecObject_var partFeature = ZYLPcbPartFeature(part);
  const std::vector<ZYLISpecObject_var> pockets = Descendants(partFeature, "ZYLMOPocket");
  // Pocket labels go on from the sketch's cut-outs: after two cut-outs the first pocket gets 3,
  // the next 4. A pocket without a list still uses up its number. Only the first loop of each
  // profile is written.
  for (size_t q = 0; q < pockets.size(); ++q) {
    const ZYLIPrtSketch_var profile = ProfileOf(pockets[q]);
    int loop = 1;
    const std::unique_ptr<ZYLRawColldouble> list(profile ? ConvertSketchToListOfPoint(profile, position, loop)
                                                         : nullptr);
    if (list) WriteLoop(*list, c + static_cast<int>(q) + 1, 1);
  }
  WriteRecord(".END_BOARD_OUTLINE");

  const std::vector<ZYLISpecObject_var> holes = Descendants(partFeature, "ZYLMOHole");
  if (holes.empty()) return;
  WriteRecord(".DRILLED_HOLES");
  // Holds the name of an attribute and not its value. It is taken once, from the last attribute
  // the first hole lists, and serves for all later holes.
  std::string plating = " ";
  const std::string six(6, ' ');
  for (size_t j = 0; j < holes.size(); ++j) {
    const ZYLISpecObject_var& hole = holes[j];
    ZYLIPcbObject_var object(hole);
    ZYLUnicodeString type;
    if (object) object->GetClassType(type);
    // The export can change the model here: a hole that is not yet of this type is given its
    // extension before its data is read.
    if (Text(type) != "ElecHole")
      if (ZYLIPcbHole_var extension(hole); extension) extension->CreateExtension();
    // These defaults stand when the hole does not answer an interface, so such a hole still gets a
    // record, with diameter 0 or at the zero point.
    double d = 0;
    ZYLMathPoint origin(0, 0, 0);
    ZYLMathVector direction;
    if (ZYLINewHole_var drilled(hole); drilled) drilled->GetDiameter(d);
    if (ZYLIHole_var placed(hole); placed) placed->GetOrigin(origin, direction);
    double gx = 0, gy = 0, gz = 0, x = 0, y = 0, z = 0;
    // Two steps in fixed order: the board position takes the centre to global coordinates, then
    // the sketch frame makes them relative to the board. The unit factor comes last, on writing: a
    // diameter of 0.8 in THOU becomes 31.496063.
    GetCoordGlobalFromMathTransf(position, origin.GetX(), origin.GetY(), origin.GetZ(), gx, gy, gz);
    GetCoordRelative(gx, gy, gz, x, y, z);
    if (j == 0 && object) {
      ZYLListVal<ZYLUnicodeString>* listed = nullptr;
      object->ListAttributes(listed);
      const std::unique_ptr<ZYLListVal<ZYLUnicodeString>> names(listed);
      if (names && names->Size() > 0) plating = Text((*names)[names->Size()]);
    }
    std::string word = Shown(object, plating.c_str());
    if (word.empty()) word = "NPTH";
    WriteRecord(Real(d * _unitFactor) + six + Real(x * _unitFactor) + six + Real(y * _unitFactor) + six +
                QuotedField(word) + six + QuotedField(Shown(object, "ElecCompName")));
  }
  WriteRecord(".END_DRILLED_HOLES");
}

std::string ZYLIdfConverter::ZoneHeights(const ZYLIPcbObject_var& iZone, const ZYLBaseUnknown_var& iPad,
                                         bool iKeepout) const {
  const ZYLCkeParm* minimum = Parameter(iZone, "ElecHeightMin");
  const ZYLCkeParm* maximum = Parameter(iZone, "ElecHeightMax");
  // Both parameters must show a text; with only one of them the heights come from the pad.
  if (minimum && maximum && !minimum->Show().empty() && !maximum->Show().empty()) {
    double low = 0, high = 0;
    // Reads the leading number and ignores what follows, so "12.5mm" gives 12.5; a text that does
    // not start with a number counts as 0.
    if (std::sscanf(maximum->Show().c_str(), "%le", &high) != 1) high = 0;
    if (std::sscanf(minimum->Show().c_str(), "%le", &low) != 1) low = 0;
    // Heights are written in metres times 1000 of the model unit: the
    // metres one stored unit of the magnitude holds.
    double m = 1.0;
    // The magnitude of the minimum serves for both heights. Stored in mm, a height of 12.5 is
    // scaled by 0.001 to 0.0125 metres; without a known magnitude the factor stays 1.
    if (const ZYLICkeMagnitude* magnitude =
            minimum->GetMagnitude() ? ZYLParmDictionary::FindMagnitude(minimum->GetMagnitude()->Name()) : nullptr;
        magnitude && std::strcmp(magnitude->StorageUnit(), "mm") == 0)
      m = 0.001;
    return KeepoutHeights(high, iKeepout ? &low : nullptr, m);
  }
  // The pad's limits stand in for the heights, the first in the place of the maximum and the
  // second in that of the minimum. Limits 5 and 0 in MM give "5.000000   0.000000" for a keep-out
  // and "5.000000" otherwise.
  double first = 0, second = 0;
  if (!PadLimits(ZYLMOPad_var(iPad), first, second)) return std::string();
  return iKeepout ? Real(first * _unitFactor) + "   " + Real(second * _unitFactor) : Real(first * _unitFactor);
}

// Works in two passes: the first collects the zones and their distinct types in order of first
// appearance, the second writes them type by type. Zones of types A, B, A thus come out as A, A,
// B, with product order kept within a type.
void ZYLIdfConverter::ZoneTranscript(ZYLListValZYLBaseUnknown_var* iList) {
  if (!iList) return;
  struct Zone {
    ZYLIdfObject entry;
    std::string type;
  };
  std::vector<Zone> zones;
  ZYLListValZYLUnicodeString types;
  for (int i = 1; i <= iList->Size(); ++i) {
    ZYLIdfObject entry = ObjectOf((*iList)[i]);
    if (entry.type != ZYLIdfZoneType) continue;
    const std::string type = Shown(entry.object, "ElecSubType");
    // A zone without a subtype has no section name to be written under, so it is left out and the
    // file still counts as complete.
    if (type.empty()) continue;
    if (!FindTypeInAlist(ZYLUnicodeString(type.c_str()), &types)) types.Append(ZYLUnicodeString(type.c_str()));
    zones.push_back({std::move(entry), type});
  }
  for (int t = 1; t <= types.Size(); ++t) {
    const std::string type = Text(types[t]);
    for (const Zone& zone : zones) {
      if (zone.type != type) continue;
      const ZYLMathTransformation position = AbsolutePosition(zone.entry.instance);
      ZYLIPcbRepresentation_var shape(zone.entry.object);
      ZYLMOPart_var part;
      ZYLMOPad_var pad;
      if (shape) shape->GetPad(part, pad);
      WriteRecord("." + type);
      // These four types carry an extra record between the section name and the outline; for any
      // other type the outline follows directly.
      const bool route = type == "ROUTE_KEEPOUT", region = type == "PLACE_REGION";
      const bool keepout = type == "PLACE_KEEPOUT", other = type == "OTHER_OUTLINE";
      const ZYLIPrtSketch_var sketch = pad ? ProfileOf(static_cast<ZYLBaseUnknown*>(pad.Get())) : ZYLIPrtSketch_var();
      if (route || region || keepout || other) {
        std::string record;
        if (pad) {
          ZYLMathPlane plane;
          const bool placed = sketch && SUCCEEDED(sketch->GetPlane(plane));
          // The top face is tested first, and its word is also the fallback when the sketch has no
          // plane or the plane lies on neither face.
          const std::string side = !placed || ComparePlaneToTop(plane, position) ? _topWord
                                   : ComparePlaneToBottom(plane, position)     ? _bottomWord
                                                                               : _topWord;
          record = side + " ";
        }
        if (region) {
          ZYLIAlias_var alias(zone.entry.instance);
          record += QuotedField(RegionName(alias ? Text(alias->GetAlias()) : std::string()));
        }
        if (keepout || other) record += ZoneHeights(zone.entry.object, ZYLBaseUnknown_var(pad.Get()), keepout);
        WriteRecord(record);
      }
      if (!sketch) {
        // No outline: the section ends here, without its end record.
        MarkIncomplete();
        continue;
      }
      // Only the first loop of the zone's sketch is written, as label 0; pockets follow from label
      // 1.
      int loop = 1;
      if (const std::unique_ptr<ZYLRawColldouble> list(ConvertSketchToListOfPoint(sketch, position, loop)); list)
        WriteLoop(*list, 0, 1);
      const std::vector<ZYLISpecObject_var> pockets = Descendants(ZYLPcbPartFeature(part), "ZYLMOPocket");
      for (size_t q = 0; q < pockets.size(); ++q) {
        const ZYLIPrtSketch_var profile = ProfileOf(pockets[q]);
        // Declared anew for each pocket because the call overwrites it with the loop count, which
        // would otherwise select another loop next time.
        int one = 1;
        const std::unique_ptr<ZYLRawColldouble> list(profile ? ConvertSketchToListOfPoint(profile, position, one)
                                                             : nullptr);
        if (list) WriteLoop(*list, static_cast<int>(q) + 1, 1);
      }
      WriteRecord(".END_" + type);
    }
  }
}

void ZYLIdfConverter::ComponentTranscript(const ZYLIProduct_var& iInstance) {
  // Depends on the count that Transcript has just raised. It stands before the early return below,
  // so the section is opened even if the first component gets no records.
  if (_componentCount == 1) WriteRecord(".PLACEMENT");
  const std::string partNumber = Text(ZYLPcbPartNumber(iInstance));
  const ZYLISpecObject_var named(iInstance);
  const std::string designator = ReferenceDesignator(named ? Text(named->GetName()) : std::string());
  // Package and status are read from the reference and so are shared by its instances, while the
  // designator and the position come from the instance itself.
  const ZYLIPcbObject_var reference(ZYLPcbReferenceOf(iInstance));
  const std::string package = Shown(reference, "ElecPackageNumber");
  std::string status = Shown(reference, "ElecStatus");
  if (status.empty()) status = "PLACED";
  ZYLIPcbRepresentation_var shape(reference);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  if (shape) shape->GetPad(part, pad);
  const ZYLMathTransformation position = AbsolutePosition(iInstance);
  double x = 0, y = 0, rotation = 0;
  std::string side;
  // A pad gives a sketch plane from which the side can be judged; without part or pad the
  // placement rests on the board position alone.
  if (part && pad) {
    const ZYLIPrtSketch_var sketch = ProfileOf(static_cast<ZYLBaseUnknown*>(pad.Get()));
    ZYLMathPlane plane;
    // A pad without sketch: the component is counted but gets no records.
    if (!ZYLISketch_var(sketch) || FAILED(sketch->GetPlane(plane))) return;
    PlaceComponent(position, &plane, x, y, rotation, side);
  } else {
    PlaceComponent(position, nullptr, x, y, rotation, side);
  }
  WritePlacement(package, partNumber, designator, x, y, rotation, side, status);
}
