/*
 * Builds the body of a hole by revolving its profile a full turn around the hole's axis, and keeps
 * the names of the resulting faces stable. BuildShape gathers position, profile and both limits
 * through the feature's interfaces, runs the operator, and puts the result in the feature's report
 * or, for a preview or a build without a report, in the build state. The rank of the face made by
 * each drawn curve is kept in _curveFaceRanks and in an attribute of the hole, while _identities
 * asks for faces to take over given ranks. Faces must be matched to curves before
 * ProcessJournalList, and ranks read after it. Outside a preview, known errors are turned into
 * update errors.
 */
#include "ZYLPrtHole.h"

#include <memory>
#include <string>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLISlaveGeometry.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathAxis.h"
#include "ZYLMathPlane.h"
#include "ZYLMathTransformation.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtBuildScope.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtHoleServices.h"
#include "ZYLPrtManageTopoError.h"
#include "ZYLPrtSimpleLimitExt.h"
#include "ZYLReportErrors.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopRevol.h"

namespace {

constexpr int FaceDimension = 2;
// The report's first key, MfKeyExtrudedFrom: the number of the side faces.
constexpr int ExtrudedFromKeyNumber = 1;

const char* const HoleSource = "SolidShapingFeature\\PRTHOLE.m\\src\\ZYLPrtHole";
const char* const AttrStartLimit = "StartLimit";
const char* const AttrLength = "Length";
const char* const BodyClass = "ZYLBody";
// The axis origin lies this far before the hole's origin.
constexpr double AxisShift = 0.1;
constexpr double FullTurn = 360.0;
constexpr int TransformationOption = 0;
// These select the end in SetLimit. They are unrelated to TopUpToBody and TopUpToFace, which are
// types of the top limit, although the number 1 occurs in both groups.
constexpr int BottomEnd = 0;
constexpr int TopEnd = 1;
constexpr int TopUpToBody = 2;
constexpr int TopUpToFace = 1;
constexpr int LimitCodeBlind = 0;
// The operator's limit code by extent type.
constexpr int LimitCodeByExtent[] = {0, 2, 3, 1, 1, 4};
constexpr int HoleTapered = 1;
constexpr int HoleCounterBored = 2;
constexpr int HoleCounterSunk = 3;
constexpr int HoleCounterDrilled = 4;
constexpr int QualityNeutral = 0;

void Trace(const char* iLine) { ZYLPrtHoleTraceLine(iLine); }

// An object that is no feature gives an empty name, so the operand names in BuildShape stay
// parallel to the keys.
std::string NameOf(const ZYLBaseUnknown_var& iObject) {
  ZYLISpecObject_var feature(iObject.Get());
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

// The body is handed out after the list that named it has been destroyed in ZYLPrtHoleTopFaceBody,
// so deleting the list must leave its geometry alive.
ZYLBody* FirstBody(const std::unique_ptr<ZYLMfGeometryList>& iList) {
  if (!iList) return nullptr;
  for (ZYLGeometry* each : *iList)
    if (auto* body = dynamic_cast<ZYLBody*>(each)) return body;
  return nullptr;
}

// One build's belongings.
using HoleBuildScope = ZYLPrtBuildScope<ZYLTopRevol>;

// The bottom limit's data for the operator.
struct BottomLimit {
  // These defaults describe a blind hole of offset 0, which is what the operator gets when the
  // hole has no start limit.
  int code = LimitCodeBlind;
  double offset = 0.0;
  int propagation = 0;
  ZYLGeometry* init = nullptr;
  ZYLBody* body = nullptr;
  ZYLBaseUnknown_var naming;
  ZYLICkeParm_var depth;
};

// The faces the run made from the drawn curves of the profile, in the
// curves' order (null where none): the creations of the journal, its
// chains joined, whose old objects hold the curve's edge.
std::vector<ZYLGeometry*> FacesOfCurves(ZYLKRNJournalList* iJournal, const ZYLISketch_var& iProfile) {
  std::vector<ZYLGeometry*> faces;
  ZYLI2DCurve* axis = iProfile->GetAxis();
  for (ZYLI2DCurve* curve : iProfile->GetCurves()) {
    // Skipped curves take no place in the result. For the axis, c1, a construction curve and c2,
    // the face of c1 is entry 0 and that of c2 is entry 1. The ranks and _identities are counted
    // in the same way.
    if (curve == axis || curve->IsConstruction()) continue;
    const ZYLGeometry* edge = dynamic_cast<ZYLGeometry*>(iProfile->GetEdgeOf(curve));
    ZYLGeometry* face = nullptr;
    // A curve without an edge does not enter the loop and keeps a null face.
    for (ZYLKRNJournal* entry = iJournal->Next(); entry && edge && !face; entry = iJournal->Next(entry)) {
      ZYLKRNJournalItem* item = entry->CastToReportItem();
      if (!item || item->GetType() != ZYLKRNJournalItem::Creation) continue;
      const ZYLListPtrZYLGeometry& olds = item->GetOldObjects();
      bool from = false;
      for (int i = 1; i <= olds.Size() && !from; ++i) from = olds[i] == edge;
      if (!from) continue;
      const ZYLListPtrZYLGeometry& news = item->GetNewObjects();
      // An item may also list cells of other dimensions; the first face among its new objects is
      // taken.
      for (int i = 1; i <= news.Size() && !face; ++i)
        if (auto* cell = dynamic_cast<ZYLCell*>(news[i]); cell && cell->GetDimension() == FaceDimension) face = news[i];
    }
    // Null is pushed too, so that the entries stay aligned with the drawn curves.
    faces.push_back(face);
  }
  return faces;
}

}  // namespace

namespace {

// The active creations of a journal under that information number, in
// journal order (child lists walked in place), as names rank them.
void CreationsOf(ZYLKRNJournalList* iJournal, int iNumber, std::vector<ZYLKRNJournalItem*>& ioItems) {
  for (ZYLKRNJournal* entry = iJournal->Next(); entry; entry = iJournal->Next(entry)) {
    if (ZYLKRNJournalList* child = entry->CastToReportList()) {
      CreationsOf(child, iNumber, ioItems);
      continue;
    }
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    // Inactive items are passed over, so creations that TakeOverRanks has replaced are not ranked
    // a second time.
    if (item && item->IsActive() && item->GetType() == ZYLKRNJournalItem::Creation && item->GetInfo() &&
        item->GetInfo()->GetNumber() == iNumber)
      ioItems.push_back(item);
  }
}

// Gives the face of each curve the rank asked for it (iRanks, by curve;
// 0 or out of range: none asked), the other creations of the key the
// ranks left, in their order: the creations are reported again in rank
// order and the first ones made inactive. Nothing changes when the order
// is already that one.
void TakeOverRanks(ZYLKRNJournalList& ioJournal, const std::vector<ZYLGeometry*>& iFaces,
                   const std::vector<int>& iRanks) {
  // As an example, take creations A, B, C and a first curve whose face comes from C and asks for
  // rank 1. C goes to slot 0, A and B fill the slots left, and the order becomes C, A, B.
  std::vector<ZYLKRNJournalItem*> items;
  CreationsOf(&ioJournal, ExtrudedFromKeyNumber, items);
  const size_t n = items.size();
  std::vector<ZYLKRNJournalItem*> slots(n, nullptr);
  std::vector<bool> placed(n, false);
  for (size_t k = 0; k < iFaces.size() && k < iRanks.size(); ++k) {
    const int rank = iRanks[k];
    // Ranks count from 1 and slots from 0. When two curves ask for the same rank the first one
    // gets it, and the other's creation is ranked with the rest.
    if (!iFaces[k] || rank < 1 || static_cast<size_t>(rank) > n || slots[rank - 1]) continue;
    for (size_t i = 0; i < n; ++i) {
      const ZYLListPtrZYLGeometry& news = items[i]->GetNewObjects();
      bool makes = false;
      for (int j = 1; j <= news.Size() && !makes; ++j) makes = news[j] == iFaces[k];
      // A creation fills one slot at most, even when it makes the faces of several curves.
      if (makes && !placed[i]) {
        slots[rank - 1] = items[i];
        placed[i] = true;
        break;
      }
    }
  }
  // There are as many free slots as creations not yet placed, so the search for a free one stays
  // within the range.
  size_t next = 0;
  for (size_t i = 0; i < n; ++i) {
    if (placed[i]) continue;
    while (slots[next]) ++next;
    slots[next] = items[i];
  }
  if (slots == items) return;
  for (ZYLKRNJournalItem* item : slots) {
    // The whole list is reported again, including creations whose rank is unchanged, because the
    // rank follows the journal's order. The information is duplicated since the first item keeps
    // its own.
    ioJournal.Report(ZYLKRNJournalItem::Creation, item->GetOldObjects(), item->GetNewObjects(),
                     item->GetInfo()->Duplicate());
    item->SetActiveMode(0);
  }
}

const char* const AttrCurveFaceRanks = "CurveFaceRanks";

void RecordCurveFaceRanks(ZYLSpecObject* iHole, const std::vector<int>& iRanks) {
  if (!iHole) return;
  const ZYLUnicodeString name(AttrCurveFaceRanks);
  ZYLSpecAttribute* key = iHole->GetAttrKeyPtr(name);
  // The attribute is added to the hole at the first recording. One of the same name but of another
  // type is left alone, and nothing is recorded then.
  if (!key) key = iHole->AddAttribute(name, tk_list, tk_integer);
  if (!key || key->GetType() != tk_list || key->GetListType() != tk_integer) return;
  ZYLList<int> ranks;
  for (int rank : iRanks) ranks.Append(rank);
  iHole->SetListInteger(key, ranks);
}

}  // namespace

// The ranks of the last build are used while they are in memory, otherwise those recorded on the
// hole. An empty result means that neither exists; a 0 inside the list means a curve without a
// ranked side face.
std::vector<int> ZYLPrtHole::GetCurveFaceRanks() const {
  if (!_curveFaceRanks.empty()) return _curveFaceRanks;
  std::vector<int> ranks;
  ZYLSpecObject* hole = ZYLPrtHoleSpec(Feature());
  ZYLSpecAttribute* key = hole ? hole->GetAttrKeyPtr(ZYLUnicodeString(AttrCurveFaceRanks)) : nullptr;
  if (!key || key->GetType() != tk_list || key->GetListType() != tk_integer || !hole->TestAttributeValue(key))
    return ranks;
  std::unique_ptr<ZYLList<int>> kept(hole->GetListInteger(key));
  for (int i = 1; kept && i <= kept->Size(); ++i) ranks.push_back((*kept)[i]);
  return ranks;
}

ZYLPrtHole::ZYLPrtHole() { Trace("ZYLPrtHole::ZYLPrtHole"); }
ZYLPrtHole::ZYLPrtHole(ZYLBaseUnknown* iFeature) : ZYLPrtContourShape(iFeature) { Trace("ZYLPrtHole::ZYLPrtHole"); }
ZYLPrtHole::ZYLPrtHole(const ZYLPrtHole& iOther) : ZYLPrtContourShape(iOther) { Trace("ZYLPrtHole::ZYLPrtHole"); }
ZYLPrtHole::~ZYLPrtHole() { Trace("ZYLPrtHole::~ZYLPrtHole"); }

void ZYLPrtHole::Upgrade() {
  Trace("ZYLPrtHole::Upgrade");
  ZYLPrtContourShape::Upgrade();
  ZYLSpecObject* hole = ZYLPrtHoleSpec(Feature());
  ZYLSpecObject* limit = hole ? hole->GetSpecObject(AttrStartLimit) : nullptr;
  ZYLIPrtSimpleLimit_var simple(static_cast<ZYLBaseUnknown*>(limit));
  ZYLSpecAttribute* length = limit ? limit->GetAttrKeyPtr(ZYLUnicodeString(AttrLength)) : nullptr;
  // Extent type 0, the blind one, keeps the quality of its length. The quality is written only
  // when it differs, so repeating the upgrade does not modify the limit again.
  if (simple && length && simple->GetExtentType() != 0 && limit->GetQuality(length) != QualityNeutral)
    limit->SetQuality(length, QualityNeutral);
}

// Stores the depth the revolution really reached. The extent is measured from the axis origin,
// which lies AxisShift before the hole, so a high end of 25.1 gives a depth of 25.0. The point and
// direction arguments are not used. A failed measurement is traced and does not fail the build.
void ZYLPrtHole::GetLentgh(const ZYLMathPoint&, const ZYLMathVector&, const ZYLICkeParm_var& iDepth,
                           ZYLTopRevol* iOperator) {
  Trace("ZYLPrtHole::GetLentgh");
  if (!iOperator) return;
  try {
    double low = 0.0, high = 0.0;
    iOperator->GetExtentAlongAxis(low, high);
    Trace(("dMaxLength = " + std::to_string(high)).c_str());
    Trace(("dMinLength = " + std::to_string(low)).c_str());
    ZYLPrtHoleStore(iDepth, high - AxisShift);
  } catch (ZYLErrorException& e) {
    Trace("Hole::GetLentgh : ZYLError");
    Trace(e.Peek()->GetMessageText());
  }
}

void ZYLPrtHole::StoreHoleDefaults() {
  Trace("ZYLPrtHole::StoreHoleDefaults");
  ZYLSpecObject* hole = ZYLPrtHoleSpec(Feature());
  ZYLIPrtContainer_var part(hole ? static_cast<ZYLBaseUnknown*>(hole->GetFeatContainer()) : nullptr);
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLSpecObject* holder = prtPart ? prtPart->GetDefaultValueHolder() : nullptr;
  ZYLIHole_var values(Feature());
  // A part without a holder for defaults keeps none, and the build goes on.
  if (!holder || !values) return;
  int type = 0, bottom = 0, thread = 0, anchor = 0;
  double diameter = 0, depth = 0, bottomAngle = 0, headDiameter = 0, headDepth = 0, angle = 0, threadDepth = 0;
  values->GetValues(type, bottom, thread, anchor, diameter, depth, bottomAngle, headDiameter, headDepth, angle,
                    threadDepth);
  // The angles arrive in radians and are stored in degrees: pi / 2 becomes 90.
  const double toDegrees = 180.0 / ZYLPrtHolePi();
  // Adds the attribute at its first use and then sets its value, so a holder without these
  // attributes can be passed in.
  const auto integer = [&](const char* iName, int iValue) {
    if (!holder->GetAttrKeyPtr(ZYLUnicodeString(iName)))
      holder->AddAttribute(ZYLUnicodeString(iName), tk_integer, tk_list, ZYLUnicodeString(), QualityNeutral);
    holder->SetInteger(iName, iValue);
  };
  const auto real = [&](const char* iName, double iValue) {
    if (!holder->GetAttrKeyPtr(ZYLUnicodeString(iName)))
      holder->AddAttribute(ZYLUnicodeString(iName), tk_real, tk_list, ZYLUnicodeString(), QualityNeutral);
    holder->SetDouble(iName, iValue);
  };
  ZYLIHoleLimit_var limit(ZYLPrtHoleFeature(hole, AttrStartLimit).Get());
  const int extent = limit ? limit->GetExtentType() : 0;
  integer("Hole_Type", type);
  integer("Hole_BottomType", bottom);
  // Extent types 1, 2 and 5 are kept and the others are stored as 0, so a hole of extent 3 leaves
  // 0 as the default.
  integer("Hole_LimitType", extent == 1 || extent == 2 || extent == 5 ? extent : 0);
  integer("Hole_ThreadType", thread);
  integer("Hole_AnchorType", anchor);
  real("Hole_Diameter", diameter);
  real("Hole_Depth", depth);
  // Values that do not apply to this hole are not written. The holder keeps what an earlier hole
  // stored there.
  if (bottom == 1) real("Hole_BottomAngle", bottomAngle * toDegrees);
  if (type == HoleCounterBored || type == HoleCounterDrilled) real("Hole_CBDiameter", headDiameter);
  if (type == HoleCounterBored || type == HoleCounterSunk || type == HoleCounterDrilled) real("Hole_CBDepth", headDepth);
  if (type == HoleTapered || type == HoleCounterSunk || type == HoleCounterDrilled) real("Hole_CSAngle", angle * toDegrees);
  if (thread == 1) real("Hole_THDepth", threadDepth);
  if (thread == 1 && ZYLPrtHoleThreadOn()) {
    ZYLIPrtHole_var prtHole(Feature());
    double threadDiameter = 0.0, pitch = 0.0;
    if (prtHole) {
      prtHole->GetThreadDiameter(threadDiameter);
      prtHole->GetPitch(pitch);
    }
    real("DiameterThread", threadDiameter);
    real("Pas", pitch);
    integer("SensThread", prtHole ? prtHole->GetThreadSense() : 0);
  }
}

int ZYLPrtHole::BuildShape(int iBooleanType, int iPreview) {
  Trace("\n-> Entree BuildShape ZYLPrtHole");
  ZYLBaseUnknown* object = Feature();
  ZYLSpecObject* hole = ZYLPrtHoleSpec(object);
  ZYLFeatContainer* container = hole ? hole->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLIPrtManageFeatBuild_var state(object);
  ZYLIUpdateError_var updateError(object);
  ZYLINewHole_var newHole(object);
  ZYLIPrtHole_var prtHole(object);
  ZYLIShapeInOutAccess_var inOut(object);
  // Declared outside the try, so it still exists while the handlers work on an error, and it is
  // destroyed on every way out of the method.
  HoleBuildScope scope(factory, history);
  try {
    if (!hole || !factory || !history || !state || !newHole || !prtHole)
      ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20001, "PrtInt1", HoleSource, __LINE__);

    // 1-4: the build state, the position, the profile.
    state->ShapeIsNotUpToDate();
    if (updateError) updateError->UnsetUpdateError();
    // Steers the rest of the build. Without a report, the axis and the profile are moved by the
    // local transformation, operands and journal go to the build state, and no curve ranks are
    // recorded.
    const bool noReport = !state->ReportNecessity();
    ZYLMathPoint origin(0.0, 0.0, 0.0);
    ZYLMathVector direction(1.0, 0.0, 0.0);
    newHole->GetOrigin(origin, direction);
    // A direction of zero length cannot be divided by its norm, so X is used in its place.
    direction = direction.Norm() > 0 ? direction / direction.Norm() : ZYLMathVector(1.0, 0.0, 0.0);
    Trace("  -> Position lue");
    ZYLISpecObject_var profile;
    newHole->BuildProfile(profile);
    ZYLISketch_var sketch = profile ? ZYLISketch_var(profile.Get()) : ZYLISketch_var();
    if (!sketch) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20001, "PrtInt1", HoleSource, __LINE__);

