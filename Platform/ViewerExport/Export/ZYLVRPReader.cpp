/*
 * Turns a representation model into the bytes of a VRP file and back. One encoder walks the model
 * and hands every field to a sink, so the bytes kept in a string and the bytes written to a file
 * come out the same. Writing fills a new file beside the target and renames it only once its data
 * has been sent to the disk. Reading loads the whole file, decodes it through a bounded cursor
 * into a local model and hands that over after the last check.
 */
#include "ZYLVRPReader.h"

#include "ZYLViewerFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <type_traits>

namespace {

// Encoding sinks: bytes appended to a string, or written to a file.
struct StringSink {
  std::string& _Out;
  void Put(const void* iData, size_t iSize) { _Out.append(static_cast<const char*>(iData), iSize); }
};

// After a failed write _Ok stays false and later calls do nothing, so the encoder carries on
// without error checks and ZYLWriteVRPFile tests the flag once at the end.
struct FileSink {
  FILE* _File;
  bool _Ok = true;
  void Put(const void* iData, size_t iSize) {
    if (_Ok && iSize && std::fwrite(iData, 1, iSize, _File) != iSize) _Ok = false;
  }
};

template <class Sink>
void PutU32(Sink& out, uint32_t v) {
  // Shifts give the file's order on any host: 0x01020304 goes out as 04 03 02 01.
  const unsigned char b[4] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>((v >> 8) & 0xff),
                              static_cast<unsigned char>((v >> 16) & 0xff), static_cast<unsigned char>((v >> 24) & 0xff)};
  out.Put(b, 4);
}

template <class Sink>
void PutF32(Sink& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

// 32-bit items in little-endian order, in one piece where the host's order is
// the file's.
template <class Sink, class T>
void PutArray(Sink& out, const std::vector<T>& iItems) {
  static_assert(sizeof(T) == 4);
  if constexpr (std::endian::native == std::endian::little) {
    out.Put(iItems.data(), iItems.size() * 4);
  } else {
    for (T item : iItems) {
      uint32_t v;
      std::memcpy(&v, &item, 4);
      PutU32(out, v);
    }
  }
}

// The order of the fields here must stay in step with ReadBuffer, which reads them back one by
// one.
template <class Sink>
void Encode(const ZYLVRPModel& iModel, Sink& out) {
  out.Put(ZYLVRPMagic, 4);
  PutU32(out, ZYLVRPVersion);
  PutU32(out, static_cast<uint32_t>(iModel._Surfaces.size()));
  for (const ZYLVRPSurface& s : iModel._Surfaces) {
    PutF32(out, s._Sag);
    PutU32(out, static_cast<uint32_t>(s._Kind));
    PutU32(out, s._Flags);
    PutU32(out, static_cast<uint32_t>(s._Faces.size()));
    for (const ZYLVRPFace& f : s._Faces) {
      PutU32(out, f._Flags);
      const unsigned char color[4] = {f._Color[0], f._Color[1], f._Color[2], 0};
      out.Put(color, 4);
      PutU32(out, static_cast<uint32_t>(f._Coordinates.size()));
      PutArray(out, f._Coordinates);
      PutU32(out, static_cast<uint32_t>(f._Normals.size()));
      PutArray(out, f._Normals);
      // The file counts triangles, not numbers: six vertex numbers are stored as 2, so the array
      // must hold whole triangles.
      PutU32(out, static_cast<uint32_t>(f._Vertices.size() / 3));
      PutArray(out, f._Vertices);
    }
  }
}

// Bounded little-endian cursor over the file's bytes.
class Cursor {
 public:
  Cursor(const unsigned char* iData, size_t iSize) : _data(iData), _size(iSize) {}
  size_t Left() const { return _size - _pos; }
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    const unsigned char* p = _data + _pos;
    v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    _pos += 4;
    return true;
  }
  bool F32(float& f) {
    uint32_t v;
    if (!U32(v)) return false;
    std::memcpy(&f, &v, 4);
    return true;
  }
  bool Bytes(void* o, size_t n) {
    if (Left() < n) return false;
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (n == 0) return true;
    std::memcpy(o, _data + _pos, n);
    _pos += n;
    return true;
  }
  // A count of items of iItemBytes each that must fit in what is left.
  bool Count(uint32_t& n, size_t iItemBytes) { return U32(n) && n <= Left() / iItemBytes; }
  // The count is checked by division before the resize: with 10 bytes left and 4 per item, a count
  // of 3 is refused because only 2 fit, and no product can overflow.
  template <class T>
  bool Array(std::vector<T>& out, size_t iItemBytes) {
    uint32_t n;
    if (!Count(n, iItemBytes)) return false;
    out.resize(n);
    if constexpr (std::endian::native == std::endian::little) return Bytes(out.data(), size_t(n) * sizeof(T));
    for (uint32_t i = 0; i < n; ++i) {
      if constexpr (std::is_same_v<T, float>) {
        if (!F32(out[i])) return false;
      } else {
        if (!U32(out[i])) return false;
      }
    }
    return true;
  }

 private:
  const unsigned char* _data;
  size_t _size;
  size_t _pos = 0;
};

int Fail(std::string* oError, const char* iText) {
  if (oError) *oError = iText;
  return -1;
}

