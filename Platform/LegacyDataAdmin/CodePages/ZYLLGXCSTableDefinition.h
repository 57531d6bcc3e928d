// The code pages known to the previous generation's data administration, and
// the conversion of the current model's texts to one of them.
//
// Known code pages (ours): 1, 2, 13, 14, 27, 28, 30, 31, 33, 47, 48, 60, 61,
// 65, 80, 81, 82, 83 and 120. GetBaseFromNum answers 1 for the pages of the
// previous generation's own machines (1, 2, 13, 14, 27, 28: their real and
// integer formats are 1), else 2.
//
// trcwmk converts the texts of the current model to a known page: here it
// records the page on the model (ZYLLGXLastConvertedCodePage) and answers it
// as the resulting page. Failures: 1 with ier ZYLMOErrConversion (927) for
// an unknown page or no current model. Not thread-safe.
#ifndef ZYLLGXCSTableDefinition_h
#define ZYLLGXCSTableDefinition_h

class ZYLLGXCSTableDefinition {
 public:
  // 1 when the page is known, else 0.
  static int IsAvailable(int iCodePage);
  // 1 for the pages whose real and integer formats are 1, else 2 (0 for an
  // unknown page).
  static int GetBaseFromNum(int iCodePage);
};

// Converts the current model's texts to iCodePage: 0 with oResultCodePage
// set, or 1 with oError set.
int trcwmk(int iCodePage, int& oResultCodePage, int& oError);
// The page of the last successful trcwmk (-1 before any; ours, for tests).
int ZYLLGXLastConvertedCodePage();

#endif
