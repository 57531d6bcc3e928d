// The persistent image of a model (ZYLMOModel::MemoryBoundary writes it,
// ZYLMOModel::Recovery reads it back). Every integer below is little-endian;
// an "integer word" is a 64-bit two's-complement value.
//
// Header block (ZYLMOGesBytes = 1568 bytes): bytes 0-27 are the roll prefix
// (not read here), the document record D starts at byte 28:
//   D+0   8 bytes "ZYLMOGES"          D+8   int32 version (1)
//   D+12  int32 DAT0 = data words + 1 D+16  int32 IDX0 = index words + 1
//   D+20  int32 reserved (0)          D+24  int32 entity count N (top included)
//   D+28  int32 next record number    D+32  int32 root container record + 1 (0 none)
//   D+36  int32 master record + 1 (0 none). The other header bytes are the
//   model's own (set by the persistence plug-in and kept by MemoryBoundary).
// A header whose record D is all zeros (Allocate (-1) filled from a library
// detail) is recovered from the areas alone.
// Index area: word 0 holds the 8 bytes "ZYLMOIDX", then N entries of
// ZYLMOImageEntryWords integer words, in record-chain order, the top entity
// (record 0) first:
//   0 record number   1 primary type   2 secondary type
//   3 container record + 1 (0 for the top only)
//   4 first member record + 1 (0 none)   5 next sibling record + 1 (0 none)
//   6 flags: bit 0 has an identifier, bits 8-15 the duplicated mark
//   7 first data word of the entity   8 data word count
// Data area, per entity, exactly its data words: the identifier (2 words of
// bytes) when flagged; three texts, each an integer word L and (L + 7) / 8
// words of bytes: late type (L <= 255), super type (L <= 255), name
// (L <= 72); an integer word B, the block count; B blocks, each an integer
// word code (1..ZYLMOMaxBlockCode, distinct), an integer word W, and W words
// kept byte for byte.
//
// Reading checks every number against the area it came from: a record number
// out of range or repeated, a link to no entity, a member listed twice or
// under another container, an entity no container lists, a cycle of
// containers, a text or block running past the entity's words, a repeated
// identifier: each makes the image damaged (error 286), nothing is built and
// nothing is read past an area's end.
#ifndef ZYLMOModelImage_h
#define ZYLMOModelImage_h

constexpr int ZYLMOImageVersion = 1;
constexpr int ZYLMOImageEntryWords = 9;

#endif