// Creates a new file named iPath + "." + kVRPTempDigits hex digits, with the
// mode any new file of the process gets (kVRPNewFileMode less the umask, as
// open applies it): the written file keeps it when renamed into place.
// Returns its descriptor and name, or -1.
constexpr mode_t kVRPNewFileMode = 0666;
constexpr int kVRPTempDigits = 12;
constexpr int kVRPTempAttempts = 64;

int CreateVRPTemp(const char* iPath, std::string& oName) {
  static std::atomic<uint64_t> counter{std::random_device{}()};
  static const char digits[] = "0123456789abcdef";
  for (int attempt = 0; attempt < kVRPTempAttempts; ++attempt) {
    // The step is odd, so the 48 low bits used for the name run through all their values before
    // one returns; the atomic add gives each thread its own value.
    const uint64_t v = counter.fetch_add(0x9E3779B97F4A7C15ull);
    oName = iPath;
    oName += '.';
    for (int i = 0; i < kVRPTempDigits; ++i) oName += digits[(v >> (4 * i)) & 15];
    // O_EXCL makes open fail when the name exists, so an existing file is never written into.
    const int fd = ::open(oName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kVRPNewFileMode);
    // Only a taken name is worth another attempt; other errors, such as a missing folder, end the
    // search at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string ZYLEncodeVRP(const ZYLVRPModel& iModel) {
  std::string out;
  StringSink sink{out};
  Encode(iModel, sink);
  return out;
}

int ZYLWriteVRPFile(const ZYLVRPModel& iModel, const char* iPath) {
  if (!iPath || !*iPath) return -1;
  std::string temp;
  int fd = CreateVRPTemp(iPath, temp);
  if (fd < 0) return -1;
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    // The stream does not own the descriptor until fdopen succeeds, so it is closed by hand here.
    close(fd);
    unlink(temp.c_str());
    return -1;
  }
  FileSink sink{file};
  Encode(iModel, sink);
  // fflush hands the stream's buffer to the system and fsync sends it to the disk; both must come
  // before the rename, or iPath could name a file whose data is not yet stored.
  bool ok = sink._Ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  // fclose stands first so that it runs even when ok is already false.
  ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(temp.c_str(), iPath) != 0) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok ? 0 : -1;
}

int ZYLVRPReader::Read(const char* iPath, ZYLVRPModel& oModel, std::string* oError) {
  std::string bytes;
  if (!iPath || ZYLReadWholeFile(iPath, MaxFileBytes, bytes) != 0) return Fail(oError, "cannot read the file");
  return ReadBuffer(bytes.data(), bytes.size(), oModel, oError);
}

int ZYLVRPReader::ReadBuffer(const void* iData, size_t iSize, ZYLVRPModel& oModel, std::string* oError) {
  if (!iData && iSize) return Fail(oError, "no data");
  Cursor in(static_cast<const unsigned char*>(iData), iSize);
  char magic[4];
  uint32_t version, surfaceCount;
  if (!in.Bytes(magic, 4) || std::memcmp(magic, ZYLVRPMagic, 4) != 0) return Fail(oError, "not a VRP file");
  if (!in.U32(version) || version != ZYLVRPVersion) return Fail(oError, "unknown VRP version");
  // A surface takes at least 16 bytes, a face at least 20.
  if (!in.Count(surfaceCount, 16)) return Fail(oError, "truncated surface count");
  ZYLVRPModel model;
  model._Surfaces.resize(surfaceCount);
  for (ZYLVRPSurface& s : model._Surfaces) {
    uint32_t kind, faceCount;
    // Flags, colour and the three counts, 4 bytes each, make up the 20 bytes of a face with empty
    // arrays.
    if (!in.F32(s._Sag) || !in.U32(kind) || !in.U32(s._Flags) || !in.Count(faceCount, 20))
      return Fail(oError, "truncated surface");
    s._Kind = static_cast<int32_t>(kind);
    s._Faces.resize(faceCount);
    for (ZYLVRPFace& f : s._Faces) {
      unsigned char color[4];
      if (!in.U32(f._Flags) || !in.Bytes(color, 4)) return Fail(oError, "truncated face");
      std::memcpy(f._Color, color, 3);
      if (!in.Array(f._Coordinates, 4) || !in.Array(f._Normals, 4)) return Fail(oError, "truncated face arrays");
      uint32_t triangles;
      if (!in.Count(triangles, 12)) return Fail(oError, "truncated triangles");
      f._Vertices.resize(size_t(triangles) * 3);
      if constexpr (std::endian::native == std::endian::little) {
        if (!in.Bytes(f._Vertices.data(), f._Vertices.size() * 4)) return Fail(oError, "truncated triangles");
      } else {
        for (uint32_t& v : f._Vertices)
          if (!in.U32(v)) return Fail(oError, "truncated triangles");
      }
      if (f._Coordinates.size() % 3 != 0) return Fail(oError, "coordinates are not whole vertices");
      // Nine coordinates make 3 vertices, so the numbers 0 to 2 are accepted.
      const size_t vertexCount = f._Coordinates.size() / 3;
      for (uint32_t v : f._Vertices)
        if (v >= vertexCount) return Fail(oError, "vertex number out of range");
    }
  }
  if (in.Left() != 0) return Fail(oError, "bytes after the last surface");
  oModel = std::move(model);
  return 0;
}
