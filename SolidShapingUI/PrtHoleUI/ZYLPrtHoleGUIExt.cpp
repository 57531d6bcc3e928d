/*
 * Gives a hole the edit fields for its head parameters and, for diagnosis, draws the edges of its
 * thread construction bodies. TypeRows reads the hole's current type and answers its rows; both
 * the widget building and the event subscription start from it, so after a type change each has to
 * be run again to follow the new type. What was built and subscribed is recorded in members, and
 * removal works from those records, not from the type. The debug agent is independent of this: it
 * asks its hole for one body after another and collects their edges in one representation.
 */
#include "ZYLPrtHoleGUIExt.h"

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParamFrame.h"
#include "ZYLError.h"
#include "ZYLEventSubscriber.h"
#include "ZYLIHoleGUI.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIVisu.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtHoleUITrace.h"
#include "ZYLPrtUITrace.h"
#include "ZYLReps.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIHoleGUI, {0x6a0e93d4, 0x21b7, 0x4c58, {0x9f, 0x3a, 0x80, 0x1d, 0x4e, 0xc2, 0x57, 0x6b}});
ZYLImplementClass(ZYLPrtHoleGUIExt, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingUI");
ZYLBindInterface(ZYLIHoleGUI, ZYLPrtHoleGUIExt);
ZYLImplementClassNoCreate(ZYLPrtHoleDebugThread, ZYLPrtObjectAgent, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr const char* kClass = "ZYLPrtHoleGUIExt";
// The editor shows no label of its own because BuildTypeFrame places a separate label widget in
// each row.
constexpr ZYLDlgStyle kEditorStyle = ZYLCkeWithSpinner | ZYLCkeNoLabel;

// Values compared with the hole's GetType(). Any other value falls to the default case of TypeRows
// and gets no rows.
enum HoleType { kTapered = 1, kCounterbored = 2, kCountersunk = 3, kCounterdrilled = 4 };

// Reads one parameter through the interface of a given head type. The result stays null when the
// hole does not answer that interface; the row is still made, and SubscribeTypeParms then passes
// over it.
template <class Itf, class Getter>
ZYLICkeParm_var ParmOf(ZYLBaseUnknown* iHole, Getter iGetter) {
  ZYLICkeParm_var parm;
  if (ZYLHandler<Itf> typed{iHole}) (typed.Get()->*iGetter)(parm);
  return parm;
}

}  // namespace

// ---------------------------------------------------------------------------
// Type editors.
// ---------------------------------------------------------------------------

ZYLPrtHoleGUIExt::ZYLPrtHoleGUIExt() = default;

// Callbacks are removed first, through the subscriber kept from SubscribeTypeParms. That is a
// plain pointer, so a panel that ends earlier has to unsubscribe before it goes.
ZYLPrtHoleGUIExt::~ZYLPrtHoleGUIExt() {
  if (_subscriber) UnsubscribeTypeParms(_subscriber);
  RemoveTypeFrame();
}

// Computed anew at each call, so the answer follows a type change at once. A counterdrilled hole
// (4), for example, gives three rows: diameter, depth, angle. The order here is the order on
// screen and in GetBuiltNames.
std::vector<ZYLPrtHoleGUIExt::Row> ZYLPrtHoleGUIExt::TypeRows() const {
  ZYLBaseUnknown* hole = GetImpl(0);
  ZYLINewHole_var newHole(hole);
  if (!newHole) return {};
  using Get = void (ZYLITaperedHole::*)(ZYLICkeParm_var&);
  // The casts below name the exact getter signature, so the right overload is chosen where a
  // getter has several.
  switch (newHole->GetType()) {
    case kTapered:
      return {{"LabAngle", "Angle", ParmOf<ZYLITaperedHole>(hole, static_cast<Get>(&ZYLITaperedHole::GetAngle))}};
    case kCounterbored: {
      using CB = void (ZYLICounterBoredHole::*)(ZYLICkeParm_var&);
      return {{"LabDiam", "Diameter",
               ParmOf<ZYLICounterBoredHole>(hole, static_cast<CB>(&ZYLICounterBoredHole::GetCBDiameter))},
              {"LabDepth", "Depth",
               ParmOf<ZYLICounterBoredHole>(hole, static_cast<CB>(&ZYLICounterBoredHole::GetCBDepth))}};
    }
    case kCountersunk: {
      using CS = void (ZYLICounterSunkHole::*)(ZYLICkeParm_var&);
      return {{"LabDepth", "Depth", ParmOf<ZYLICounterSunkHole>(hole, static_cast<CS>(&ZYLICounterSunkHole::GetCSDepth))},
              {"LabAngle", "Angle",
               ParmOf<ZYLICounterSunkHole>(hole, static_cast<CS>(&ZYLICounterSunkHole::GetCSAngle))}};
    }
    case kCounterdrilled: {
      using CD = void (ZYLICounterDrilledHole::*)(ZYLICkeParm_var&);
      return {{"LabDiam", "Diameter",
               ParmOf<ZYLICounterDrilledHole>(hole, static_cast<CD>(&ZYLICounterDrilledHole::GetCDDiameter))},
              {"LabDepth", "Depth",
               ParmOf<ZYLICounterDrilledHole>(hole, static_cast<CD>(&ZYLICounterDrilledHole::GetCDDepth))},
              {"LabAngle", "Angle",
               ParmOf<ZYLICounterDrilledHole>(hole, static_cast<CD>(&ZYLICounterDrilledHole::GetCDAngle))}};
    }
    default:
      return {};
  }
}

void ZYLPrtHoleGUIExt::BuildTypeFrame(ZYLDlgFrame* iFrame, ZYLDialog*) {
  ZYLPrtHoleTrace("BuildTypeFrame", kClass);
  // Must come before _frame is replaced: the old widgets have to be detached from the frame they
  // were built in. It also means that a call with a null frame leaves nothing built.
  RemoveTypeFrame();
  if (!iFrame) return;
  _frame = ZYLHandler<ZYLDlgFrame>(iFrame);
  ZYLBaseUnknown_var publisher;
  ZYLISpecObject_var hole(GetImpl(0));
  ZYLBaseUnknown_var container = hole ? hole->GetFeatContainer() : ZYLBaseUnknown_var();
  // The part is reached through the hole's container and handed to each editor as publisher.
  // Without a container or part it stays null and the editors are made all the same.
  if (ZYLIPrtContainer_var parts{container.Get()})
    if (ZYLSpecObject* part = parts->GetPart()) publisher = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(part));
  std::vector<ZYLDialog*> labels, editors;
  int rowIndex = 0;
  for (const Row& row : TypeRows()) {
    auto* label = new ZYLDlgLabel(iFrame, row._label, 0);
    label->SetTitle(iFrame->GetResource(row._label, row._label).c_str());
    auto* editor = new ZYLCkeParamFrame(iFrame, row._editor, row._parm, publisher.Get(), kEditorStyle);
    // The handles take over the new widgets. Label then editor is the order GetBuiltNames relies
    // on.
    _widgets.emplace_back(label, ZYLAdopt);
    _widgets.emplace_back(editor, ZYLAdopt);
    labels.push_back(label);
    editors.push_back(editor);
    // Each row takes the next horizontal index from 0, so a counterbored hole uses 0 for the
    // diameter and 1 for the depth.
    iFrame->SetHorizontalAttachment(rowIndex++, 5, {label, editor});
  }
  if (labels.empty()) return;
  // Labels line up on vertical index 0, while the editors are attached on both 1 and 2.
  iFrame->SetVerticalAttachment(0, 1, labels);
  iFrame->SetVerticalAttachment(1, 2, editors);
  iFrame->SetVerticalAttachment(2, 4, editors);
}

