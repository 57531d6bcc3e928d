// The stream form of a model used by the test-support persistence plug-in:
// the three parts of the model's image, as MemoryBoundary gives them, after a
// small header. All integers little-endian:
//   0   8 bytes "ZYLMOMDL"      8   uint32 version (1)
//   12  uint32 header block bytes (ZYLMOGesBytes)
//   16  uint32 index words li   20  uint32 data words ld
//   24  the header block, then li x 8 bytes of index, then ld x 8 bytes of
//       data; nothing after.
//
// Reading checks the header and that the stream holds exactly what it
// announces before anything is allocated, then rebuilds the model through
// Allocate and Recovery: a short, long or damaged stream gives 286 and no
// model; nothing is read past the end.
#ifndef ZYLMOModelStream_h
#define ZYLMOModelStream_h

#include <cstddef>
#include <cstdint>
#include <vector>

class ZYLMOModel;

constexpr size_t ZYLMOStreamHeaderBytes = 24;

// The stream form of the model; 0, or 286 when the model cannot be packed.
int ZYLMOEncodeModel(ZYLMOModel* iModel, std::vector<uint8_t>& oBytes);
// A new model read from `iSize` bytes (not current): 0, or 286 with oModel
// null.
int ZYLMODecodeModel(const uint8_t* iBytes, size_t iSize, ZYLMOModel*& oModel);

#endif
