// A page's pictures fetched a few at a time and decoded off the UI thread.
#include "toolkit/picture_batch.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/ui/helper_threads.h"

#include "tests/support/fixture_server.h"
#include "tests/support/picture_bytes.h"
#include "tests/support/wait.h"

namespace lumo::toolkit {
namespace {

using test::FixtureResponse;
using test::FixtureServer;

// The four addresses are a 300x400 red PNG, an HTML page, a path the server has no answer for and
// an empty text. size() counts all four, but only index 0 decodes, scaled to the 150x206 the
// constructor was given.
TEST(PictureBatch, HandsEachPictureOverDecodedAtTheAskedSizeOrNullWhenItIsNone) {
  FixtureServer server;
  server.Respond("/a.png", FixtureResponse::Ok(test::PngBytes(300, 400, Qt::red), "image/png"));
  server.Respond("/page", FixtureResponse::Ok("<html></html>"));
  PictureBatch batch({text::FromUtf8(server.Url("/a.png")), text::FromUtf8(server.Url("/page")),
                      text::FromUtf8(server.Url("/missing")), ""},
                     150, 206);
  ASSERT_EQ(batch.size(), 4u);
  const ui::Picture picture = batch.Take(0);
  EXPECT_EQ(picture.size(), QSize(150, 206));
  // The centre pixel checks that the scaled picture still holds the red content, not just the
  // asked size.
  EXPECT_EQ(picture.pixelColor(75, 103).rgb(), QColor(Qt::red).rgb());
  // Neither the page nor the unanswered or empty address gives a picture.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(batch.Take(i).isNull()) << i;
  // An index past size() gives a null picture too.
  EXPECT_TRUE(batch.Take(9).isNull());
}

TEST(PictureBatch, AStoppedBatchEndsItsWaitsAndItsTransfers) {
  FixtureServer server;
  FixtureResponse stall;
  stall.stall_before_answer = true;
  server.Respond("/slow.png", stall);
  // Ten copies of an address whose answer stalls, so no Take can end because a picture arrived.
  PictureBatch batch(std::vector<text::Text>(10, text::FromUtf8(server.Url("/slow.png"))), 10, 10);
  // Stopped while the page waits for its first picture.
  QTimer::singleShot(50, [&] { batch.Stop(); });
  // Take(0) is ended only by the timer's Stop; Take(9), asked after the stop, is null as well.
  EXPECT_TRUE(batch.Take(0).isNull());
  EXPECT_TRUE(batch.Take(9).isNull());
  // Ten pictures were queued, yet the check holds the server to at most kMaxTransfers requests.
  EXPECT_LE(server.RequestCount(), static_cast<size_t>(PictureBatch::kMaxTransfers));
}

TEST(PictureBatch, PicturesFetchedBeforeTheirSizeIsKnownAreDecodedOnceItIs) {
  FixtureServer server;
  server.Respond("/a.png", FixtureResponse::Ok(test::PngBytes(300, 400, Qt::red), "image/png"));
  server.Respond("/b.png", FixtureResponse::Ok(test::PngBytes(30, 40, Qt::blue), "image/png"));
  // Built without a size, so fetched bytes cannot be decoded until DecodeAt gives one.
  PictureBatch batch;
  std::thread([&] {
    // Start is called from another thread, which has ended before DecodeAt is called.
    batch.Start({text::FromUtf8(server.Url("/a.png")), text::FromUtf8(server.Url("/b.png"))});
  }).join();
  // Waiting until both requests reach the server puts DecodeAt after the fetches began.
  ASSERT_TRUE(test::WaitFor([&] { return server.RequestCount() == 2; }));
  batch.DecodeAt(15, 20);
  ASSERT_EQ(batch.size(), 2u);
  const ui::Picture a = batch.Take(0);
  const ui::Picture b = batch.Take(1);
  // Sources of 300x400 and 30x40 both end at the 15x20 given later.
  EXPECT_EQ(a.size(), QSize(15, 20));
  EXPECT_EQ(a.pixelColor(7, 10).rgb(), QColor(Qt::red).rgb());
  EXPECT_EQ(b.size(), QSize(15, 20));
  EXPECT_EQ(b.pixelColor(7, 10).rgb(), QColor(Qt::blue).rgb());
}

// Stop before Start: the later Start and DecodeAt leave the batch empty, so Take is null and the
// server gets no request.
TEST(PictureBatch, ABatchStoppedBeforeItStartsAsksForNothing) {
  FixtureServer server;
  PictureBatch batch;
  batch.Stop();
  batch.Start({text::FromUtf8(server.Url("/a.png"))});
  batch.DecodeAt(10, 10);
  EXPECT_TRUE(batch.Take(0).isNull());
  EXPECT_EQ(server.RequestCount(), 0u);
}


TEST(PictureBatch, ABatchStartedFromAHelpersJobIsFetchedThereOnceTheJobIsDone) {
  FixtureServer server;
  // The first picture comes last: the one that ends the fetching.
  FixtureResponse late = FixtureResponse::Ok(test::PngBytes(30, 40, Qt::red), "image/png");
  // The first address answers 100 ms late, after the eight quicker ones.
  late.answer_after = std::chrono::milliseconds(100);
  server.Respond("/late.png", late);
  server.Respond("/b.png", FixtureResponse::Ok(test::PngBytes(30, 40, Qt::blue), "image/png"));
  std::vector<text::Text> addresses{text::FromUtf8(server.Url("/late.png"))};
  for (int i = 0; i < 8; ++i) addresses.push_back(text::FromUtf8(server.Url("/b.png")));
  PictureBatch batch;
  ui::HelperJob::Start([&] {
    // With kThisHelperAfterItsJob the fetching is handed to the helper thread running this job, to
    // run after the lambda returns.
    batch.Start(addresses, PictureBatch::FetchOn::kThisHelperAfterItsJob);
  }).Wait();
  batch.DecodeAt(15, 20);
  ASSERT_EQ(batch.size(), addresses.size());
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const ui::Picture picture = batch.Take(i);
    ASSERT_EQ(picture.size(), QSize(15, 20)) << i;
    // Index 0 must be red and the rest blue: each picture stays at its address's index, whatever
    // order the answers came in.
    EXPECT_EQ(picture.pixelColor(7, 10).rgb(), QColor(i == 0 ? Qt::red : Qt::blue).rgb()) << i;
  }
}

}  // namespace
}  // namespace lumo::toolkit
