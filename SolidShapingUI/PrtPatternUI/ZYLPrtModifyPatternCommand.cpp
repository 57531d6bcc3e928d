/*
 * Turns a picked path into the item to copy, shows a clickable marker at each grid position but
 * the item's, and keeps the on/off states in the pattern's site feature. A click flips the marker
 * and sends a notification; one of two command agents takes it, and SiteChange writes the flagged
 * markers to the site, journals them and refreshes the preview. BuildSites goes the other way: it
 * reads the stored triples through ZYLPrtPatternSiteStates, which also renews the state 3 entries,
 * and makes the markers anew. A derived command has to set _pattern and override _GetSite, or
 * clicks change nothing.
 */
#include "ZYLPrtModifyPatternCommand.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "ZYLError.h"
#include "ZYLExecLog.h"
#include "ZYLIMechanicalProperties.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtDraftPicks.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtPatternPreview.h"
#include "ZYLPrtUITrace.h"
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

ZYLImplementClassNoCreate(ZYLPrtModifyPatternCommand, ZYLPrtModifyCmd, ZYLImplementation, "ZYLNull",
                          "SolidShapingUI");

namespace {

constexpr int kStateOff = 0;
constexpr int kStateActive = 2;
constexpr int kStateLong = 3;
// With 10 instances the interior is indexes 4 and 5; with 9 there is none, because the rule starts
// at kLongRow.
constexpr int kLongRow = 10;
constexpr int kRowEnds = 4;

std::unique_ptr<ZYLTrace>& Channel() {
  static std::unique_ptr<ZYLTrace> channel;
  return channel;
}

// One object can be reached through several interface pointers, so objects are compared by
// implementation, or by the pointer itself when there is none. Two nulls compare equal, which
// callers must allow for.
const void* Identity(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  return impl ? impl : iObject;
}

// The first element of the path (leaf first) answering the interface.
template <class Itf>
ZYLHandler<Itf> Search(ZYLPathElement* iPath) {
  if (!iPath) return ZYLHandler<Itf>();
  // Elements count from 1 and the leaf is last, hence the walk downwards. A path without a match
  // gives an empty handle.
  for (int k = iPath->GetSize(); k >= 1; --k)
    if (ZYLHandler<Itf> found{iPath->GetElement(k)}) return found;
  return ZYLHandler<Itf>();
}

// The position of a feature among its body's features (-1 when not there).
int PositionIn(ZYLSpecObject* iBody, ZYLBaseUnknown* iFeature) {
  // Also -1 for a null body, a body without the tool interface or a null feature, so "not there"
  // sorts before any real position when ExtractItem compares two of them.
  ZYLIMechanicalTool_var tool(static_cast<ZYLBaseUnknown*>(iBody));
  if (!tool || !iFeature) return -1;
  const std::vector<ZYLSpecObject*>& features = tool->GetFeatures();
  for (size_t k = 0; k < features.size(); ++k)
    if (Identity(static_cast<ZYLBaseUnknown*>(features[k])) == Identity(iFeature)) return static_cast<int>(k);
  return -1;
}

ZYLSpecObject* BodyOf(ZYLBaseUnknown* iFeature) {
  // The implementation is tried first, then the pointer itself, since either may be the spec
  // object. A null input ends in a null body.
  auto* feature = dynamic_cast<ZYLSpecObject*>(iFeature ? iFeature->GetImpl(0) : nullptr);
  if (!feature) feature = dynamic_cast<ZYLSpecObject*>(iFeature);
  return feature ? ZYLMfListingTool(feature) : nullptr;
}

}  // namespace

void ZYLPrtPatternTrace(const char* iClassOperation) {
  // The channel is made at the first trace and reused from then on, so the commands need no set-up
  // call.
  if (!Channel()) Channel() = std::make_unique<ZYLTrace>("PRTPATTERNUI", "Part PRTPATTERNUI", 0, "STDERR", 1024);
  if (Channel()->IsActive()) Channel()->TraPutLN(iClassOperation);
}

// --- the site -------------------------------------------------------------------

void ZYLPrtSingleSite::Click() {
  // Flagged before the event goes: the command handles it at once.
  _changed = true;
  // The new state is set before Send because SiteChange reads it from the marker while the event
  // is handled. From 2 a click gives 0 and a deactivation, from 0 it gives 2 and an activation; in
  // another state the marker is flagged but nothing is sent.
  if (_state == kStateActive) {
    _state = kStateOff;
    Send(new ZYLPrtDesactivateSiteNotification(this));
  } else if (_state == kStateOff) {
    _state = kStateActive;
    Send(new ZYLPrtActivateSiteNotification(this));
  }
}

