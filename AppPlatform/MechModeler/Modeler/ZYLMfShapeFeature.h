// The shape features' implementation (late type MfShapeFeature and the
// types below it): a feature extension answering the mechanical modeler's
// feature interfaces from the feature's own attributes and from its part
// (the feature container, which must answer ZYLIPrtContainer for the
// answers that need bodies or scopes).
//
//   ZYLIShapeInOutAccess  the feature carrying the result: a feature of
//                         type MaResultOUT, the feature's "MaResultOUT"
//                         component, made on the first question (so written
//                         with the container and the same ever after); the
//                         feature it modifies (its "MfResultIN" value, an
//                         input of its update: updating the feature updates
//                         it first, and a change of it makes the feature
//                         out of date) and that input's result body.
//   ZYLIShapeFeatureBody  the bodies of the feature's report (GetShape),
//                         those of its input (GetBodyIN), the result stored
//                         on the feature's report (SetBodyOUT, SetShape: the
//                         report is made when the feature has none), and the
//                         shape features before and after it in its tool
//                         (GetPreviousShape, GetNextShape); the list
//                         forms: the attributes its input and output
//                         bodies go through, every shape feature before
//                         or after it. Answered by ZYLMfShapeBody
//                         (ZYLMfShapeBody.h), the base of a type's own
//                         answer to it.
//   ZYLIShapeFeatureProperties  polarity "Add" / "Remove" / "None" (its
//                         "MfPolarity" value, "None" when unset), contextual
//                         and free-form queries, no axis, no bounding plane,
//                         always patternable; its B-rep specifications are
//                         the features of its "MfBRepSpecs" list.
//   ZYLIGeometricalElement  the feature's naming scope: its report in the
//                         part's scope container (GetScope), dropped by
//                         DeleteScope; its body (GetBodyResult): the
//                         scope's result, else the feature's own result.
//   ZYLIMfGeometryAccess  its surface references (GetBReps): one B-rep
//                         access picked on the feature per face of that
//                         body, in the body's order.
//   ZYLIUpdateError       the update error of its last build (in memory).
//   ZYLIMechanicalFeature its father in the part (ZYLMfMechanicalFather).
//   ZYLIMf3DBehavior      a solid, not a surface.
//   ZYLIPrtProceduralView its place in the part's procedural view: inserted
//                         at the end of the part's main tool, numbered
//                         among the tool's features (its name's index),
//                         taking the tool's last shape feature as its input
//                         and becoming the part's current feature; removed
//                         from the tool again (the current feature goes
//                         back to the tool's last one).
//   ZYLIDescendants       its aggregated children, kept in the feature's
//                         "MfDescendants" list, so they are written with the
//                         feature container and read back with it.
//
// The attributes are declared on the MfShapeFeature startup by
// ZYLMfMakeStartUps; a shape type read from a container made before them
// gets them on its first write.
// Lifetime: made by the dictionary on the first query, dies with the feature.
// Failures: none raised; a feature outside a part answers no body and no
// scope (null lists, null scope).
#ifndef ZYLMfShapeFeature_h
#define ZYLMfShapeFeature_h

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZYLIDescendants.h"
#include "ZYLIMf3DBehavior.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLSpecObjectExt.h"

class ZYLBody;
class ZYLGeometry;
class ZYLMfProcReport;
class ZYLISpecAttribute;
class ZYLSpecAttribute;

// Names of the shape features' attributes (and MaResultOUT, a component).
extern const char* const ZYLMfResultINAttribute;     // tk_specobject, sp_IN
extern const char* const ZYLMfPolarityAttribute;     // tk_string
extern const char* const ZYLMfDescendantsAttribute;  // list of tk_specobject
extern const char* const ZYLMfBRepSpecsAttribute;    // list of tk_specobject

