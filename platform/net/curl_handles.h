// Owners for libcurl's handles, so every path out of a transfer releases
// them.
#pragma once

#include <curl/curl.h>

#include <memory>

namespace lumo::net {

struct CurlEasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlMultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// A multi handle with one easy handle added, removed again on destruction
// (libcurl wants the easy handle out before either is cleaned up).
class CurlMultiTransfer {
 public:
  CurlMultiTransfer(CURLM* multi, CURL* easy) : multi_(multi), easy_(easy) {
    added_ = curl_multi_add_handle(multi_, easy_) == CURLM_OK;
  }
  ~CurlMultiTransfer() {
    if (added_) curl_multi_remove_handle(multi_, easy_);
  }
  CurlMultiTransfer(const CurlMultiTransfer&) = delete;
  CurlMultiTransfer& operator=(const CurlMultiTransfer&) = delete;
  bool added() const { return added_; }

 private:
  CURLM* multi_;
  CURL* easy_;
  bool added_ = false;
};

}  // namespace lumo::net