    // 5: the current body.
    ZYLISpecObject_var input;
    ZYLBody* current = nullptr;
    if (inOut) {
      inOut->GetInputFeature(input);
      if (input) inOut->GetBodyIN(current);
    }
    // Both mode is asked for only when there is a body to combine with and the feature has its own
    // report.
    if (current && !noReport) state->SetBothMode(1);

    // 6: the top limit.
    int topType = 0, topPropagation = 0, topExtent = -1;
    ZYLBaseUnknown_var topGeometryHolder;
    ZYLISpecObject_var topElement;
    prtHole->GetTopLimitData(topType, topPropagation, topGeometryHolder);
    prtHole->GetTopLimit(topExtent, topElement);
    ZYLBaseUnknown_var topReport;
    ZYLBody* topBody = nullptr;
    ZYLGeometry* topGeometry = nullptr;
    // Up to body names the given element, or the input feature when there is none, but the
    // limiting geometry is the current body. A top type that fits neither case, such as a face
    // limit without a usable face, becomes 0 and adds no operand to the report.
    if (topType == TopUpToBody) {
      topReport = topElement ? ZYLBaseUnknown_var(topElement.Get()) : ZYLBaseUnknown_var(input.Get());
      topBody = current;
    } else if (topType == TopUpToFace && topElement &&
               (ZYLIMfFsur_var(topElement.Get()) || ZYLIMfRsur_var(topElement.Get()))) {
      topReport = ZYLBaseUnknown_var(topElement.Get());
      topGeometry = dynamic_cast<ZYLGeometry*>(topGeometryHolder.Get());
      topBody = ZYLPrtHoleTopFaceBody(topElement);
    } else {
      topType = 0;
    }