void ZYLPrtSingleSite::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtPatternTrace("ZYLPrtSingleSite::ActivateMan");
  Click();
}

void ZYLPrtSingleSite::Edit(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtPatternTrace("ZYLPrtSingleSite::Edit");
  // Sends nothing; SiteChange looks for flagged markers, so this one is taken up when the next
  // activation or deactivation runs.
  _changed = true;
}

ZYLPrtSiteTriples::ZYLPrtSiteTriples(ZYLBaseUnknown* iSite) : _access(iSite) {
    _key = _access ? ZYLKeySetSolidShaping::GetKeySitePosi(_access.Get()) : nullptr;
    if (!_key) return;
    // The returned list belongs to this scope and is freed with it; its elements count from 1.
    std::unique_ptr<ZYLList<int>> list(_access->GetListInteger(_key));
    if (list)
      for (int k = 1; k <= list->Size(); ++k) _values.push_back((*list)[k]);
    _states.reserve(_values.size() / 3);
    // When a position is stored twice, the later triple wins in the hash. The bound t + 2 passes
    // over an incomplete triple at the end: with 7 integers, t takes 0 and 3 only.
    for (size_t t = 0; t + 2 < _values.size(); t += 3) _states[Key(_values[t], _values[t + 1])] = _values[t + 2];
}

int ZYLPrtSiteTriples::GetState(int i, int j) const {
    auto found = _states.find(Key(i, j));
    return found == _states.end() ? -1 : found->second;
}

void ZYLPrtSiteTriples::Remove(int i, int j) {
    // From here on the hash answers -1, _removed makes Write drop the stored triples, and a
    // pending addition is cancelled. The key may stay in _order, where Write skips it.
    _states.erase(Key(i, j));
    _removed.insert(Key(i, j));
    _added.erase(Key(i, j));
}

void ZYLPrtSiteTriples::Add(int i, int j, int iState) {
    _states[Key(i, j)] = iState;
    // _order keeps the sequence of the additions, which the unordered map cannot give. Add does
    // not drop stored triples, so a position that has one must go through Remove first or Write
    // would put out both.
    if (_added.emplace(Key(i, j), iState).second) _order.push_back(Key(i, j));
}

void ZYLPrtSiteTriples::Write() {
    // A pure read leaves the feature untouched: its list is set only after a removal or an
    // addition.
    if (_removed.empty() && _added.empty()) return;
    ZYLList<int> list;
    // Example with C = 12, R = 1 and the item at U = 1: stored (4,0,3) (2,0,0) becomes (2,0,0)
    // (4,0,3) (5,0,3) (6,0,3) (7,0,3). The 0 entry is kept, the old 3 is dropped and the renewed
    // ones follow.
    for (size_t t = 0; t + 2 < _values.size(); t += 3)
      if (!_removed.count(Key(_values[t], _values[t + 1])))
        for (size_t k = 0; k < 3; ++k) list.Append(_values[t + k]);
    for (uint64_t key : _order) {
      auto added = _added.find(key);
      // Added and then removed again: the key is still in _order but no longer in _added.
      if (added == _added.end()) continue;
      // Undoes Key: i is in the upper 32 bits and j in the lower. The step through int32_t brings
      // negative indexes back as they went in.
      list.Append(static_cast<int>(static_cast<int32_t>(key >> 32)));
      list.Append(static_cast<int>(static_cast<int32_t>(key & 0xffffffffu)));
      list.Append(added->second);
    }
    _access->SetListInteger(_key, list);
}

