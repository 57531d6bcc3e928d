/*
 * Reads a part's bodies and the boolean operations inside them, and carries out small steps for
 * commands that pick bodies. Objects are compared by the pointer ZYLPrtIdentity gives, not by
 * their handlers. ZYLPrtBodiesOf makes the list of bodies, ZYLPrtConsumersOf turns it into a map
 * from a consumed body to its holder, and the top-level count and the climb look bodies up in that
 * map. Each call builds the map anew, so a map kept by a caller is out of date once an operation
 * is added or removed.
 */
#include "ZYLPrtBodyPicks.h"

#include <unordered_set>

#include "ZYLApplicationFrame.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLIModelEvents.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLModelNotifications.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPrtErrors.h"
#include "ZYLSpecObject.h"

namespace {

constexpr int kShown = 2;
constexpr ZYLDlgStyle kBoxStyle = 0x100200;

}  // namespace

// Two interface pointers to one object can differ in address, so raw handler pointers are no basis
// for a comparison. An object without an implementation stands for itself; null gives null, so two
// empty handlers compare as equal.
const void* ZYLPrtIdentity(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  return impl ? impl : iObject;
}

ZYLISpecObject_var ZYLPrtSpecOf(ZYLSpecObject* iFeature) {
  return iFeature ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature)) : ZYLISpecObject_var();
}

// The alias wins whenever the feature answers ZYLIAlias, even if its text is empty; the display
// name is read only without that interface. An empty feature gives an empty text, which can be
// joined into a message as it is.
ZYLUnicodeString ZYLPrtNameOf(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return ZYLUnicodeString("");
  if (ZYLIAlias_var alias{iFeature.Get()}) return alias->GetAlias();
  return iFeature->GetDisplayName();
}

ZYLISpecObject_var ZYLPrtLastFeature(const ZYLISpecObject_var& iBody) {
  ZYLIMechanicalTool_var tool(iBody.Get());
  return tool ? ZYLPrtSpecOf(tool->GetLastFeature()) : ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtMainBody(const ZYLIPrtPart_var& iPart) {
  ZYLIMechanicalTool_var mainTool = iPart ? iPart->GetMainTool() : ZYLIMechanicalTool_var();
  return mainTool ? ZYLPrtSpecOf(mainTool->GetFeature()) : ZYLISpecObject_var();
}

std::vector<ZYLIPrtBooleanOperation_var> ZYLPrtOperationsOf(const ZYLISpecObject_var& iBody) {
  std::vector<ZYLIPrtBooleanOperation_var> operations;
  ZYLIMechanicalTool_var tool(iBody.Get());
  if (!tool) return operations;
  for (ZYLSpecObject* feature : tool->GetFeatures())
    if (ZYLIPrtBooleanOperation_var operation{static_cast<ZYLBaseUnknown*>(feature)}) operations.push_back(operation);
  return operations;
}

ZYLListVal<ZYLISpecObject_var> ZYLPrtBodiesOf(const ZYLIPrtPart_var& iPart) {
  ZYLListVal<ZYLISpecObject_var> listed;
  if (ZYLIDescendants_var descendants{iPart.Get()}) descendants->ListChildren("ZYLIMechanicalTool", listed);
  ZYLListVal<ZYLISpecObject_var> bodies;
  std::unordered_set<const void*> seen;
  for (int i = 1; i <= listed.Size(); ++i) {
    ZYLSpecObject* feature = listed[i] ? listed[i]->GetSpecObject() : nullptr;
    if (!feature || feature->IsAStartUp()) continue;
    // insert reports false for an identity already seen, so a body listed twice keeps its first
    // place in the order.
    if (seen.insert(ZYLPrtIdentity(listed[i].Get())).second) bodies.Append(listed[i]);
  }
  return bodies;
}

ZYLPrtConsumers ZYLPrtConsumersOf(const ZYLIPrtPart_var& iPart) {
  ZYLPrtConsumers consumers;
  ZYLListVal<ZYLISpecObject_var> bodies = ZYLPrtBodiesOf(iPart);
  // emplace keeps the first entry for a key: if two bodies held an operation on the same tool, the
  // body earlier in the list would stay its consumer.
  for (int i = 1; i <= bodies.Size(); ++i)
    for (const ZYLIPrtBooleanOperation_var& operation : ZYLPrtOperationsOf(bodies[i]))
      if (ZYLISpecObject_var tool = operation->GetTool()) consumers.emplace(ZYLPrtIdentity(tool.Get()), bodies[i]);
  return consumers;
}

int ZYLPrtTopLevelBodyCount(const ZYLIPrtPart_var& iPart) {
  ZYLListVal<ZYLISpecObject_var> bodies = ZYLPrtBodiesOf(iPart);
  const ZYLPrtConsumers consumers = ZYLPrtConsumersOf(iPart);
  int free = 0;
  // With bodies A, B and C, where A holds an operation whose tool is B, the map has the single key
  // B and the count is 2.
  for (int i = 1; i <= bodies.Size(); ++i)
    if (!consumers.count(ZYLPrtIdentity(bodies[i].Get()))) ++free;
  return free;
}

const void* ZYLPrtPartIdentityOf(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return nullptr;
  ZYLIPrtContainer_var container(static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()));
  return container ? ZYLPrtIdentity(static_cast<ZYLBaseUnknown*>(container->GetPart())) : nullptr;
}

