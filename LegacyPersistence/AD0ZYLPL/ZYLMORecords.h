// The storage records of previous-generation models: the header block (GES),
// index area and data area of a model saved and restored in one of four
// layouts.
//
// - Document streams: "Format" (24 bytes: magic 0x01ACF45E, version 1, code
//   page, real format, integer format, 0), "GesToler" (the 1540-byte document
//   record: 1568, 0, 0, DAT0, IDX0, 1, 1, DAT0, IDX0, 1, 1, 0, the GES block at
//   48), "Indexe" (li x 8 bytes) and "Data" (ld x 8 bytes) in the document's
//   storage. Native byte order, except DAT0 and IDX0 of a model of integer
//   format 1, stored high byte first as the reader takes them.
// - Roll streams: the same four streams in the roll storage; "GesToler" is
//   the 1568-byte roll record (DAT1, IDX1 at 12, DAT0, IDX0 at 40, DAT2, IDX2 at
//   48, the GES block at 76; the rest zero).
// - Previous-generation file (a name containing ".model" or, to read,
//   ".session", whatever the case): records through LegacyFileIO after the
//   header "ZYLMO": 1568 (low byte first), the 1568-byte model record (1568 at
//   0 and 28, DAT0, IDX0 at 40, 1, 1, DAT0, IDX0 at 56, 1, 1, the GES block at
//   76; integers high byte first), DAT0 x 8 (low byte first), the data area and
//   an 8-byte end marker, IDX0 x 8, the index area and the marker. A
//   ".session" file starts with a length-prefixed record that is skipped, and
//   its index area is scrambled (dcrypt). The file holds integer format 1.
// - In-storage stream (such a name starting "ISTO:" followed by up to eight
//   hexadecimal digits: the number of an open storage in this process's
//   registry, ZYLOpenStorages.h): the stream "ZYLMO.model" holds a 240-byte
//   banner, then the GES, DATA and INDEX records, each an 80-byte header
//   (length, title, blanks), the body and blanks up to a multiple of 80. The
//   model record's integers are native there, and the stream holds integer
//   format 2.
//
// Writing a ".session" name is refused: this layer writes no session record.
//
// Failures: 1 with ier ZYLMOErrStorage (286) for a failed open, read, write,
// seek, a bad magic, a length that does not match or exceeds the bytes left
// (every length is checked in 64 bits before anything is allocated), an
// unknown "ISTO:" number; an Allocate failure keeps its own ier. A reader
// that fails deletes the model it made and gives null. What a failed writer
// wrote stays. Traces go to standard output at the model library's levels
// (6 for the readers, 64 for the writers) or to the roll trace.
#ifndef ZYLMORecords_h
#define ZYLMORecords_h

#include "ZYLMOTypes.h"

#include <cstdint>

class ZYLMOModel;
struct ZYLMODataRuns;

constexpr uint32_t ZYLMOFormatMagic = 0x01ACF45E;
constexpr int ZYLMOFormatRecordBytes = 24;
constexpr int ZYLMOInStorageBannerBytes = 240;
constexpr int ZYLMOInStorageBlockBytes = 80;
constexpr int ZYLMOEndMarkerBytes = 8;
constexpr int ZYLMOFileHeaderBytes = 80;

// The document reader: document streams, previous-generation file or
// in-storage stream. Gives the model, the format triple and the area lengths.
int ReadModelDocument(const char* iName, int& oCodePage, int& oRealFormat, int& oIntFormat, ZYLMOModel*& oModel,
                      int& oIndexWords, int& oDataWords, int& oError);
// The document writer. iFileFormat is the real format given to the file.
int WriteModelDocument(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                       int iIndexWords, int iDataWords, const uint8_t* iGes, const ZYLMOWord* iIndex,
                       const ZYLMOWord* iData, int& oError, int iFileFormat);
// The same writer for a name written as a previous-generation file or an
// in-storage stream (ZYLMOWritesDataRuns), the data area given as the runs
// ZYLMOModel::MemoryBoundaryRuns gives: the bytes written are the same.
int WriteModelDocument(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                       int iIndexWords, int iDataWords, const uint8_t* iGes, const ZYLMOWord* iIndex,
                       const ZYLMODataRuns& iData, int& oError, int iFileFormat);
// Whether the document writer takes a data area as runs for a name: one it
// writes as a previous-generation file or an in-storage stream.
bool ZYLMOWritesDataRuns(const char* iName);
// The roll reader and writer.
int ReadRollModel(const char* iName, int& oCodePage, int& oRealFormat, int& oIntFormat, ZYLMOModel*& oModel,
                  int& oIndexWords, int& oDataWords, int& oError);
int WriteRollModel(ZYLMOModel* iModel, const char* iName, int iCodePage, int iRealFormat, int iIntFormat,
                   const int iIndexBounds[3], const int iDataBounds[3], const uint8_t* iGes, const ZYLMOWord* iIndex,
                   const ZYLMOWord* iData, int& oError);

// The registry number named by "ISTO:" followed by 1 to 8 hexadecimal
// digits (what follows them is not read); 0 when the name is not of that
// form.
uint32_t ZYLMOInStorageNumber(const char* iName);

#endif
