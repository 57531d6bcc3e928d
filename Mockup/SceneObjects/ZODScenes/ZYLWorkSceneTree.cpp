/*
 * Gives a work scene a tree of its own, which ZYLWorkSceneSearch also walks. ZYLIWorkSceneNavigate
 * leads from the scene to its root product, and from there ZYLWorkSceneProductNavigate lists an
 * assembly's children as its base class does, less the hidden kinds. The other extensions serve
 * the scene's entry in the tree: its text, its icon and active mark, and the names of its property
 * editors. The lists the scene's methods return by pointer are made anew for each call and belong
 * to the caller.
 */
#include "ZYLWorkSceneTree.h"

#include "ZYLApplicationFrame.h"
#include "ZYLIGraphInterfaces.h"
#include "ZYLIPrdNavigate.h"
#include "ZYLISpecObject.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLNavigInstance.h"
#include "ZYLPathElement.h"

ZYLDefineInterface(ZYLIWorkSceneNavigate,
                   {0x7c3e91a4, 0x2d17, 0x4b8e, {0x9f, 0x42, 0x1a, 0x6c, 0x30, 0x8d, 0x25, 0x04}});

ZYLImplementClass(ZYLWorkSceneNavigate, ZYLBaseUnknown, ZYLDataExtension, "ZYLWorkSceneFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLIWorkSceneNavigate, ZYLWorkSceneNavigate);
ZYLImplementClass(ZYLWorkSceneNavigation, ZYLBaseUnknown, ZYLDataExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLINavigateObject, ZYLWorkSceneNavigation);
ZYLBindInterface(ZYLIPrdNavigateObject, ZYLWorkSceneNavigation);
ZYLImplementClass(ZYLWorkSceneProductNavigate, ZYLNavigAsmPartStruct, ZYLDataExtension, "ASMPRODUCT",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIWorkSceneNavigate, ZYLWorkSceneProductNavigate);
ZYLImplementClass(ZYLWorkSceneNode, ZYLNodeExtension, ZYLDataExtension, "ZYLWorkSceneFeat_node",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLINavigModify, ZYLWorkSceneNode);
ZYLBindInterface(ZYLINavigElement, ZYLWorkSceneNode);
ZYLImplementClass(ZYLWorkSceneRootProperties, ZYLBaseUnknown, ZYLCodeExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIRootProperties, ZYLWorkSceneRootProperties);

namespace {

// The children a shown scene leaves out of its products.
constexpr const char* kWorkSceneTreeHidden[] = {"PrdConnectionsContainer", "RelationSet"};
constexpr const char* kWorkSceneTreeEditors[] = {"ZYLFeatPropEditor", "ZYLGraphicPropertiesEditor"};

// The list holds exactly one text, an empty one when the object is no feature.
ZYLListValZYLUnicodeString* WorkSceneTreeName(ZYLBaseUnknown* iScene) {
  auto* texts = new ZYLListValZYLUnicodeString();
  ZYLISpecObject_var feature(iScene);
  texts->Append(feature ? feature->GetDisplayName() : ZYLUnicodeString());
  return texts;
}

}  // namespace

ZYLListValZYLUnicodeString* ZYLWorkSceneNavigate::GetIdentificators() { return WorkSceneTreeName(GetImpl(0)); }

ZYLListValZYLBaseUnknown_var* ZYLWorkSceneNavigate::GetChildren() {
  auto* children = new ZYLListValZYLBaseUnknown_var();
  ZYLIWorkScene_var scene(GetImpl(0));
  ZYLILinkableObject_var root = scene ? scene->GetSceneRoot() : ZYLILinkableObject_var();
  // The list has one entry even when the scene has no root or the root does not answer the
  // interface; that entry is then null, and a caller has to check it, as
  // ZYLWorkSceneSearch::Analyse does.
  children->Append(ZYLBaseUnknown_var(ZYLIWorkSceneNavigate_var(root.Get()).Get()));
  return children;
}

ZYLListValZYLUnicodeString* ZYLWorkSceneNavigation::GetIdentificators() { return WorkSceneTreeName(GetImpl(0)); }

ZYLListValZYLBaseUnknown_var* ZYLWorkSceneProductNavigate::GetChildren() {
  ZYLListValZYLBaseUnknown_var* children = ZYLNavigAsmPartStruct::GetChildren();
  if (!children) return nullptr;
  // Walked from the end because a removal shifts the later positions down: taking out 3 of 5 moves
  // only 4 and 5, which were already seen. Null entries stay in the list.
  for (int i = children->Size(); i >= 1; --i) {
    ZYLBaseUnknown* impl = (*children)[i] ? (*children)[i]->GetImpl(0) : nullptr;
    if (!impl) continue;
    for (const char* hidden : kWorkSceneTreeHidden)
      if (impl->IsAKindOf(hidden)) {
        // One removal per position: without the break, a second match would take out the child
        // that moved into this place.
        children->RemovePosition(i);
        break;
      }
  }
  return children;
}

ZYLWorkSceneNode::ZYLWorkSceneNode() = default;
ZYLWorkSceneNode::~ZYLWorkSceneNode() = default;

void ZYLWorkSceneNode::UpdateElem(ZYLNavigInstance* iInstance) {
  if (!iInstance) return;
  ZYLIGraphNode_var node(static_cast<ZYLBaseUnknown*>(GetImpl(0)));
  if (!node) return;
  // Cleared first, so that the early returns below leave the node unmarked.
  node->SetActivationMark(0);
  node->SetIconName(ZYLUnicodeString(kIconName));
  ZYLIWorkScene_var scene(iInstance->GetReference().Get());
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return;
  ZYLPathElement active(editor->GetUIActiveObject());
  ZYLBaseUnknown_var activeScene(active.SearchObject("ZYLIWorkScene"), ZYLAdopt);
  if (!activeScene) return;
  const bool same = scene && scene->IsEqual(activeScene.Get());
  if (!same) {
    if (node->GetActivationMark() != 0) node->SetActivationMark(0);
    return;
  }
  ZYLBaseUnknown_var activated(active.SearchObject("ZYLIUIActivate"), ZYLAdopt);
  // Belonging to the active scene is not enough: the object found for ZYLIUIActivate must itself
  // be a scene, so the mark stays off while that object is something else.
  if (activated && ZYLIWorkScene_var(activated.Get()) && node->GetActivationMark() == 0) {
    node->SetActivationMark(1);
    node->SetActivationValue(kActiveValue);
  }
}

ZYLListValZYLString ZYLWorkSceneRootProperties::GetListOfEditors() {
  ZYLListValZYLString editors;
  for (const char* editor : kWorkSceneTreeEditors) editors.Append(ZYLString(editor));
  return editors;
}
