// The interfaces of the plant application's elements (conduits, trays,
// equipment). Lists answered as pointers are new lists the caller deletes,
// or null when there is nothing to list; handlers are empty when there is
// no such object. Lengths are in millimetres. Nothing here raises.
#ifndef ZYLIAECElement_h
#define ZYLIAECElement_h

#include "CORBAAny.h"
#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

// What a class's lists cover.
enum ZYLAECUsage { ZYLAECUsageAll = 0, ZYLAECUsageUser = 1 };

class ZYLIAECClass;
class ZYLIAECProperty;
class ZYLIAECConnector;
class ZYLIAECConnectable;
ZYLDeclareHandler(ZYLIAECClass);
ZYLDeclareHandler(ZYLIAECProperty);
ZYLDeclareHandler(ZYLIAECConnector);
ZYLDeclareHandler(ZYLIAECConnectable);
using ZYLListValZYLIAECClass_var = ZYLListVal<ZYLIAECClass_var>;
using ZYLListValZYLIAECProperty_var = ZYLListVal<ZYLIAECProperty_var>;
using ZYLListValZYLIAECConnector_var = ZYLListVal<ZYLIAECConnector_var>;
using ZYLListValZYLIAECConnectable_var = ZYLListVal<ZYLIAECConnectable_var>;

// An element: its label, its class and its properties.
class ZYLIAECElement : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECElement);

 public:
  virtual ZYLIAECClass_var GetClass() = 0;
  virtual ZYLUnicodeString GetLabel() = 0;
  virtual ZYLListValZYLIAECProperty_var* ListProperties() = 0;
};
ZYLDeclareHandler(ZYLIAECElement);

// The class of an element; GetKeyNameInChar answers text the class keeps.
class ZYLIAECClass : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECClass);

 public:
  virtual ZYLUnicodeString GetUserName() = 0;
  virtual ZYLIAECClass_var GetSuperClass() = 0;
  virtual ZYLListValZYLIAECClass_var* ListSubClasses(ZYLAECUsage iUsage) = 0;
  virtual int IsSubClassOf(ZYLIAECClass_var iClass) = 0;
  virtual int GetColor() = 0;
  virtual ZYLListValZYLIAECProperty_var* ListPropertiesBT(ZYLAECUsage iUsage) = 0;
  virtual ZYLUnicodeString GetKeyName() = 0;
  virtual const char* GetKeyNameInChar() = 0;
  virtual ZYLUnicodeString GetIconName() = 0;
};

// An element with connectors, in their order.
class ZYLIAECConnectable : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECConnectable);

 public:
  virtual ZYLListValZYLIAECConnector_var* ListConnectors() = 0;
  virtual ZYLListValZYLIAECConnectable_var* ListConnectables() = 0;
};

// A connector of a connectable; it also answers ZYLIAECLocation.
class ZYLIAECConnector : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECConnector);

 public:
  virtual ZYLIAECConnectable_var GetConnectable() = 0;
};

// The place of a connector or a segment node: its origin and two unit
// vectors (the first is its direction), three doubles each.
class ZYLIAECLocation : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECLocation);

 public:
  virtual void GetOriginPoint(double oOrigin[3]) = 0;
  virtual void GetVectors(double oFirst[3], double oSecond[3]) = 0;
};
ZYLDeclareHandler(ZYLIAECLocation);

// A straight or bent run: its nodes in order, each answering
// ZYLIAECLocation.
class ZYLIAECSegment : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECSegment);

 public:
  virtual ZYLListValZYLBaseUnknown_var* ListNodes() = 0;
};
ZYLDeclareHandler(ZYLIAECSegment);

// A string of segments: its segments in order, each answering
// ZYLIAECSegment; strings of the previous product generation list their
// nodes directly (each answering ZYLIAECLocation).
class ZYLIAECString : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECString);

 public:
  virtual ZYLListValZYLBaseUnknown_var* ListSegments() = 0;
  virtual ZYLListValZYLBaseUnknown_var* ListNodes() = 0;
};
ZYLDeclareHandler(ZYLIAECString);

// A property of an element: its name; its value through
// ZYLIAECPropertyValue.
class ZYLIAECProperty : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECProperty);

 public:
  virtual ZYLUnicodeString GetName() = 0;
};

