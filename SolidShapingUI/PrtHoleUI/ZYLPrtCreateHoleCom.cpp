/*
 * Drives the creation and edition of a hole as dialog commands. In creation, the pick agents
 * gather the inputs, and a valued support triggers CreateHole, which builds the hole, journals it
 * and hands it to the modify command. CreateHole then values the error agent whether it succeeded
 * or not, and the failure flag alone decides between going back to the picks and going on to the
 * modify command. The modify command must therefore hold its hole before that agent is valued.
 * Edition skips all this and runs the same modify command on an existing hole.
 */
#include "ZYLPrtCreateHoleCom.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "ZYLApplicationFrame.h"
#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLGraphicElementIntersection.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLLine.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtHoleUIServices.h"
#include "ZYLPrtHoleUITrace.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLSpecObject.h"
#include "ZYLStateCommand.h"

ZYLImplementClass(ZYLPrtCreateHoleCom, ZYLPrtCreateCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLBaseUnknown* fctCreateZYLPrtCreateHoleCom() { return new (std::nothrow) ZYLPrtCreateHoleCom; }
ZYLRegisterCreator(ZYLPrtCreateHoleCom);
ZYLImplementClassNoCreate(ZYLPrtEditHoleCom, ZYLPrtEditCmd, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClass(ZYLPrtEditHole, ZYLExtIEdit, ZYLDataExtension, "Hole", "SolidShapingUI");
ZYLBindInterface(ZYLIEdit, ZYLPrtEditHole);

namespace {

constexpr const char* kClass = "ZYLPrtCreateHoleCom";
constexpr ZYLDlgEngBehavior kPickBehavior = 0x800844;
constexpr ZYLDlgEngBehavior kErrorBehavior = 0x40;
constexpr int kErrorMode = 3;

// Gives an agent that accepts one element type and that the caller owns; the constructor widens
// the support's afterwards, and the destructor releases all five.
ZYLFeatureImportAgent* PickAgent(const char* iName, const char* iType) {
  return new ZYLFeatureImportAgent(iName, iType, kPickBehavior, MfNoFeaturization, nullptr, 0);
}

[[noreturn]] void RaiseInternal() {
  ZYLRaise(new ZYLPrtInternalError(0x20003, "PrtInt3", ZYLPrtErrorCatalog), __FILE__, __LINE__);
}
[[noreturn]] void RaiseInput() { ZYLRaise(new ZYLPrtInputError(0x20001, "PrtInp1", ZYLPrtErrorCatalog), __FILE__, __LINE__); }

// The agent's value as a feature, featurized when it is none; empty when the
// agent holds nothing. A value that can be neither raises "PrtInt3".
ZYLISpecObject_var FeatureOf(ZYLFeatureImportAgent* iAgent) {
  if (!iAgent->IsOutputSet()) return ZYLISpecObject_var();
  ZYLBaseUnknown* value = iAgent->GetElementValue();
  // Tested first, so that a pick that already is a feature is used as it stands and not featurized
  // again.
  if (ZYLISpecObject_var feature{value}) return feature;
  if (ZYLIFeaturize_var featurize{value})
    if (ZYLISpecObject_var made = featurize->Featurize(MfNoFeaturization)) return made;
  RaiseInternal();
}

// Gives the first geometry of type G, from the feature's own geometry if it has some, else from
// the surfaces of its B-rep faces. Null when neither has one, so callers must test it;
// IntersectLineWithSupport turns null into "PrtInp1".
template <class G>
G* GeometryOf(const ZYLISpecObject_var& iFeature) {
  ZYLIMfGeom_var geometry(iFeature.Get());
  std::vector<ZYLGeometry*> found;
  if (geometry) geometry->GetGeometry(found);
  for (ZYLGeometry* g : found)
    if (auto* typed = dynamic_cast<G*>(g)) return typed;
  // A B-rep face: the geometry of its cells.
  if (ZYLIMfBRep_var brep{iFeature.Get()}) {
    std::vector<ZYLCell*> cells;
    brep->GetCells(cells);
    for (ZYLCell* cell : cells)
      if (auto* face = dynamic_cast<ZYLFace*>(cell))
        if (auto* typed = dynamic_cast<G*>(face->GetSurface(nullptr))) return typed;
  }
  return nullptr;
}

// Journal arguments are given as scripting references, so each picked feature passes through here
// before it is recorded.
ZYLBaseUnknown_var Reference(const ZYLISpecObject_var& iFeature) {
  ZYLMOReference_var reference;
  GetReferenceFromSpec(iFeature.Get(), reference);
  return ZYLBaseUnknown_var(reference.Get());
}

}  // namespace

ZYLPrtCreateHoleCom::ZYLPrtCreateHoleCom()
    : ZYLPrtCreateCmd(ZYLCommandModeExclusive),
      _support(PickAgent("Rsur", "ZYLPlane")),
      _point(PickAgent("Point", "ZYLPoint")),
      _line(PickAgent("Line", "ZYLLine")),
      _edge1(PickAgent("Edge1", "ZYLIREdge")),
      _edge2(PickAgent("Edge2", "ZYLIREdge")),
      _error(new ZYLDialogAgent("ErrorAgent", kErrorBehavior, kErrorMode)),
      _modify(new ZYLPrtModifyHoleCom(1)) {
  ZYLPrtHoleTrace("ZYLPrtCreateHoleCom", kClass);
  // The last of these types matters to CreateHole, which looks for it in the picked path to learn
  // where on the support the user clicked.
  _support->AddElementType("ZYLIRSur");
  _support->AddElementType("ZYLGraphicElementIntersection");
  SetRepeatMode(0);
}

ZYLPrtCreateHoleCom::~ZYLPrtCreateHoleCom() {
  _hole = NULL_var;
  _error->Release();
  for (ZYLFeatureImportAgent* agent : {_support, _point, _line, _edge1, _edge2}) agent->Release();
  // Only asked to go later, unlike the agents above, because the platform destroys commands in its
  // own time.
  _modify->RequestDelayedDestruction();
}

// Level 0 is this command's own name. For higher levels the search starts from ZYLStateCommand
// with one level less, so the direct base ZYLPrtCreateCmd is not where it begins.
const char* ZYLPrtCreateHoleCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateHoleCom";
  return ZYLPrtResourceNameAbove(ZYLStateCommand::MetaObject(), iLevel - 1);
}

int ZYLPrtCreateHoleCom::Activate(ZYLCommand*, ZYLNotification*) { return 0; }
int ZYLPrtCreateHoleCom::Desactivate(ZYLCommand*, ZYLNotification*) { return 0; }

int ZYLPrtCreateHoleCom::Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) {
  // Only a cancel notification of type 1 counts as an interruption. The undo is requested before
  // the base class handles the cancel, and any other notification goes straight to the base.
  if (auto* cancel = dynamic_cast<ZYLStateCancelNotification*>(iNotification); cancel && cancel->GetType() == 1) {
    ZYLPrtHoleTraceText("\n-> Interrupt ZYLPrtCreateHoleCom");
    ExecuteUndoAtEnd();
  }
  ZYLPrtCreateCmd::Cancel(iFromClient, iNotification);
  return 0;
}

