// _SHAREDSEQUENCE_octet: a view on a stretch of bytes that another sequence
// owns. Its length equals its maximum equals the stretch's size and it frees
// nothing. A view stays valid only while the owning sequence lives and is
// not changed. A view can be passed wherever a const _SEQUENCE_octet& is
// read. Copying a view, or growing it, gives an ordinary owning sequence.
#ifndef ZYLSharedSequence_h
#define ZYLSharedSequence_h

#include "ZYLSequence.h"

#include <cstdint>

class _SHAREDSEQUENCE_octet : public _SEQUENCE_octet {
 public:
  _SHAREDSEQUENCE_octet() { _release = 0; }
  _SHAREDSEQUENCE_octet(const uint8_t* iData, uint32_t iLength) {
    _release = 0;
    Set(iData, iLength);
  }
  _SHAREDSEQUENCE_octet(const _SHAREDSEQUENCE_octet&) = default;
  _SHAREDSEQUENCE_octet& operator=(const _SHAREDSEQUENCE_octet&) = default;

  // Points the view at iLength bytes from iData (empty: no buffer).
  void Set(const uint8_t* iData, uint32_t iLength) {
    Reset();
    if (!iData || iLength == 0) return;
    _buffer = const_cast<uint8_t*>(iData);
    _maximum = _length = iLength;
  }
  // Empties the view (no buffer, length 0).
  void Reset() {
    if (_release) delete[] _buffer;
    _buffer = nullptr;
    _maximum = _length = 0;
    _release = 0;
  }
};

#endif
