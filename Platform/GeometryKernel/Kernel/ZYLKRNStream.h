// The container stream: a ZYLMathStream whose records start with a
// reference part (a count, then one persistent tag per referenced object,
// 0 for null) followed by the class's own data.
//
// While a record is read, the read limit is the record's end: no read goes
// past it (nor past the data). A reference whose tag names no object of the
// container, or a count larger than the record can hold, fails the read
// (E_FAIL) and marks the stream corrupted; the reader of the container then
// raises. GetRemainingSize() tells whether bytes remain in the record.
#ifndef ZYLKRNStream_h
#define ZYLKRNStream_h

#include <cstdint>
#include <vector>

#include "ZYLMathStream.h"

class ZYLBaseUnknown;
class ZYLKRNContainer;
class ZYLKRNObject;

class ZYLKRNStream : public ZYLMathStream {
 public:
  ZYLKRNStream();                                  // empty, for writing
  ZYLKRNStream(const uint8_t* data, size_t size);  // a copy of data, for reading

  void SetContainer(ZYLKRNContainer* container) { _container = container; }
  ZYLKRNContainer* GetContainer() const { return _container; }

  // --- reference part
  void WriteLinkedObjectsCount(uint32_t count);
  void WriteObject(const ZYLKRNObject* object);  // null allowed
  void WriteObject(const ZYLBaseUnknown* interfaceObject);
  HRESULT ReadLinkedObjectsCount(uint32_t& count);
  // One reference of the count read last (null for a null reference).
  HRESULT ReadObject(ZYLKRNObject*& object);
  // The count and all its references.
  HRESULT ReadListOfLinkedObjects(std::vector<ZYLKRNObject*>& objects);
  // Skips the references of the count not read yet.
  HRESULT SkipRemainingLinkedObjectsToRead();
  uint32_t GetRemainingLinkedObjectsToRead() const { return _linksToRead; }
  // Reads a reference part and skips all its references.
  HRESULT SkipLinkedObjects();

  // --- records (set by the container)
  // Narrows reads to [start, end) and puts the position at start.
  HRESULT BeginRecord(size_t start, size_t end);
  // Gives reads the whole data back.
  void EndRecord();
  size_t GetRecordStart() const { return _recordStart; }
  size_t GetRecordEnd() const { return GetReadLimit(); }
  // Back to the start of the current record.
  HRESULT ResetToObjectUnstreaming();

  // Appends the bytes of another stream.
  void Append(const ZYLMathStream& other);

  // True once a read failed or a reference did not resolve.
  bool IsCorrupted() const { return _corrupted || HasFailed(); }
  void SetCorrupted() { _corrupted = true; }

 private:
  ZYLKRNContainer* _container = nullptr;
  uint32_t _linksToRead = 0;
  size_t _recordStart = 0;
  bool _corrupted = false;
};

#endif