// The aggregated children of a feature, kept in its "MfDescendants" list
// (declared on the feature when its type lacks it): what the shape
// features' ZYLIDescendants does, for other extensions to answer it alike.
// Insert keeps a child once (position 0 or out of range: at the end);
// List keeps those answering iInterfaceName (all for null); Remove answers
// 1 when the child was there.
void ZYLMfInsertDescendant(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iChild, int iPosition);
void ZYLMfListDescendants(ZYLSpecObject* iFeature, const char* iInterfaceName,
                          ZYLListVal<ZYLISpecObject_var>& oChildren);
int ZYLMfRemoveDescendant(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iChild);
// Appends to the feature's descendants a child that none of its lists can
// hold yet (a feature just made), without the search Insert makes.
void ZYLMfAppendNewDescendant(ZYLSpecObject* iFeature, ZYLSpecObject* iChild);
// The stamp of the feature's own descendants list: it moves with every
// change of the list (0 when the feature has none).
int32_t ZYLMfDescendantsStamp(ZYLSpecObject* iFeature);
// The feature's father in its part's structure (ZYLIMechanicalFeature):
// the feature it is a component of; else the part feature for a tool, the
// tool that lists it for another feature; null for the part feature, a
// feature in no tool and a feature outside a part.
ZYLSpecObject* ZYLMfMechanicalFather(ZYLSpecObject* iFeature);

// Polarities.
extern const char* const ZYLMfPolarityAdd;
extern const char* const ZYLMfPolarityRemove;
extern const char* const PrtNone;

// Lists of bodies or geometry the caller owns.
using ZYLMfGeometryList = std::vector<ZYLGeometry*>;

// The bodies of the feature's report of that class ("ZYLBody"; null: every
// one): a new list, null when the feature has no result (or no part).
std::unique_ptr<ZYLMfGeometryList> ZYLMfShapesOf(ZYLSpecObject* iFeature, const char* iClassName);
// Appends the feature's attribute of that name (its ZYLISpecAttribute, as
// the body access's attribute lists hold them) when it is declared.
void ZYLMfAppendAttribute(ZYLSpecObject* iFeature, const char* iName, ZYLListValZYLBaseUnknown_var& oAttributes);

class ZYLIShapeInOutAccess : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIShapeInOutAccess);

 public:
  // The feature that carries the feature's result (its MaResultOUT
  // component, made when missing): E_FAIL outside a container that has
  // the MaResultOUT startup.
  virtual HRESULT GetResultOUT(ZYLISpecObject_var& oResult) = 0;
  // The feature whose result this one modifies (empty for the first of its body).
  virtual HRESULT GetInputFeature(ZYLISpecObject_var& oInput) = 0;
  virtual HRESULT SetInputFeature(const ZYLISpecObject_var& iInput) = 0;
  // The input feature's result body (null when none).
  virtual HRESULT GetBodyIN(ZYLBody*& oBody) = 0;
};
ZYLDeclareHandler(ZYLIShapeInOutAccess);