// Attachments are reset while frame and widgets are still held; only then are the handles dropped.
// A second call finds no widgets and changes nothing.
void ZYLPrtHoleGUIExt::RemoveTypeFrame() {
  ZYLPrtHoleTrace("RemoveTypeFrame", kClass);
  for (ZYLHandler<ZYLDialog>& widget : _widgets)
    if (_frame) _frame->ResetAttachment(widget.Get());
  _widgets.clear();
  _frame = NULL_var;
}

std::vector<std::string> ZYLPrtHoleGUIExt::GetBuiltNames() const {
  std::vector<std::string> names;
  for (const ZYLHandler<ZYLDialog>& widget : _widgets) names.push_back(widget->GetName());
  return names;
}

void ZYLPrtHoleGUIExt::SubscribeTypeParms(ZYLEventSubscriber* iPanel, ZYLSubscriberMethod iCallback) {
  ZYLPrtHoleTrace("SubscribeTypeParms", kClass);
  if (!iPanel || !iCallback) return;
  // Done even when the same panel subscribes again; otherwise a value change would call it twice
  // and the older cookies would be mixed with the new ones.
  if (_subscriber) UnsubscribeTypeParms(_subscriber);
  _subscriber = iPanel;
  for (const Row& row : TypeRows()) {
    ZYLIParmEvents_var events(row._parm.Get());
    if (!events) continue;
    // Only a callback that was really added is recorded, together with its publisher, so that
    // removal needs no look at the hole's type.
    if (ZYLCallback cookie = iPanel->AddCallback(row._parm.Get(), events->GetChangeValueEventName(), iCallback, nullptr))
      _subscriptions.emplace_back(ZYLBaseUnknown_var(row._parm.Get()), cookie);
  }
}