std::vector<ZYLPrtSitePosition> ZYLPrtPatternSiteStates(ZYLBaseUnknown* iSite, int iC, int iR, int iU, int iV,
                                                        int iKeepThree, int* oRemovedThree) {
  std::vector<ZYLPrtSitePosition> positions;
  if (oRemovedThree) *oRemovedThree = 0;
  // An empty grid returns before the site is read, so the stored list stays as it is.
  if (iC <= 0 || iR <= 0) return positions;
  ZYLPrtSiteTriples site(iSite);
  const bool stored = site.IsValid();
  positions.reserve(static_cast<size_t>(iC) * static_cast<size_t>(iR));
  for (int j = 0; j < iR; ++j)
    for (int i = 0; i < iC; ++i) {
      // iU and iV count from 1, i and j from 0. Because this position is left out, an index into
      // the result is not a grid index, and each entry carries its own i and j.
      if (i == iU - 1 && j == iV - 1) continue;
      int s = stored ? site.GetState(i, j) : -1;
      if (stored && !iKeepThree) {
        // Old marks go first, so the rules below see the position as free and decide from the
        // present grid size. The output flag says that a mark was found, even when the same
        // position is marked again.
        if (s == kStateLong) {
          site.Remove(i, j);
          s = -1;
          if (oRemovedThree) *oRemovedThree = 1;
        }
        // Only positions without an entry are marked, so one the user switched off (0) keeps its
        // state. After a mark here s is no longer -1, and the test on the other direction cannot
        // add the position twice.
        if (iC >= kLongRow && i >= kRowEnds && i < iC - kRowEnds && s == -1) {
          site.Add(i, j, kStateLong);
          s = kStateLong;
        }
        if (iR >= kLongRow && j >= kRowEnds && j < iR - kRowEnds && s == -1) {
          site.Add(i, j, kStateLong);
          s = kStateLong;
        }
        // The item's two neighbours in its column and in its row stay free.
        if (((i == iU - 1 && iV - 3 < j && j < iV + 1) || (j == iV - 1 && iU - 3 < i && i < iU + 1)) &&
            s == kStateLong) {
          // Example with C = 12, R = 1, U = 6: indexes 4 to 7 are the interior, 5 is the item, 4
          // and 6 are its neighbours and are freed, so only 7 keeps state 3.
          site.Remove(i, j);
          s = -1;
        }
      }
      // The marker does not show the difference between 3, 1 and no entry: all three come out as
      // 2. An entry of 0 stays 0.
      if (s == kStateLong) s = 1;
      if (s == -1 || s == 1) s = kStateActive;
      positions.push_back({i, j, s});
    }
  if (stored) site.Write();
  return positions;
}

// --- the command ------------------------------------------------------------------

ZYLPrtModifyPatternCommand::ZYLPrtModifyPatternCommand(int iMode)
    : ZYLPrtModifyCmd("ModifyPattern", iMode),
      _activate(new ZYLPathElementAgent("Activate Site", nullptr, 0)),
      _desactivate(new ZYLPathElementAgent("Desactivate Site", nullptr, 0)),
      _preview(new ZYLPrtPatternPreview) {
  ZYLPrtPatternTrace("ZYLPrtModifyPatternCommand::ZYLPrtModifyPatternCommand");
  // Markers come and go with each BuildSites, so the agents are bound to the notification class
  // and name no sender.
  _activate->AcceptOnNotify(nullptr, "ZYLPrtActivateSiteNotification");
  _activate->SetRepeatMode(1);
  _desactivate->AcceptOnNotify(nullptr, "ZYLPrtDesactivateSiteNotification");
  _desactivate->SetRepeatMode(1);
}

ZYLPrtModifyPatternCommand::~ZYLPrtModifyPatternCommand() {
  ZYLPrtPatternTrace("ZYLPrtModifyPatternCommand::~ZYLPrtModifyPatternCommand");
  // The markers have this command as their father, so they go first. The agents then stop
  // listening, with the same arguments as in the constructor, before their references are given
  // up.
  RemoveSites();
  _activate->IgnoreOnNotify(nullptr, "ZYLPrtActivateSiteNotification");
  _desactivate->IgnoreOnNotify(nullptr, "ZYLPrtDesactivateSiteNotification");
  _activate->Release();
  _desactivate->Release();
  _preview->Release();
  _activate = _desactivate = nullptr;
  _preview = nullptr;
}

void ZYLPrtModifyPatternCommand::SetPattern(ZYLISpecObject_var) {}

// With this empty handle SiteChange skips its loop and only rearms the agent.
ZYLISpecObject_var ZYLPrtModifyPatternCommand::_GetSite() { return ZYLISpecObject_var(); }

ZYLBoolean ZYLPrtModifyPatternCommand::_IsASolidItem(ZYLDialogAgent* iAgent, void*) {
  auto* agent = dynamic_cast<ZYLPathElementAgent*>(iAgent);
  ZYLPathElement* path = agent ? agent->GetValue() : nullptr;
  // A body or a shape feature at any level of the path is enough here; the finer checks wait for
  // ExtractItem, which can show the user an error. An agent of another type has no path and is
  // turned down.
  if (Search<ZYLIMechanicalTool>(path)) return 1;
  return Search<ZYLIShapeFeatureProperties>(path) ? 1 : 0;
}

