// Interfaces of the part: its feature container, the part feature, its
// tools (bodies) and the part document; the type names of the mechanical
// features.
//
// The first three are answered through the dictionary: a query (a
// handler made on the object) answers a counted reference.
// ZYLIPrtContainer (answered by the part's feature container, class
// "ZYLPrtCont"): the "MechanicalPart" feature, the geometric container
// (the factory where the part's bodies and geometry live), the B-rep
// container (the reports the part's features leave, which name its cells)
// and the scope container. The containers and features it answers are not
// counted: they live as long as the part.
// ZYLIPrtPart (answered by the part feature): the part's default-value
// holder (a feature whose attributes are the part-wide defaults), its
// current feature and its main tool.
// ZYLIMechanicalTool (answered by the tool features): a body of the part:
// its features in order.
// ZYLIMechanicalFeature (answered by the part feature, the tools and the
// shape features): the feature's father in the part's structure.
// ZYLIPartDoc: the release of the part document's format and its level,
// answered by every part document.
#ifndef ZYLIPrtContainer_h
#define ZYLIPrtContainer_h

#include <memory>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLGeoFactory;
class ZYLMfReportHistory;
class ZYLSpecObject;

extern const char* const MfShapeFeature;
extern const char* const MfFormFeature;
extern const char* const MfContextualFeature;
extern const char* const MfInternalFeature;
extern const char* const MfPropagation;
extern const char* const MfBrep;
extern const char* const MfTool;
extern const char* const MaResultOUT;

// Answered by the tool features (of type MfTool, the part's bodies).
class ZYLIMechanicalTool : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMechanicalTool);

 public:
  virtual ZYLSpecObject* GetFeature() const = 0;
  virtual void AppendFeature(ZYLSpecObject* iFeature) = 0;
  // Puts the feature right after iAfter; at the end when iAfter is null or
  // not one of the tool's features.
  virtual void InsertFeatureAfter(ZYLSpecObject* iFeature, ZYLSpecObject* iAfter) = 0;
  // Takes the feature out of the tool's features (nothing when not there).
  virtual void RemoveFeature(ZYLSpecObject* iFeature) = 0;
  virtual const std::vector<ZYLSpecObject*>& GetFeatures() const = 0;
  // The first solid (shape) feature, and the last feature of any kind, a
  // sketch the tool lists included (null when none).
  virtual ZYLSpecObject* GetFirstFeature() const = 0;
  virtual ZYLSpecObject* GetLastFeature() const = 0;
};
ZYLDeclareHandler(ZYLIMechanicalTool);

// Answered by the part feature, the tool features, the shape features and
// the sketches.
class ZYLIMechanicalFeature : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMechanicalFeature);

 public:
  // The feature it is a component of; else, for a shape feature or a
  // sketch, the tool that lists it, for a tool, the part feature; null for
  // the part feature and a feature in no tool (not counted).
  virtual ZYLSpecObject* GetMechanicalFather() = 0;
};
ZYLDeclareHandler(ZYLIMechanicalFeature);

// Answered by the part feature (of type "MechanicalPart").
class ZYLIPrtPart : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtPart);

 public:
  virtual ZYLSpecObject* GetDefaultValueHolder() = 0;
  virtual ZYLSpecObject* GetCurrentFeature() const = 0;
  virtual void SetCurrentFeature(ZYLSpecObject* iFeature) = 0;
  // The part's main body (empty when the part has none).
  virtual ZYLIMechanicalTool_var GetMainTool() = 0;
};
ZYLDeclareHandler(ZYLIPrtPart);

// Answered by the part's feature container.
class ZYLIPrtContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtContainer);

 public:
  virtual ZYLSpecObject* GetPart() = 0;
  // The part feature seen as ZYLIPrtPart (empty without a part feature).
  virtual ZYLIPrtPart_var GetPrtPart() = 0;
  virtual ZYLGeoFactory* GetGeometricContainer() = 0;
  // The same, shared: an object that removes what it made there when it
  // dies (a sketch's body) keeps the container alive until then, whatever
  // the order in which the part's features and the container go.
  virtual std::shared_ptr<ZYLGeoFactory> ShareGeometricContainer() = 0;
  virtual ZYLMfReportHistory* GetBRepContainer() = 0;
  virtual ZYLMfReportHistory* GetScopeContainer() = 0;
};
ZYLDeclareHandler(ZYLIPrtContainer);