void ZYLPrtCreateHoleCom::BuildGraph() {
  ZYLPrtHoleTrace("BuildGraph", kClass);
  for (ZYLFeatureImportAgent* agent : {_support, _point, _edge1, _edge2, _line}) AddCSOClient(agent);
  ZYLDialogState* surf = GetInitialState("SurfState");
  // All five agents listen in the same state, but only the support's value leaves it. The point,
  // line and edges are thus optional and have to be picked before the support.
  for (ZYLFeatureImportAgent* agent : {_support, _point, _edge1, _edge2, _line}) surf->AddDialogAgent(agent);
  ZYLDialogState* error = AddDialogState("ErrorState");
  error->AddDialogAgent(_error);
  ZYLDialogState* modif = AddDialogState("ModifState");
  modif->AddDialogAgent(_modify);
  // Static because the conditions keep these addresses and read them on later notifications, long
  // after BuildGraph has returned.
  static int ok = 0, cancelled = 1;
  AddTransition(surf, error, IsOutputSetCondition(_support), Action(&ZYLPrtCreateHoleCom::CreateHole));
  // This transition and the next test the same flag in opposite senses, so once CreateHole has
  // valued the error agent exactly one of them applies.
  AddTransition(error, surf, AndCondition(IsOutputSetCondition(_error), Condition(&ZYLPrtCreateHoleCom::HasFailed)));
  AddTransition(error, modif,
                AndCondition(IsOutputSetCondition(_error), NotCondition(&ZYLPrtCreateHoleCom::HasFailed)));
  // A cancelled modify command is valued too: its end type is read first.
  AddTransition(modif, GetCancelState(), Condition(&ZYLPrtCreateHoleCom::EndCondition, &cancelled));
  AddTransition(modif, nullptr, IsOutputSetCondition(_modify));
  AddTransition(modif, nullptr, Condition(&ZYLPrtCreateHoleCom::EndCondition, &ok));
}