    // 7: the axis, its origin before the hole's origin.
    const ZYLMathPoint axisOrigin = origin - direction * AxisShift;
    // The plane normal to the hole's direction supplies the other two directions of the axis. For
    // an origin (0, 0, 10) and direction (0, 0, 1) the axis starts at (0, 0, 9.9).
    const ZYLMathPlane plane(axisOrigin, direction);
    ZYLMathAxis axis(axisOrigin, plane.GetFirstDirection(), plane.GetSecondDirection(), direction);
    ZYLMathTransformation placement;
    // The profile's body is moved by the same placement further down. Moving only one of them
    // would revolve the profile around the wrong axis.
    if (noReport) {
      placement = state->GetLocalSketchTransfo();
      axis = placement * axis;
    }

    // 8: the bottom limit.
    BottomLimit bottom;
    ZYLIPrtLimit_var limit(ZYLPrtHoleFeature(hole, AttrStartLimit).Get());
    if (limit) {
      // The limit's data are read between ExtractData and ClearData, so a new read belongs between
      // the two calls.
      limit->ExtractData();
      const int extent = limit->GetExtentType();
      // Extent 1 gives code 2, extents 3 and 4 both give 1, and 5 gives 4. The range test guards
      // the table, and an unknown extent is treated as blind.
      bottom.code = extent >= 0 && extent <= 5 ? LimitCodeByExtent[extent] : LimitCodeBlind;
      bottom.depth = limit->GetOffsetParm();
      if (bottom.code == LimitCodeBlind) {
        bottom.offset = limit->GetOffset();
      } else {
        limit->GetPropagType(bottom.propagation);
        ZYLGeometry_var init, propagation;
        limit->GetInitGeom(init);
        limit->GetPropagGeom(propagation);
        bottom.init = init.Get();
        bottom.body = dynamic_cast<ZYLBody*>(propagation.Get());
        limit->GetNamingSpec(bottom.naming);
        bottom.offset = ZYLPrtOffsetFromSurfaceOn() ? limit->GetOffsetFromSurface() : 0.0;
      }
      limit->ClearData();
    }

