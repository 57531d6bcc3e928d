/*
 * Answers the feature tree about plant elements, nodes and branches: texts, children, roots and
 * icons. The centric object set on an extension decides what GetChildren answers; ListRoots sets
 * it on the elements it lists, and GetChildren hands it on to the children. This reference is
 * uncounted, so a registry shared by the extensions records who points at whom, and
 * SetObjectCentric, Forget and the destructor keep it in step. Without a centric object
 * GetChildren answers null, so one must be set first.
 */
#include "ZYLPpdNavigate.h"

#include "ZYLApplicationFrame.h"
#include "ZYLGraphNode.h"
#include "ZYLIAECElement.h"
#include "ZYLIGraphInterfaces.h"
#include "ZYLIPpdNetwork.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigInstance.h"
#include "ZYLPpdModelerTrace.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

ZYLDefineInterface(ZYLIPpdNavigate, {0x5a0e2905, 0x3b41, 0x4d6a, {0x8c, 0x21, 0x29, 0x20, 0x10, 0x01, 0x00, 0x05}});

ZYLImplementClass(ZYLPpdNavigate, ZYLBaseUnknown, ZYLDataExtension, "ZYL_*AEC_MDLR_APRT", "DuvadAzadiZorirevuzuzoUI");
ZYLBindInterface(ZYLIPpdNavigate, ZYLPpdNavigate);
ZYLBindInterface(ZYLINavigateObject, ZYLPpdNavigate);
ZYLImplementClass(ZYLPpdNavigModify, ZYLNodeExtension, ZYLDataExtension, "ZYLEDSANodeFeat_node",
                  "DuvadAzadiZorirevuzuzoUI");
ZYLBindInterface(ZYLINavigModify, ZYLPpdNavigModify);

namespace {

constexpr const char* ZYLPpdNavigateNodeIcon = "I_PpdNode";
constexpr const char* ZYLPpdNavigateBranchIcon = "I_PpdBranch";
constexpr const char* ZYLPpdNavigateArrow = " -> ";
// The graph node's display call made before an icon is set.
constexpr int ZYLPpdNavigateNoMark = 0;
constexpr int ZYLPpdNavigateReadOnly = 1;

// The class macros above name one extended type each; the other types are added here during static
// initialization.
[[maybe_unused]] const bool ZYLPpdNavigateTypes = [] {
  for (const char* type : {"ZYL_*AEC_MDLR_ASTG", "ZYLEDSANodeFeat", "ZYLEDSABranchFeat"})
    ZYLPpdNavigate::MetaObject()->SetExtensionOf(type);
  ZYLPpdNavigModify::MetaObject()->SetExtensionOf("ZYLEDSABranchFeat_node");
  return true;
}();

// The extensions holding an uncounted reference to each centric extension.
using ZYLPpdNavigateHolders = std::unordered_map<const ZYLPpdNavigate*, std::unordered_set<ZYLPpdNavigate*>>;
// The map is local to the function, so it exists at the first call whatever the order of static
// initialization.
ZYLPpdNavigateHolders& ZYLPpdNavigateRegistry() {
  static ZYLPpdNavigateHolders holders;
  return holders;
}

// The network of the current editor's document, empty without one.
ZYLIPpdEDSAFactory_var ZYLPpdNavigateFactory() {
  // Looked up at each call and not kept, so that the answer follows a change of editor.
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? ZYLIPpdEDSAFactory_var(editor->GetDocument()) : ZYLIPpdEDSAFactory_var();
}

}  // namespace

ZYLPpdNavigate::ZYLPpdNavigate() { ZYLPpdModelerTrace(1).TraPrint(1, "<-> ZYLPpdNavigate::Constructor\n"); }

