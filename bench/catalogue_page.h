// A generated catalogue list page in GBK, shaped like the pages the list
// builder cuts: a head, one card per title, a pager at the end.
#pragma once

#include <cstddef>

#include "platform/text/gbk.h"

namespace lumo::bench {

// A page of about `bytes` bytes.
text::Text CatalogueListPage(std::size_t bytes);

}  // namespace lumo::bench
