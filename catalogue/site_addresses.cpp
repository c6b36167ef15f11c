/*
 * Gives the site roots, each taken from its environment variable when that is set and non-empty,
 * and from the built-in root otherwise.
 */
#include "catalogue/site_addresses.h"

#include <cstdlib>

namespace lumo::catalogue {
namespace {

constexpr const char* kCatalogueRoot = "https://www.lumo-catalogue.example";
constexpr const char* kSearchRoot = "https://so.lumo-catalogue.example/";

text::Text FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return text::FromUtf8(value && *value ? value : fallback);
}

}  // namespace

text::Text CatalogueRoot() { return FromEnvironment("LUMO_CATALOGUE_ROOT", kCatalogueRoot); }

text::Text CardLinkPrefix() {
  text::Text root = CatalogueRoot();
  const text::Text https = "https://";
  if (root.compare(0, https.size(), https) == 0) root = "http://" + root.substr(https.size());
  return root;
}

text::Text SearchRoot() { return FromEnvironment("LUMO_SEARCH_ROOT", kSearchRoot); }

}  // namespace lumo::catalogue