// Undoes both directions: Forget takes this extension out of its target's set, then the holders of
// this one lose their pointers. An extension centric on itself stands in its own set and is taken
// out by Forget first.
ZYLPpdNavigate::~ZYLPpdNavigate() {
  Forget();
  ZYLPpdNavigateHolders& registry = ZYLPpdNavigateRegistry();
  const auto holders = registry.find(this);
  if (holders != registry.end()) {
    for (ZYLPpdNavigate* holder : holders->second) {
      // The fields are cleared directly, since Forget would erase from the set this loop is
      // walking.
      holder->_centric = nullptr;
      holder->_centricExt = nullptr;
    }
    registry.erase(holders);
  }
}

void ZYLPpdNavigate::Forget() {
  if (_centricExt) {
    ZYLPpdNavigateHolders& registry = ZYLPpdNavigateRegistry();
    const auto holders = registry.find(_centricExt);
    if (holders != registry.end()) {
      holders->second.erase(this);
      // An empty set goes at once, so the map keeps keys only for extensions that something points
      // at.
      if (holders->second.empty()) registry.erase(holders);
    }
  }
  _centric = nullptr;
  _centricExt = nullptr;
  _foreign = NULL_var;
}

ZYLBaseUnknown* ZYLPpdNavigate::ObjectOf(ZYLIPpdNavigate* iCentric) {
  return iCentric ? iCentric->GetImpl(0) : nullptr;
}

// At most one of the two references is set, because SetObjectCentric calls Forget before it stores
// either.
ZYLIPpdNavigate_var ZYLPpdNavigate::GetObjectCentric() {
  if (_foreign) return _foreign;
  return ZYLIPpdNavigate_var(_centric);
}

void ZYLPpdNavigate::SetObjectCentric(ZYLIPpdNavigate_var iCentric) {
  ZYLPpdModelerScope scope("ZYLPpdNavigate::SetObjectCentric");
  // While a foreign reference is held _centric is null, so a null argument would look unchanged;
  // the second test lets it through to clear the foreign one.
  if (iCentric.Get() == _centric && !_foreign) return;
  Forget();
  if (!iCentric) return;
  // GetImpl(1) is asked for the extension behind the interface, while GetImpl(0) is used elsewhere
  // for the model object.
  auto* extension = dynamic_cast<ZYLPpdNavigate*>(iCentric->GetImpl(1));
  if (!extension) {
    _foreign = iCentric;
    return;
  }
  _centric = iCentric.Get();
  _centricExt = extension;
  // Lets the target's destructor find this extension; without the entry _centric would dangle once
  // the target is gone.
  ZYLPpdNavigateRegistry()[extension].insert(this);
}

// Answers one text in a new list that passes to the caller, or null when the object has none of
// the three interfaces. A branch from A to B reads "A -> B".
ZYLListValZYLUnicodeString* ZYLPpdNavigate::GetIdentificators() {
  ZYLPpdModelerScope scope("ZYLPpdNavigate::GetIdentificators");
  ZYLBaseUnknown* object = GetImpl(0);
  ZYLUnicodeString text;
  if (ZYLIAECElement_var element(object); element)
    text = element->GetLabel();
  else if (ZYLIPpdNode_var node(object); node)
    text = node->GetId();
  else if (ZYLIPpdBranch_var branch(object); branch)
    text = branch->GetFromId() + ZYLUnicodeString(ZYLPpdNavigateArrow) + branch->GetToId();
  else
    return nullptr;
  auto* texts = new ZYLListValZYLUnicodeString;
  texts->Append(text);
  return texts;
}

namespace {

// Appends the members that the centric rule takes (see the header).
template <class Handler>
void ZYLPpdNavigateTake(ZYLListVal<Handler>* iMembers, const ZYLIPpdNavigate_var& iCentric, bool iSelfCentric,
                        std::unique_ptr<ZYLListValZYLBaseUnknown_var>& ioResult) {
  // Takes over the list, so it is freed on each way out.
  std::unique_ptr<ZYLListVal<Handler>> members(iMembers);
  if (!members) return;
  ZYLBaseUnknown* centric = iCentric ? iCentric->GetImpl(0) : nullptr;
  for (int i = 1; i <= members->Size(); ++i) {
    ZYLIPpdNavigate_var navigate((*members)[i].Get());
    if (!navigate) continue;
    // For an element linked to nodes N1 and N2 and centric on N1, only N1 passes; centric on
    // itself, both do.
    if (!iSelfCentric && navigate->GetImpl(0) != centric) continue;
    navigate->SetObjectCentric(iCentric);
    // Made at the first member taken, so that no members gives null and not an empty list.
    if (!ioResult) ioResult = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    ioResult->Append(ZYLBaseUnknown_var(navigate->GetImpl(0)));
  }
}

}  // namespace

