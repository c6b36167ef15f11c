// A page's pictures fetched a few at a time and decoded off the UI thread.
#include "toolkit/picture_batch.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "tests/support/fixture_server.h"
#include "tests/support/picture_bytes.h"

namespace lumo::toolkit {
namespace {

using test::FixtureResponse;
using test::FixtureServer;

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
  EXPECT_EQ(picture.pixelColor(75, 103).rgb(), QColor(Qt::red).rgb());
  for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(batch.Take(i).isNull()) << i;
  EXPECT_TRUE(batch.Take(9).isNull());
}

TEST(PictureBatch, AStoppedBatchEndsItsWaitsAndItsTransfers) {
  FixtureServer server;
  FixtureResponse stall;
  stall.stall_before_answer = true;
  server.Respond("/slow.png", stall);
  PictureBatch batch(std::vector<text::Text>(10, text::FromUtf8(server.Url("/slow.png"))), 10, 10);
  // Stopped while the page waits for its first picture.
  QTimer::singleShot(50, [&] { batch.Stop(); });
  EXPECT_TRUE(batch.Take(0).isNull());
  EXPECT_TRUE(batch.Take(9).isNull());
  EXPECT_LE(server.RequestCount(), static_cast<size_t>(PictureBatch::kMaxTransfers));
}

}  // namespace
}  // namespace lumo::toolkit
