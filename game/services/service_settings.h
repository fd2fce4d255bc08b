#pragma once
// Addresses and identifiers of the outside services: settings of the build,
// kept out of the logic. The privacy window and the about screen open the
// same privacy-policy page.

namespace qv::services {

inline constexpr const char* privacyPolicyUrl = "https://www.quorvel.com/privacy-policy";
// The game's identifier at the advertising service.
inline constexpr const char* adsGameId = "3868241";

}  // namespace qv::services