class ZYLIShapeFeatureBody : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIShapeFeatureBody);

 public:
  // The feature's shapes of that class ("ZYLBody"; null: every one): a new
  // list, null when the feature has no result.
  virtual std::unique_ptr<ZYLMfGeometryList> GetShape(const char* iClassName) = 0;
  // The same for the input feature's result.
  virtual std::unique_ptr<ZYLMfGeometryList> GetBodyIN(const char* iClassName) = 0;
  // Makes the body (null: none) the feature's result, stored on the
  // feature's report in the part's B-rep container (a report with no
  // operands and the key MfKeyNone is made when the feature has none yet).
  // E_FAIL outside a part. SetShape does the same for the builds that store
  // their result as the feature's shape.
  virtual HRESULT SetBodyOUT(ZYLBody* iBody) = 0;
  virtual HRESULT SetShape(ZYLBody* iBody) = 0;
  // The shape feature before / after this one in its tool (empty for the
  // first / the last; a feature not yet in the tool follows all of its
  // features).
  virtual ZYLISpecObject_var GetPreviousShape() = 0;
  virtual ZYLISpecObject_var GetNextShape() = 0;
  // The feature carrying its result (as ZYLIShapeInOutAccess answers it).
  virtual HRESULT GetResultOUT(ZYLISpecObject_var& oResult) = 0;
  // Appends the attributes its output body goes through (ZYLISpecAttribute
  // handles): its "MaResultOUT" when declared.
  virtual HRESULT GetBodyOUTAttributes(ZYLListValZYLBaseUnknown_var& oAttributes) = 0;
  // Its result body (null when none).
  virtual ZYLBody* GetBodyOUT() = 0;
  // The list forms of SetBodyOUT and SetShape: the list's one body (an
  // empty list: none). A report keeps one result: E_INVALIDARG for more
  // than one body or an entry that is not a body, nothing changed.
  virtual HRESULT SetBodyOUT(const ZYLMfGeometryList& iBodies) = 0;
  virtual HRESULT SetShape(const ZYLMfGeometryList& iBodies) = 0;
  // Its input: the feature given (empty: none); or the feature the given
  // feature attribute holds (E_FAIL when it holds none).
  virtual HRESULT SetBodyIN(const ZYLISpecObject_var& iFeature) = 0;
  virtual HRESULT SetBodyIN(ZYLISpecAttribute* iAttribute) = 0;
  // Appends the attributes its input bodies come through (ZYLISpecAttribute
  // handles): its "MfResultIN" when declared. Types reading more bodies
  // than their input append their own.
  virtual HRESULT GetBodyINAttributes(ZYLListValZYLBaseUnknown_var& oAttributes) = 0;
  // Appends the shape features before / after it in its tool, in the
  // tool's order (a feature not yet in the tool follows all of them).
  virtual void ListPreviousShapeFeatures(ZYLListVal<ZYLISpecObject_var>& oFeatures) = 0;
  virtual void ListNextShapeFeatures(ZYLListVal<ZYLISpecObject_var>& oFeatures) = 0;
};
ZYLDeclareHandler(ZYLIShapeFeatureBody);

class ZYLIPrtProceduralView : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtProceduralView);

 public:
  // The feature goes after iAfter, else after the part's current feature,
  // in the body that lists it (see ZYLMfInsertInProceduralView). E_FAIL
  // outside a part with a main tool.
  virtual HRESULT InsertInProceduralView(const ZYLISpecObject_var& iAfter) = 0;
  virtual HRESULT RemoveFromProceduralView() = 0;
};
ZYLDeclareHandler(ZYLIPrtProceduralView);
// A shape feature's insertion in its part's procedural view (what its
// ZYLIPrtProceduralView does): right after iAfter, else after the part's
// current feature, in the body that lists that feature; at the end of a
// body given or current; at the end of the main body when neither is in a
// body. Its input is the nearest shape feature before it in that body; the
// first shape feature after it that read that input reads the new feature
// instead. It is numbered among the part's features (the main body's
// table: one name in the whole part, whichever body lists it) and made
// current. E_FAIL outside a part with a main tool. For a feature type
// whose own procedural view adds steps of its own.
HRESULT ZYLMfInsertInProceduralView(ZYLSpecObject* iFeature, ZYLSpecObject* iAfter = nullptr);
// The body (tool feature) that lists the feature: the one it is numbered
// in, else the main body, else any body of the part (a feature moved from
// body to body); null when none lists it.
ZYLSpecObject* ZYLMfListingTool(ZYLSpecObject* iFeature);
// Its removal from the body that lists it (that body's last feature made
// current when it was).
HRESULT ZYLMfRemoveFromProceduralView(ZYLSpecObject* iFeature);
// The name the part's reports and scopes know the feature by (its numbered
// name, "Pad.1"); empty for null.
std::string ZYLMfShapeFeatureName(ZYLSpecObject* iFeature);

