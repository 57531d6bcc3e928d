// A composite feature: a feature that keeps its components, in order, in the
// list attribute "_Components_" (features, empty type name, quality
// neutral), under the composition rules of its properties.
//
// Layout: the feature, the components key (counted; instances without one
// use their startup's) and the composition properties (owned). A composite
// type without supertype gets a metaclass derived from "ZYLSpecComposite",
// so that its late type is a kind of it. Instances receive a copy of their
// startup's properties (none when the startup has none: such a composite
// then refuses composites as components).
//
// Children are read and changed through the feature's list operations on the
// components key, so every change is recorded for undo. Removing a child
// also unregisters this composite as the child's father. Failures: statuses
// and 0 results; the error line of SetCurrentPosition goes to "SpecError".
#ifndef ZYLSpecComposite_h
#define ZYLSpecComposite_h

#include "ZYLIComposite.h"
#include "ZYLSpecObject.h"

class ZYLCompositeProperties;
class ZYLIContainer;

class ZYLSpecComposite : public ZYLSpecObject {
  ZYLDeclareLateTypedClass;

 public:
  static ZYLSpecComposite* CreateStartUp(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                         ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType = nullptr);

  ZYLSpecObject* Instanciate(const ZYLUnicodeString& iName = ZYLUnicodeString(),
                             ZYLFeatContainer* iContainer = nullptr, int iDocToSave = 0) override;
  void PhysicalRemove(int iFlag = 0) override;

  // Takes ownership of iProperties (the previous ones are deleted).
  void SetCompositeDatas(ZYLCompositeProperties* iProperties);
  ZYLCompositeProperties* GetCompositeProperties() const { return _properties; }

  // 0 on success.
  int AppendChild(ZYLIComponent* iChild);
  int InsertChildAt(ZYLIComponent* iChild, int iPosition);
  void SetCurrentPosition(int iPosition);
  // 0 when absent.
  int GetChildPosition(ZYLIComponent* iChild);
  int GetNumberOfChildren();
  // Moving children is not offered: 0.
  int ChangeChildPosition(ZYLIComponent*, int) { return 0; }
  // Removes the child at the position and unregisters this composite as its
  // father: S_OK, E_FAIL when there is no child there.
  HRESULT RemoveChildAt(int iPosition);
  // The child at the position (a new reference), or null.
  ZYLIComponent* GetChildAt(int iPosition);
  // A new list of the children (one reference each), or null when there
  // are none.
  ZYLListPtrZYLIComponent* GetDirectChildren();

  ZYLSpecAttribute* GetComponentsKey() const;

  // For the stream reader: an empty composite numbered iNumber in the
  // container (whose table holds that slot), with default composition
  // properties (they are not stored), completed like any feature read. The
  // container holds it.
  static ZYLSpecComposite* CreateForLoad(ZYLFeatContainer* iContainer, int32_t iNumber);

 protected:
  ZYLSpecComposite(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType, ZYLFeatContainer* iContainer,
                   ZYLSpecObject* iSuperType, ZYLSpecObject* iStartUp, ZYLSpecObject* iReference);
  ~ZYLSpecComposite() override;
  ZYLSpecComposite(ZYLFeatContainer* iContainer, int32_t iNumber);

 private:
  void DeriveMetaObject();

  ZYLSpecAttribute* _componentsKey = nullptr;  // counted
  ZYLCompositeProperties* _properties = nullptr;  // owned
};

// Creates a composite type with a copy of the given rules and answers its
// interface iIID into oPtr. E_FAIL (and a "SpecError" warning) when the
// supertype name names no startup of the container or no composite type.
HRESULT ZYLCreateCompositeSU(const ZYLCompositeProperties* iProperties, const ZYLUnicodeString& iName,
                             const ZYLUnicodeString& iType, const ZYLUnicodeString& iSuperType,
                             ZYLFeatContainer* iContainer, const IID& iIID, void** oPtr);

#endif
