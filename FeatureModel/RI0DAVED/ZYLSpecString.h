// A short 8-bit string for texts that are seldom long (the magnitude name
// of an attribute, ...). Texts of up to 15 characters live in the object;
// longer ones get a heap block of length + 1 bytes, owned, and are reported
// on "SpecLife". A null text gives an empty string. No failure.
#ifndef ZYLSpecString_h
#define ZYLSpecString_h

class ZYLSpecString {
 public:
  ZYLSpecString() = default;
  ZYLSpecString(const char* iText);  // NOLINT: converting, as a text is
  ZYLSpecString(const ZYLSpecString& iOther);
  ZYLSpecString& operator=(const char* iText);
  ZYLSpecString& operator=(const ZYLSpecString& iOther);
  virtual ~ZYLSpecString();

  // The object's cost, with the heap block when there is one.
  virtual int GetSizeInBytes() const;
  const char* GetCharPtr() const { return _heap ? _heap : _inline; }
  // The length in bytes.
  int GetSize() const { return _size; }
  // -1, 0 or 1: the texts compared as unsigned bytes.
  int Compare(const ZYLSpecString& iOther) const;

 private:
  static constexpr int kInline = 16;
  void Take(const char* iText, int iLength);
  char _inline[kInline] = {};
  char* _heap = nullptr;  // owned; null while the text is inline
  int _size = 0;
};

#endif