ZYLISpecObject_var ZYLPrtActivePart() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return ZYLISpecObject_var();
  ZYLPathElement active(editor->GetUIActiveObject());
  // Goes from the end of the path back to position 1, so with nested parts the one nearest the
  // active object is returned.
  for (int pos = active.GetSize(); pos >= 1; --pos)
    if (ZYLIPrtPart_var(active.GetElement(pos))) return ZYLISpecObject_var(active.GetElement(pos));
  return ZYLISpecObject_var();
}

ZYLISpecObject_var ZYLPrtElementOf(ZYLPathElementAgent* iAgent) {
  return iAgent && iAgent->GetValue() ? ZYLISpecObject_var(iAgent->GetElementValue()) : ZYLISpecObject_var();
}

ZYLHandler<ZYLPathElement> ZYLPrtBodyPath(const ZYLIPrtPart_var& iPart, const ZYLISpecObject_var& iBody) {
  auto path = ZYLMake<ZYLPathElement>(iPart.Get());
  if (iBody) path->AddChildElement(iBody.Get());
  return path;
}

bool ZYLPrtClimbToTopLevel(const ZYLIPrtPart_var& iPart, ZYLPathElementAgent* iAgent) {
  ZYLISpecObject_var body = ZYLPrtElementOf(iAgent);
  if (!body) return false;
  const ZYLPrtConsumers consumers = ZYLPrtConsumersOf(iPart);
  auto found = consumers.find(ZYLPrtIdentity(body.Get()));
  if (found == consumers.end()) return false;
  // The starting body counts as seen from the outset, so a cycle leading back to it ends the loop.
  std::unordered_set<const void*> seen{ZYLPrtIdentity(body.Get())};
  ZYLISpecObject_var top = found->second;
  // If A is consumed by B and B by C, top starts at B, moves to C, and stops because C has no
  // entry. If A and B consume each other, top goes from B to A and stops there, as A was already
  // seen.
  while (true) {
    auto next = consumers.find(ZYLPrtIdentity(top.Get()));
    if (next == consumers.end() || !seen.insert(ZYLPrtIdentity(top.Get())).second) break;
    top = next->second;
  }
  // Must come before SetValue, while the agent still holds the old pick that is to leave the
  // highlighted set.
  iAgent->RemoveFromHSO();
  iAgent->SetValue(ZYLPrtBodyPath(iPart, top).Get());
  return true;
}