ZYLISpecObject_var ZYLPrtModifyPatternCommand::ExtractItem(ZYLPathElementAgent* iAgent) {
  ZYLPrtPatternTrace("ZYLPrtModifyPatternCommand::ExtractItem");
  ZYLPathElement* path = iAgent ? iAgent->GetValue() : nullptr;
  auto refuse = [this](ZYLError* iError) {
    DisplayError(iError);
    return ZYLISpecObject_var();
  };
  // 1, 2. The part; a datum the container makes for the pick.
  ZYLISpecObject_var part = ZYLPrtDraftEditorPart();
  if (!part) part = ZYLPrtDraftPartOf(path);
  ZYLISpecObject_var candidate;
  bool fromGeometry = false;
  // A datum found here skips steps 3 to 5 and meets only the silent checks of step 6. The second
  // interface is asked only when the first gives nothing.
  if (ZYLISpecObject_var datum = ZYLPrtDraftDatumFromPath(path, "ZYLIMfMonoDimResult")) candidate = datum;
  if (!candidate)
    if (ZYLISpecObject_var datum = ZYLPrtDraftDatumFromPath(path, "ZYLIMfBiDimResult")) candidate = datum;
  if (!candidate) {
    // 3. The body, the geometrical element, the shape feature.
    ZYLIMechanicalTool_var body = Search<ZYLIMechanicalTool>(path);
    // A geometrical element is looked for only when the body on the path has no first feature, and
    // it is used only when the path holds no shape feature.
    ZYLBaseUnknown_var geometric;
    if (body && !body->GetFirstFeature())
      if (ZYLIGeometricalElement_var g = Search<ZYLIGeometricalElement>(path)) geometric = ZYLBaseUnknown_var(g.Get());
    ZYLIShapeFeatureProperties_var shape = Search<ZYLIShapeFeatureProperties>(path);
    ZYLBaseUnknown_var s;
    if (shape) {
      // A body that also answers as a shape feature leaves s empty, which leads to the body case
      // below.
      if (!ZYLIMechanicalTool_var(shape.Get())) s = ZYLBaseUnknown_var(shape.Get());
    } else if (geometric) {
      s = geometric;
      fromGeometry = true;
    }
    if (!s) {
      // 4. The body case.
      if (body && body->GetFirstFeature()) {
        candidate = ZYLISpecObject_var(body.Get());
      } else {
        return refuse(new ZYLPrtInputError(0x20002, "PrtInp2", ZYLPrtErrorCatalog));
      }
    } else {
      // 5. Patternable, active, in the current body, not after the current
      // feature. A geometrical element without shape properties cannot be
      // asked: refused as not patternable.
      ZYLIShapeFeatureProperties_var properties(s.Get());
      if (!properties || !properties->CanBePatterned())
        return refuse(new ZYLPrtPatternInputError(0x20005, "PrtPattInp5", ZYLPrtErrorCatalog));
      if (ZYLIMechanicalProperties_var mechanical{s.Get()})
        if (mechanical->IsInactive())
          return refuse(new ZYLPrtPatternInputError(0x20005, "PrtPattInp5", ZYLPrtErrorCatalog));
      ZYLIPrtPart_var prtPart(part.Get());
      ZYLSpecObject* current = prtPart ? prtPart->GetCurrentFeature() : nullptr;
      // Without a current feature this body is null, so an item that has a body is refused with
      // PrtInp3. If the current object is itself a body, the next line takes it as it stands.
      ZYLSpecObject* currentBody = current ? BodyOf(static_cast<ZYLBaseUnknown*>(current)) : nullptr;
      if (current && ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(current))) currentBody = current;
      ZYLSpecObject* itemBody = BodyOf(s.Get());
      if (Identity(static_cast<ZYLBaseUnknown*>(currentBody)) != Identity(static_cast<ZYLBaseUnknown*>(itemBody)))
        return refuse(new ZYLPrtInputError(0x20003, "PrtInp3", ZYLPrtErrorCatalog));
      // -1 is for the body itself as current object: a feature listed in it then counts as later
      // and is refused. Otherwise, with the current feature at 3, an item at 3 passes and one at 4
      // is refused.
      const int currentAt = current == currentBody ? -1 : PositionIn(currentBody, static_cast<ZYLBaseUnknown*>(current));
      if (PositionIn(itemBody, s.Get()) > currentAt)
        return refuse(new ZYLPrtInputError(0x20004, "PrtInp4", ZYLPrtErrorCatalog));
      candidate = ZYLISpecObject_var(s.Get());
    }
  }
  // 6. The pattern itself, the current body or what cannot be patterned:
  // refused silently.
  if (candidate && !fromGeometry) {
    ZYLIPrtPart_var prtPart(part.Get());
    ZYLIMechanicalTool_var mainTool = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
    ZYLSpecObject* current = prtPart ? prtPart->GetCurrentFeature() : nullptr;
    ZYLSpecObject* currentBody = current ? BodyOf(static_cast<ZYLBaseUnknown*>(current)) : nullptr;
    // Unlike step 5, the main body steps in when the current feature gives none, so the current
    // body can still be recognised and turned down.
    if (!currentBody && mainTool) currentBody = mainTool->GetFeature();
    if (current && ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(current))) currentBody = current;
    const ZYLUnicodeString name = candidate->GetName();
    if (_pattern && name == _pattern->GetName()) return ZYLISpecObject_var();
    if (currentBody && name == ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(currentBody))->GetName())
      return ZYLISpecObject_var();
    ZYLIShapeFeatureProperties_var properties(candidate.Get());
    if (properties && !properties->CanBePatterned()) return ZYLISpecObject_var();
  }
  return candidate;
}

