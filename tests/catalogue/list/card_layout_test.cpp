/*
 * Checks the pure card-layout functions: panel size for a style, card count, margins and card
 * size; the position of one card; and the lines of text a card shows for a catalogue item.
 */
#include "catalogue/list/card_layout.h"

#include <gtest/gtest.h>

namespace lumo::catalogue {
namespace {

TEST(CardLayout, PanelSizesAndPositionsOfTheThreeStyles) {
  struct Case {
    const char* style;
    int count, width, height, extra;
    int panel_width, panel_height;
  } cases[] = {
      {"1", 30, 308, 212, 0, 1024, 2478},
      {"2", 6, 154, 274, 0, 1020, 290},
      {"3", 7, 154, 210, 67, 1020, 593},
      {"1", 3, 308, 212, 0, 1024, 228},
  };
  // The style-1 heights fit 8 + rows × 212 + (rows − 1) × 38 + 8. One row of three cards gives
  // 228, and thirty cards in ten rows give 2478.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.style) + "/" + std::to_string(c.count));
    const PanelSize size =
        ListPanelSize(CardStyleOf(c.style), c.count, 8, 8, c.width, c.height, c.extra);
    EXPECT_EQ(size.width, c.panel_width);
    EXPECT_EQ(size.height, c.panel_height);
  }
  const CardStyle& three = CardStyleOf("3");
  EXPECT_EQ(PlaceCard(three, 8, 8, 7).left, 8);
  // The seventh style-3 card starts a second row at top 308.
  EXPECT_EQ(PlaceCard(three, 8, 8, 7).top, 308);
  // Moving the start top from 8 to 217 moves that card by the same 209, to 517.
  EXPECT_EQ(PlaceCard(three, 8, 217, 7).top, 517);
  // With a start left of 8, the third style-1 card sits at 708, which is 350 per column.
  EXPECT_EQ(PlaceCard(CardStyleOf("1"), 8, 8, 3).left, 708);
}

TEST(CardLayout, CardTextsKeepEmptyPartsAsEmptyLines) {
  CatalogueItem item{"/x", "p", "", "M", "", "T", ""};
  // Link and poster never appear in the text. Empty badge, mask and star parts still take their
  // lines, so the line count depends only on the style.
  EXPECT_EQ(CardText("1", item), "\r\nM\r\n\r\nT\r\n\r\n");
  // Style 2 stops at the title, and style 3 adds one line end after it.
  EXPECT_EQ(CardText("2", item), "\r\nM\r\n\r\nT");
  EXPECT_EQ(CardText("3", item), "\r\nM\r\n\r\nT\r\n");
  item = {"/x", "p", "VIP", "M", "M2", "T", "S"};
  // Style 1 puts a blank line between the title and the star line.
  EXPECT_EQ(CardText("1", item), "VIP\r\nM\r\nM2\r\nT\r\n\r\nS");
}

}  // namespace
}  // namespace lumo::catalogue
