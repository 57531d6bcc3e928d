// The path agent: acquires a picked path whose elements answer one of its
// element types (interface or class names; any path when it has none), that
// its filter accepts. While the filter runs, GetValue answers the
// candidate. Walking the path from the leaf up, the first element answering
// a type is the agent's element value; but a bare geometry under the
// feature whose geometry it is (a plane feature and its plane) gives that
// feature: the feature stands before its own geometry. The place where the
// pick met an element ("ZYLGraphicElementIntersection", appended below it)
// is the value only when nothing above it answers a type.
//
// Behaviour words are stored; two bits act:
// - ZYLDlgEngMultiAcquisition (0x40000): the value is the set of paths made
//   of the paths preselected when the pick comes and the picked one
//   (GetListOfValues); GetValue answers the picked path;
// - ZYLDlgEngContextualMenu (0x4000000): the agent is valued only by a
//   contextual-menu request on an accepted path, never by a plain pick.
//
// Lifetime: the agent holds its value (path or set) until
// InitializeAcquisition; what the getters answer is not counted.
#ifndef ZYLPathElementAgent_h
#define ZYLPathElementAgent_h

#include "ZYLAcquisitionAgent.h"
#include "ZYLPathElement.h"
#include "ZYLSO.h"

#include <string>
#include <vector>

class ZYLPathElementAgent : public ZYLAcquisitionAgent {
  ZYLDeclareClass;

 public:
  explicit ZYLPathElementAgent(const ZYLString& iName = ZYLString(), const char* iElementType = nullptr,
                               ZYLDlgEngBehavior iBehavior = 0, int iMode = 0);
  ~ZYLPathElementAgent() override;

  // Replaces the accepted types by this one; AddElementType adds one.
  void SetElementType(const char* iType);
  void AddElementType(const char* iType);
  const std::vector<std::string>& GetElementTypes() const { return _types; }

  // The acquired path (not counted), null while none.
  virtual ZYLPathElement* GetValue() const;
  // Sets the value (a copy of the path is kept) without valuing the agent.
  virtual void SetValue(ZYLPathElement* iPath);
  // The element of the value answering a type (not counted), null when none.
  virtual ZYLBaseUnknown* GetElementValue() const;
  // The element of any path answering a type, or null.
  ZYLBaseUnknown* GetElementValue(ZYLPathElement* iPath) const;
  // The set of paths of a multi-acquisition (not counted), null otherwise.
  ZYLSO* GetListOfValues() const { return _list.Get(); }
  const char* GetValueType() const override;
  // 1 when the path's element lies in another object's context (a path that
  // goes through more than one document root); 0 here for single-root paths.
  int ElementInContext(ZYLPathElement* iPath) const;
  // Takes the value's path out of the current editor's highlighted set.
  void RemoveFromHSO();

  int OfferObject(ZYLBaseUnknown* iObject, ZYLAcquisitionKind iKind) override;
  void InitializeAcquisition() override;

 private:
  std::vector<std::string> _types;
  ZYLHandler<ZYLSO> _list;
};

#endif
