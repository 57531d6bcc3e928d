// The commons of the previous generation's system routines, exported as C
// data blocks. Their cells mean something only to those routines; the data
// plug of the model library fills the cells named below once per process.
//
// ensor: ZYLEnsorBytes bytes. Bytes from ZYLEnsorSheetOffset on hold the
//        sheet context record (ZYLSheetContextBytes bytes), so that its
//        offset from the common is an offset inside one block.
// decalv: four 32-bit integers, the record's offset from ensor in 8-, 4-, 2-
//         and 1-byte units (first to fourth).
// gmacer: ZYLGmacerBytes bytes.
// Zero when the process starts. Not thread-safe.
#ifndef ZYLLegacyCommons_h
#define ZYLLegacyCommons_h

#include <cstdint>

constexpr int ZYLSheetContextBytes = 128;
constexpr int ZYLEnsorSheetOffset = 128;
constexpr int ZYLEnsorBytes = ZYLEnsorSheetOffset + ZYLSheetContextBytes;
constexpr int ZYLDecalvCount = 4;
constexpr int ZYLGmacerBytes = 236;

extern "C" {
extern uint8_t ensor[ZYLEnsorBytes];
extern int32_t decalv[ZYLDecalvCount];
extern uint8_t gmacer[ZYLGmacerBytes];
}

#endif
