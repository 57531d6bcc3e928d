// Attribute objects hung on modeler objects, and their definitions.
//
// A definition is loaded once under a name and an application; it gets an
// identifier (from 1) and remembers the identifier it derives from and a
// creation function. ZYLKRNAttribute is the base of every attribute class;
// its object is owned by the modeler object that carries it.
// ZYLGiveUniqueAttributeKey hands out keys for keyed attributes, never
// twice in a process.
#ifndef ZYLKRNAttribute_h
#define ZYLKRNAttribute_h

#include <string>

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
};

int ZYLGiveUniqueAttributeKey();

#endif
