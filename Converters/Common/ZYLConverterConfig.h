// Readers of the converters' optional tessellation settings files.
//
// One setting a line, key "=" value, blanks and tabs allowed around both;
// keys and the words TRUE and FALSE are exact (upper case).
//   ProeConverterConfigs.txt: CHORDDEVIATION (>= 0), ANGULARDEVIATION (0..1),
//     QUILTREADING (TRUE/FALSE); lines beginning with '#' are comments; the
//     file is read in pieces of at most 79 characters.
//   UgConverterConfigs.txt: SURFACEDISTANCETOLERANCE (> smallest normal
//     double), SURFACEANGULARTOLERANCE (0 or >= smallest normal double); lines
//     of at most 127 characters.
// The file is the one given with -c, else the one of that name in the folder
// named by HOME. A missing or faulty file never stops a run: the readers print
// warnings on the stream they are given and keep the defaults (or the values
// read before the fault). Numbers are read in the C form ('.') always.
#ifndef ZYLConverterConfig_h
#define ZYLConverterConfig_h

#include <ostream>
#include <string>

struct ZYLProESettings {
  double _ChordDeviation = 0.0;
  double _AngularDeviation = 0.0;
  bool _QuiltReading = false;
};

// 0 (a setting was read, or the line is a lone line end), -60 (known key, bad
// value: the setting is kept) or -65 (no "=" or an unknown key).
int ParseProEConfigLine(const std::string& iLine, ZYLProESettings& ioSettings, std::ostream& oMessages);
// iPath: the value of -c, or null for HOME's file. Always ends with the range
// check of the two deviations.
void ReadProEConfiguration(const char* iPath, ZYLProESettings& ioSettings, std::ostream& oMessages);

struct ZYLUgTolerances {
  double _SurfaceDistance = 0.0;
  double _SurfaceAngular = 0.0;
  unsigned char _Given = 0;
};

// 0 (both keys read: _Given set to 1), or -10, -11, -13 ... -19 (see
// PrintUgConfigMessage); values stored before a fault stay.
int ReadUgConfiguration(const char* iPath, ZYLUgTolerances& ioRecord, std::ostream& oMessages);
// The warning texts of a code of ReadUgConfiguration; nothing for others.
void PrintUgConfigMessage(int iCode, std::ostream& oMessages);

#endif
