// Attribute objects hung on modeler objects, and their definitions.
//
// A definition is loaded once under a name and an application; it gets an
// identifier (from 1) and remembers the identifier it derives from and a
// creation function. ZYLKRNAttribute is the base of every attribute class.
// An attribute counts its references: each modeler object that carries it
// holds one (ZYLKRNAttributeRef), and a caller that keeps it past its
// object adds its own; the last reference given back deletes it. A new
// attribute has none: until an object takes it, its maker deletes it.
// ZYLGiveUniqueAttributeKey hands out keys for keyed attributes, never
// twice in a process.
#ifndef ZYLKRNAttribute_h
#define ZYLKRNAttribute_h

#include <string>
#include <vector>

class ZYLKRNAttribute;
using ZYLKRNAttributeCreator = ZYLKRNAttribute* (*)();

class ZYLKRNAttribute {
 public:
  explicit ZYLKRNAttribute(int attributeId) : _id(attributeId) {}
  virtual ~ZYLKRNAttribute() = default;
  ZYLKRNAttribute(const ZYLKRNAttribute&) = delete;
  ZYLKRNAttribute& operator=(const ZYLKRNAttribute&) = delete;

  int GetAttributeId() const { return _id; }
  // 1 when this attribute's definition is, or derives from, baseId.
  int IsAKindOf(int baseId) const;
  // The creation function of the attribute's definition (null when it has
  // none, or for an identifier not loaded).
  virtual ZYLKRNAttributeCreator GetAttrFunc() const;
  // The identifiers of the attribute's definition and of each definition
  // it derives from: its own first, the base definition last (ids is
  // emptied first; nothing for an identifier not loaded).
  virtual void GetListOfAttr(std::vector<int>& ids) const;
  // References: AddAttrRef and ReleaseAttrRef answer the count after the
  // change; ReleaseAttrRef deletes the attribute when none is left (an
  // attribute without reference is left alone).
  virtual int AddAttrRef();
  virtual int ReleaseAttrRef();
  virtual int GetNbAttrRef() const { return _references; }

  // Identifier of the base definition every other derives from.
  static int GetBaseAttributeId();
  // Loads (or finds) the definition (name, application); answers its
  // identifier, or 0 for a null name or an unknown base identifier.
  static int LoadAttributeDef(const char* name, const char* application, int baseId, ZYLKRNAttributeCreator creator);
  // The identifier of a loaded definition, 0 when none.
  static int FindAttributeDef(const char* name, const char* application);
  // The name and application of a loaded definition; 0 when unknown.
  static int GetAttributeDefNames(int attributeId, std::string& name, std::string& application);
  // A new attribute from the definition's creation function (null when
  // there is none).
  static ZYLKRNAttribute* Create(int attributeId);

 private:
  int _id;
  int _references = 0;
};

// One reference on an attribute, given back when the holder lets it go.
class ZYLKRNAttributeRef {
 public:
  explicit ZYLKRNAttributeRef(ZYLKRNAttribute* attribute = nullptr) : _attribute(attribute) {
    if (_attribute) _attribute->AddAttrRef();
  }
  ~ZYLKRNAttributeRef() { reset(); }
  ZYLKRNAttributeRef(ZYLKRNAttributeRef&& other) noexcept : _attribute(other._attribute) { other._attribute = nullptr; }
  ZYLKRNAttributeRef& operator=(ZYLKRNAttributeRef&& other) noexcept {
    if (this != &other) {
      reset();
      _attribute = other._attribute;
      other._attribute = nullptr;
    }
    return *this;
  }
  ZYLKRNAttributeRef(const ZYLKRNAttributeRef&) = delete;
  ZYLKRNAttributeRef& operator=(const ZYLKRNAttributeRef&) = delete;

  ZYLKRNAttribute* get() const { return _attribute; }
  ZYLKRNAttribute* operator->() const { return _attribute; }
  // Holds attribute instead (null: nothing), the former one given back.
  void reset(ZYLKRNAttribute* attribute = nullptr) {
    if (attribute) attribute->AddAttrRef();
    ZYLKRNAttribute* former = _attribute;
    _attribute = attribute;
    if (former) former->ReleaseAttrRef();
  }

 private:
  ZYLKRNAttribute* _attribute;
};

int ZYLGiveUniqueAttributeKey();

#endif