    // 9: the naming report.
    ZYLKRNJournalList* journal = nullptr;
    // A preview makes no report, so the journal stays null and the steps below that use it must
    // allow for that.
    if (!iPreview) {
      if (!noReport)
        if (ZYLIGeometricalElement_var result = ZYLIGeometricalElement_var(object)) result->DeleteScope();
      std::vector<std::string> operands, keys;
      ZYLListValZYLBaseUnknown_var operandList;
      ZYLListValZYLUnicodeString keyList;
      const auto declare = [&](const ZYLBaseUnknown_var& iOperand, const char* iKey) {
        operands.push_back(NameOf(iOperand));
        keys.emplace_back(iKey);
        operandList.Append(iOperand);
        keyList.Append(ZYLUnicodeString(iKey));
      };
      // The profile has to be declared first. Its key then gets number 1, which
      // ExtrudedFromKeyNumber expects when the side faces are ranked.
      declare(ZYLBaseUnknown_var(profile.Get()), MfKeyExtrudedFrom);
      if (bottom.code >= 1 && bottom.code <= 4 && bottom.naming) declare(bottom.naming, MfKeyNone);
      if (topType != 0 && topReport) declare(topReport, MfKeyNone);
      scope.report = history->CreateReport(NameOf(ZYLBaseUnknown_var(object)), operands, keys);
      journal = scope.report->GetJournal();
      if (noReport) state->SetOperand(operandList, keyList);
    }