ZYLListValZYLBaseUnknown_var* ZYLPpdNavigate::GetChildren() {
  ZYLPpdModelerScope scope("ZYLPpdNavigate::GetChildren");
  const ZYLIPpdNavigate_var centric = GetObjectCentric();
  const ZYLIPpdEDSAFactory_var factory = ZYLPpdNavigateFactory();
  if (!centric || !factory) return nullptr;
  ZYLIPpd3DComponent_var component(GetImpl(0));
  if (!component) return nullptr;
  // Compares the model objects and not the interface pointers.
  const bool selfCentric = centric->GetImpl(0) == GetImpl(0);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> result;
  ZYLPpdNavigateTake(component->ListNodes(factory), centric, selfCentric, result);
  ZYLPpdNavigateTake(component->ListBranches(factory), centric, selfCentric, result);
  return result.release();
}

ZYLListValZYLIPpdNavigate_var* ZYLPpdNavigate::ListRoots() {
  ZYLPpdModelerScope scope("ZYLPpdNavigate::ListRoots");
  ZYLBaseUnknown* object = GetImpl(0);
  std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components;
  if (ZYLIPpdNode_var node(object); node)
    components.reset(node->List3DComponents());
  else if (ZYLIPpdBranch_var branch(object); branch)
    components.reset(branch->List3DComponents());
  // Null means no component list at all; a list without usable members gives an empty one.
  if (!components) return nullptr;
  const ZYLIPpdNavigate_var self(object);
  auto* roots = new ZYLListValZYLIPpdNavigate_var;
  for (int i = 1; i <= components->Size(); ++i) {
    ZYLIPpdNavigate_var navigate((*components)[i].Get());
    if (!navigate) continue;
    // An extension has one centric object, so listing the roots of a second node replaces what the
    // first had set on a shared element.
    navigate->SetObjectCentric(self);
    roots->Append(navigate);
  }
  return roots;
}

ZYLPpdNavigModify::ZYLPpdNavigModify() = default;
ZYLPpdNavigModify::~ZYLPpdNavigModify() = default;

void ZYLPpdNavigModify::UpdateElem(ZYLNavigInstance* iInstance) {
  ZYLPpdModelerScope scope("ZYLPpdNavigModify::UpdateElem");
  if (!iInstance) return;
  const ZYLBaseUnknown_var& object = iInstance->GetReference();
  const char* icon = nullptr;
  if (ZYLIPpdNode_var(object.Get()))
    icon = ZYLPpdNavigateNodeIcon;
  else if (ZYLIPpdBranch_var(object.Get()))
    icon = ZYLPpdNavigateBranchIcon;
  ZYLPpdModelerTrace(2).TraPrint(1, "ZYLPpdNavigModify::UpdateElem icon %s\n", icon ? icon : "(none)");
  // The extended object here is the tree's graph node; the model feature came from the instance.
  ZYLIGraphNode_var node(GetImpl(0));
  if (!node) return;
  node->SetActivationMark(ZYLPpdNavigateNoMark);
  // Without a valid icon the node keeps the image it has, though its mark was already set.
  if (!icon || !ZYLGraphNode::isPixmapNameValid(icon)) return;
  // The node keeps its own reference on the image; ours goes at once.
  ZYLHandler<ZYLPixelImage> image(ZYLGraphNode::GetPixelImageFromFile(icon, ZYLPpdNavigateReadOnly), ZYLAdopt);
  if (image) node->SetPixelImage(image.Get());
}
