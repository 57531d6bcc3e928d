#include "ZYLPathElementAgent.h"

#include <algorithm>

#include "ZYLApplicationFrame.h"
#include "ZYLGeometry.h"
#include "ZYLIMfGeom.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLPathElementAgent, ZYLAcquisitionAgent, ZYLImplementation, "ZYLNull", "MechSelectionAgents");

ZYLPathElementAgent::ZYLPathElementAgent(const ZYLString& iName, const char* iElementType,
                                         ZYLDlgEngBehavior iBehavior, int iMode)
    : ZYLAcquisitionAgent(iName, iBehavior, iMode) {
  if (iElementType) _types.emplace_back(iElementType);
}

ZYLPathElementAgent::~ZYLPathElementAgent() = default;

void ZYLPathElementAgent::SetElementType(const char* iType) {
  _types.clear();
  AddElementType(iType);
}

void ZYLPathElementAgent::AddElementType(const char* iType) {
  if (iType && *iType) _types.emplace_back(iType);
}

ZYLPathElement* ZYLPathElementAgent::GetValue() const { return dynamic_cast<ZYLPathElement*>(GetValueObject()); }

void ZYLPathElementAgent::SetValue(ZYLPathElement* iPath) {
  if (!iPath) {
    SetValueObject(nullptr);
    return;
  }
  ZYLHandler<ZYLPathElement> copy(iPath->Clone(), ZYLAdopt);
  SetValueObject(copy);
}

namespace {

constexpr const char* kIntersection = "ZYLGraphicElementIntersection";

bool AnswersInterface(ZYLBaseUnknown* iElement, const char* iName) {
  void* out = nullptr;
  if (FAILED(iElement->QueryInterface(iName, &out)) || !out) return false;
  static_cast<ZYLBaseUnknown*>(out)->Release();
  return true;
}

// The element at iPos when it stands for itself, else the element above it
// that stands for it: a bare geometry (neither a feature nor able to become
// one) held by the feature just above it (that feature's own geometry, a
// plane feature's plane, a line feature's line) is that feature's.
ZYLBaseUnknown* StandingFor(ZYLPathElement* iPath, int iPos) {
  ZYLBaseUnknown* element = iPath->GetElement(iPos);
  if (iPos <= 1 || !dynamic_cast<ZYLGeometry*>(element)) return element;
  if (AnswersInterface(element, "ZYLISpecObject") || AnswersInterface(element, "ZYLIFeaturize")) return element;
  ZYLBaseUnknown* above = iPath->GetElement(iPos - 1);
  ZYLIMfGeom_var geometry(above);
  std::vector<ZYLGeometry*> held;
  if (!geometry || FAILED(geometry->GetGeometry(held))) return element;
  return std::find(held.begin(), held.end(), element) != held.end() ? above : element;
}

}  // namespace

// Walking the path from the leaf up, the first element that answers a type
// (an interface it answers or a class it is of) gives the value: itself, or
// the feature it is the geometry of. Where the pick met the element (the
// intersection the viewer appends) is the value only when no element above
// it answers.
ZYLBaseUnknown* ZYLPathElementAgent::GetElementValue(ZYLPathElement* iPath) const {
  if (!iPath) return nullptr;
  if (_types.empty()) return iPath->GetLeaf();
  ZYLBaseUnknown* clicked = nullptr;
  for (int pos = iPath->GetSize(); pos >= 1; --pos) {
    ZYLBaseUnknown* element = iPath->GetElement(pos);
    if (!element) continue;
    const auto answers = [element](const std::string& iType) {
      return AnswersInterface(element, iType.c_str()) || element->IsAKindOf(iType.c_str());
    };
    if (std::none_of(_types.begin(), _types.end(), answers)) continue;
    if (!element->IsAKindOf(kIntersection)) return StandingFor(iPath, pos);
    if (!clicked) clicked = element;
  }
  return clicked;
}

ZYLBaseUnknown* ZYLPathElementAgent::GetElementValue() const { return GetElementValue(GetValue()); }

const char* ZYLPathElementAgent::GetValueType() const {
  if (_list) return "ZYLSO";
  return GetValue() ? "ZYLPathElement" : "";
}

int ZYLPathElementAgent::ElementInContext(ZYLPathElement*) const { return 0; }

void ZYLPathElementAgent::RemoveFromHSO() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (editor && GetValue()) editor->GetHSO()->RemoveElement(GetValue());
}

int ZYLPathElementAgent::OfferObject(ZYLBaseUnknown* iObject, ZYLAcquisitionKind iKind) {
  auto* path = dynamic_cast<ZYLPathElement*>(iObject);
  if (!path || !IsArmed()) return 0;
  const bool menuAgent = (GetBehavior() & ZYLDlgEngContextualMenu) != 0;
  if (iKind == ZYLAcquisitionPreselect) return 0;
  if (menuAgent != (iKind == ZYLAcquisitionContextMenu)) return 0;
  if (!GetElementValue(path)) return 0;
  // The filter reads the candidate as the agent's value; a refusal puts the
  // previous value back.
  ZYLBaseUnknown_var previous(GetValueObject());
  SetValue(path);
  if (!TestCandidate(GetValue())) {
    SetValueObject(previous);
    return 0;
  }
  if (GetBehavior() & ZYLDlgEngMultiAcquisition) {
    auto list = ZYLMake<ZYLSO>();
    if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor())
      for (ZYLBaseUnknown* preselected : editor->GetPSO()->GetMembers())
        if (auto* p = dynamic_cast<ZYLPathElement*>(preselected); p && GetElementValue(p)) list->AddElement(p);
    list->AddElement(GetValue());
    _list = list;
  }
  return 1;
}

void ZYLPathElementAgent::InitializeAcquisition() {
  ZYLAcquisitionAgent::InitializeAcquisition();
  _list = NULL_var;
}