template <class T>
class TIEZYLIMechanicalTool : public ZYLTie<ZYLIMechanicalTool, T> {
 public:
  using ZYLTie<ZYLIMechanicalTool, T>::ZYLTie;
  ZYLSpecObject* GetFeature() const override { return this->Target()->GetFeature(); }
  void AppendFeature(ZYLSpecObject* iFeature) override { this->Target()->AppendFeature(iFeature); }
  void InsertFeatureAfter(ZYLSpecObject* iFeature, ZYLSpecObject* iAfter) override {
    this->Target()->InsertFeatureAfter(iFeature, iAfter);
  }
  void RemoveFeature(ZYLSpecObject* iFeature) override { this->Target()->RemoveFeature(iFeature); }
  const std::vector<ZYLSpecObject*>& GetFeatures() const override { return this->Target()->GetFeatures(); }
  ZYLSpecObject* GetFirstFeature() const override { return this->Target()->GetFirstFeature(); }
  ZYLSpecObject* GetLastFeature() const override { return this->Target()->GetLastFeature(); }
};

template <class T>
class TIEZYLIMechanicalFeature : public ZYLTie<ZYLIMechanicalFeature, T> {
 public:
  using ZYLTie<ZYLIMechanicalFeature, T>::ZYLTie;
  ZYLSpecObject* GetMechanicalFather() override { return this->Target()->GetMechanicalFather(); }
};

template <class T>
class TIEZYLIPrtPart : public ZYLTie<ZYLIPrtPart, T> {
 public:
  using ZYLTie<ZYLIPrtPart, T>::ZYLTie;
  ZYLSpecObject* GetDefaultValueHolder() override { return this->Target()->GetDefaultValueHolder(); }
  ZYLSpecObject* GetCurrentFeature() const override { return this->Target()->GetCurrentFeature(); }
  void SetCurrentFeature(ZYLSpecObject* iFeature) override { this->Target()->SetCurrentFeature(iFeature); }
  ZYLIMechanicalTool_var GetMainTool() override { return this->Target()->GetMainTool(); }
};

template <class T>
class TIEZYLIPrtContainer : public ZYLTie<ZYLIPrtContainer, T> {
 public:
  using ZYLTie<ZYLIPrtContainer, T>::ZYLTie;
  ZYLSpecObject* GetPart() override { return this->Target()->GetPart(); }
  ZYLIPrtPart_var GetPrtPart() override { return this->Target()->GetPrtPart(); }
  ZYLGeoFactory* GetGeometricContainer() override { return this->Target()->GetGeometricContainer(); }
  std::shared_ptr<ZYLGeoFactory> ShareGeometricContainer() override {
    return this->Target()->ShareGeometricContainer();
  }
  ZYLMfReportHistory* GetBRepContainer() override { return this->Target()->GetBRepContainer(); }
  ZYLMfReportHistory* GetScopeContainer() override { return this->Target()->GetScopeContainer(); }
};

// Answered by every part document (a document of type "ZYLPart").
class ZYLIPartDoc : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPartDoc);

 public:
  virtual void GetReleaseNumbers(int& oRelease, int& oLevel) = 0;
};
ZYLDeclareHandler(ZYLIPartDoc);

template <class T>
class TIEZYLIPartDoc : public ZYLTie<ZYLIPartDoc, T> {
 public:
  using ZYLTie<ZYLIPartDoc, T>::ZYLTie;
  void GetReleaseNumbers(int& oRelease, int& oLevel) override { this->Target()->GetReleaseNumbers(oRelease, oLevel); }
};

#endif