    // 10-11: the boolean type, the profile's body.
    int internalType = iBooleanType;
    // internalType starts as the requested type, so it holds that value unless the call changes
    // it.
    GetInternalBooleanType(iBooleanType, internalType);
    ZYLBody* body = sketch->GetBody();
    // The sketch is updated only when it has no body yet; if it still has none the build cannot go
    // on.
    if (!body) body = sketch->Update();
    if (!body) ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20001, "PrtInt1", HoleSource, __LINE__);
    if (noReport) {
      // The move reports into the same journal as the revolution. The moved body is made for this
      // build and therefore registered with the scope.
      std::unique_ptr<ZYLDynTransformationOperator> move(ZYLDynCreateTransformation(factory, body, journal));
      move->SetOption(TransformationOption);
      move->SetTransformation(placement);
      move->Run();
      body = move->GetResult();
      scope.Made(body);
    }

    // 12-14: the revolution and its set-up.
    scope.op.reset(ZYLTopCreateRevol(factory, body, axis, 0.0, FullTurn, journal));
    if (OldShapeNecessity()) {
      Trace("\n->Part cree avant QRV3 ");
      scope.op->SetOldShapeRequested(1);
    }
    const int bothMode = state->IsBothMode();
    scope.op->SetBothMode(bothMode);
    // The bottom body is handed over only with a propagation type; otherwise the operator gets the
    // initial geometry alone.
    scope.op->SetLimit(BottomEnd, bottom.code, bottom.offset, bottom.init, bottom.propagation ? bottom.body : nullptr,
                       bottom.propagation, 0);
    scope.op->SetLimit(TopEnd, topType, 0.0, topGeometry, topBody, topPropagation, 0);
    scope.op->SetBooleanType(internalType);
    if (current) scope.op->SetLimitingBody(current);
    scope.op->SetWireProfile();
    scope.op->Run();
    ZYLBody* result = scope.op->GetResult();

    // 15-16: the journal; an up-to hole's depth measured. The faces made
    // from the profile's curves are found before the journal forgets what
    // they came from, and kept as the ranks that name them.
    std::vector<ZYLGeometry*> curveFaces;
    if (journal && !noReport && !iPreview) {
      journal->Tass();
      curveFaces = FacesOfCurves(journal, sketch);
    }
    // Called on each path, with a null journal in a preview.
    ProcessJournalList(journal);
    if (journal && !noReport && !iPreview) {
      // The faces of curves that took over an earlier curve's identity
      // keep the name its face had.
      if (!_identities.empty()) TakeOverRanks(*journal, curveFaces, _identities);
      _curveFaceRanks.clear();
      for (const ZYLGeometry* face : curveFaces) {
        int number = 0;
        const int rank = ZYLMfCreationRank(*journal, face, number);
        // A rank counts only under the side faces' key; a face ranked under another number is
        // recorded as 0. This runs after TakeOverRanks, so the recorded ranks are the ones that
        // name the faces now.
        _curveFaceRanks.push_back(number == ExtrudedFromKeyNumber ? rank : 0);
      }
      RecordCurveFaceRanks(ZYLPrtHoleSpec(Feature()), _curveFaceRanks);
    }
    Trace("  -> Apres RUN Revol");
    // Needs the finished run, since the extent is read from the operator. A blind hole keeps the
    // depth it was given.
    if (bottom.code != LimitCodeBlind) GetLentgh(axisOrigin, direction, bottom.depth, scope.op.get());

    // 17: the result.
    if (noReport || iPreview) {
      state->SetBody(ZYLBody_var(result));
      if (noReport) state->SetCurrentJournal(journal);
      if (scope.report) scope.KeepReport();
    } else {
      // The report is kept only after the body has been stored in it. If an error comes earlier,
      // it stays with the scope.
      scope.report->StoreBody(result);
      scope.KeepReport();
    }
    if (bothMode) {
      state->SetBooleanBody(scope.op->GetBooleanResult());
      state->SetBooleanJournal(scope.op->GetBooleanJournal());
    }

    // 18: the part's defaults.
    StoreHoleDefaults();
    if (iPreview) state->ShapeIsUpToDate();
  } catch (ZYLErrorException& e) {
    Trace("==================================");
    Trace("Hole:Erreur au build");
    ZYLError* caught = e.Peek();
    // A preview leaves the update error alone. Topological and naming errors are replaced by
    // errors with the id "PrtInp1", and the others pass unchanged.
    if (iPreview) {
      if (caught->IsAKindOf(ZYLTopOpIntError::ClassName()))
        ZYLPrtHoleRaise<ZYLPrtInputError>(0x20001, "PrtInp1", HoleSource, 519);
      if (caught->IsAKindOf(ZYLReportInternalError::ClassName()))
        ZYLPrtHoleRaise<ZYLPrtInternalError>(0x20001, "PrtInp1", HoleSource, 524);
      throw;
    }
    // Each known kind of error is turned into an update error. Part errors and naming errors also
    // get the sick or unresolved elements added, which topological errors do not. The fixed line
    // value tells which branch raised the error, and errors of other kinds are passed on.
    ZYLMfErrUpdate* error = nullptr;
    int line = 0;
    if (caught->IsAKindOf(ZYLPrtInputError::ClassName()) || caught->IsAKindOf(ZYLPrtInternalError::ClassName())) {
      Trace("Hole::BuildShape : ZYLPrtInputError");
      error = CreateTopoInputError(updateError, caught);
      AddSickUnresolved(updateError, error);
      line = 544;
    } else if (caught->IsAKindOf(ZYLTopOpInError::ClassName())) {
      Trace("Hole::BuildShape : ZYLTopOpInError");
      error = CreateTopoInputError(updateError, caught);
      line = 554;
    } else if (caught->IsAKindOf(ZYLTopOpIntError::ClassName())) {
      Trace("Hole::BuildShape : ZYLTopOpIntError");
      error = CreateTopoInternalError(updateError, caught);
      line = 563;
    } else if (caught->IsAKindOf(ZYLReportInternalError::ClassName())) {
      Trace("Hole::BuildShape : ZYLReportInternalError");
      error = CreateTopoInternalError(updateError, caught);
      AddSickUnresolved(updateError, error);
      line = 574;
    } else {
      throw;
    }
    ZYLRaise(error, HoleSource, line);
  }
  return 0;
}

// Tries the feature as a ZYLIMfFsur face and then as a ZYLIMfRsur face. Null is returned for
// neither kind, or when the owner of the support gives no body; BuildShape then passes that null
// body to the top limit.
ZYLBody* ZYLPrtHoleTopFaceBody(const ZYLISpecObject_var& iFace) {
  ZYLIMfFsur_var face = iFace ? ZYLIMfFsur_var(iFace.Get()) : ZYLIMfFsur_var();
  ZYLIMfRsur_var solidFace = iFace && !face ? ZYLIMfRsur_var(iFace.Get()) : ZYLIMfRsur_var();
  if (!face && !solidFace) return nullptr;
  // The support's master when the support is slave geometry.
  const ZYLISpecObject_var owner = ZYLMfMasterOrSelf(face ? face->GetSupport() : solidFace->GetSupport());
  ZYLIShapeFeatureBody_var shapes = owner ? ZYLIShapeFeatureBody_var(owner.Get()) : ZYLIShapeFeatureBody_var();
  return shapes ? FirstBody(shapes->GetShape(BodyClass)) : nullptr;
}