// Compares the type of the last agent-end notification with the int that iType points to, 0 or 1
// here. Any other kind of notification, or a null iType, answers 0.
ZYLBoolean ZYLPrtCreateHoleCom::EndCondition(void* iType) {
  auto* end = dynamic_cast<ZYLStateAgentEndNotification*>(GetLastNotification());
  return end && iType && end->GetType() == *static_cast<int*>(iType) ? 1 : 0;
}

ZYLBoolean ZYLPrtCreateHoleCom::HasFailed(void*) { return _failed; }

void ZYLPrtCreateHoleCom::HolePositionEnContexte(const ZYLMathPoint& iPoint, ZYLMathPoint& oPoint) {
  // No in-place edited part in this frame: the part's axes are the world's.
  oPoint = iPoint;
}

// Solves for the parameter t at which the unbounded line meets the unbounded plane. For a plane
// through (0,0,5) with directions x and y, and a line from (1,2,0) along (0,0,2), the normal is
// (0,0,1), along is 2, t is 5 / 2 = 2.5 and the point is (1,2,5).
void ZYLPrtCreateHoleCom::IntersectLineWithSupport(const ZYLISpecObject_var& iSupport, const ZYLISpecObject_var& iLine,
                                                   ZYLMathPoint& oPoint) {
  ZYLPlane* plane = GeometryOf<ZYLPlane>(iSupport);
  ZYLLine* line = GeometryOf<ZYLLine>(iLine);
  if (!plane || !line) RaiseInput();
  const ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
  const double along = normal * line->GetDirection();
  // Makes the parallel test relative to the lengths of both vectors, so it depends on the angle
  // only and neither has to be a unit vector. With a zero vector both sides are 0 and the strict
  // comparison fails, which raises before the division.
  const double scale = normal.Norm() * line->GetDirection().Norm();
  // Parallel (or degenerate): the line misses the support.
  if (!(std::fabs(along) > 1e-12 * scale)) RaiseInput();
  const double t = (normal * (plane->GetOrigin() - line->GetOrigin())) / along;
  oPoint = line->GetOrigin() + line->GetDirection() * t;
}