class ZYLIShapeFeatureProperties : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIShapeFeatureProperties);

 public:
  virtual int IsAContextualFeature() = 0;
  virtual int IsAFreeFormFeature() = 0;
  virtual ZYLUnicodeString GetPolarity() = 0;
  virtual void SetPolarity(const ZYLUnicodeString& iPolarity) = 0;
  // Appends the feature's favourite sketches (none) and B-rep specifications.
  virtual void GiveMeYourFavoriteSketches(ZYLListVal<ZYLISpecObject_var>& oSketches) = 0;
  virtual void GiveMeYourBRepSpecifications(ZYLListVal<ZYLISpecObject_var>& oSpecifications) = 0;
  virtual int HasAnAxis(const ZYLISpecObject_var& iObject) = 0;
  virtual int HasAnAxis() = 0;
  virtual ZYLISpecObject_var GetBoundingPlane() = 0;
  virtual int CanBePatterned() = 0;
};
ZYLDeclareHandler(ZYLIShapeFeatureProperties);

class ZYLIGeometricalElement : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGeometricalElement);

 public:
  // The feature's naming scope (null when none).
  virtual ZYLMfProcReport* GetScope() = 0;
  // Forgets it.
  virtual void DeleteScope() = 0;
  // Its scope's result body, else its own result body (null when none).
  virtual ZYLBody* GetBodyResult() = 0;
};
ZYLDeclareHandler(ZYLIGeometricalElement);

class ZYLIMfGeometryAccess : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfGeometryAccess);

 public:
  // Appends its surface references (counted B-rep accesses answering
  // ZYLIRSur), one per face of its body: E_FAIL when it has no body.
  virtual HRESULT GetBReps(ZYLListValZYLBaseUnknown_var& oReferences) = 0;
};
ZYLDeclareHandler(ZYLIMfGeometryAccess);

template <class T>
class TIEZYLIPrtProceduralView : public ZYLTie<ZYLIPrtProceduralView, T> {
 public:
  using ZYLTie<ZYLIPrtProceduralView, T>::ZYLTie;
  HRESULT InsertInProceduralView(const ZYLISpecObject_var& iAfter) override {
    return this->Target()->InsertInProceduralView(iAfter);
  }
  HRESULT RemoveFromProceduralView() override { return this->Target()->RemoveFromProceduralView(); }
};

// Forwarders of the four interfaces.
template <class T>
class TIEZYLIShapeInOutAccess : public ZYLTie<ZYLIShapeInOutAccess, T> {
 public:
  using ZYLTie<ZYLIShapeInOutAccess, T>::ZYLTie;
  HRESULT GetResultOUT(ZYLISpecObject_var& oResult) override { return this->Target()->GetResultOUT(oResult); }
  HRESULT GetInputFeature(ZYLISpecObject_var& oInput) override { return this->Target()->GetInputFeature(oInput); }
  HRESULT SetInputFeature(const ZYLISpecObject_var& iInput) override {
    return this->Target()->SetInputFeature(iInput);
  }
  HRESULT GetBodyIN(ZYLBody*& oBody) override { return this->Target()->GetBodyIN(oBody); }
};