void ZYLPrtModifyPatternCommand::RemoveSites() {
  for (ZYLPrtSingleSite* site : _sites) {
    // Hidden first, then released. The list is cleared at the end, so a second call, as from the
    // base destructor, finds nothing to do.
    site->SetVisibility(0);
    site->Release();
  }
  _sites.clear();
}

void ZYLPrtModifyPatternCommand::BuildSites(const ZYLMathPoint& iAnchor, int iU, int iV, int iKeepThree,
                                            int* oRemovedThree) {
  // Done before the pattern and grid are tested, so no marker of an earlier grid remains when one
  // of them is missing.
  RemoveSites();
  ZYLIPrtPattern_var pattern(_pattern.Get());
  if (!pattern) return;
  // The grid is freed here. Its first size is the count along i and its second the count along j,
  // in the order ZYLPrtPatternSiteStates expects.
  std::unique_ptr<ZYLMathGridOfVectors> grid(pattern->GetPositions());
  if (!grid) return;
  ZYLISpecObject_var siteFeature = pattern->GetSite();
  const std::vector<ZYLPrtSitePosition> positions = ZYLPrtPatternSiteStates(
      siteFeature.Get(), grid->GetFirstSize(), grid->GetSecondSize(), iU, iV, iKeepThree, oRemovedThree);
  _sites.reserve(positions.size());
  for (const ZYLPrtSitePosition& position : positions) {
    auto* agent = new ZYLPrtSingleSite;
    const ZYLMathVector& v = grid->Get(position.i, position.j);
    agent->SetOrigin(ZYLMathPoint(iAnchor.GetX() + v.GetX(), iAnchor.GetY() + v.GetY(), iAnchor.GetZ() + v.GetZ()));
    agent->SetI(position.i);
    agent->SetJ(position.j);
    agent->SetState(position.state);
    agent->SetFather(this);
    agent->SetVisibility(1);
    _sites.push_back(agent);
  }
}

ZYLBoolean ZYLPrtModifyPatternCommand::ActivateSite(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyPatternCommand::ActivateSite");
  return SiteChange(1);
}

ZYLBoolean ZYLPrtModifyPatternCommand::DesactivateSite(void*) {
  ZYLPrtPatternTrace("ZYLPrtModifyPatternCommand::DesactivateSite");
  return SiteChange(0);
}