bool ZYLPrtCheckReference(const ZYLISpecObject_var& iA, const ZYLISpecObject_var& iB) {
  // An empty A gives null here, which no existing reference can equal, so the answer is then
  // false.
  const void* wanted = ZYLPrtIdentity(iA.Get());
  std::vector<ZYLISpecObject_var> todo{iB};
  std::unordered_set<const void*> met;
  while (!todo.empty()) {
    ZYLISpecObject_var body = todo.back();
    todo.pop_back();
    if (!body || !met.insert(ZYLPrtIdentity(body.Get())).second) continue;
    ZYLISpecObject* reference = body->GetReference();
    // A body without a reference is dropped whole: its operations are not followed either.
    if (!reference) continue;
    const bool direct = ZYLPrtIdentity(reference) == wanted;
    // GetReference hands over a counted pointer, so it is released on both outcomes, and only
    // after its identity has been compared.
    reference->Release();
    if (direct) return true;
    // In list order: the first operation's tool is looked at first.
    const std::vector<ZYLIPrtBooleanOperation_var> operations = ZYLPrtOperationsOf(body);
    // The stack gives back what was pushed last, hence the reverse walk: tools T1, T2, T3 are
    // pushed as T3, T2, T1 and T1 is popped first. Whatever T1 leads to is then pushed above T2,
    // so its whole chain is followed before T2.
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
      if (ZYLISpecObject_var tool = (*it)->GetTool()) todo.push_back(tool);
  }
  return false;
}

void ZYLPrtChangeCurrentFeature(const ZYLIPrtPart_var& iPart, const ZYLISpecObject_var& iFeature) {
  if (!iPart) return;
  ZYLBaseUnknown* partObject = iPart->GetImpl(0) ? iPart->GetImpl(0) : iPart.Get();
  if (ZYLIPrtManagement_var management{partObject}) management->SetCurrentFeature(iFeature);
}

bool ZYLPrtSetBackCurrentFeature(const ZYLIPrtPart_var& iPart, const ZYLISpecObject_var& iHeld) {
  if (!iPart) return false;
  const ZYLISpecObject_var current = ZYLPrtSpecOf(iPart->GetCurrentFeature());
  // Compared by identity, so an unmoved current feature is not set again; two empty handlers also
  // count as unmoved.
  if (ZYLPrtIdentity(current.Get()) == ZYLPrtIdentity(iHeld.Get())) return false;
  ZYLPrtChangeCurrentFeature(iPart, iHeld);
  return true;
}

void ZYLPrtTellPartChanged(const ZYLIPrtPart_var& iPart) {
  if (!iPart) return;
  ZYLBaseUnknown* partObject = iPart->GetImpl(0) ? iPart->GetImpl(0) : iPart.Get();
  if (ZYLIModelEvents_var events{partObject}) {
    ZYLModify modified(partObject, ZYLModify::ClassId(), 1);
    events->Dispatch(modified);
  }
}

void ZYLPrtShowBodyWarning(ZYLFrmNotify* iBox, const char* iCatalog, const ZYLUnicodeString& iName1,
                           const char* iKey, const ZYLUnicodeString& iName2) {
  if (!iBox) return;
  const ZYLUnicodeString title = ZYLMsgCatalog::BuildMessage(iCatalog, "WarningTitle", nullptr, 0, "WarningTitle");
  const ZYLUnicodeString text = iName1 + ZYLMsgCatalog::BuildMessage(iCatalog, iKey, nullptr, 0, iKey) + iName2;
  iBox->SetVisibility(kShown);
  iBox->Display(ZYLString(text.ConvertToChar()), ZYLString(title.ConvertToChar()));
}

void ZYLPrtShowNoPart(const char* iCatalog) {
  const ZYLUnicodeString text = ZYLMsgCatalog::BuildMessage(ZYLPrtErrorCatalog, "PrtInt3", nullptr, 0, "PrtInt3");
  const ZYLUnicodeString title = ZYLMsgCatalog::BuildMessage(iCatalog, "WarningTitle", nullptr, 0, "WarningTitle");
  // The box is a local object destroyed on return, so it is shown with the blocking call and not
  // with Display as in ZYLPrtShowBodyWarning.
  ZYLDlgNotify box(nullptr, "NoPartPanel", kBoxStyle);
  box.DisplayBlocked(ZYLString(text.ConvertToChar()), ZYLString(title.ConvertToChar()));
}