// Everything that can raise a platform error sits in the try block; both outcomes meet at the end,
// where the error agent is valued. The result is 1 when a hole was made, and 0 when the attempt
// was taken back.
ZYLBoolean ZYLPrtCreateHoleCom::CreateHole(void*) {
  ZYLPrtHoleTrace("CreateHole", kClass);
  // Empties what an earlier failed attempt left in the agent, so that its value below belongs to
  // this attempt.
  _error->InitializeAcquisition();
  // Declared outside the try block so that the handler can still reach and remove a hole made
  // before the error.
  ZYLISpecObject_var made;
  try {
    ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
    ZYLISpecObject_var part;
    if (editor) {
      ZYLPathElement active(editor->GetUIActiveObject());
      // Walks the active path from its last element towards the root, with positions counted from
      // 1, so the innermost part wins.
      for (int pos = active.GetSize(); pos >= 1 && !part; --pos)
        if (ZYLIPrtPart_var(active.GetElement(pos))) part = ZYLISpecObject_var(active.GetElement(pos));
    }
    if (!part) RaiseInternal();
    ZYLBaseUnknown_var container = part->GetFeatContainer();
    ZYLIPrtFactory_var factory = ZYLPrtFactoryOf(container);
    if (!factory) RaiseInternal();
    const ZYLISpecObject_var support = FeatureOf(_support);
    if (!support) RaiseInternal();
    // Agents without a pick give empty handles here, and that emptiness selects the creation case
    // further down.
    const ZYLISpecObject_var point = FeatureOf(_point);
    const ZYLISpecObject_var line = FeatureOf(_line);
    const ZYLISpecObject_var edge1 = FeatureOf(_edge1);
    const ZYLISpecObject_var edge2 = FeatureOf(_edge2);
    // Empty when there is no active log, which is why every journaling step tests it first.
    // Creation itself does not depend on it.
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    // Starts the record of one scripting call. The return position is one past the last argument:
    // AddNewHole has the support as 1 and the depth as 2, so it returns at 3.
    const auto call = [&](const char* iMethod, int iReturn) {
      if (!record) return;
      record->SetMethod(iMethod, iReturn);
      record->SetInterfaceName(ZYLMOShapeFactoryName);
      record->SetCalledObject(ZYLMOJournalObject(container.Get(), ZYLMOShapeFactoryName).Get());
    };
    // Fills arguments 1 to 3, so the next argument of a call that starts with a position is number
    // 4.
    const auto addXYZ = [&](const double iXYZ[3]) {
      if (record)
        for (int i = 0; i < 3; ++i) record->SetDoubleArgument(iXYZ[i], i + 1);
    };
    // Where the user clicked on the support, when the pick says so.
    const ZYLGraphicElementIntersection* clicked = nullptr;
    if (ZYLPathElement* path = _support->GetValue())
      for (int pos = path->GetSize(); pos >= 1 && !clicked; --pos)
        clicked = dynamic_cast<ZYLGraphicElementIntersection*>(path->GetElement(pos));
    // Stays at the origin when the pick carries no click; the line case overwrites it with the
    // intersection.
    double position[3] = {0.0, 0.0, 0.0};
    if (clicked) {
      ZYLMathPoint inPart;
      HolePositionEnContexte(clicked->GetPoint(), inPart);
      inPart.GetCoord(position);
    }
    // Each case leaves here the argument number of the depth, which can be journaled only after
    // creation because it is read from the new hole's limit.
    int depthPosition = 0;
    int returnPosition = 0;
    const ZYLISpecObject_var empty;
    // At the position point, directed by the line when there is one.
    const auto fromPoint = [&](const ZYLISpecObject_var& iDirection) {
      call("AddNewHoleFromPoint", returnPosition = 6);
      addXYZ(position);
      if (record) record->SetInputObject(Reference(support).Get(), 1, 4);
      depthPosition = 5;
      return factory->CreateHole(position, support, iDirection, 1);
    };
    // The order of the tests is the priority: point, line, edges, click, then the support alone. A
    // second edge without a first does not select the edge case.
    if (point) {
      call("AddNewHoleFromRefPoint", returnPosition = 4);
      if (record) {
        record->SetInputObject(Reference(point).Get(), 1, 1);
        record->SetInputObject(Reference(support).Get(), 1, 2);
      }
      depthPosition = 3;
      made = factory->CreateHole(point, support, empty, 0);
      ZYLPrtHoleTraceText("  -> Point choisi");
    } else if (line) {
      ZYLMathPoint where;
      IntersectLineWithSupport(support, line, where);
      where.GetCoord(position);
      made = fromPoint(line);
      ZYLPrtHoleTraceText("  -> Droite choisie");
    } else if (edge1) {
      const bool two = bool(edge2);
      // Two edges shift what follows by one: the support is argument 6 instead of 5, the depth 7
      // instead of 6 and the result 8 instead of 7.
      call(two ? "AddNewHoleWith2Constraints" : "AddNewHoleWithConstraint", returnPosition = two ? 8 : 7);
      addXYZ(position);
      if (record) {
        record->SetInputObject(Reference(edge1).Get(), 1, 4);
        if (two) record->SetInputObject(Reference(edge2).Get(), 1, 5);
        record->SetInputObject(Reference(support).Get(), 1, two ? 6 : 5);
      }
      depthPosition = two ? 7 : 6;
      made = factory->CreateHole(position, edge1, edge2, support, empty);
      ZYLPrtHoleTraceText("  -> Aretes choisies");
    } else if (clicked) {
      made = fromPoint(empty);
      ZYLPrtHoleTraceText("  -> Point de sel choisi");
    } else {
      call("AddNewHole", returnPosition = 3);
      if (record) record->SetInputObject(Reference(support).Get(), 1, 1);
      depthPosition = 2;
      made = factory->CreateHole(support, empty);
      ZYLPrtHoleTraceText("  -> RSUR ou Plan choisi");
    }
    if (ZYLPrtHoleTraceIsOn()) {
      char text[160];
      std::snprintf(text, sizeof text, "  -> MathPt.X: %G\n  -> MathPt.Y: %G\n  -> MathPt.Z: %G\n", position[0],
                    position[1], position[2]);
      ZYLPrtHoleTraceText(text);
    }
    _hole = ZYLINewHole_var(made.Get());
    // Catches both a null result and a feature that is no hole; the handler removes the latter.
    if (!_hole) RaiseInternal();
    if (record) {
      if (ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(_hole.Get()))
        record->SetDoubleArgument(limit->GetOffset(), depthPosition);
      record->SetOutputObject(ZYLMOJournalObject(made.Get(), ZYLMOHoleName).Get(), 0, returnPosition);
      // Inserted only now, so a factory call that raises leaves no entry in the journal.
      ZYLIExecLogEnv::InsertLogItem(record);
    }
    // A second journal entry, after the first because it is called on the hole which that one
    // creates.
    if (line) {
      ZYLICallTrac2_var direction(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
      if (direction) {
        direction->SetMethod("SetDirection", 0);
        direction->SetInterfaceName(ZYLMOHoleName);
        direction->SetCalledObject(ZYLMOJournalObject(made.Get(), ZYLMOHoleName).Get());
        direction->SetInputObject(Reference(line).Get(), 1, 1);
        ZYLIExecLogEnv::InsertLogItem(direction);
      }
    }
    // The top limit on the support for the first solid feature of its body
    // or in a removing body. The current body: the one the factory put the
    // hole in (the part's main body when it names none).
    ZYLIMechanicalTool_var body;
    if (ZYLIMechanicalFeature_var mechanical{made.Get()})
      if (ZYLSpecObject* father = mechanical->GetMechanicalFather())
        body = ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(father));
    if (!body) {
      ZYLIPrtContainer_var parts(container.Get());
      ZYLIPrtPart_var prtPart = parts ? parts->GetPrtPart() : ZYLIPrtPart_var();
      if (prtPart) body = prtPart->GetMainTool();
    }
    ZYLSpecObject* first = body ? body->GetFirstFeature() : nullptr;
    ZYLIShapeFeatureProperties_var polarity(body.Get());
    const bool removing = polarity && std::string(polarity->GetPolarity().ConvertToChar()) == "Remove";
    // With no body found, first is null as well, so the limit is set just as for an empty body.
    // The comparison with made covers the hole being the first feature itself.
    if (!first || first == made->GetSpecObject() || removing)
      if (ZYLIPrtHole_var hole{made.Get()}) hole->SetTopLimit(3, support);
    _modify->SetHole(_hole);
    _failed = 0;
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    _failed = 1;
    // What the failed attempt made goes again.
    if (made) {
      // Taken out of the procedural view while the feature still exists, then removed.
      if (ZYLIPrtProceduralView_var view{made.Get()}) view->RemoveFromProceduralView();
      if (LifeCycleObject_var life{made.Get()}) life->remove(0);
    }
    _hole = NULL_var;
    _modify->SetHole(ZYLINewHole_var());
    // The support has to be emptied too: its value is what leaves the pick state, so a kept one
    // would meet that condition again without a new pick.
    for (ZYLFeatureImportAgent* agent : {_support, _point, _line, _edge1, _edge2}) agent->InitializeAcquisition();
    _modify->DisplayError(error);
  }
  ZYLPrtHoleTraceText("-> Sortie ZYLPrtCreateHoleCom");
  // Needed on both paths, since neither transition out of the error state applies until this agent
  // is valued.
  _error->SetValuation();
  return _failed ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Edition.
// ---------------------------------------------------------------------------

ZYLPrtEditHoleCom::ZYLPrtEditHoleCom(const ZYLISpecObject_var& iFeature)
    : ZYLPrtEditCmd(iFeature, _modify = new ZYLPrtModifyHoleCom(0)) {
  // The edit command's handle holds the modify command from here on.
  _modify->Release();
  // The raw pointer stays usable after the release above only because the base command keeps its
  // own handle.
  _modify->SetHole(ZYLINewHole_var(iFeature.Get()));
}

// Only forgets the pointer; the reference belongs to the base class, which drops it.
ZYLPrtEditHoleCom::~ZYLPrtEditHoleCom() { _modify = nullptr; }

// Unlike the creation command, the search for higher levels starts from the direct base,
// ZYLPrtEditCmd.
const char* ZYLPrtEditHoleCom::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtEditHoleCom";
  return ZYLPrtResourceNameAbove(ZYLPrtEditCmd::MetaObject(), iLevel - 1);
}

ZYLPrtEditHole::ZYLPrtEditHole() = default;
ZYLPrtEditHole::~ZYLPrtEditHole() = default;
// The path is not used: the feature edited is the object that this extension is attached to.
ZYLCommand* ZYLPrtEditHole::Activate(ZYLPathElement*) {
  ZYLPrtHoleTrace("Activate", "ZYLPrtEditHole");
  return new ZYLPrtEditHoleCom(ZYLISpecObject_var(GetImpl(0)));
}