template <class T>
class TIEZYLIShapeFeatureBody : public ZYLTie<ZYLIShapeFeatureBody, T> {
 public:
  using ZYLTie<ZYLIShapeFeatureBody, T>::ZYLTie;
  std::unique_ptr<ZYLMfGeometryList> GetShape(const char* iClassName) override {
    return this->Target()->GetShape(iClassName);
  }
  std::unique_ptr<ZYLMfGeometryList> GetBodyIN(const char* iClassName) override {
    return this->Target()->GetBodyIN(iClassName);
  }
  HRESULT SetBodyOUT(ZYLBody* iBody) override { return this->Target()->SetBodyOUT(iBody); }
  HRESULT SetShape(ZYLBody* iBody) override { return this->Target()->SetShape(iBody); }
  ZYLISpecObject_var GetPreviousShape() override { return this->Target()->GetPreviousShape(); }
  ZYLISpecObject_var GetNextShape() override { return this->Target()->GetNextShape(); }
  HRESULT GetResultOUT(ZYLISpecObject_var& oResult) override { return this->Target()->GetResultOUT(oResult); }
  HRESULT GetBodyOUTAttributes(ZYLListValZYLBaseUnknown_var& oAttributes) override {
    return this->Target()->GetBodyOUTAttributes(oAttributes);
  }
  ZYLBody* GetBodyOUT() override { return this->Target()->GetBodyOUT(); }
  HRESULT SetBodyOUT(const ZYLMfGeometryList& iBodies) override { return this->Target()->SetBodyOUT(iBodies); }
  HRESULT SetShape(const ZYLMfGeometryList& iBodies) override { return this->Target()->SetShape(iBodies); }
  HRESULT SetBodyIN(const ZYLISpecObject_var& iFeature) override { return this->Target()->SetBodyIN(iFeature); }
  HRESULT SetBodyIN(ZYLISpecAttribute* iAttribute) override { return this->Target()->SetBodyIN(iAttribute); }
  HRESULT GetBodyINAttributes(ZYLListValZYLBaseUnknown_var& oAttributes) override {
    return this->Target()->GetBodyINAttributes(oAttributes);
  }
  void ListPreviousShapeFeatures(ZYLListVal<ZYLISpecObject_var>& oFeatures) override {
    this->Target()->ListPreviousShapeFeatures(oFeatures);
  }
  void ListNextShapeFeatures(ZYLListVal<ZYLISpecObject_var>& oFeatures) override {
    this->Target()->ListNextShapeFeatures(oFeatures);
  }
};

template <class T>
class TIEZYLIShapeFeatureProperties : public ZYLTie<ZYLIShapeFeatureProperties, T> {
 public:
  using ZYLTie<ZYLIShapeFeatureProperties, T>::ZYLTie;
  int IsAContextualFeature() override { return this->Target()->IsAContextualFeature(); }
  int IsAFreeFormFeature() override { return this->Target()->IsAFreeFormFeature(); }
  ZYLUnicodeString GetPolarity() override { return this->Target()->GetPolarity(); }
  void SetPolarity(const ZYLUnicodeString& iPolarity) override { this->Target()->SetPolarity(iPolarity); }
  void GiveMeYourFavoriteSketches(ZYLListVal<ZYLISpecObject_var>& oSketches) override {
    this->Target()->GiveMeYourFavoriteSketches(oSketches);
  }
  void GiveMeYourBRepSpecifications(ZYLListVal<ZYLISpecObject_var>& oSpecifications) override {
    this->Target()->GiveMeYourBRepSpecifications(oSpecifications);
  }
  int HasAnAxis(const ZYLISpecObject_var& iObject) override { return this->Target()->HasAnAxis(iObject); }
  int HasAnAxis() override { return this->Target()->HasAnAxis(); }
  ZYLISpecObject_var GetBoundingPlane() override { return this->Target()->GetBoundingPlane(); }
  int CanBePatterned() override { return this->Target()->CanBePatterned(); }
};

template <class T>
class TIEZYLIGeometricalElement : public ZYLTie<ZYLIGeometricalElement, T> {
 public:
  using ZYLTie<ZYLIGeometricalElement, T>::ZYLTie;
  ZYLMfProcReport* GetScope() override { return this->Target()->GetScope(); }
  void DeleteScope() override { this->Target()->DeleteScope(); }
  ZYLBody* GetBodyResult() override { return this->Target()->GetBodyResult(); }
};

template <class T>
class TIEZYLIMfGeometryAccess : public ZYLTie<ZYLIMfGeometryAccess, T> {
 public:
  using ZYLTie<ZYLIMfGeometryAccess, T>::ZYLTie;
  HRESULT GetBReps(ZYLListValZYLBaseUnknown_var& oReferences) override {
    return this->Target()->GetBReps(oReferences);
  }
};

