/*
 * Turns ad formats and error codes into fixed text. The returned views point at string literals,
 * so they stay valid for the whole run.
 */
#include "sdk/AdTypes.h"

namespace sdk {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::MRec:
      return "MREC";
  }
  // Reached only by a value outside the enum. Without a default case, compilers can warn when a
  // new format is not handled.
  return "UNKNOWN";
}

std::string_view AdErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::NoFill:
      return "NO_FILL";
    case AdErrorCode::NotInitialized:
      return "NOT_INITIALIZED";
    case AdErrorCode::AdNotReady:
      return "AD_NOT_READY";
    case AdErrorCode::DisplayFailed:
      return "DISPLAY_FAILED";
    case AdErrorCode::InvalidUnit:
      return "INVALID_AD_UNIT_ID";
  }
  return "UNKNOWN";
}

}  // namespace sdk