class ZYLIAECPropertyValue : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAECPropertyValue);

 public:
  virtual CORBAAny GetValue() = 0;
};
ZYLDeclareHandler(ZYLIAECPropertyValue);

template <class T>
class TIEZYLIAECElement : public ZYLTie<ZYLIAECElement, T> {
 public:
  using ZYLTie<ZYLIAECElement, T>::ZYLTie;
  ZYLIAECClass_var GetClass() override { return this->Target()->GetClass(); }
  ZYLUnicodeString GetLabel() override { return this->Target()->GetLabel(); }
  ZYLListValZYLIAECProperty_var* ListProperties() override { return this->Target()->ListProperties(); }
};

template <class T>
class TIEZYLIAECClass : public ZYLTie<ZYLIAECClass, T> {
 public:
  using ZYLTie<ZYLIAECClass, T>::ZYLTie;
  ZYLUnicodeString GetUserName() override { return this->Target()->GetUserName(); }
  ZYLIAECClass_var GetSuperClass() override { return this->Target()->GetSuperClass(); }
  ZYLListValZYLIAECClass_var* ListSubClasses(ZYLAECUsage u) override { return this->Target()->ListSubClasses(u); }
  int IsSubClassOf(ZYLIAECClass_var c) override { return this->Target()->IsSubClassOf(c); }
  int GetColor() override { return this->Target()->GetColor(); }
  ZYLListValZYLIAECProperty_var* ListPropertiesBT(ZYLAECUsage u) override {
    return this->Target()->ListPropertiesBT(u);
  }
  ZYLUnicodeString GetKeyName() override { return this->Target()->GetKeyName(); }
  const char* GetKeyNameInChar() override { return this->Target()->GetKeyNameInChar(); }
  ZYLUnicodeString GetIconName() override { return this->Target()->GetIconName(); }
};

template <class T>
class TIEZYLIAECConnectable : public ZYLTie<ZYLIAECConnectable, T> {
 public:
  using ZYLTie<ZYLIAECConnectable, T>::ZYLTie;
  ZYLListValZYLIAECConnector_var* ListConnectors() override { return this->Target()->ListConnectors(); }
  ZYLListValZYLIAECConnectable_var* ListConnectables() override { return this->Target()->ListConnectables(); }
};

template <class T>
class TIEZYLIAECConnector : public ZYLTie<ZYLIAECConnector, T> {
 public:
  using ZYLTie<ZYLIAECConnector, T>::ZYLTie;
  ZYLIAECConnectable_var GetConnectable() override { return this->Target()->GetConnectable(); }
};

template <class T>
class TIEZYLIAECLocation : public ZYLTie<ZYLIAECLocation, T> {
 public:
  using ZYLTie<ZYLIAECLocation, T>::ZYLTie;
  void GetOriginPoint(double o[3]) override { this->Target()->GetOriginPoint(o); }
  void GetVectors(double a[3], double b[3]) override { this->Target()->GetVectors(a, b); }
};

template <class T>
class TIEZYLIAECSegment : public ZYLTie<ZYLIAECSegment, T> {
 public:
  using ZYLTie<ZYLIAECSegment, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* ListNodes() override { return this->Target()->ListNodes(); }
};

template <class T>
class TIEZYLIAECString : public ZYLTie<ZYLIAECString, T> {
 public:
  using ZYLTie<ZYLIAECString, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* ListSegments() override { return this->Target()->ListSegments(); }
  ZYLListValZYLBaseUnknown_var* ListNodes() override { return this->Target()->ListNodes(); }
};

template <class T>
class TIEZYLIAECProperty : public ZYLTie<ZYLIAECProperty, T> {
 public:
  using ZYLTie<ZYLIAECProperty, T>::ZYLTie;
  ZYLUnicodeString GetName() override { return this->Target()->GetName(); }
};

template <class T>
class TIEZYLIAECPropertyValue : public ZYLTie<ZYLIAECPropertyValue, T> {
 public:
  using ZYLTie<ZYLIAECPropertyValue, T>::ZYLTie;
  CORBAAny GetValue() override { return this->Target()->GetValue(); }
};

#endif
