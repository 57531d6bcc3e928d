// The live reference collections of the dress-up features (ZYLMOReferences,
// 1-based, read from the feature on every call; no copy is kept):
//   owner-bound ("ZYLNull" implementations made by an edge fillet's
//   scripting object, which keeps them): the elements and the kept edges of
//   a constant fillet, the edges and the imposed vertices of a variable
//   fillet, each with its journal; the owner cuts the link when it dies,
//   after which every call answers E_FAIL;
//   feature extensions: the elements of a chamfer ("Chamfer"), the faces
//   of a draft ("Draft"), the faces of a shell ("Shell") and of a thickness
//   ("Thickness").
// A member that does not convert into a reference is an empty entry of the
// enumeration; Item takes a position or a name; a missing list is E_FAIL
// with the outputs untouched.
#ifndef ZYLMmFilletCollections_h
#define ZYLMmFilletCollections_h

#include "ZYLLists.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLScripting.h"

#include <memory>

class ZYLMmEdgeFilletExt;

// What every collection shares: the list read anew, count, enumeration,
// lookup, name.
class ZYLMmReferenceCollection : public ZYLBaseCollection {
 public:
  ZYLMmReferenceCollection() = default;
  ~ZYLMmReferenceCollection() override = default;
  HRESULT get_Name(BSTR* oName) override;
  HRESULT get_Count(int32_t* oCount) override;
  HRESULT get__NewEnum(ZYLBaseUnknown** oEnum) override;
  virtual HRESULT Item(const VARIANT& iIndex, ZYLMOReference** oReference);
  // Members are edited through the feature's own scripting object.
  virtual HRESULT Add(ZYLMOReference* iReference);
  virtual HRESULT Remove(const VARIANT& iIndex);

 protected:
  using List = std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>;
  // The feature's current list; null when there is none.
  virtual List ReadList() = 0;
  // The members read in place, without the list: the count (kNoList when
  // there is none, kWholeList when only ReadList reads them) and the
  // member at a position within it.
  static constexpr int32_t kNoList = -1;
  static constexpr int32_t kWholeList = -2;
  virtual int32_t CountInPlace() { return kWholeList; }
  virtual ZYLISpecObject_var MemberInPlace(int32_t) { return ZYLISpecObject_var(); }
  virtual const char* Label() const = 0;
};

class ZYLMmFilletCollection : public ZYLMmReferenceCollection {
 public:
  explicit ZYLMmFilletCollection(ZYLMmEdgeFilletExt* iOwner);
  ~ZYLMmFilletCollection() override;
  // The owner dies: every later call fails.
  void ClearOwner() { _Owner = nullptr; }
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;
  HRESULT GetItem(BSTR iName, ZYLBaseDispatch** oItem) override;
  // The record naming the property that hands this collection out.
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);

 protected:
  enum class Read { Objects, KeepEdges, Vertices };
  struct Kind {
    const char* _class;
    const char* _label;
    const char* _interface;
    const char* _property;
    Read _read;
  };
  virtual const Kind& KindOf() const = 0;
  List ReadList() override;
  int32_t CountInPlace() override;
  ZYLISpecObject_var MemberInPlace(int32_t iPosition) override;
  const char* Label() const override { return KindOf()._class; }
  ZYLMmEdgeFilletExt* _Owner;
};

#define ZYL_FILLET_COLLECTION(Cls)                       \
  class Cls : public ZYLMmFilletCollection {             \
    ZYLDeclareClass;                                     \
                                                         \
   public:                                               \
    explicit Cls(ZYLMmEdgeFilletExt* iOwner);            \
    ~Cls() override;                                     \
                                                         \
   protected:                                            \
    const Kind& KindOf() const override;                 \
  }
ZYL_FILLET_COLLECTION(ZYLMmEdgesToFilletForEdgeFilletExt);
ZYL_FILLET_COLLECTION(ZYLMmElementsForEdgeFilletExt);
ZYL_FILLET_COLLECTION(ZYLMmEdgesToKeepForEdgeFilletExt);
ZYL_FILLET_COLLECTION(ZYLMmVerticesForEdgeFilletExt);
#undef ZYL_FILLET_COLLECTION

class ZYLMmElementsForChamferExt : public ZYLMmReferenceCollection {
  ZYLDeclareClass;

 public:
  ZYLMmElementsForChamferExt();
  ~ZYLMmElementsForChamferExt() override;
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;

 protected:
  List ReadList() override;
  const char* Label() const override { return "ZYLMmElementsForChamferExt"; }
};

class ZYLMmElementsForDraftExt : public ZYLMmReferenceCollection {
  ZYLDeclareClass;

 public:
  ZYLMmElementsForDraftExt();
  ~ZYLMmElementsForDraftExt() override;
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;

 protected:
  List ReadList() override;
  const char* Label() const override { return "ZYLMmElementsForDraftExt"; }
};

// The faces a shell removes or a thickness thickens, read from the
// feature's "FaceList" attribute (none: E_FAIL).
class ZYLMmFaceListCollection : public ZYLMmReferenceCollection {
 public:
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;

 protected:
  List ReadList() override;
  int32_t CountInPlace() override;
  ZYLISpecObject_var MemberInPlace(int32_t iPosition) override;
};

class ZYLMmFacesForShellExt : public ZYLMmFaceListCollection {
  ZYLDeclareClass;

 public:
  ZYLMmFacesForShellExt();
  ~ZYLMmFacesForShellExt() override;

 protected:
  const char* Label() const override { return "ZYLMmFacesForShellExt"; }
};

class ZYLMmFacesForThicknessExt : public ZYLMmFaceListCollection {
  ZYLDeclareClass;

 public:
  ZYLMmFacesForThicknessExt();
  ~ZYLMmFacesForThicknessExt() override;

 protected:
  const char* Label() const override { return "ZYLMmFacesForThicknessExt"; }
};

#endif
