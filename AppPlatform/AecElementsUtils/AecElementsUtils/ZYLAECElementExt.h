// The answers of the element features of ZYLAECElementKit.h. Extensions
// made at the first query of an interface, living as long as their
// feature: ZYLAECElementExt on every element (ZYLIAECElement,
// ZYLIAECConnectable; ZYLIAECString on strings; ZYLIAECSegment on parts
// that have nodes), ZYLAECLocationExt on connectors and nodes
// (ZYLIAECConnector, ZYLIAECLocation). Classes and properties are small
// objects made per call (ZYLAECClassObj, ZYLAECPropertyObj). Nothing
// raises: a feature without the attribute answers neutrally.
#ifndef ZYLAECElementExt_h
#define ZYLAECElementExt_h

#include "ZYLIAECElement.h"

#include <string>

class ZYLSpecObject;

// The attributes of element and location features.
namespace ZYLAECAttr {
constexpr const char* Label = "AECLabel";
constexpr const char* ClassName = "AECClassName";
constexpr const char* PropNames = "AECPropertyNames";
constexpr const char* PropKinds = "AECPropertyKinds";
constexpr const char* PropTexts = "AECPropertyTexts";
constexpr const char* Connectors = "AECConnectors";
constexpr const char* Nodes = "AECNodes";
constexpr const char* Segments = "AECSegments";
// Origin, first vector, second vector: 9 reals.
constexpr const char* Frame = "AECFrame";
constexpr const char* Owner = "AECOwner";
}  // namespace ZYLAECAttr

class ZYLAECElementExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLAECElementExt() = default;
  ~ZYLAECElementExt() override = default;

  ZYLIAECClass_var GetClass();
  ZYLUnicodeString GetLabel();
  ZYLListValZYLIAECProperty_var* ListProperties();
  ZYLListValZYLIAECConnector_var* ListConnectors();
  ZYLListValZYLIAECConnectable_var* ListConnectables();
  ZYLListValZYLBaseUnknown_var* ListNodes();
  ZYLListValZYLBaseUnknown_var* ListSegments();

 private:
  ZYLSpecObject* Feature() const;
};

class ZYLAECLocationExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLAECLocationExt() = default;
  ~ZYLAECLocationExt() override = default;

  ZYLIAECConnectable_var GetConnectable();
  void GetOriginPoint(double oOrigin[3]);
  void GetVectors(double oFirst[3], double oSecond[3]);

 private:
  void Read(int iFrom, double oValues[3]) const;
};

// The class of an element: its user name; the rest neutral.
class ZYLAECClassObj : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLAECClassObj() = default;
  explicit ZYLAECClassObj(const ZYLUnicodeString& iUserName) : _userName(iUserName) {}
  ~ZYLAECClassObj() override = default;

  ZYLUnicodeString GetUserName() { return _userName; }
  ZYLIAECClass_var GetSuperClass() { return ZYLIAECClass_var(); }
  ZYLListValZYLIAECClass_var* ListSubClasses(ZYLAECUsage) { return nullptr; }
  int IsSubClassOf(ZYLIAECClass_var iClass);
  int GetColor() { return 0; }
  ZYLListValZYLIAECProperty_var* ListPropertiesBT(ZYLAECUsage) { return nullptr; }
  ZYLUnicodeString GetKeyName() { return _userName; }
  const char* GetKeyNameInChar() { return _userName.ConvertToChar(); }
  ZYLUnicodeString GetIconName() { return ZYLUnicodeString(); }

 private:
  ZYLUnicodeString _userName;
};

// A property of an element: its name and value.
class ZYLAECPropertyObj : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLAECPropertyObj() = default;
  ZYLAECPropertyObj(const ZYLUnicodeString& iName, const CORBAAny& iValue) : _name(iName), _value(iValue) {}
  ~ZYLAECPropertyObj() override = default;

  ZYLUnicodeString GetName() { return _name; }
  CORBAAny GetValue() { return _value; }

 private:
  ZYLUnicodeString _name;
  CORBAAny _value;
};

#endif