ZYLBoolean ZYLPrtModifyPatternCommand::SiteChange(int iActivation) {
  ZYLIPrtPattern_var pattern(_pattern.Get());
  ZYLISpecObject_var siteFeature = _GetSite();
  ZYLIPrtSite_var site(siteFeature.Get());
  if (pattern && site) {
    // The site knows its own position: the running number of the list
    // would shift when the item's position moved.
    for (ZYLPrtSingleSite* agent : _sites) {
      if (!agent->IsChanged()) continue;
      const int s = agent->GetState();
      const int i = agent->GetI();
      const int j = agent->GetJ();
      // The old entry goes in both cases. Activation leaves none, which reads as active;
      // deactivation writes a new one with state 0. Two clicks on an active marker thus give (i,
      // j, 0) and then no entry.
      site->RemovePosition(i, j, 0);
      if (!iActivation && s != kStateActive) site->AddPosition(i, j, s);
      JournalPosition(iActivation ? "ActivatePosition" : "DesactivatePosition", i, j);
      RefreshPreview();
      // A marker left flagged would be written and journaled again at the next click on any other.
      agent->ResetChanged();
    }
  }
  (iActivation ? _activate : _desactivate)->InitializeAcquisition();
  return 1;
}

void ZYLPrtModifyPatternCommand::JournalPosition(const char* iMethod, int iI, int iJ) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(ZYLMOPatternName);
  record->SetCalledObject(ZYLMOJournalObject(_pattern.Get(), ZYLMOPatternName).Get());
  record->SetIntegerArgument(iI, 1);
  record->SetIntegerArgument(iJ, 2);
  ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtModifyPatternCommand::JournalOnPattern(const char* iInterface, const char* iMethod,
                                                  ZYLBaseUnknown* iObject, int iHasBool, int iBool) {
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  if (!record) return;
  record->SetMethod(iMethod, 0);
  record->SetInterfaceName(iInterface);
  record->SetCalledObject(ZYLMOJournalObject(_pattern.Get(), iInterface).Get());
  // Object and flag both go in as argument 1, so a caller gives one of them: an object with
  // iHasBool 0, or a null object with a flag.
  if (iObject) {
    ZYLMOReference_var reference;
    GetReferenceFromSpec(iObject, reference);
    record->SetInputObject(reference.Get(), 1, 1);
  }
  if (iHasBool) record->SetIntegerArgument(iBool, 1);
  ZYLIExecLogEnv::InsertLogItem(record);
}

void ZYLPrtModifyPatternCommand::RegisterDimensions() {
  ZYLIDimVisualization_var dimensions(_pattern.Get());
  if (!dimensions) return;
  // Kept between calls, so repeated refreshes register the same provider.
  if (!_provider) _provider = std::make_shared<ZYLDimLiteProvider>();
  dimensions->Register(_provider);
}

void ZYLPrtModifyPatternCommand::RefreshPreview() {
  // Hidden while its mode and pattern are replaced, then shown again.
  _preview->SetVisibility(0);
  _preview->SetMode(0);
  _preview->SetPattern(ZYLIPrtPattern_var(_pattern.Get()));
  _preview->SetVisibility(1);
}

unsigned int ZYLPrtModifyPatternCommand::SelectionModeCode(int& oItemIsPattern) {
  ZYLIPrtPattern_var pattern(_pattern.Get());
  ZYLISpecObject_var item = pattern ? pattern->GetItem() : ZYLISpecObject_var();
  oItemIsPattern = item && ZYLIPrtPattern_var(item.Get()) ? 1 : 0;
  const bool tool = item && ZYLIMechanicalTool_var(item.Get());
  const bool geometric = item && ZYLIGeometricalElement_var(item.Get());
  // 16 is for a body that is not a geometrical element, and for a geometrical element whose shape
  // is not free-form. The rest gives 8: a missing item, one that is both or neither, and geometry
  // without shape properties.
  if (tool && !geometric) return 16;
  if (!tool && geometric)
    if (ZYLIShapeFeatureProperties_var shape{item.Get()}) return shape->IsAFreeFormFeature() ? 8 : 16;
  return 8;
}

void ZYLPrtModifyPatternCommand::StoreDefaults(const char* iType,
                                               const std::vector<std::pair<const char*, int>>& iIntegers,
                                               const std::vector<std::pair<const char*, double>>& iReals,
                                               int iDesignIntent) {
  ZYLIShape_var shape(_pattern.Get());
  if (!shape) return;
  auto name = [iType](const char* iAttribute) {
    // Type RectPattern and attribute Nb1 give the name RectPattern_Nb1.
    return ZYLUnicodeString((std::string(iType) + "_" + iAttribute).c_str());
  };
  for (const auto& [attribute, value] : iIntegers) shape->SetDefaultValue(name(attribute), value);
  for (const auto& [attribute, value] : iReals) shape->SetDefaultValue(name(attribute), value);
  shape->SetDefaultValue(name("DesignIntent"), iDesignIntent);
}
