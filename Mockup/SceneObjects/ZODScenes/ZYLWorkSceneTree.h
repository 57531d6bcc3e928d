// Work scenes in the feature tree.
//
// - ZYLIWorkSceneNavigate: the tree walked while a scene is shown. On a
//   scene (ZYLWorkSceneNavigate): its display name, and one child, its root
//   as ZYLIWorkSceneNavigate (an empty handler without root or when the
//   root does not answer it). On a product (ZYLWorkSceneProductNavigate):
//   the product tree's texts and children, less the children that are
//   connection containers ("PrdConnectionsContainer") or relation sets
//   ("RelationSet").
// - ZYLWorkSceneNavigation (ZYLINavigateObject, ZYLIPrdNavigateObject): in
//   the ordinary trees a scene is a leaf named by its display name.
// - ZYLWorkSceneNode (late type ZYLWorkSceneFeat_node): the icon
//   "I_ReferenceScreen"; the activation mark (1, value 245) while the
//   current editor's UI-active path holds this very scene and its
//   UI-activated object is a work scene; cleared otherwise.
// - ZYLWorkSceneRootProperties (ZYLIRootProperties): the editors
//   "ZYLFeatPropEditor" and "ZYLGraphicPropertiesEditor".
//
// Lifetime: extensions made by the dictionary, gone with their object,
// holding no data; every list handed out is new and the caller's.
#ifndef ZYLWorkSceneTree_h
#define ZYLWorkSceneTree_h

#include "ZYLIRootProperties.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLNodeExtension.h"
#include "ZYLProduct.h"

// The operations below, in this order, are the interface's slots (those of
// ZYLINavigateObject).
class ZYLIWorkSceneNavigate : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIWorkSceneNavigate);

 public:
  virtual ZYLListValZYLUnicodeString* GetIdentificators() = 0;
  virtual ZYLListValZYLBaseUnknown_var* GetChildren() = 0;
};
ZYLDeclareHandler(ZYLIWorkSceneNavigate);
template <class T>
class TIEZYLIWorkSceneNavigate : public ZYLTie<ZYLIWorkSceneNavigate, T> {
 public:
  using ZYLTie<ZYLIWorkSceneNavigate, T>::ZYLTie;
  ZYLListValZYLUnicodeString* GetIdentificators() override { return this->Target()->GetIdentificators(); }
  ZYLListValZYLBaseUnknown_var* GetChildren() override { return this->Target()->GetChildren(); }
};

class ZYLWorkSceneNavigate : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren();
};

class ZYLWorkSceneNavigation : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren() { return nullptr; }
};

class ZYLWorkSceneProductNavigate : public ZYLNavigAsmPartStruct {
  ZYLDeclareClass;

 public:
  ZYLListValZYLBaseUnknown_var* GetChildren() override;
};

class ZYLWorkSceneNode : public ZYLNodeExtension {
  ZYLDeclareClass;

 public:
  static constexpr const char* kIconName = "I_ReferenceScreen";
  static constexpr int kActiveValue = 245;
  ZYLWorkSceneNode();
  ~ZYLWorkSceneNode() override;
  void UpdateElem(ZYLNavigInstance* iInstance) override;
};

class ZYLWorkSceneRootProperties : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLString GetListOfEditors();
  void EndEdition() {}
};

#endif
