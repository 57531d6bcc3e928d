// Shared values of the previous-generation entity-model store: the word of
// the data areas, the error numbers, the reserved block codes and bounds.
//
// Error numbers given back through the `error` outputs of the store:
//   ZYLMOErrInvalid (1)        an argument names no entity, model or block the
//                              store accepts (bad code, length, record number);
//   ZYLMOErrNoModel (206)      no model is stored under the name;
//   ZYLMOErrStorage (286)      a storage read or write failed, no persistence
//                              plug-in is installed, or the stored areas of a
//                              model are damaged;
//   ZYLMOErrConversion (927)   a conversion of the model failed (also a failed
//                              write into the roll file).
// The store never throws, never ends the process: it answers these numbers.
#ifndef ZYLMOTypes_h
#define ZYLMOTypes_h

#include <cstdint>

// One word of a data block or of a model's index and data areas.
using ZYLMOWord = uint64_t;

constexpr int ZYLMOErrInvalid = 1;
constexpr int ZYLMOErrNoModel = 206;
constexpr int ZYLMOErrStorage = 286;
constexpr int ZYLMOErrConversion = 927;

// Block codes with a meaning for the layers above the store.
constexpr int ZYLMOBlockContainerStream = 16380;  // a container's stream
constexpr int ZYLMOBlockHeader = 16381;           // a model's descriptive header
constexpr int ZYLMOBlockOldStream = 14012;        // older container stream
// The doubles of an element (read by gmdrdv), one per word (ours).
constexpr int ZYLMOBlockValues = 1;

// Block codes are 1 to ZYLMOMaxBlockCode.
constexpr int ZYLMOMaxBlockCode = 0x7FFF;
// Largest block, and largest index or data area, in words (1 GiB).
constexpr int ZYLMOMaxAreaWords = 1 << 27;
// Basic property 0 (the name) holds at most this many bytes.
constexpr int ZYLMOBasicPropertyLength = 72;
// Late type names hold at most this many bytes.
constexpr int ZYLMOMaxTypeName = 255;

// Element types of objects that cannot stand alone as a model (symbol,
// section, NC tool) and of library details (drawing, 3D), as Recovery (flag
// 0) and the library-detail import read them (ours).
constexpr int ZYLMOTypeSymbol = 31;
constexpr int ZYLMOTypeSection = 32;
constexpr int ZYLMOTypeNCTool = 33;
constexpr int ZYLMOTypeDrawingDetail = 36;
constexpr int ZYLMOTypeDetail3D = 37;

// Modes of the member walk (ZYLMOEntity::NextMember).
constexpr int ZYLMOWalkLive = 1;       // the model is not being deleted
constexpr int ZYLMOWalkDeleting = 2;   // survives members erased meanwhile

// Late types of the store's own entities.
#define ZYLMOModelTypeName "ZYL_Model"
#define ZYLMOContainerTypeName "ZYLContainer"
#define ZYLMOElementTypeName "ZYLElement"

#endif