class ZYLMfShapeFeature : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLMfShapeFeature();
  ~ZYLMfShapeFeature() override;

  // ZYLIShapeInOutAccess
  HRESULT GetResultOUT(ZYLISpecObject_var& oResult);
  HRESULT GetInputFeature(ZYLISpecObject_var& oInput);
  HRESULT SetInputFeature(const ZYLISpecObject_var& iInput);
  HRESULT GetBodyIN(ZYLBody*& oBody);
  // ZYLIMechanicalFeature
  ZYLSpecObject* GetMechanicalFather() { return ZYLMfMechanicalFather(GetSpecObject()); }
  // ZYLIShapeFeatureProperties
  int IsAContextualFeature();
  int IsAFreeFormFeature() { return 0; }
  ZYLUnicodeString GetPolarity();
  void SetPolarity(const ZYLUnicodeString& iPolarity);
  void GiveMeYourFavoriteSketches(ZYLListVal<ZYLISpecObject_var>&) {}
  void GiveMeYourBRepSpecifications(ZYLListVal<ZYLISpecObject_var>& oSpecifications);
  int HasAnAxis(const ZYLISpecObject_var&) { return 0; }
  int HasAnAxis() { return 0; }
  ZYLISpecObject_var GetBoundingPlane() { return ZYLISpecObject_var(); }
  int CanBePatterned() { return 1; }
  // ZYLIMf3DBehavior: a solid, not a surface.
  HRESULT IsASolid() { return S_OK; }
  HRESULT IsASurface() { return E_FAIL; }
  // ZYLIGeometricalElement
  ZYLMfProcReport* GetScope();
  void DeleteScope();
  ZYLBody* GetBodyResult();
  // ZYLIMfGeometryAccess
  HRESULT GetBReps(ZYLListValZYLBaseUnknown_var& oReferences);
  // ZYLIPrtProceduralView
  HRESULT InsertInProceduralView(const ZYLISpecObject_var& iAfter);
  HRESULT RemoveFromProceduralView();
  // ZYLIDescendants
  void AddChild(const ZYLISpecObject_var& iChild);
  void InsertChild(const ZYLISpecObject_var& iChild, int iPosition);
  void ListChildren(const char* iInterfaceName, ZYLListVal<ZYLISpecObject_var>& oChildren);
  int RemoveChild(const ZYLISpecObject_var& iChild);
  // Its bodies (GetShape) of that class, as the feature's implementation values.
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override;
  // ZYLIUpdateError
  void SetUpdateError(ZYLMfErrUpdate* iError) { _updateError.SetUpdateError(iError, GetSpecObject()); }
  ZYLMfErrUpdate* GetUpdateError() const { return _updateError.GetUpdateError(); }
  void UnsetUpdateError() { _updateError.UnsetUpdateError(); }
  // The form step's error is the update error.
  void SetFormUpdateError(ZYLMfErrUpdate* iError) { SetUpdateError(iError); }
  void UnsetFormUpdateError() { UnsetUpdateError(); }
  int TestFormUpdateError() { return 0; }
  ZYLUnicodeString GetFullDiagnostic() const { return _updateError.GetFullDiagnostic(); }
  int TestExistingUpdateError() const { return _updateError.GetUpdateError() ? 1 : 0; }
  void BuildErrorRep() {}
  void UnreferenceErrorRep() {}
  // The shape implementation made for a feature (null when it has none):
  // the holder of its update error, which ZYLMfUpdateError answers over.
  static ZYLMfShapeFeature* Of(ZYLBaseUnknown* iFeature);
  ZYLMfUpdateErrorHolder& UpdateErrorHolder() { return _updateError; }

 private:
  ZYLIPrtContainer_var Part() const;
  // The key of one of the shape attributes, declared on the feature itself
  // when its type lacks it (iDeclare), else null.
  ZYLSpecAttribute* Key(const char* iName, int iDeclare);

  ZYLMfUpdateErrorHolder _updateError;
};

#endif
