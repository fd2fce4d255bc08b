/*
 * Stands in for an advertising service by storing what it is told and noting each call as a line
 * of text. Support queries, initialisation and metadata all pass through Note, whose list
 * TakeRecent hands over and empties. Only initialisation depends on the supported flag.
 */
#include "engine/services/ads_client.h"

#include <algorithm>

namespace qv {

namespace {

const char* Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

void AdsMetaData::Set(std::string_view key, std::string_view value) {
  auto found = std::find_if(values.begin(), values.end(), [key](const auto& pair) { return pair.first == key; });
  if (found != values.end()) {
    // Overwriting in place keeps the key's original position, so the noted text lists pairs in the
    // order first set.
    found->second = value;
    return;
  }
  values.emplace_back(key, value);
}

std::string AdsMetaData::Get(std::string_view key) const {
  for (const auto& [name, value] : values) {
    if (name == key) return value;
  }
  return {};
}

AdsClient& AdsClient::For(Engine& engine) {
  if (AdsClient* client = engine.GetSystem<AdsClient>()) return *client;
  return engine.AddSystem<AdsClient>();
}

bool AdsClient::IsSupported() {
  Note(std::string("isSupported ") + Flag(supported));
  return supported;
}

void AdsClient::Initialize(std::string_view gameId, bool testMode) {
  // A refusal leaves the initialized flag, game id and test mode as they were; just the note is
  // added.
  if (!supported) {
    Note("initialize refused: advertising is not supported on this device");
    return;
  }
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  Note("initialize " + gameId_ + " testMode=" + Flag(testMode));
}

void AdsClient::SetMetaData(const AdsMetaData& record) {
  metaData_.push_back(record);
  std::string call = "metadata " + record.category;
  for (const auto& [key, value] : record.values) call += " " + key + "=" + value;
  Note(std::move(call));
}

std::vector<std::string> AdsClient::TakeRecent() {
  std::vector<std::string> taken;
  // The swap hands over the lines without copying and leaves the list empty for the next take.
  taken.swap(recent_);
  return taken;
}

void AdsClient::Note(std::string call) {
  recent_.push_back(std::move(call));
  // Each call adds one line, so dropping one is enough to hold the limit.
  if (recent_.size() > maximumRecent) recent_.erase(recent_.begin());
}

}  // namespace qv
