#pragma once
// The game's pages in the application stores: settings of the build, used
// by the share text and the rating prompt.

namespace qv::store {

inline constexpr const char* appStoreUrl = "https://apps.apple.com/app/quorvel/id1500000001";
inline constexpr const char* googlePlayUrl = "https://play.google.com/store/apps/details?id=com.quorvel.game";

// The page the rating prompt opens: the store of the platform the game runs on.
inline constexpr const char* ratePageUrl = googlePlayUrl;

}  // namespace qv::store
