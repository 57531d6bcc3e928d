/*
 * Pins down how the two configuration readers treat well-formed, damaged and absent files,
 * comparing values and exact message text. The first two tests cover the ProE reader, judged by
 * its settings and messages; the other two cover the Ug reader, which also answers a code. Table
 * rows each run with their own record and stream, so nothing carries over between them. The lookup
 * tests set HOME for a scope to steer the search for the default file.
 */
#include "ConverterTestSupport.h"
#include "ZYLConverterConfig.h"

#include <sstream>

namespace {

class ConfigFiles : public ConverterScratch {};

// Expected when no line of the file gave a usable value; rows with a refused number expect it
// after the specific warning. The blank before the first line end belongs to the text.
const char* const kNoneRead =
    "WARNING: Could not read tessellation parameters from configuration file \nUsing default config parameters.\n\n";

TEST_F(ConfigFiles, ProEConfigurationTable) {
  // A value reset for being out of range still counts as read, so those rows lack the closing
  // warning. The row with two equal signs splits at the last one, leaving "X=CHORDDEVIATION" as a
  // key nobody knows. In the long line, the key and its equal sign take 15 characters and the 64
  // zeros fill the piece of 79, which reads as 0; the 7 arrives as a second piece and is reported
  // as unknown.
  struct Case {
    const char* label;
    std::string text;
    double chord, angular;
    bool quilts;
    std::string messages;
  } cases[] = {
      {"all keys", "CHORDDEVIATION = 0.25\n\tANGULARDEVIATION=0.5\nQUILTREADING = TRUE\n", 0.25, 0.5, true, ""},
      {"lone line end counts as read", "\n", 0, 0, false, ""},
      {"first line comment with blanks", "   # note\nCHORDDEVIATION=1\n", 1, 0, false, ""},
      {"later indented comment is unknown", "CHORDDEVIATION=1\n   # note\n", 1, 0, false,
       "WARNING: Unknown parameters ignored.\n\n"},
      {"blanks before the line end refuse the number", "CHORDDEVIATION = 2  \n", 0, 0, false,
       "WARNING: Error in reading value for CHORDDEVIATION \n\t using default value.\n" + std::string(kNoneRead)},
      {"trailing blanks at the end of the file are fine", "CHORDDEVIATION = 2  ", 2, 0, false, ""},
      {"angular 1.5 read then reset", "ANGULARDEVIATION=1.5\n", 0, 0, false,
       "WARNING: ANGULARDEVIATION value is out of range, using default.\n"},
      {"negative chord reset", "CHORDDEVIATION=-1\n", 0, 0, false,
       "WARNING: CHORDDEVIATION value is out of range, using default.\n"},
      {"not a number is out of range", "CHORDDEVIATION=nan\n", 0, 0, false,
       "WARNING: CHORDDEVIATION value is out of range, using default.\n"},
      {"bad quilt word", "QUILTREADING=true\nCHORDDEVIATION=3\n", 3, 0, false,
       "WARNING: Error in reading value for QUILTREADING \n\t using default value.\n\n"},
      {"last equal sign splits", "X=CHORDDEVIATION=4\n", 0, 0, false, kNoneRead},
      {"no equal sign", "CHORDDEVIATION 4\n", 0, 0, false, kNoneRead},
      {"comma decimal refused", "CHORDDEVIATION=0,5\n", 0, 0, false,
       "WARNING: Error in reading value for CHORDDEVIATION \n\t using default value.\n" + std::string(kNoneRead)},
      {"long line read in pieces of 79", "CHORDDEVIATION=" + std::string(64, '0') + "7\n", 0, 0, false,
       "WARNING: Unknown parameters ignored.\n\n"},
  };
  for (const Case& c : cases) {
    Write(At("cfg.txt"), c.text);
    // Made anew for each row, so an expected 0 or false is the default and not a leftover.
    ZYLProESettings settings;
    std::ostringstream messages;
    ReadProEConfiguration(At("cfg.txt").c_str(), settings, messages);
    EXPECT_EQ(settings._ChordDeviation, c.chord) << c.label;
    EXPECT_EQ(settings._AngularDeviation, c.angular) << c.label;
    EXPECT_EQ(settings._QuiltReading, c.quilts) << c.label;
    EXPECT_EQ(messages.str(), c.messages) << c.label;
  }
}

TEST_F(ConfigFiles, ProEConfigurationFileLookup) {
  Write(At("ProeConverterConfigs.txt"), "CHORDDEVIATION=0.125\n");
  Write(At("empty.txt"), "");
  // An empty path stands for a null argument, which sends the reader to HOME. The home column only
  // tells whether HOME is set; its text is not used.
  struct Case {
    const char* label;
    const char* home;
    std::string path;
    double chord;
    std::string messages;
  } cases[] = {
      {"HOME with a trailing separator", "", "", 0.125, ""},
      {"no HOME", nullptr, "", 0,
       "HOME environment not set for locating ProeConverterConfigs.txt config file\nUsing default config parameters\n"},
      {"missing file", "", At("none.txt"), 0,
       "Unable to access config file:\n*** " + At("none.txt") + " ***\nUsing default config parameters\n\n"},
      {"empty file", "", At("empty.txt"), 0,
       "WARNING: Empty configuration file " + At("empty.txt") + "\nUsing default config parameters"},
  };
  // Ends in a backslash, so the first row shows that this separator is accepted before the file
  // name.
  std::string home = _Dir + "\\";
  std::string longHome = At(std::string(250, 'h'));
  for (const Case& c : cases) {
    ScopedEnv env("HOME", c.home ? home.c_str() : nullptr);
    ZYLProESettings settings;
    std::ostringstream messages;
    ReadProEConfiguration(c.path.empty() ? nullptr : c.path.c_str(), settings, messages);
    EXPECT_EQ(settings._ChordDeviation, c.chord) << c.label;
    EXPECT_EQ(messages.str(), c.messages) << c.label;
  }
  // The message must repeat the whole path, all 250 letters included, which a shortened copy would
  // fail.
  ScopedEnv env("HOME", longHome.c_str());
  ZYLProESettings settings;
  std::ostringstream messages;
  ReadProEConfiguration(nullptr, settings, messages);
  EXPECT_EQ(messages.str(), "Unable to access config file:\n*** " + longHome +
                                "/ProeConverterConfigs.txt ***\nUsing default config parameters\n\n")
      << "an over-long HOME is refused, not cut";
}

TEST_F(ConfigFiles, UgConfigurationTable) {
  // The given column turns to 1 only when both tolerances are accepted; otherwise the starting 7
  // stays. A distance that was present but refused leaves the angle untouched even if its line is
  // good, while a missing distance still lets the angle 2 be stored. "3mm" is accepted as 3.
  struct Case {
    const char* label;
    std::string text;
    int code;
    double distance, angular;
    unsigned char given;
    std::string messages;
  } cases[] = {
      {"both", " SURFACEDISTANCETOLERANCE = 0.01\nSURFACEANGULARTOLERANCE\t=0.5 \n", 0, 0.01, 0.5, 1, ""},
      {"angular 0 kept", "SURFACEDISTANCETOLERANCE=1\nSURFACEANGULARTOLERANCE=0\n", 0, 1, 0, 1, ""},
      {"distance 0 refused", "SURFACEDISTANCETOLERANCE=0\nSURFACEANGULARTOLERANCE=0\n", -16, -1, -1, 7, ""},
      {"distance not a number", "SURFACEDISTANCETOLERANCE=abc\n", -16, -1, -1, 7, ""},
      {"distance empty", "SURFACEDISTANCETOLERANCE=\n", -11, -1, -1, 7, ""},
      {"distance without equal", "SURFACEDISTANCETOLERANCE\n", -11, -1, -1, 7, ""},
      {"angular empty", "SURFACEDISTANCETOLERANCE=2\nSURFACEANGULARTOLERANCE= \n", -17, 2, -1, 7, ""},
      {"angular tiny", "SURFACEDISTANCETOLERANCE=2\nSURFACEANGULARTOLERANCE=1e-320\n", -19, 2, -1, 7, ""},
      {"distance only", "SURFACEDISTANCETOLERANCE=2\n", -18, 2, -1, 7, ""},
      {"angular only", "SURFACEANGULARTOLERANCE=2\n", -13, -1, 2, 7, ""},
      {"unidentified key", "\nFOO=1\nSURFACEDISTANCETOLERANCE=3mm\nSURFACEANGULARTOLERANCE=0.1\n", 0, 3, 0.1, 1,
       "WARNING: Ignoring unidentified parameter(s) in config file\n\n"},
  };
  for (const Case& c : cases) {
    Write(At("ug.txt"), c.text);
    // Starting values that no row expects from a successful read, so a field the reader did not
    // write can be told from one it set to 0.
    ZYLUgTolerances record{-1, -1, 7};
    std::ostringstream messages;
    EXPECT_EQ(ReadUgConfiguration(At("ug.txt").c_str(), record, messages), c.code) << c.label;
    EXPECT_EQ(record._SurfaceDistance, c.distance) << c.label;
    EXPECT_EQ(record._SurfaceAngular, c.angular) << c.label;
    EXPECT_EQ(record._Given, c.given) << c.label;
    EXPECT_EQ(messages.str(), c.messages) << c.label;
  }
}

TEST_F(ConfigFiles, UgConfigurationLookupAndMessages) {
  Write(At("UgConverterConfigs.txt"), "SURFACEDISTANCETOLERANCE=1\nSURFACEANGULARTOLERANCE=1\n");
  // One stream serves all the calls below. As the final comparison holds only the two printed
  // texts, it also proves that the reader itself prints nothing for these codes and that code 0
  // has no message.
  ZYLUgTolerances record;
  std::ostringstream messages;
  {
    ScopedEnv env("HOME", _Dir.c_str());
    EXPECT_EQ(ReadUgConfiguration(nullptr, record, messages), 0);
  }
  {
    // The same folder with a trailing slash must lead to the same file.
    std::string home = _Dir + "/";
    ScopedEnv env("HOME", home.c_str());
    EXPECT_EQ(ReadUgConfiguration(nullptr, record, messages), 0);
  }
  {
    ScopedEnv env("HOME", nullptr);
    EXPECT_EQ(ReadUgConfiguration(nullptr, record, messages), -10);
  }
  // An explicit path is used here, so HOME plays no part.
  EXPECT_EQ(ReadUgConfiguration(At("none.txt").c_str(), record, messages), -14);
  PrintUgConfigMessage(-14, messages);
  PrintUgConfigMessage(-16, messages);
  PrintUgConfigMessage(0, messages);
  EXPECT_EQ(messages.str(),
            "WARNING: Config file does not exist\nUsing the default tessellation parameters\n\n"
            "WARNING: Value of SURFACEDISTANCETOLERANCE is not acceptable\nUsing the default tessellation "
            "parameters\n\n");
}

}  // namespace
