// Byte order of the object modeler's binary data. Stored lengths and
// integers are little-endian: writers pass a value through WindowsFormat
// before storing it, readers pass what they read through LocalFormat (both
// do nothing on a little-endian host). UnixFormat reverses the bytes of the
// value whatever the host.
#ifndef ZYLByteOrder_h
#define ZYLByteOrder_h

#include <bit>
#include <cstring>

namespace ZYLByteOrderDetail {
template <class T>
inline void Reverse(T& ioValue) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &ioValue, sizeof(T));
  for (size_t i = 0; i < sizeof(T) / 2; ++i) {
    unsigned char b = bytes[i];
    bytes[i] = bytes[sizeof(T) - 1 - i];
    bytes[sizeof(T) - 1 - i] = b;
  }
  std::memcpy(&ioValue, bytes, sizeof(T));
}
template <class T>
inline void ToFromLittle(T& ioValue) {
  if constexpr (std::endian::native == std::endian::big) Reverse(ioValue);
}
}  // namespace ZYLByteOrderDetail

inline void WindowsFormat(int& ioValue) { ZYLByteOrderDetail::ToFromLittle(ioValue); }
inline void WindowsFormat(long& ioValue) { ZYLByteOrderDetail::ToFromLittle(ioValue); }
inline void WindowsFormat(short& ioValue) { ZYLByteOrderDetail::ToFromLittle(ioValue); }
inline void WindowsFormat(unsigned short& ioValue) { ZYLByteOrderDetail::ToFromLittle(ioValue); }

inline void LocalFormat(int& ioValue) { ZYLByteOrderDetail::ToFromLittle(ioValue); }
inline void LocalFormat(long& ioValue) { ZYLByteOrderDetail::ToFromLittle(ioValue); }
inline void LocalFormat(short& ioValue) { ZYLByteOrderDetail::ToFromLittle(ioValue); }
inline void LocalFormat(unsigned short& ioValue) { ZYLByteOrderDetail::ToFromLittle(ioValue); }

// Reverses all the bytes of the value (a long of eight bytes reverses eight).
inline void UnixFormat(int& ioValue) { ZYLByteOrderDetail::Reverse(ioValue); }
inline void UnixFormat(long& ioValue) { ZYLByteOrderDetail::Reverse(ioValue); }
inline void UnixFormat(short& ioValue) { ZYLByteOrderDetail::Reverse(ioValue); }
inline void UnixFormat(unsigned short& ioValue) { ZYLByteOrderDetail::Reverse(ioValue); }

#endif
