/*
 * Asks fontconfig for a bold interface font and remembers the answer. FindInterfaceFont calls
 * Lookup once for each value of FONTCONFIG_FILE; Lookup loads a configuration of its own, tries
 * its patterns through BestMatch and frees the configuration again. Results leave as owned strings
 * and paths, so nothing points into fontconfig's memory afterwards.
 */
#include "engine/ui/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace qv {
namespace {

// Owns copies, because the strings fontconfig hands out die with the pattern they came from.
struct Match {
  std::filesystem::path file;
  std::string family;
};

// fontconfig's best match for `pattern`; it always answers with something
// when any font is known, so the caller checks what came back.
std::optional<Match> BestMatch(FcConfig* config, const char* pattern) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return std::nullopt;
  // Both substitutions must come before FcFontMatch, which expects a pattern with the
  // configuration's rules and the defaults filled in.
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, wanted, &result);
  FcPatternDestroy(wanted);
  if (!found) return std::nullopt;
  std::optional<Match> match;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int weight = 0;
  // A near match may be a lighter font or one whose file is gone, so weight and file are both
  // checked; failing either leaves the result empty.
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD &&
      std::filesystem::is_regular_file(reinterpret_cast<const char*>(file))) {
    match = Match{reinterpret_cast<const char*>(file), ""};
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
      match->family = reinterpret_cast<const char*>(family);
  }
  FcPatternDestroy(found);
  return match;
}

std::filesystem::path Lookup(std::string& problem) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    problem = "fontconfig could not be set up to look for the interface font";
    return {};
  }
  std::filesystem::path file;
  // The family is compared because a system without DejaVu Sans still gets some other bold font
  // back for this pattern. That one is dropped, and the generic request decides instead.
  if (auto dejavu = BestMatch(config, "DejaVu Sans:bold"); dejavu && dejavu->family == "DejaVu Sans") {
    file = dejavu->file;
  } else if (auto sans = BestMatch(config, "sans-serif:bold")) {
    file = sans->file;
  } else {
    problem = "fontconfig knows no DejaVu Sans Bold and no other bold sans-serif font";
  }
  FcConfigDestroy(config);
  return file;
}

}  // namespace

std::filesystem::path FindInterfaceFont(std::string& problem) {
  // Looked up once per fontconfig set-up; tests point FONTCONFIG_FILE elsewhere.
  struct Found {
    std::filesystem::path file;
    std::string problem;
  };
  static std::map<std::string, Found> cache;
  const char* configFile = std::getenv("FONTCONFIG_FILE");
  auto [it, inserted] = cache.try_emplace(configFile ? configFile : "");
  // Only a new key runs the search. A failure is stored as well, so later calls get the same
  // message without searching again.
  if (inserted) it->second.file = Lookup(it->second.problem);
  problem = it->second.problem;
  return it->second.file;
}

}  // namespace qv
