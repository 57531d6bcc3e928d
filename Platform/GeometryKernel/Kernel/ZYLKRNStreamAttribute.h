// Attributes that a container stream keeps with their object.
//
// A stream attribute's definition derives from the definition
// "ZYLKRNStreamAttribute" (GetStreamAttributeId) and has a creation
// function. When a container is written, each stream attribute of an
// object is written after the object's record: its definition's name and
// application, then what its Stream writes (references included). When the
// container is read, the definition is found by name, the creation
// function makes the attribute, and its UnStream reads within the bytes
// its Stream wrote (no further). A definition that is not loaded, or
// whose creation function makes no stream attribute, fails the read
// (ZYLKRNError UnknownType). The defaults write and read nothing: such an
// attribute comes back in its creation state.
#ifndef ZYLKRNStreamAttribute_h
#define ZYLKRNStreamAttribute_h

#include "ZYLKRNAttribute.h"

class ZYLKRNStream;

class ZYLKRNStreamAttribute : public ZYLKRNAttribute {
 public:
  explicit ZYLKRNStreamAttribute(int attributeId) : ZYLKRNAttribute(attributeId) {}

  virtual void Stream(ZYLKRNStream& stream) const;
  virtual void UnStream(ZYLKRNStream& stream);

  // The identifier of the definition "ZYLKRNStreamAttribute" (loaded on
  // first use, deriving from the base definition).
  static int GetStreamAttributeId();
};

#endif
