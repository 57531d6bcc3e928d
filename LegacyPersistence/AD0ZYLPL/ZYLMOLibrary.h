// The import of a library detail: a reusable object of the previous
// generation kept in a file of a detail library, brought in as a new model
// whose only object it is.
//
// The file (read through LegacyFileIO, mode "SHR"): an 80-byte header (the
// family name at 0, the object type at 24, 1 for a detail, the number of
// references at 36; integers high byte first), then the records: 24 (low
// byte first), the 24-byte mini GES (index words, data words, the object's
// element, unused, the object's storage unit in millimetres as a double;
// high byte first), the index area's length L and L bytes, the data area's
// length M and M bytes (lengths low byte first).
//
// The model's header then points at the object (icuesp, ibasic, icuv2d),
// holds its storage unit, and the model is converted to the current data
// format (ConvertDataFormat).
//
// Failures: 1 with ier 286 (the file not opened, record 1 not 24, a record
// missing, short, or longer than its area: every length is checked in 64
// bits against the bytes left before anything is allocated), 3 (not a
// detail, a detail holding a section, a drawing detail without
// "DETAIL_DRAW_QRV4"), 2 (a symbol, section or NC tool), 927 (a corrupted
// structure, a failed conversion) or Allocate's own error; the model made
// is left to the caller, who deletes it. The refusal's message of the
// catalog "ObjectModelerZYLSDM_msg" is traced, at the library-detail level.
#ifndef ZYLMOLibrary_h
#define ZYLMOLibrary_h

class ZYLMOModel;

// Trace level of the import.
constexpr int ZYLMOLibraryDebugLevel = 10;
// Fields of the header block that the import sets (byte offsets).
constexpr int ZYLMOGesIcuesp = 624;
constexpr int ZYLMOGesIbasic = 512;
constexpr int ZYLMOGesIcuv2d = 652;
constexpr int ZYLMOGesFlagByte = 851;
constexpr int ZYLMOGesContextWord = 20;
constexpr int ZYLMOGesContextWords = 668;
// The component an element of a 3D detail needs, and the component whose
// first word is the context word.
constexpr int ZYLMOComponentDescriptor = 46;
constexpr int ZYLMOComponentContext = 108;

int CreateFromLibrary(ZYLMOModel*& oModel, const char* iName, int& oError);

#endif