void ZYLPrtHoleGUIExt::UnsubscribeTypeParms(ZYLEventSubscriber* iPanel) {
  ZYLPrtHoleTrace("UnsubscribeTypeParms", kClass);
  // A panel other than the one subscribed is ignored, so it cannot drop another panel's callbacks.
  if (!iPanel || iPanel != _subscriber) return;
  for (auto& [publisher, cookie] : _subscriptions) iPanel->RemoveCallback(publisher.Get(), cookie);
  _subscriptions.clear();
  _subscriber = nullptr;
}

// ---------------------------------------------------------------------------
// Thread debug drawing.
// ---------------------------------------------------------------------------

namespace {

struct EdgeStyle {
  int _thickness;
  int _colorIndex;  // -1: the magenta colour
  int _lineType;
};

// Adds the edges of a body to the bag in one style. A null body adds nothing, which lets the
// caller pass the result of a step that did not run.
void AddEdges(ZYL3DBagRep& ioBag, ZYLBody* iBody, const EdgeStyle& iStyle) {
  if (!iBody) return;
  ZYLListPtrZYLCell edges;
  // Dimension 1 selects the edges; the list is indexed from 1.
  iBody->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    ZYLI3DGeoVisu_var visu(static_cast<ZYLBaseUnknown*>(edges[i]));
    ZYLRep* rep = visu ? visu->GetRep() : nullptr;
    if (!rep) continue;
    rep->SetInheritanceMode(4);
    rep->SetInheritanceMode(16);
    if (iStyle._colorIndex < 0)
      rep->SetColorRGBA(255, 0, 255, 255);
    else
      rep->SetColor(iStyle._colorIndex);
    rep->SetThickness(iStyle._thickness);
    // Line type 0 leaves the representation's line type as it is.
    if (iStyle._lineType) rep->SetLineType(iStyle._lineType);
    ioBag.AddChild(rep);
  }
}

}  // namespace

ZYLPrtHoleDebugThread::ZYLPrtHoleDebugThread()
    : ZYLPrtObjectAgent(ZYL3DManipulator::DirectionTranslation, ZYL3DManipulator::DirectionTranslation,
                        "ZYLPrtObjectAgent") {}

ZYLPrtHoleDebugThread::~ZYLPrtHoleDebugThread() = default;

void ZYLPrtHoleDebugThread::SetHole(ZYLINewHole* iHole) { _hole = iHole; }

void ZYLPrtHoleDebugThread::Initialize() { ZYLPrtHoleTrace("Initialize", "ZYLPrtHoleDebugThread"); }

// Answers a bag in every normal return, empty when the switch is off or no hole is set. Each
// construction step runs only if the one before gave a body, and its edges are added before the
// next step starts, so a failure keeps the earlier ones.
ZYL3DRep* ZYLPrtHoleDebugThread::BuildSpec3DRep() {
  auto* bag = new ZYL3DBagRep;
  ZYLIPrtHole_var hole(_hole.Get());
  if (!ZYLPrtUIGetSwitches()._threadDebugMethod || !hole) return bag;
  try {
    ZYLBody* profile = nullptr;
    hole->CreateProfileRevolute(profile);
    // Thickness 4, magenta, line type unchanged. The later bodies use colour indices and line type
    // 4 to stand apart.
    AddEdges(*bag, profile, {4, -1, 0});
    ZYLBody* intersection = nullptr;
    if (profile) hole->CreateIntersectionBody(profile, intersection);
    AddEdges(*bag, intersection, {4, 248, 4});
    ZYLBody* skin = nullptr;
    ZYLFace* face = nullptr;
    if (intersection) hole->ExtractOuterSkin(intersection, skin, face);
    AddEdges(*bag, skin, {4, 244, 4});
    if (face) {
      // The second result is a face: its own representation.
      if (ZYLI3DGeoVisu_var visu{static_cast<ZYLBaseUnknown*>(static_cast<ZYLCell*>(face))})
        if (ZYLRep* rep = visu->GetRep()) {
          rep->SetThickness(4);
          rep->SetColor(245);
          rep->SetLineType(4);
          bag->AddChild(rep);
        }
    }
    ZYLBody* relimited = nullptr;
    if (skin) hole->CreateIntersection(skin, relimited);
    // Same colour index as the face above, but thickness 6 instead of 4 tells the two apart.
    AddEdges(*bag, relimited, {6, 245, 4});
  } catch (ZYLErrorException& e) {
    // A drawing for diagnosis: what was built so far is shown.
    ZYLPrtUITraceError("ZYLPrtHoleDebugThread::BuildSpec3DRep");
    // Take hands the error over to this handler, which therefore releases it.
    if (ZYLError* error = e.Take()) error->Release();
  }
  return bag;
}
