// Neutral answers of the plant element interfaces for objects of the
// network: five adapters (class, connectable, connector, element, location)
// that answer empty texts, empty handlers, null lists and zeros, except that
// an element is its own class (GetClass answers the extended object).
//
// No binding of them is registered here: whoever makes an object answer the
// element interfaces through them builds them and sets the extended object
// (SetImpl). They hold no data; construction and destruction trace on the
// modeler's first channel, operations on the second. Nothing raises.
#ifndef ZYLEPpdAECAdapters_h
#define ZYLEPpdAECAdapters_h

#include "ZYLIAECElement.h"

class ZYLEPpdAECClass : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEPpdAECClass();
  ~ZYLEPpdAECClass() override;

  ZYLUnicodeString GetUserName();
  ZYLIAECClass_var GetSuperClass();
  ZYLListValZYLIAECClass_var* ListSubClasses(ZYLAECUsage iUsage);
  int IsSubClassOf(ZYLIAECClass_var iClass);
  int GetColor();
  ZYLListValZYLIAECProperty_var* ListPropertiesBT(ZYLAECUsage iUsage);
  ZYLUnicodeString GetKeyName();
  const char* GetKeyNameInChar();
  ZYLUnicodeString GetIconName();
};

class ZYLEPpdAECConnectable : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEPpdAECConnectable();
  ~ZYLEPpdAECConnectable() override;

  ZYLListValZYLIAECConnector_var* ListConnectors();
  ZYLListValZYLIAECConnectable_var* ListConnectables();
};

class ZYLEPpdAECConnector : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEPpdAECConnector();
  ~ZYLEPpdAECConnector() override;

  ZYLIAECConnectable_var GetConnectable();
};

class ZYLEPpdAECElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEPpdAECElement();
  ~ZYLEPpdAECElement() override;

  // The extended object (the implementation) as a class; empty when it does
  // not answer ZYLIAECClass.
  ZYLIAECClass_var GetClass();
  ZYLUnicodeString GetLabel();
  ZYLListValZYLIAECProperty_var* ListProperties();
};

class ZYLEPpdAECLocation : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEPpdAECLocation();
  ~ZYLEPpdAECLocation() override;

  // Fill exactly three doubles of each array with 0.0.
  void GetOriginPoint(double oOrigin[3]);
  void GetVectors(double oFirst[3], double oSecond[3]);
};

#endif
