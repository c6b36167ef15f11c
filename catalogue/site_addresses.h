// The catalogue site's addresses. Each can be replaced through the
// environment, for the tests and the bundled demo only:
//   LUMO_CATALOGUE_ROOT  list pages root and card-link root, no trailing "/"
//   LUMO_SEARCH_ROOT     search page root, ends with "/"
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

// The root of the list pages: an https address without a trailing "/".
text::Text CatalogueRoot();
// The root that card links are written under: the catalogue root with the
// plain "http://" scheme (`CardLinkPrefix`).
text::Text CardLinkPrefix();
// The root of the search page, ending with "/".
text::Text SearchRoot();

}  // namespace lumo::catalogue
