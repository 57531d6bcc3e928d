// The preview set ("ZYLPreview"): its values ThumbnailFormat (unsigned
// short) and Thumbnail (sequence of octets) live in the stream 0x05
// "ZYLPreview" of the storage: the format zero-extended to 4 bytes (writer's
// byte order), then the thumbnail bytes up to the end of the stream.
#ifndef ZYLPreviewProperty_h
#define ZYLPreviewProperty_h

#include "ZYLSelfStoredPropertySet.h"

class ZYLPreviewProperty : public ZYLSelfStoredPropertySet {
  ZYLDeclareClass;

 public:
  ZYLPreviewProperty();
  ~ZYLPreviewProperty() override;

  // The stream's name: the byte 0x05, then "ZYLPreview".
  static const char* StreamName();

  // Defines ThumbnailFormat (kind 4) and Thumbnail (kind 13) from the
  // stream. E_FAIL for a null storage, an empty stream or one shorter than 4
  // bytes (nothing is defined then); the open or read failure otherwise.
  HRESULT Load(ZYLStorage* iStorage) override;
  // S_FALSE, writing nothing, when ThumbnailFormat or Thumbnail has no data;
  // E_FAIL for a null storage or when the stream cannot be made; else the
  // write result.
  HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags) override;
};

#endif
