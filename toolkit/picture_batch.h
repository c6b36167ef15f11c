// The pictures of one page (a list's, a search's or the history's posters)
// fetched a few at a time and decoded to the size they are shown at, off the
// UI thread, while the UI thread builds the page. The page takes them in
// its own order, each as soon as it is there; only decoded pictures reach
// the UI thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/gbk.h"
#include "platform/ui/pictures.h"

namespace lumo::toolkit {

class PictureBatch {
 public:
  // At most this many transfers run at once, in the order of the
  // addresses.
  static constexpr int kMaxTransfers = 6;

  // Starts fetching the pictures at `addresses` (http or https; GET, no
  // headers of its own, redirects followed, every phase waiting at most
  // 30 s, as the single picture fetch) and decoding each to `width` x
  // `height`, see-through parts filled as on a board.
  PictureBatch(const std::vector<text::Text>& addresses, int width, int height);
  // A batch whose addresses and size come later, from Start and DecodeAt,
  // so that the fetching can begin before the page knows its pictures'
  // size. Made on the UI thread.
  PictureBatch();
  // Stops what is still running and waits for it (at most a moment).
  ~PictureBatch();
  PictureBatch(const PictureBatch&) = delete;
  PictureBatch& operator=(const PictureBatch&) = delete;

  // Where the fetching runs: on a helper thread of its own, or, when Start
  // is called from a helper thread's job, on that thread once the job has
  // returned (no hand-over; the batch must then not be waited for, nor
  // destroyed, within that job).
  enum class FetchOn { kOwnHelper, kThisHelperAfterItsJob };

  // Starts fetching `addresses`; on any thread, once (later calls, and a
  // call after Stop, do nothing). What is fetched before DecodeAt is kept
  // until then.
  void Start(const std::vector<text::Text>& addresses, FetchOn where = FetchOn::kOwnHelper);
  // Decodes the pictures to `width` x `height`, those already fetched and
  // those still coming. UI thread, once.
  void DecodeAt(int width, int height);

  std::size_t size() const;

  // Runs window events until picture `index` is there and hands it over
  // (each picture once). A null picture when it could not be fetched, was
  // no picture, the batch was stopped, or it has no such picture. Pictures
  // come only once their size is known: call DecodeAt first.
  ui::Picture Take(std::size_t index);

  // Stops fetching: transfers under way end within a moment, and every
  // picture not yet there comes as a null one. Any thread.
  void Stop();

  // Keeps `slot` pointing at the batch of the build under way while it
  // lives, so that a newer build of the same page can stop it.
  class InUse {
   public:
    InUse(PictureBatch*& slot, PictureBatch& batch) : slot_(slot), batch_(batch) {
      slot_ = &batch_;
    }
    ~InUse() {
      if (slot_ == &batch_) slot_ = nullptr;
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

   private:
    PictureBatch*& slot_;
    PictureBatch& batch_;
  };

 private:
  struct Shared;
  void Fetch();
  void Decode(std::size_t index, std::string bytes);
  void DecodeNow(std::size_t index, const std::string& bytes);
  void Deliver(std::size_t index, ui::Picture picture);

  std::unique_ptr<Shared> shared_;
};

}  // namespace lumo::toolkit
