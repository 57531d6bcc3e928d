// Interfaces of the part: its feature container, the part feature, its
// tools (bodies) and the part document; the type names of the mechanical
// features.
//
// ZYLIPrtContainer (answered by the part's feature container, class
// "ZYLPrtCont"): the "MechanicalPart" feature, the geometric container
// (the factory where the part's bodies and geometry live), the B-rep
// container (the reports the part's features leave, which name its cells)
// and the scope container. Answers are not counted: they live as long as
// the container.
// ZYLIPrtPart: the part's default-value holder (a feature whose attributes
// are the part-wide defaults), its current feature and its main tool.
// ZYLIMechanicalTool: a body of the part: its features in order.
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

class ZYLIMechanicalTool {
 public:
  virtual ~ZYLIMechanicalTool() = default;
  virtual ZYLSpecObject* GetFeature() const = 0;
  virtual void AppendFeature(ZYLSpecObject* iFeature) = 0;
  virtual const std::vector<ZYLSpecObject*>& GetFeatures() const = 0;
  // The first and last features (null when none).
  virtual ZYLSpecObject* GetFirstFeature() const = 0;
  virtual ZYLSpecObject* GetLastFeature() const = 0;
};

class ZYLIPrtPart {
 public:
  virtual ~ZYLIPrtPart() = default;
  virtual ZYLSpecObject* GetDefaultValueHolder() = 0;
  virtual ZYLSpecObject* GetCurrentFeature() const = 0;
  virtual void SetCurrentFeature(ZYLSpecObject* iFeature) = 0;
  virtual ZYLIMechanicalTool* GetMainTool() = 0;
};

class ZYLIPrtContainer {
 public:
  virtual ~ZYLIPrtContainer() = default;
  virtual ZYLSpecObject* GetPart() = 0;
  virtual ZYLIPrtPart* GetPrtPart() = 0;
  virtual ZYLGeoFactory* GetGeometricContainer() = 0;
  // The same, shared: an object that removes what it made there when it
  // dies (a sketch's body) keeps the container alive until then, whatever
  // the order in which the part's features and the container go.
  virtual std::shared_ptr<ZYLGeoFactory> ShareGeometricContainer() = 0;
  virtual ZYLMfReportHistory* GetBRepContainer() = 0;
  virtual ZYLMfReportHistory* GetScopeContainer() = 0;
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
