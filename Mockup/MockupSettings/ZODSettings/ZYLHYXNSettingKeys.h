// The keys of the viewer's settings.
//
// "HYXNavigator": every key holds one 32-bit integer; an absent key reads as
// its default. For the on/off keys a stored 1 is on and any other value off.
// Each key has a lock widget on the settings page; "UrlLock" shows the lock
// of "NumUrlSymbol" and locks both hyperlink keys. The editor's reset writes
// the twelve keys of ZYLHYXNSettingResetOrder and keeps the five others.
//
// "Interoperability": the project path (a text), the language of the
// previous generation's data ("Code_page", an index into
// ZYLHYXNSettingLanguages) and the code page it is written in
// ("Code_page_Dest", an index into ZYLHYXNSettingCodePages); an index that
// names no entry reads as absent (the defaults 8 and 11).
#ifndef ZYLHYXNSettingKeys_h
#define ZYLHYXNSettingKeys_h

inline constexpr const char* ZYLHYXNSettingRepository = "HYXNavigator";
inline constexpr const char* ZYLHYXNSettingInteropRepository = "Interoperability";

// The "HYXNavigator" keys in the order the page shows them.
enum ZYLHYXNSettingIndex {
  ZYLHYXNUrlSymbol,
  ZYLHYXNUrlName,
  ZYLHYXNLength,
  ZYLHYXNAngle,
  ZYLHYXNArea,
  ZYLHYXNVolume,
  ZYLHYXNCameraPreview,
  ZYLHYXNClashPreview,
  ZYLHYXNDistancePreview,
  ZYLHYXNGroupPreview,
  ZYLHYXNSectionPreview,
  ZYLHYXNShuttlePreview,
  ZYLHYXNThicknessPreview,
  ZYLHYXNOffsetPreview,
  ZYLHYXNSweptVolPreview,
  ZYLHYXNSilhouettePreview,
  ZYLHYXNWrappingPreview,
  ZYLHYXNSettingCount
};
inline constexpr int ZYLHYXNFirstPreview = ZYLHYXNCameraPreview;
inline constexpr int ZYLHYXNPreviewCount = ZYLHYXNSettingCount - ZYLHYXNFirstPreview;
inline constexpr int ZYLHYXNDecimalCount = 4;

struct ZYLHYXNSettingKey {
  const char* _key;
  int _default;
  const char* _lockWidget;
};

inline constexpr ZYLHYXNSettingKey ZYLHYXNSettingKeys[ZYLHYXNSettingCount] = {
    {"NumUrlSymbol", 1, "UrlLock"},
    {"NumUrlName", 0, "UrlLock"},
    {"NumLenDecPlaces", 4, "NumLenLock"},
    {"NumAngDecPlaces", 2, "NumAngLock"},
    {"NumAreDecPlaces", 4, "NumAreLock"},
    {"NumVolDecPlaces", 4, "NumVolLock"},
    {"ZODCameraPreview", 1, "CameraLock"},
    {"ZODClashPreview", 1, "ClashLock"},
    {"ZODDistancePreview", 1, "DistanceLock"},
    {"ZODGroupPreview", 1, "GroupLock"},
    {"ZODSectionPreview", 1, "SectionLock"},
    {"ZODShuttlePreview", 1, "ShuttleLock"},
    {"ZODThicknessPreview", 1, "ThicknessLock"},
    {"ZODOffsetPreview", 1, "OffsetLock"},
    {"ZODSweptVolPreview", 1, "SweptVolLock"},
    {"ZODSilhouettePreview", 1, "SilhouetteLock"},
    {"ZODWrappingPreview", 1, "WrappingLock"},
};

// The keys the reset writes (each with its default), in this order.
inline constexpr ZYLHYXNSettingIndex ZYLHYXNSettingResetOrder[] = {
    ZYLHYXNLength,        ZYLHYXNAngle,        ZYLHYXNArea,           ZYLHYXNVolume,
    ZYLHYXNUrlSymbol,     ZYLHYXNUrlName,      ZYLHYXNCameraPreview,  ZYLHYXNClashPreview,
    ZYLHYXNDistancePreview, ZYLHYXNGroupPreview, ZYLHYXNSectionPreview, ZYLHYXNShuttlePreview,
};

inline constexpr const char* ZYLHYXNProjectPathKey = "PROJECT_File_Path";
inline constexpr const char* ZYLHYXNCodePageKey = "Code_page";
inline constexpr const char* ZYLHYXNCodePageDestKey = "Code_page_Dest";
inline constexpr int ZYLHYXNCodePageDefault = 8;
inline constexpr int ZYLHYXNCodePageDestDefault = 11;

inline constexpr const char* ZYLHYXNSettingLanguages[] = {"French",   "Chinese", "German",     "Italian",   "Japanese",
                                                          "Korean",   "Swedish", "UK_English", "US_English"};
inline constexpr const char* ZYLHYXNSettingCodePages[] = {
    "ASCII-KVQ",  "ASCII-KVQ-HGL", "ASCII-KVQ-KJI", "EBCDIC-KVQ", "EBCDIC-KVQ-HGL", "EBCDIC-KVQ-KJI",
    "EBCDIC-HGL", "EBCDIC-KJI",    "IBM-850",       "IBM-932",    "IBM-932-SBCS",   "ISO8859-1",
    "ISO8859-2",  "ISO8859-5",     "EUC-CN",        "EUC-JP",     "EUC-KR",         "EUC-TW"};

#endif
