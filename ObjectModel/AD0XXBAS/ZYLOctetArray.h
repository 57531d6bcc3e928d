// A counted array of bytes that is an object of its own, so that the records
// of the persistent properties can refer to it (universal identifiers,
// binary names). Written and read by its marshalling extension
// ZYLOctetArrayExt.
#ifndef ZYLOctetArray_h
#define ZYLOctetArray_h

#include "ZYLBaseUnknown.h"
#include "ZYLSequence.h"

class ZYLOctetArray : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Copies iSize bytes when iSize > 0; otherwise the array is empty.
  ZYLOctetArray(const unsigned char* iBytes = nullptr, int iSize = 0);
  ZYLOctetArray(const ZYLOctetArray& iOther);
  explicit ZYLOctetArray(const _SEQUENCE_octet& iBytes);
  ~ZYLOctetArray() override;
  // Takes the other's bytes; an empty source empties this array.
  ZYLOctetArray& operator=(const ZYLOctetArray& iOther);

  // The owned bytes (not a copy; null when empty) and their count.
  unsigned char* GetTab() const { return _tab; }
  int GetTabSize() const { return _tabSize; }
  // A new sequence holding a copy of the bytes.
  _SEQUENCE_octet GetSequence() const;
  // Replaces the bytes by a copy of iSize bytes (empty for iSize <= 0).
  void SetTab(const unsigned char* iBytes, int iSize);

  // Writes the size and what the bytes are to the DocComposite channel.
  virtual void Dump();

 private:
  int32_t _tabSize = 0;
  unsigned char* _tab = nullptr;
};

#endif
