#pragma once
// The local advertising-service client. Advertising is not supported on the
// desktop, so initialisation is only recorded when a test or host says it
// is; metadata records are always taken. Every call is kept, in order, for
// tests and the console. One per engine, as a system; For() installs it on
// first use.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace qv {

// A metadata record: a category and the string pairs added to it.
struct AdsMetaData {
  explicit AdsMetaData(std::string categoryName) : category(std::move(categoryName)) {}
  // A key set twice keeps the later value.
  void Set(std::string_view key, std::string_view value);
  // The value under `key`, or "" when it was never set.
  std::string Get(std::string_view key) const;

  std::string category;
  std::vector<std::pair<std::string, std::string>> values;
};

class AdsClient : public EngineSystem {
 public:
  // Older calls go once this many wait untaken.
  static constexpr std::size_t maximumRecent = 1024;

  static AdsClient& For(Engine& engine);

  bool IsSupported();
  // Initialises the service; a call on an unsupported device is refused and
  // recorded as such.
  void Initialize(std::string_view gameId, bool testMode);
  void SetMetaData(const AdsMetaData& record);

  // False on the desktop; a host on a device that shows advertising sets it.
  bool supported = false;

  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  // Every record passed, oldest first.
  const std::vector<AdsMetaData>& metaData() const { return metaData_; }
  // Calls since the last take, oldest first: "isSupported false",
  // "initialize GAMEID testMode=false", "metadata gdpr consent=true".
  std::vector<std::string> TakeRecent();
  void CountHeld(Holdings& held) const override {
    held["ads.recent"] = recent_.size();
    held["ads.metaData"] = metaData_.size();
  }

 private:
  void Note(std::string call);

  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  std::vector<AdsMetaData> metaData_;
  std::vector<std::string> recent_;
};

}  // namespace qv
